// Reading and writing the seven language files: quiet and current reads,
// the lists a current read fills, and each language's failure messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scripted_dialogs.h"
#include "core/helpers.h"
#include "support/list_entries.h"
#include "support/failing_writes.h"
#include "support/load_controls.h"
#include "support/script_bytes.h"
#include "support/temp_folder.h"
#include "support/turkish_locale.h"
#include "windows/app_state.h"
#include "windows/script_set_files.h"

namespace {

using testsupport::Held;
using testsupport::Entries;
using qm::AppState;
using qm::GameLanguage;
using qm::LanguageFileInfo;
using qm::LanguageTable;
using testsupport::LanguageFields;
using testsupport::LanguageFileBytes;
using testsupport::WellFormedLanguage;

using Bytes = std::vector<std::uint8_t>;


// Matches the text Session puts in each Lang entry, so expected prompts can be written by number
// alone.
std::string LangText(int n) { return "Lang(" + std::to_string(n) + ")"; }

// One script set's worth of state and the main window's lists.
struct Session {
  Session() {
    // Every entry the program shows, the causes of a failed write included.
    for (int n = 0; n < 200; ++n) app->language.Lang[n] = LangText(n);
    // 2049 empty game strings: the readers that do not name levels from their own strings read
    // them from here.
    app->strings.GameStrings.assign(2049, std::string());
    // A quiet read must leave this entry in place, while a current read replaces it.
    controls.cmbLegend->AddItem("Lang(61)");
  }
  // Reaches into app->strings through the member pointer that LanguageFile keeps for the language.
  LanguageTable& Table(GameLanguage language) { return app->strings.*qm::LanguageFile(language).Table; }

  platform::ScopedScriptedDialogs dialogs;
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  testsupport::LoadControls controls;
  qm::StringListControls lists = controls.Lists();
};

class LanguageFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = folder.File(name);
    testsupport::WriteBytes(path, bytes);
    return path;
  }

  testsupport::TempFolder folder;
  // Three strings in groups of two, none and one, which make Count1 2, Count3 1 and Total 3.
  const LanguageFields three = WellFormedLanguage({"Alpha", "Beta"}, {}, {"Gamma"});
};

TEST_F(LanguageFileTest, QuietReadFillsTheTableAndTouchesNothingElse) {
  const std::string path = Write("X.DAT", LanguageFileBytes(three));
  for (const LanguageFileInfo& info : qm::kLanguageFiles) {
    SCOPED_TRACE(std::string(info.FileName));
    Session s;
    s.controls.lstLevels->AddItem("old level");
    // A quiet read returns false even though it succeeds. Only a current read returns true.
    ASSERT_FALSE(qm::ReadLanguageFile(*s.app, info.Id, path, s.lists));

    const LanguageTable& table = s.Table(info.Id);
    EXPECT_TRUE(qm::IsSet(table.Loaded));
    EXPECT_FALSE(qm::IsSet(table.IsCurrent));
    // The three strings followed by one spare empty entry.
    EXPECT_EQ(table.Strings, (std::vector<std::string>{Held("Alpha"), Held("Beta"), Held("Gamma"), ""}));
    EXPECT_EQ(s.app->strings.NumStrings, 3);
    EXPECT_TRUE(s.dialogs->calls.empty());
    EXPECT_EQ(Entries(*s.controls.cmbLegend), std::vector<std::string>{"Lang(61)"});
    EXPECT_EQ(s.controls.cmbName->ListCount(), 0);
    EXPECT_EQ(s.controls.cmbString->ListCount(), 0);
    EXPECT_EQ(Entries(*s.controls.lstLevels), std::vector<std::string>{"old level"});
    // The caller closes the file.
    EXPECT_TRUE(s.app->files.IsOpen(2));
  }
}

