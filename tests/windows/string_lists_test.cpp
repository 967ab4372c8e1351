// FillStringLists: the current language's strings into GameStrings and the
// main window's three string lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strings/language_table.h"
#include "windows/string_lists.h"
#include "support/list_entries.h"
#include "support/load_controls.h"

namespace {

using testsupport::Entries;
using qm::LanguageTable;

// Builds a table whose strings each end in a NUL, as a language file stores them, with Count1 and
// Total both set to the number of texts.
LanguageTable Table(const std::vector<std::string>& texts) {
  LanguageTable table;
  table.Count1 = static_cast<std::int16_t>(texts.size());
  table.Total = table.Count1;
  for (const std::string& text : texts) table.Strings.push_back(text + '\0');
  // Adds one empty entry after the texts, so Table({"One", "Two", "Three"}) holds four entries
  // while Count1 is 3.
  table.Strings.emplace_back();
  return table;
}

class StringListsTest : public ::testing::Test {
 protected:
  testsupport::LoadControls controls;
  // Declared after controls, so controls already exists when Lists() is called here.
  qm::StringListControls lists = controls.Lists();
  qm::StringsMod strings;
};

TEST_F(StringListsTest, FillsGameStringsAndTheThreeLists) {
  // These stale entries show that FillStringLists clears each list before filling it, rather than
  // adding to it.
  controls.cmbLegend->AddItem("Lang(61)");
  controls.cmbName->AddItem("stale");
  LanguageTable table = Table({"One", "Two", "Three"});

  qm::FillStringLists(strings, table, lists);

  EXPECT_EQ(Entries(*controls.cmbLegend), (std::vector<std::string>{"Nessuna", "One", "Two", "Three"}));
  EXPECT_EQ(Entries(*controls.cmbName), (std::vector<std::string>{"One", "Two", "Three"}));
  EXPECT_EQ(Entries(*controls.cmbString), (std::vector<std::string>{"One", "Two", "Three"}));
  ASSERT_EQ(strings.GameStrings.size(), 4097u);
  // "Three" plus its NUL terminator makes a string of six characters.
  EXPECT_EQ(strings.GameStrings[2], std::string("Three", 6));  // terminator kept
  for (std::size_t i = 3; i < strings.GameStrings.size(); ++i) ASSERT_TRUE(strings.GameStrings[i].empty()) << i;
  EXPECT_TRUE(qm::IsSet(table.IsCurrent));
  for (auto* combo : {controls.cmbLegend, controls.cmbName, controls.cmbString}) EXPECT_EQ(combo->ListIndex(), -1);
}

TEST_F(StringListsTest, SecondTableReplacesTheFirstAndBothStayCurrent) {
  LanguageTable first = Table({"uno", "due"});
  LanguageTable second = Table({"one"});
  qm::FillStringLists(strings, first, lists);
  // The second fill runs on the same strings and lists, so "due", left over from the first table,
  // must not survive in GameStrings[1].
  qm::FillStringLists(strings, second, lists);

  EXPECT_EQ(Entries(*controls.cmbLegend), (std::vector<std::string>{"Nessuna", "one"}));
  EXPECT_EQ(Entries(*controls.cmbName), std::vector<std::string>{"one"});
  EXPECT_EQ(Entries(*controls.cmbString), std::vector<std::string>{"one"});
  EXPECT_EQ(strings.GameStrings[0], std::string("one", 4));
  EXPECT_TRUE(strings.GameStrings[1].empty());
  // Filling from the second table leaves the first table's IsCurrent flag set.
  EXPECT_TRUE(qm::IsSet(first.IsCurrent));
  EXPECT_TRUE(qm::IsSet(second.IsCurrent));
}

TEST_F(StringListsTest, LeavesNumStringsAlone) {
  // Any value would do; the test only checks that FillStringLists does not overwrite NumStrings.
  strings.NumStrings = 7;
  LanguageTable table = Table({"a"});
  qm::FillStringLists(strings, table, lists);
  EXPECT_EQ(strings.NumStrings, 7);
}

}  // namespace
