/*
 * Tests LoadInterfaceLanguage, which reads language.bin from the program folder into
 * Language::Lang. The fixture gives each test its own program folder, scripted dialogs that record
 * message boxes and the program's end, a Language and a FileSlots. An accepted file starts with
 * four fixed bytes and then holds zero-terminated texts that fill Lang in order. A missing or
 * damaged file brings one fixed critical message and an end with code 1. The last test checks the
 * shipped language.bin against interface.h.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interface_language/lang.h"
#include "interface_language/language_bin.h"
#include "platform/program.h"
#include "platform/scripted_dialogs.h"
#include "core/file_slots.h"
#include "support/program_files.h"
#include "support/temp_folder.h"

namespace {

using platform::ScriptedDialogs;
using testsupport::LanguageBin;

// The four leading bytes of an accepted file; the same bytes in another order are refused.
const std::vector<std::uint8_t> kMagic = {0xCD, 0x00, 0xCD, 0xCD};

// Appends the tail's bytes; the cases give explicit string_view lengths so embedded zero bytes are
// kept rather than ending the literal.
std::vector<std::uint8_t> Join(std::vector<std::uint8_t> head, std::string_view tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

class LanguageBinTest : public ::testing::Test {
 protected:
  bool Load() { return qm::LoadInterfaceLanguage(*language, files); }
  void Write(const std::vector<std::uint8_t>& bytes) {
    testsupport::WriteBytes(folder.File("language.bin"), bytes);
  }

  testsupport::ProgramFolderScope folder;
  platform::ScopedScriptedDialogs dialogs;
  std::unique_ptr<qm::Language> language = std::make_unique<qm::Language>();
  qm::FileSlots files;
};

struct ReadCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::vector<std::string> entries;  // the leading entries expected; all later ones empty
};

TEST_F(LanguageBinTest, ReadsEveryEntryTheFileHolds) {
  const std::vector<ReadCase> cases = {
      {"magic only: an all-empty table", kMagic, {}},
      {"two zeros: an empty entry between two filled ones",
       Join(kMagic, std::string_view("Error\0\0Third\0", 13)), {"Error", "", "Third"}},
      {"last text without its terminator is still taken",
       Join(kMagic, std::string_view("One\0Two", 7)), {"One", "Two"}},
      {"bytes above 0x7F are kept as they are",
       Join(kMagic, std::string_view("Citt\xE0\0\x80uro\0", 10)), {"Citt\xE0", "\x80uro"}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh Language for each case, since loading appends to whatever Lang already holds.
    language = std::make_unique<qm::Language>();
    Write(c.bytes);
    ASSERT_TRUE(Load());
    // Checks every place of the table: the listed leading entries, and empty strings for all the
    // rest.
    for (std::size_t n = 0; n < language->Lang.size(); ++n) {
      const std::string expected = n < c.entries.size() ? c.entries[n] : std::string();
      ASSERT_EQ(language->Lang[n], expected) << "entry " << n;
    }
    // A successful load shows no dialog and leaves the file slot it used closed.
    EXPECT_TRUE(dialogs->calls.empty());
    EXPECT_FALSE(files.IsOpen(1)) << "slot 1 is left free";
  }
}

// A second load appends each text to the one already there rather than replacing it, so "Error"
// becomes "ErrorError" and the empty entry stays empty.
TEST_F(LanguageBinTest, ReadingTheSameFileTwiceDoublesEveryText) {
  Write(LanguageBin({"Error", "", "Title"}));
  ASSERT_TRUE(Load());
  ASSERT_TRUE(Load());
  EXPECT_EQ(language->Lang[0], "ErrorError");
  EXPECT_EQ(language->Lang[1], "");
  EXPECT_EQ(language->Lang[2], "TitleTitle");
}

// kLangEntries + 1 texts: the extra one has no place, yet the load still succeeds.
TEST_F(LanguageBinTest, TextBeyondTheLastPlaceOfTheTableIsDropped) {
  std::vector<std::string> entries(qm::kLangEntries);
  entries.back() = "last";
  entries.push_back("beyond");
  Write(LanguageBin(entries));
  ASSERT_TRUE(Load());
  EXPECT_EQ(language->Lang[qm::kLangEntries - 1], "last");
}

struct RefusedCase {
  const char* name;
  bool present;
  std::vector<std::uint8_t> bytes;
};

TEST_F(LanguageBinTest, AMissingOrDamagedFileShowsItsFixedMessageAndEndsTheProgram) {
  const std::vector<RefusedCase> cases = {
      {"missing", false, {}},
      {"empty", true, {}},
      {"shorter than the magic", true, {0xCD, 0x00, 0xCD}},
      {"magic bytes in another order", true,
       Join({0xCD, 0xCD, 0x00, 0xCD}, std::string_view("A\0", 2))},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    language = std::make_unique<qm::Language>();
    // Removed before each case so "missing" really has no file; an earlier case's write, or the
    // empty file a failed open leaves, would otherwise remain.
    std::remove(folder.File("language.bin").c_str());
    if (c.present) Write(c.bytes);
    // Only this case's dialog calls are counted.
    dialogs->calls.clear();

    EXPECT_FALSE(Load());

    const auto messages = dialogs->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].prompt, "Error during loading LANGUAGE.BIN . File may be corrupted");
    EXPECT_EQ(messages[0].title, "Error");
    EXPECT_EQ(messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(messages[0].buttons, platform::MsgButtons::OK);
    // The program's end is the last recorded call, with exit code 1.
    ASSERT_EQ(dialogs->calls.back().kind, ScriptedDialogs::Kind::End);
    EXPECT_EQ(dialogs->calls.back().exitCode, 1);
    // Nothing is stored from a refused file.
    EXPECT_EQ(language->Lang[0], "");
    // Opening a missing file creates it: an empty language.bin stays behind.
    if (!c.present) {
      EXPECT_EQ(qm::FileLength(folder.File("language.bin")), 0);
    }
  }
}

// The language.bin and interface.h that the build puts beside the program.
TEST(ShippedLanguageTest, LanguageBinFillsEveryEntryWithARoleAndInterfaceHDescribesEach) {
  // The real file placed beside the test program, not the per-test folder.
  const std::string bin = platform::ProgramFile("language.bin");
  ASSERT_TRUE(qm::FileExists(bin)) << bin;
  platform::ScopedScriptedDialogs dialogs;
  auto language = std::make_unique<qm::Language>();
  qm::FileSlots files;
  ASSERT_TRUE(qm::LoadInterfaceLanguage(*language, files));
  for (int n : {0, 17, 20, 32, 61, 63, 64, 65, 75, 92, 97, 108, 126, 130, 133, 141, 142, 146, 163}) {
    EXPECT_FALSE(language->Lang[n].empty()) << "entry " << n;
  }
  for (int n : {34, 36, 37, 44, 49, 50, 66, 67, 129, 143, 144, 145, 147}) {
    EXPECT_TRUE(language->Lang[n].empty()) << "entry " << n;
  }
  // The main options dialog bears the name of the button that opens it.
  EXPECT_EQ(language->Lang[117], language->Lang[102]);

  // One description per line for every entry of language.bin, and no comma
  // outside double quotes, which would split a line into two descriptions.
  std::ifstream in(platform::ProgramFile("interface.h"));
  ASSERT_TRUE(in);
  int lines = 0;
  // lines counts every line read, and each one must be nonempty.
  for (std::string line; std::getline(in, line); ++lines) {
    EXPECT_FALSE(line.empty()) << "line " << lines;
    bool quoted = false;
    for (char c : line) {
      // Each double quote toggles the state, so a comma between a pair of quotes is allowed.
      if (c == '"') quoted = !quoted;
      EXPECT_FALSE(c == ',' && !quoted) << "line " << lines << ": " << line;
    }
  }
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(qm::ReadWholeFile(bin, bytes));
  ASSERT_GE(bytes.size(), 4u);
  // Every text of language.bin ends in a zero byte, so the zeros after the four leading bytes
  // count the entries, one per line of interface.h.
  EXPECT_EQ(lines, std::count(bytes.begin() + 4, bytes.end(), std::uint8_t{0}));
}

}  // namespace