TEST_F(LanguageFileTest, CurrentReadFillsTheListsAndNamesTheLevels) {
  const std::string path = Write("X.DAT", LanguageFileBytes(three));
  for (const LanguageFileInfo& info : qm::kLanguageFiles) {
    SCOPED_TRACE(std::string(info.FileName));
    Session s;
    s.app->script.NumLevels = 4;
    s.app->script.Levels.resize(5);
    s.app->script.Levels[1].NameIndex = 2;
    s.app->script.Levels[2].NameIndex = 0;
    s.app->script.Levels[3].NameIndex = 3;  // the spare entry after the last string
    s.Table(info.Id).IsCurrent = qm::kTrue;
    // Slot 6 is held here so the slot check below shows a current read closes slots it did not
    // open.
    ASSERT_TRUE(s.app->files.Hold(6, folder.File("log.txt")));

    ASSERT_TRUE(qm::ReadLanguageFile(*s.app, info.Id, path, s.lists));
    EXPECT_TRUE(s.dialogs->calls.empty());
    EXPECT_TRUE(qm::IsSet(s.Table(info.Id).Loaded));
    const std::vector<std::string> strings{"Alpha", "Beta", "Gamma"};
    EXPECT_EQ(Entries(*s.controls.cmbName), strings);
    EXPECT_EQ(Entries(*s.controls.cmbString), strings);
    // Filled once, by the string lists: "Nessuna" replaces what the load put first.
    EXPECT_EQ(Entries(*s.controls.cmbLegend), (std::vector<std::string>{"Nessuna", "Alpha", "Beta", "Gamma"}));
    // US, Spanish and Japanese take the names from the still empty
    // GameStrings.
    const std::vector<std::string> names = info.NamesFromOwnStrings
                                               ? std::vector<std::string>{"Titoli di testa", "Gamma", "Alpha", ""}
                                               : std::vector<std::string>{"Titoli di testa", "", "", ""};
    EXPECT_EQ(Entries(*s.controls.lstLevels), names);
    for (int slot = 1; slot <= 10; ++slot) EXPECT_FALSE(s.app->files.IsOpen(slot)) << "slot " << slot;
  }
}

TEST_F(LanguageFileTest, LevelNameBeyondTheStringsFailsOnlyForOwnStringReaders) {
  const std::string path = Write("X.DAT", LanguageFileBytes(three));
  for (const LanguageFileInfo& info : qm::kLanguageFiles) {
    SCOPED_TRACE(std::string(info.FileName));
    Session s;
    s.app->script.NumLevels = 2;
    s.app->script.Levels.resize(3);
    // Index 4 lies past the spare entry at 3, so it names nothing.
    s.app->script.Levels[1].NameIndex = 4;  // Total is 3
    s.Table(info.Id).IsCurrent = qm::kTrue;

    const bool read = qm::ReadLanguageFile(*s.app, info.Id, path, s.lists);
    // Only the readers that take names from their own strings fail, each with its own read
    // message. The others take an empty name from GameStrings and succeed.
    EXPECT_EQ(read, !info.NamesFromOwnStrings);
    if (info.NamesFromOwnStrings) {
      ASSERT_EQ(s.dialogs->Messages().size(), 1u);
      EXPECT_EQ(s.dialogs->Messages()[0].prompt, LangText(info.ReadMessage));
    } else {
      EXPECT_TRUE(s.dialogs->calls.empty());
      EXPECT_EQ(Entries(*s.controls.lstLevels), (std::vector<std::string>{"Titoli di testa", ""}));
    }
  }
}

TEST_F(LanguageFileTest, EachReaderAndWriterReportsWithItsOwnMessage) {
  const std::string missing = folder.File("missing.dat");
  const std::string noFolder = folder.File("no/such/folder/X.DAT");
  for (const LanguageFileInfo& info : qm::kLanguageFiles) {
    SCOPED_TRACE(std::string(info.FileName));
    Session s;
    EXPECT_FALSE(qm::ReadLanguageFile(*s.app, info.Id, missing, s.lists));
    EXPECT_FALSE(qm::IsSet(s.Table(info.Id).Loaded));
    EXPECT_FALSE(qm::WriteLanguageFile(*s.app, info.Id, noFolder));

    const auto messages = s.dialogs->Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].prompt, LangText(info.ReadMessage));
    // The write message is followed, after a newline, by the system's words for a missing path.
    EXPECT_EQ(messages[1].prompt, LangText(info.WriteMessage) + "\n" + testsupport::SystemWords(ENOENT));
    for (const auto& m : messages) {
      // Both failures share the title Lang(0), a critical icon and a single OK button.
      EXPECT_EQ(m.title, "Lang(0)");
      EXPECT_EQ(m.icon, platform::MsgIcon::Critical);
      EXPECT_EQ(m.buttons, platform::MsgButtons::OK);
    }
  }
}

