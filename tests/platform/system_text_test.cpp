// The system's own words for a failure, read in the encoding of the user's
// locale: the same words whether the locale writes them in UTF-8 or in a
// single-byte set. scripts/setup.sh makes both Turkish locales and installs
// the system's translations.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <string>

#include "platform/system_text.h"

namespace {

// The C library's locale for one test, the previous one given back at its end.
class Locale {
 public:
  explicit Locale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    set_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~Locale() { std::setlocale(LC_ALL, previous_.c_str()); }
  Locale(const Locale&) = delete;
  Locale& operator=(const Locale&) = delete;
  bool set() const { return set_; }

 private:
  std::string previous_;
  bool set_ = false;
};

TEST(SystemErrorText, ReadsTheWordsInTheEncodingOfTheUsersLocale) {
  QString english, utf8, singleByte;
  {
    const Locale c("C");
    english = platform::SystemErrorText(ENOSPC);
  }
  {
    const Locale turkish("tr_TR.UTF-8");
    ASSERT_TRUE(turkish.set()) << "tr_TR.UTF-8 cannot be set: run scripts/setup.sh";
    utf8 = platform::SystemErrorText(ENOSPC);
  }
  {
    const Locale turkish("tr_TR.ISO-8859-9");
    ASSERT_TRUE(turkish.set()) << "tr_TR.ISO-8859-9 cannot be set: run scripts/setup.sh";
    singleByte = platform::SystemErrorText(ENOSPC);
  }
  EXPECT_EQ(english, "No space left on device");
  EXPECT_NE(utf8, english) << "the system's Turkish words are missing: run scripts/setup.sh";
  EXPECT_TRUE(utf8.contains(QChar(0x0131))) << utf8.toStdString();  // dotless i, two bytes in UTF-8, one in ISO-8859-9
  EXPECT_EQ(singleByte, utf8);
}

}  // namespace
