// Window-system services the windows need beyond their controls.
#pragma once

namespace platform {

// The busy pointer over all the program's windows, or the default one.
void SetBusyPointer(bool busy);

}  // namespace platform
