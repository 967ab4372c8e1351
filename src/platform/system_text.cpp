#include "platform/system_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include <iconv.h>
#include <langinfo.h>

namespace platform {

QString SystemErrorText(int error) {
  std::array<char, 256> buffer{};
  // The GNU form: it returns the text, which need not be in the buffer.
  return FromLocaleEncoding(::strerror_r(error, buffer.data(), buffer.size()));
}

QString FromLocaleEncoding(std::string_view text) {
  const iconv_t converter = ::iconv_open("UTF-8", ::nl_langinfo(CODESET));
  if (converter == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  std::string in(text);
  std::string out(in.size() * 4 + 4, '\0');
  char* from = in.data();
  std::size_t fromLeft = in.size();
  char* to = out.data();
  std::size_t toLeft = out.size();
  while (fromLeft > 0 && ::iconv(converter, &from, &fromLeft, &to, &toLeft) == static_cast<std::size_t>(-1)) {
    // A byte the encoding does not know: shown as the replacement mark.
    if (errno != EILSEQ && errno != EINVAL) break;
    ++from;
    --fromLeft;
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    if (toLeft < kReplacement.size()) break;
    to = std::copy(kReplacement.begin(), kReplacement.end(), to);
    toLeft -= kReplacement.size();
  }
  ::iconv_close(converter);
  out.resize(out.size() - toLeft);
  return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
}

}  // namespace platform