TEST_F(LanguageFileTest, DamagedFilesAreRefusedWithTheReadersMessage) {
  // 12 + 6 + 17 = 35 bytes. The 17 string bytes are "Alpha", "Beta" and "Gamma" with a terminator
  // each.
  const Bytes whole = LanguageFileBytes(three);  // 12 header, 6 offsets, 17 string bytes
  const auto cut = [&](std::size_t n) { return Bytes(whole.begin(), whole.begin() + n); };
  struct Case {
    const char* what;
    Bytes file;
    std::int16_t numStrings;  // the count is taken before the refusal
  };
  const std::vector<Case> cases{
      {"header cut", cut(4), 0},
      {"offset table cut", cut(16), 3},
      {"second of three strings cut", cut(26), 3},
      {"2049 strings", LanguageFileBytes(WellFormedLanguage(std::vector<std::string>(2049, "s"))), 2049},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    const std::string path = Write("ENGLISH.DAT", c.file);
    EXPECT_FALSE(qm::ReadLanguageFile(*s.app, GameLanguage::English, path, s.lists));
    EXPECT_FALSE(qm::IsSet(s.app->strings.LangEnglish.Loaded));
    EXPECT_EQ(s.app->strings.NumStrings, c.numStrings);
    ASSERT_EQ(s.dialogs->Messages().size(), 1u);
    EXPECT_EQ(s.dialogs->Messages()[0].prompt, "Lang(1)");
  }
}

TEST_F(LanguageFileTest, Reads2048Strings) {
  Session s;
  const std::string path = Write("ITALIAN.DAT", LanguageFileBytes(WellFormedLanguage(std::vector<std::string>(2048, "s"))));
  // The table is not current, so the read is quiet and returns false.
  EXPECT_FALSE(qm::ReadLanguageFile(*s.app, GameLanguage::Italian, path, s.lists));  // quiet
  EXPECT_TRUE(s.dialogs->calls.empty());
  EXPECT_TRUE(qm::IsSet(s.app->strings.LangItalian.Loaded));
  EXPECT_EQ(s.app->strings.NumStrings, 2048);
}

TEST_F(LanguageFileTest, WriterProducesTheFileAndClosesEveryFile) {
  Session s;
  LanguageTable& table = s.app->strings.LangGerman;
  table.Count1 = 2;
  table.Count3 = 1;
  table.Total = 3;
  table.Strings = {Held("Hi"), Held(""), Held("Ok"), ""};
  ASSERT_TRUE(s.app->files.Hold(6, folder.File("log.txt")));

  const std::string path = folder.File("GERMAN.DAT");
  ASSERT_TRUE(qm::WriteLanguageFile(*s.app, GameLanguage::German, path));
  // 25 bytes: 12 of header, 6 of offsets, then "Hi", the empty string and "Ok" with a terminator
  // each, which is 7.
  EXPECT_EQ(testsupport::ReadBytes(path), LanguageFileBytes(WellFormedLanguage({"Hi", ""}, {}, {"Ok"})));
  EXPECT_EQ(testsupport::ReadBytes(path).size(), 25u);
  EXPECT_TRUE(s.dialogs->calls.empty());
  for (int slot = 1; slot <= 10; ++slot) EXPECT_FALSE(s.app->files.IsOpen(slot)) << "slot " << slot;
}

TEST_F(LanguageFileTest, ShorterTableReplacesALongerFileWhole) {
  Session s;
  const std::string path = Write("US.DAT", Bytes(1000, 0x5A));
  // Only the spare entry and zero counts. The written file is 12 zero bytes, and nothing of the
  // 1000 old bytes remains.
  s.app->strings.LangUS.Strings = {""};
  ASSERT_TRUE(qm::WriteLanguageFile(*s.app, GameLanguage::US, path));
  EXPECT_EQ(testsupport::ReadBytes(path), Bytes(12, 0));
}

TEST_F(LanguageFileTest, FailingWriteLeavesTheOldFileWhole) {
  Session s;
  const Bytes old(40, 0x33);
  const std::string path = Write("FRENCH.DAT", old);
  s.app->strings.LangFrench.Count1 = 1;
  s.app->strings.LangFrench.Total = 1;
  s.app->strings.LangFrench.Strings = {Held("nouveau"), ""};
  {
    testsupport::FailingWrites failing(folder.path());
    EXPECT_FALSE(qm::WriteLanguageFile(*s.app, GameLanguage::French, path));
  }
  EXPECT_EQ(testsupport::ReadBytes(path), old);
  ASSERT_EQ(s.dialogs->Messages().size(), 1u);
  // The cause text is built by FailingWrites from the folder and the Lang(181) entry.
  EXPECT_EQ(s.dialogs->Messages()[0].prompt,
            "Lang(14)\n" + testsupport::FailingWrites::Cause(folder.path(), "Lang(181)"));
  // The failed write holds no slot, so the next save can go ahead.
  EXPECT_FALSE(s.app->files.IsOpen(1));
  // The same write succeeds once writes are no longer failing.
  EXPECT_TRUE(qm::WriteLanguageFile(*s.app, GameLanguage::French, path));
}

