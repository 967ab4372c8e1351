// The system's own words for why a call failed, as the user reads them.
#pragma once

#include <string_view>

#include <QString>

namespace platform {

// What the C library says for `error` ("No space left on device"), in the
// user's language where the system has it.
QString SystemErrorText(int error);

// Text in the encoding of the user's locale (UTF-8, or a single-byte set
// such as ISO-8859-9), as a string.
QString FromLocaleEncoding(std::string_view text);

}  // namespace platform
