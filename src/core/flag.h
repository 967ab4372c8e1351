// Flags are 16-bit: all bits set for true, 0 for false. A flag counts as
// set only when all its bits are set.
#pragma once

#include <cstdint>

namespace qm {

using Flag = std::int16_t;
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;
constexpr bool IsSet(Flag f) { return f == kTrue; }

}  // namespace qm
