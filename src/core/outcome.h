// How a procedure that can fail ended. A failure is reported by the command
// that started the work (with its own message); ProgramEnded means the
// program has been told to end and the caller must stop at once.
#pragma once

namespace qm {

enum class Outcome { Ok, Failed, ProgramEnded };

}  // namespace qm
