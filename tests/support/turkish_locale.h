// The C library's locale set to Turkish for one test, the previous one given
// back at its end. The program takes its locale from the user's environment,
// and under Turkish toupper('i') is 'i' and tolower('I') is 'I': a name
// compared through them would miss english.dat or SETTINGS.DAT.
// scripts/setup.sh makes the locale.
#pragma once

#include <cctype>
#include <clocale>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

class TurkishLocale {
 public:
  TurkishLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {
    set_ = std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr;
  }
  ~TurkishLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  TurkishLocale(const TurkishLocale&) = delete;
  TurkishLocale& operator=(const TurkishLocale&) = delete;

  // Whether the locale is in force and cases 'i' its own way; a test under
  // it fails rather than passes for nothing.
  ::testing::AssertionResult InForce() const {
    if (!set_) return ::testing::AssertionFailure() << "tr_TR.UTF-8 cannot be set: run scripts/setup.sh";
    if (std::toupper('i') == 'I') return ::testing::AssertionFailure() << "toupper('i') is 'I' under tr_TR.UTF-8";
    return ::testing::AssertionSuccess();
  }

 private:
  std::string previous_;
  bool set_ = false;
};

}  // namespace testsupport
