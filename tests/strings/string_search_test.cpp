// Finding a name by its beginning: the single-byte upper-case pairs, and
// the count that bounds the search.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "strings/string_search.h"
#include "support/list_entries.h"

namespace {

using testsupport::Held;

TEST(StringSearchTest, LettersMeetTheirUpperCaseAndNothingElseChanges) {
  struct Pair {
    unsigned char lower, upper;
  };
  const std::array<Pair, 14> pairs = {{
      {'a', 'A'}, {'z', 'Z'}, {0xE0, 0xC0}, {0xE9, 0xC9}, {0xFE, 0xDE}, {0x9A, 0x8A}, {0x9C, 0x8C},
      {0x9E, 0x8E}, {0xFF, 0x9F},
      {0xF7, 0xF7},  // the division sign has no case
      {0xDF, 0xDF},  // sharp s has no single-byte upper case
      {0xB5, 0xB5},  // micro sign
      {'1', '1'}, {'A', 'A'},
  }};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(static_cast<int>(p.lower));
    EXPECT_EQ(static_cast<unsigned char>(qm::UpperCase(static_cast<char>(p.lower))), p.upper);
  }
}

TEST(StringSearchTest, OnlyTheFirstCountStringsAreSearched) {
  const std::vector<std::string> strings = {Held("Door"), Held("Key"), Held("key ring"), "", ""};
  EXPECT_EQ(qm::FindStringByBeginning(strings, 3, "KEY"), 1);
  EXPECT_EQ(qm::FindStringByBeginning(strings, 3, "key "), 2);
  EXPECT_EQ(qm::FindStringByBeginning(strings, 2, "key "), -1);
  EXPECT_EQ(qm::FindStringByBeginning(strings, 9, "x"), -1);  // a count beyond the list
  EXPECT_EQ(qm::FindStringByBeginning(strings, -1, "d"), -1);
}

}  // namespace