TEST_F(LanguageFileTest, FileWithBytesAfterItsStringsRoundTripsThroughDisk) {
  LanguageFields fields = three;
  fields.Trailing = std::string("\x00\x01\xFF trailing", 12);
  const Bytes file = LanguageFileBytes(fields);
  Session s;
  ASSERT_FALSE(qm::ReadLanguageFile(*s.app, GameLanguage::Spanish, Write("SPANISH.DAT", file), s.lists));
  ASSERT_TRUE(qm::IsSet(s.app->strings.LangSpanish.Loaded));
  // A quiet read leaves its file open, so the slots must be closed before the write.
  qm::CloseAllFiles(s.app->files);

  const std::string copy = folder.File("copy/SPANISH.DAT");
  // Writes do not create folders, as the missing-folder case shows, so the copy folder is made
  // first.
  std::filesystem::create_directory(folder.File("copy"));
  ASSERT_TRUE(qm::WriteLanguageFile(*s.app, GameLanguage::Spanish, copy));
  EXPECT_EQ(testsupport::ReadBytes(copy), file);
}

// The format's reader on its own: what it reports, with nothing shown.
TEST_F(LanguageFileTest, TheReaderReportsWhatItReadAndShowsNothing) {
  const std::string path = Write("X.DAT", LanguageFileBytes(three));
  struct Case {
    const char* what;
    std::string path;
    bool current;
    // The name indexes passed in are for level 1 onward, and the reader adds the title's name
    // itself.
    std::vector<std::uint8_t> nameIndexes;  // levels 1 onwards
    qm::LanguageRead result;
    std::vector<std::string> levelNames;
  };
  const std::vector<Case> cases{
      {"quiet", path, false, {1}, qm::LanguageRead::Quiet, {}},
      {"current", path, true, {2, 0, 3}, qm::LanguageRead::Current,
       {"Titoli di testa", Held("Gamma"), Held("Alpha"), ""}},
      {"name beyond the strings", path, true, {1, 4, 0}, qm::LanguageRead::NameBeyondStrings,
       {"Titoli di testa", Held("Beta")}},
      {"missing file", folder.File("missing.dat"), true, {}, qm::LanguageRead::Failed, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ScopedScriptedDialogs dialogs;
    // Fresh strings and file slots per case, so no case sees another's table or open file.
    qm::StringsMod strings;
    qm::FileSlots files;
    strings.LangGerman.IsCurrent = c.current ? qm::kTrue : qm::kFalse;
    const qm::LanguageReadReport report =
        qm::LoadLanguageDat(strings, GameLanguage::German, files, c.path, c.nameIndexes);
    EXPECT_EQ(report.result, c.result);
    EXPECT_EQ(report.levelNames, c.levelNames);
    // Loaded is set even when a level name fails. Only a failed read leaves it unset.
    EXPECT_EQ(qm::IsSet(strings.LangGerman.Loaded), c.result != qm::LanguageRead::Failed);
    EXPECT_TRUE(dialogs->calls.empty());
  }
}

// In every locale the user may run under: Turkish, where toupper('i') is
// not 'I', is the hardest.
TEST(LanguageFileNames, MatchWithoutRegardToCase) {
  const testsupport::TurkishLocale turkish;
  // If the Turkish locale cannot be put in force, the test stops here instead of passing without
  // proving anything.
  ASSERT_TRUE(turkish.InForce());
  EXPECT_EQ(qm::LanguageOfFileName("english.dat"), GameLanguage::English);
  EXPECT_EQ(qm::LanguageOfFileName("Italian.dat"), GameLanguage::Italian);
  EXPECT_EQ(qm::LanguageOfFileName("Us.Dat"), GameLanguage::US);
  EXPECT_EQ(qm::LanguageOfFileName("JAPAN.DAT"), GameLanguage::Japan);
  EXPECT_EQ(qm::LanguageOfFileName("DUTCH.DAT"), std::nullopt);
  // A name missing its last letter is not a language file: the match needs the whole name.
  EXPECT_EQ(qm::LanguageOfFileName("ENGLISH.DA"), std::nullopt);

  // A folder's own file of a language, as a save finds it to write over.
  testsupport::TempFolder folder;
  for (const char* name : {"english.dat", "italian.dat", "spanish.dat"}) testsupport::WriteBytes(folder.File(name), {});
  // The finder returns the folder's own lower-case spelling, and nullopt for a language with no
  // file there.
  EXPECT_EQ(qm::FindLanguageFile(folder.path(), GameLanguage::English), "english.dat");
  EXPECT_EQ(qm::FindLanguageFile(folder.path(), GameLanguage::Italian), "italian.dat");
  EXPECT_EQ(qm::FindLanguageFile(folder.path(), GameLanguage::Spanish), "spanish.dat");
  EXPECT_EQ(qm::FindLanguageFile(folder.path(), GameLanguage::German), std::nullopt);
}

}  // namespace
