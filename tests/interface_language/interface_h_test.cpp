// interface.h: descriptions read field by field.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interface_language/interface_h.h"
#include "interface_language/lang.h"

namespace {

// One input text and the descriptions ReadDescriptions must return for it, in order.
struct Case {
  const char* name;
  std::string text;
  std::vector<std::string> descriptions;
};

TEST(InterfaceH, ReadsOneDescriptionPerField) {
  // Each line yields its fields split at unquoted commas. Quotes are removed, a quoted field may
  // run across lines, text after a closing quote is dropped, leading blanks are skipped, and an
  // unclosed quote ends with its line.
  const std::vector<Case> cases = {
      {"one line each", "Title of error boxes\nLoad failed\n", {"Title of error boxes", "Load failed"}},
      {"the last line needs no line end", "One\nTwo", {"One", "Two"}},
      {"quoted commas stay inside, quotes go",
       "\"Save, then close\"\n\"a,b,c\"\n", {"Save, then close", "a,b,c"}},
      {"an unquoted comma makes two descriptions", "Open, Close\nNext\n", {"Open", "Close", "Next"}},
      {"empty lines are empty descriptions", "One\n\n\nFour\n", {"One", "", "", "Four"}},
      {"a line of blanks is empty", "   \nTwo\n", {"", "Two"}},
      {"blanks before a field are skipped", "  \t Lead\n", {"Lead"}},
      {"a comma at the line end leaves an empty field", "One,\nTwo,", {"One", "", "Two", ""}},
      {"CR LF line ends", "One\r\n\r\nThree\r\n", {"One", "", "Three"}},
      {"text after a closing quote belongs to nothing", "\"Kept\" lost, Next\n", {"Kept", "Next"}},
      {"a quote closes on a later line", "\"First line,\nsecond line\"\nNext\n",
       {"First line,\nsecond line", "Next"}},
      {"a quote closes after a blank line", "\"Up\r\n\r\ndown\" lost\r\nNext",
       {"Up\r\n\r\ndown", "Next"}},
      {"an unclosed quote ends with its line", "\"Open quote, here\nNext\n", {"Open quote, here", "Next"}},
      {"bytes above 0x7F are kept", "Citt\xE0\n\x80uro\n", {"Citt\xE0", "\x80uro"}},
      {"an empty file holds none", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The limit of kLangEntries is far above any case's count, so it trims nothing here.
    EXPECT_EQ(qm::ReadDescriptions(c.text, qm::kLangEntries), c.descriptions);
  }
}

TEST(InterfaceH, DescriptionsBeyondTheLimitAreIgnored) {
  std::string text;
  // Writes kLangEntries + 3 lines, D0 up to D(kLangEntries + 2), one description each.
  for (int n = 0; n < qm::kLangEntries + 3; ++n) text += "D" + std::to_string(n) + "\n";
  const auto descriptions = qm::ReadDescriptions(text, qm::kLangEntries);
  ASSERT_EQ(descriptions.size(), static_cast<std::size_t>(qm::kLangEntries));
  // Only the first kLangEntries descriptions are kept, so the last one is D(kLangEntries - 1);
  // D4096 means the limit is 4097.
  EXPECT_EQ(descriptions.back(), "D4096");
}

}  // namespace
