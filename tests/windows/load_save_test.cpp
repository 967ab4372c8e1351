// The load and save commands of the main window end to end: a script set
// loaded through the open dialogs and the edition dialog, saved into
// another folder, and the files compared byte for byte with what the
// formats give; the save's refusals leave the old files whole.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "script/level_encode.h"
#include "strings/language_file.h"
#include "support/editor_fixture.h"
#include "support/failing_writes.h"
#include "support/file_owners.h"
#include "support/level_bytes.h"
#include "support/turkish_locale.h"
#include "system_calls/system_calls.h"

namespace {

using platform::MsgIcon;
using platform::ScriptedDialogs;
using qm::Edition;
using qm::IsSet;
using testsupport::LanguageFields;
using testsupport::LevelBytes;
using testsupport::ScriptFields;
using testsupport::TempFolder;

using Bytes = std::vector<std::uint8_t>;
using Files = std::map<std::string, Bytes>;

constexpr std::array<std::int16_t, 6> kParams{1, -2, 3, -4, 5, 0x7FFF};

// Every plain file of a folder by name: what a save wrote, and nothing else.
Files FolderFiles(const std::string& folder) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    files[entry.path().filename().string()] = testsupport::ReadBytes(entry.path().string());
  }
  return files;
}

Bytes WithTrailing(LanguageFields fields, std::string trailing) {
  fields.Trailing = std::move(trailing);
  return testsupport::LanguageFileBytes(fields);
}

// A level as a file holds it, records in any order, and as a save writes
// it back: the encoder's order, the records without effect dropped.
struct EditionCase {
  const char* name;
  Edition edition;
  Bytes titleRead, levelRead;
  Bytes titleWritten, levelWritten;
};

void PrintTo(const EditionCase& c, std::ostream* os) { *os << c.name; }

std::vector<EditionCase> EditionCases() {
  const auto camera = [](LevelBytes& b) -> LevelBytes& { return b.Op(qm::OpLoadCamera).Repeat(0, 25); };
  LevelBytes vd4TitleWritten, vd4LevelWritten;
  vd4TitleWritten.Item(0x93, 10, kParams)  // Key slot 1
      .Item(0xA0, 20, kParams)             // Puzzle slot 2
      .Op(qm::OpFMV).U8(5);
  camera(vd4TitleWritten).Title(0x0105, 0, 9).End();  // option bits kept, file index 0
  vd4LevelWritten.Op(qm::OpLegend).U8(4).Op(0x87).U8(9);  // legend, then level cut slot 3
  camera(vd4LevelWritten).Level(1, 0x0010, 1, 3).End();
  return {
      {"VD4", Edition::VD4,
       LevelBytes()
           .Op(qm::OpList90).U8(7)       // read and dropped
           .Item(0xA0, 20, kParams)      // Puzzle slot 2
           .Op(qm::OpFMV).U8(5)
           .Item(0x93, 10, kParams)      // Key slot 1
           .Title(0x0105, 2, 9).End(),
       LevelBytes()
           .Op(0x00)                     // a byte without a case
           .Op(qm::OpUVRotate).U8(0)     // a zero value is not written back
           .Op(0x87).U8(9)               // level cut slot 3, cutscene 9
           .Op(qm::OpLegend).U8(4)
           .Level(1, 0x0010, 1, 3).End(),
       vd4TitleWritten.bytes(), vd4LevelWritten.bytes()},
      {"VD5", Edition::VD5,
       LevelBytes()
           .Op(qm::OpListD9).I16(0x0010)
           .Item(0x92, 10, kParams)      // Key slot 1
           .Op(qm::OpLegend).U8(4)       // no case in VD5: two bytes skipped
           .Title(0x0105, 2, 9).End(),
       LevelBytes()
           .Op(qm::OpListDA).I16(-2)
           .Item(0xA0, 20, kParams)      // Puzzle slot 3
           .Op(qm::OpFMV).U8(3)
           .Level(1, 0x0010, 1, 3).End(),
       LevelBytes().Item(0x92, 10, kParams).Op(qm::OpListD9).I16(0x0010).Title(0x0105, 0, 9).End().bytes(),
       LevelBytes().Item(0xA0, 20, kParams).Op(qm::OpFMV).U8(3).Op(qm::OpListDA).I16(-2).Level(1, 0x0010, 1, 3)
           .End().bytes()},
  };
}

class LoadSaveTest : public testsupport::EditorTest {
 protected:
  void Save(const std::string& path) {
    QueueSave(path);
    Editor().Command15->click();
  }

  // A copy: the list of messages is made anew on each call.
  ScriptedDialogs::Call LastMessage() { return dialogs->Messages().back(); }

  static ScriptFields Header(ScriptFields f) {
    f.ScriptFlags = 0x1234;
    f.FrameRate = 30;
    f.Security = 0x7F;
    f.Trailing = std::string("\0tail\xFF", 6);
    return f;
  }

  static const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"DATA\\TITLE", "", "DATA\\ONE"};
    return names;
  }

  qm::LanguageTable& Table(qm::GameLanguage language) { return app->strings.*qm::LanguageFile(language).Table; }
};

TEST_F(LoadSaveTest, ALoadedSetShowsItsTitleEntry) {
  const auto title = LevelBytes().Title(0, 0, 0).End().bytes();
  const auto level = LevelBytes().Level(1, 0, 0, 3).End().bytes();
  LoadSet(testsupport::WellFormedScript({"DATA\\TITLE", "DATA\\ONE"}, {title, level}),
          testsupport::WellFormedLanguage({"Zero", "One"}), qm::Edition::VD4);
  qm::frmEditor& e = Editor();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(e.lstLevels->ListCount(), 2);
  EXPECT_EQ(e.lstLevels->ListIndex(), 0);
  EXPECT_EQ(e.lstLevels->List(0), "L17");
  EXPECT_EQ(e.lstLevels->List(1), "One");
  EXPECT_TRUE(e.Frame3->isEnabled());
}

class SetRoundTripTest : public LoadSaveTest, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(SetRoundTripTest, SavesTheFormatsBytesAndEveryLanguageAsRead) {
  const EditionCase& c = GetParam();
  ScriptFields read = Header(testsupport::WellFormedScript(Names(), {c.titleRead, c.levelRead}));
  read.ReservedByte = 0x5A;         // written back as 0
  read.Extensions[3] = "spare";     // both spare fields too
  read.Extensions[7] = "SPARE";
  const ScriptFields written = Header(testsupport::WellFormedScript(Names(), {c.titleWritten, c.levelWritten}));

  // The 0xA5 character is stored as a 0 byte inside a string; the English
  // file carries bytes after its last string.
  const Bytes english = WithTrailing(
      testsupport::WellFormedLanguage({"Titles", "First level"}, {std::string("A\xA5Z")}, {"Key"}),
      std::string("\0\x5Atail", 6));
  const Bytes italian = testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"Titoli", "Primo"}));
  const Bytes japan = testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"J0"}, {}, {"J1", "J2"}));
  const std::string scriptPath = WriteSetFile("SCRIPT.DAT", testsupport::ScriptFileBytes(read));
  WriteSetFile("ENGLISH.DAT", english);
  WriteSetFile("ITALIAN.DAT", italian);
  WriteSetFile("japan.dat", japan);

  LoadThroughCommand(scriptPath, set.File("ENGLISH.DAT"), c.edition);
  ASSERT_TRUE(TakeMessages().empty());
  EXPECT_EQ(Editor().windowTitle().toStdString(), "Quillmark - " + scriptPath);
  EXPECT_EQ(Editor().lstLevels->List(1), "First level");

  TempFolder out;
  const std::string savedPath = out.File("SCRIPT.DAT");
  Save(savedPath);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"'" + savedPath + "L38"});
  EXPECT_EQ(LastMessage().title, "L39");
  EXPECT_EQ(LastMessage().icon, MsgIcon::Information);

  // The loaded languages are written in capitals beside the saved script.
  const Files expected{{"SCRIPT.DAT", testsupport::ScriptFileBytes(written)},
                       {"ENGLISH.DAT", english},
                       {"ITALIAN.DAT", italian},
                       {"JAPAN.DAT", japan}};
  EXPECT_EQ(FolderFiles(out.path()), expected);

  // The dialogs asked with their filters and titles.
  std::vector<std::pair<std::string, std::string>> asked;
  for (const ScriptedDialogs::Call& call : dialogs->calls) {
    if (call.kind == ScriptedDialogs::Kind::Open || call.kind == ScriptedDialogs::Kind::Save)
      asked.emplace_back(call.filter, call.title);
  }
  const std::vector<std::pair<std::string, std::string>> filters{
      {"SCRIPT.DAT|SCRIPT.DAT", "L58"}, {"<LANGUAGE>.DAT|*.dat", "L59"}, {"SCRIPT.DAT|SCRIPT.DAT", "L35"}};
  EXPECT_EQ(asked, filters);
}

INSTANTIATE_TEST_SUITE_P(Editions, SetRoundTripTest, ::testing::ValuesIn(EditionCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadSaveTest, ASavedSetLoadsAndSavesAgainToTheSameFiles) {
  // Enough strings for any level name index.
  std::vector<std::string> strings;
  for (int i = 0; i < 256; ++i) strings.push_back("S" + std::to_string(i));
  const Bytes english = testsupport::LanguageFileBytes(testsupport::WellFormedLanguage(strings));
  std::mt19937 rng(2024);
  for (Edition edition : {Edition::VD4, Edition::VD5}) {
    SCOPED_TRACE(edition == Edition::VD4 ? "VD4" : "VD5");
    std::vector<Bytes> streams;
    for (int i = 0; i < 8; ++i) {
      const qm::LevelRecord level =
          i == 1 ? testsupport::FullLevel(edition, false) : testsupport::RandomLevel(rng, edition, i == 0);
      Bytes stream;
      ASSERT_EQ(qm::EncodeLevelStream(level, edition, i == 0, stream), qm::EncodeStatus::Ok);
      streams.push_back(stream);
    }
    LoadSet(Header(testsupport::WellFormedScript(Names(), streams)), testsupport::WellFormedLanguage(strings),
            edition);

    TempFolder first, second;
    Save(first.File("SCRIPT.DAT"));
    LoadThroughCommand(first.File("SCRIPT.DAT"), first.File("ENGLISH.DAT"), edition);
    Save(second.File("SCRIPT.DAT"));
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"'" + first.File("SCRIPT.DAT") + "L38",
                                                         "'" + second.File("SCRIPT.DAT") + "L38"}));
    const Files saved = FolderFiles(first.path());
    EXPECT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.at("ENGLISH.DAT"), english);
    EXPECT_EQ(FolderFiles(second.path()), saved);
  }
}

TEST_F(LoadSaveTest, AfterALoadTheEditingButtonsAreEnabledButTheObjectOnesAndCommand4) {
  const std::vector<QWidget*> enabled{
      Editor().Command1,  Editor().Command2,       Editor().Command3,  Editor().Command6,
      Editor().Command11, Editor().Command13,      Editor().Command16, Editor().Command10,
      Editor().Command15, Editor().Command19,      Editor().cmdAddLevel, Editor().cmdLevelDelete,
      Editor().Command5,  Editor().Command20,      Editor().Command21, Editor().lstLevels,
      Editor().lstObj,    Editor().Command25,      Editor().Command26};
  for (QWidget* control : {Editor().Command15, Editor().cmdAddLevel, Editor().Command5}) {
    EXPECT_FALSE(control->isEnabled()) << "disabled until the first load";
  }

  // The title entry holds two objects in both cases; only the cutscene differs.
  for (const bool withCutscene : {false, true}) {
    SCOPED_TRACE(withCutscene ? "title with an in-level cutscene" : "title without");
    LevelBytes title;
    title.Item(0x93, 0, kParams).Item(0x9F, 0, kParams);
    if (withCutscene) title.Op(0x85).U8(1);
    title.Title(0, 0, 0).End();
    LoadSet(testsupport::WellFormedScript({"DATA\\A"}, {title.bytes(), LevelBytes().Level(0, 0, 0, 0).End().bytes()}),
            testsupport::WellFormedLanguage({"Zero"}), Edition::VD4);
    ASSERT_TRUE(TakeMessages().empty());
    ASSERT_EQ(app->script.Levels[0].ObjCount, 2);
    for (QWidget* control : enabled) EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    for (QWidget* control : {Editor().Command12, Editor().Command14, Editor().Command17, Editor().Command18}) {
      EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
    EXPECT_EQ(Editor().Command4->isEnabled(), withCutscene);
  }
}

// A load given up at either open dialog, or refused because the script
// was chosen as its own language, changes nothing: the next save writes
// the whole loaded set, and the string editor still has every language.
TEST_F(LoadSaveTest, AnAbandonedLoadChangesNothingAndTheNextSaveWritesTheWholeSet) {
  struct Case {
    const char* name;
    std::vector<std::optional<std::string>> answers;  // the open dialogs' choices in the set folder; none: cancel
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases{
      {"script dialog cancelled", {std::nullopt}, {}},
      {"language dialog cancelled", {"SCRIPT.DAT", std::nullopt}, {}},
      {"script chosen as its language", {"SCRIPT.DAT", "SCRIPT.DAT"}, {"L60"}},
  };
  WriteSetFile("ITALIAN.DAT", testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"Titoli", "Uno"})));
  LoadSet(testsupport::WellFormedScript({"DATA\\A", "DATA\\B"}, {LevelBytes().Title(0, 0, 0).End().bytes(),
                                                                   LevelBytes().Level(1, 0, 1, 0).End().bytes()}),
          testsupport::WellFormedLanguage({"Zero", "One"}), Edition::VD4);
  ASSERT_TRUE(TakeMessages().empty());
  TempFolder reference;
  Save(reference.File("SCRIPT.DAT"));
  ASSERT_EQ(TakeMessages().size(), 1u);
  const Files saved = FolderFiles(reference.path());
  ASSERT_EQ(saved.size(), 3u);
  const QString caption = Editor().windowTitle();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t callsBefore = dialogs->calls.size();
    for (const auto& answer : c.answers) {
      if (answer) {
        QueueOpen(set.File(*answer));
      } else {
        dialogs->QueueOpen(std::nullopt);
      }
    }
    Editor().Command7->click();
    EXPECT_EQ(TakeMessages(), c.messages);
    if (!c.messages.empty()) {
      EXPECT_EQ(LastMessage().title, "L0");
      EXPECT_EQ(LastMessage().icon, MsgIcon::Critical);
    }
    EXPECT_EQ(dialogs->calls.size(), callsBefore + c.answers.size() + c.messages.size());  // no edition dialog
    for (const qm::LanguageFileInfo& file : qm::kLanguageFiles) {
      const bool loaded = file.Id == qm::GameLanguage::English || file.Id == qm::GameLanguage::Italian;
      EXPECT_EQ(IsSet((app->strings.*file.Table).Loaded), loaded) << file.FileName;
      EXPECT_EQ(IsSet((app->strings.*file.Table).IsCurrent), file.Id == qm::GameLanguage::English) << file.FileName;
    }
    EXPECT_EQ(Editor().windowTitle(), caption);
    EXPECT_EQ(Editor().lstLevels->ListCount(), 2);
    EXPECT_EQ(Editor().lstFileNames->ListCount(), 2);
    EXPECT_EQ(Editor().cmbName->ListCount(), 2);
    EXPECT_TRUE(Editor().Frame3->isEnabled());

    TempFolder out;
    Save(out.File("SCRIPT.DAT"));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"'" + out.File("SCRIPT.DAT") + "L38"});
    EXPECT_EQ(FolderFiles(out.path()), saved);
  }
}

TEST_F(LoadSaveTest, ALanguageChosenElsewhereIsReadFromThereAndSavedBesideTheScript) {
  // Beside the script: an English file that the chosen one replaces, and
  // an Italian one. The chosen file is in small letters in another folder.
  const Bytes besideEnglish = testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"Old", "Beside"}));
  const Bytes italian = testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"Titoli", "Primo"}));
  const Bytes chosenEnglish =
      WithTrailing(testsupport::WellFormedLanguage({"New", "Chosen"}), std::string("\x01\x02", 2));
  WriteSetFile("ENGLISH.DAT", besideEnglish);
  WriteSetFile("ITALIAN.DAT", italian);
  TempFolder elsewhere;
  testsupport::WriteBytes(elsewhere.File("english.dat"), chosenEnglish);
  const std::string scriptPath = WriteSetFile(
      "SCRIPT.DAT", testsupport::ScriptFileBytes(testsupport::WellFormedScript(
                        {"DATA\\A"}, {LevelBytes().Title(0, 0, 0).End().bytes(),
                                      LevelBytes().Level(1, 0, 0, 0).End().bytes()})));

  LoadThroughCommand(scriptPath, elsewhere.File("english.dat"), Edition::VD4);
  ASSERT_TRUE(TakeMessages().empty());
  EXPECT_TRUE(IsSet(Table(qm::GameLanguage::English).IsCurrent));
  EXPECT_TRUE(IsSet(Table(qm::GameLanguage::Italian).Loaded));
  EXPECT_FALSE(IsSet(Table(qm::GameLanguage::Italian).IsCurrent));
  EXPECT_EQ(Editor().lstLevels->List(1), "Chosen");
  EXPECT_EQ(Editor().cmbName->List(1), "Chosen");

  TempFolder out;
  Save(out.File("SCRIPT.DAT"));
  ASSERT_EQ(TakeMessages().size(), 1u);
  const Files saved = FolderFiles(out.path());
  EXPECT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved.at("ENGLISH.DAT"), chosenEnglish);
  EXPECT_EQ(saved.at("ITALIAN.DAT"), italian);
}

// A folder may hold a language's file in two letter cases. The one chosen
// at the load is saved back into itself, edits included, when the save
// goes into the folder it was read from; the other keeps its own strings.
// A save into another folder goes over that folder's file in capitals.
TEST_F(LoadSaveTest, ALanguageFileIsSavedBackToTheFileItWasReadFrom) {
  const Bytes capitals = testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"Capital", "Letters"}));
  const Bytes small = testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"Small", "Letters"}));
  WriteSetFile("ENGLISH.DAT", capitals);
  WriteSetFile("english.dat", small);
  const std::string scriptPath = WriteSetFile(
      "SCRIPT.DAT", testsupport::ScriptFileBytes(testsupport::WellFormedScript(
                        {"DATA\\A"}, {LevelBytes().Title(0, 0, 0).End().bytes(),
                                      LevelBytes().Level(1, 0, 0, 0).End().bytes()})));
  LoadThroughCommand(scriptPath, set.File("english.dat"), Edition::VD4);
  ASSERT_TRUE(TakeMessages().empty());
  ASSERT_EQ(Editor().lstLevels->List(1), "Letters");
  Table(qm::GameLanguage::English).Strings[1] = std::string("Edited") + '\0';
  TempFolder reference;
  Save(reference.File("SCRIPT.DAT"));
  ASSERT_EQ(TakeMessages().size(), 1u);
  const Bytes edited = FolderFiles(reference.path()).at("ENGLISH.DAT");

  Save(scriptPath);
  EXPECT_EQ(TakeMessages().size(), 1u);
  Files files = FolderFiles(set.path());
  EXPECT_EQ(files.at("english.dat"), edited);
  EXPECT_EQ(files.at("ENGLISH.DAT"), capitals);

  TempFolder other;
  testsupport::WriteBytes(other.File("ENGLISH.DAT"), capitals);
  testsupport::WriteBytes(other.File("english.dat"), small);
  Save(other.File("SCRIPT.DAT"));
  EXPECT_EQ(TakeMessages().size(), 1u);
  files = FolderFiles(other.path());
  EXPECT_EQ(files.at("ENGLISH.DAT"), edited);
  EXPECT_EQ(files.at("english.dat"), small);
}

// The file a language was read from is found by what it is, not by where
// it was: after its folder or the file itself was renamed it is still the
// one written, and another file of that language beside it keeps its own
// strings. Where another program has since put a new file under the name
// read, that name is written.
TEST_F(LoadSaveTest, AnEditedLanguageGoesBackToTheFileItWasReadFromWhereverItStandsNow) {
  const Bytes capitals = testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"Capital", "Letters"}));
  const Bytes small = testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"Small", "Letters"}));
  const Bytes script = testsupport::ScriptFileBytes(testsupport::WellFormedScript(
      {"DATA\\A"}, {LevelBytes().Title(0, 0, 0).End().bytes(), LevelBytes().Level(1, 0, 0, 0).End().bytes()}));
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    Files before;                                    // beside SCRIPT.DAT at the load, english.dat chosen
    std::function<void(const std::string&)> change;  // in the set's folder, after the load
    std::string folderAfter;                         // where the set's folder is then, "" where it stays
    std::map<std::string, bool> edited;              // each language file after the save: edited or as it was
  };
  const std::vector<Case> cases{
      {"the folder renamed",
       {{"ENGLISH.DAT", capitals}, {"english.dat", small}},
       [](const std::string& folder) { fs::rename(folder, folder + "-renamed"); },
       "-renamed",
       {{"ENGLISH.DAT", false}, {"english.dat", true}}},
      {"the file renamed in capitals",
       {{"english.dat", small}},
       [](const std::string& folder) { fs::rename(folder + "/english.dat", folder + "/ENGLISH.DAT"); },
       "",
       {{"ENGLISH.DAT", true}}},
      {"a new file under the name read",
       {{"ENGLISH.DAT", capitals}, {"english.dat", small}},
       [&small](const std::string& folder) {
         testsupport::WriteBytes(folder + "/other", small);
         fs::rename(folder + "/other", folder + "/english.dat");
       },
       "",
       {{"ENGLISH.DAT", false}, {"english.dat", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder root;
    const std::string folder = root.File("set");
    fs::create_directory(folder);
    testsupport::WriteBytes(folder + "/SCRIPT.DAT", script);
    for (const auto& [name, bytes] : c.before) testsupport::WriteBytes(folder + "/" + name, bytes);
    LoadThroughCommand(folder + "/SCRIPT.DAT", folder + "/english.dat", Edition::VD4);
    ASSERT_TRUE(TakeMessages().empty());
    Table(qm::GameLanguage::English).Strings[1] = std::string("Edited") + '\0';
    TempFolder reference;
    Save(reference.File("SCRIPT.DAT"));
    ASSERT_EQ(TakeMessages().size(), 1u);
    const Bytes edited = FolderFiles(reference.path()).at("ENGLISH.DAT");

    c.change(folder);
    const std::string savedInto = folder + c.folderAfter;
    Save(savedInto + "/SCRIPT.DAT");
    EXPECT_EQ(TakeMessages().size(), 1u);
    const Files files = FolderFiles(savedInto);
    EXPECT_EQ(files.size(), c.edited.size() + 1);  // and no other file of that language
    for (const auto& [name, isEdited] : c.edited) {
      ASSERT_TRUE(files.contains(name)) << name;
      EXPECT_EQ(files.at(name) == edited, isEdited) << name;
    }
  }
}

// What stands in a folder: each name with its bytes, or with the path a
// link there names.
std::map<std::string, std::string> Tree(const std::string& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    if (entry.is_symlink()) {
      tree[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      const Bytes bytes = testsupport::ReadBytes(entry.path().string());
      tree[name] = std::string(bytes.begin(), bytes.end());
    }
  }
  return tree;
}

// A file of the set is never written where it would land in another: every
// name on its way through links counts, and so does every language file of
// the target folder, whether the set holds that language or not. The script
// is refused first and names the two names that lead to one file; a
// language file is refused with its message, which names the file it would
// land in. Nothing is written. The set holds English and French; the
// folder's German and Japanese files are not the set's.
TEST_F(LoadSaveTest, AFileOfTheSetThatWouldLandInAnotherIsRefusedAndNothingIsWritten) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link, what it names
    std::vector<std::string> files;                          // plain files, made before the links
    std::vector<std::string> messages;
  };
  const std::string script = "L169\n{out}/SCRIPT.DAT\n{out}/";
  const std::vector<Case> cases{
      {"SCRIPT.DAT through GERMAN.DAT to data.bin", {{"SCRIPT.DAT", "GERMAN.DAT"}, {"GERMAN.DAT", "data.bin"}},
       {"data.bin"}, {script + "GERMAN.DAT"}},
      {"SCRIPT.DAT and GERMAN.DAT to data.bin", {{"SCRIPT.DAT", "data.bin"}, {"GERMAN.DAT", "data.bin"}},
       {"data.bin"}, {script + "GERMAN.DAT"}},
      // The same where the set holds the language: the script's refusal.
      {"SCRIPT.DAT and FRENCH.DAT to data.bin", {{"SCRIPT.DAT", "data.bin"}, {"FRENCH.DAT", "data.bin"}},
       {"data.bin"}, {script + "FRENCH.DAT"}},
      {"GERMAN.DAT to SCRIPT.DAT", {{"GERMAN.DAT", "SCRIPT.DAT"}}, {"SCRIPT.DAT"}, {script + "GERMAN.DAT"}},
      {"ENGLISH.DAT through JAPAN.DAT to japan.bin", {{"ENGLISH.DAT", "JAPAN.DAT"}, {"JAPAN.DAT", "japan.bin"}},
       {"japan.bin", "SCRIPT.DAT"}, {"L8\nL180\n{out}/JAPAN.DAT", "L40"}},
      {"ENGLISH.DAT and GERMAN.DAT to data.bin", {{"ENGLISH.DAT", "data.bin"}, {"GERMAN.DAT", "data.bin"}},
       {"data.bin", "SCRIPT.DAT"}, {"L8\nL180\n{out}/GERMAN.DAT", "L40"}},
      // Two files whose paths differ only in letter case: one file where
      // case is ignored, as some drivers ignore it though each spelling
      // has an inode of its own; accented letters too, as exFAT and NTFS
      // ignore their case.
      {"SCRIPT.DAT and ENGLISH.DAT to two spellings of one name",
       {{"SCRIPT.DAT", "s/script.dat"}, {"ENGLISH.DAT", "s/SCRIPT.DAT"}},
       {"s/script.dat", "s/SCRIPT.DAT"}, {script + "ENGLISH.DAT"}},
      {"SCRIPT.DAT and ENGLISH.DAT to two spellings of an accented folder",
       {{"SCRIPT.DAT", "\xC3\x89/de.bin"}, {"ENGLISH.DAT", "\xC3\xA9/de.bin"}},
       {"\xC3\x89/de.bin", "\xC3\xA9/de.bin"}, {script + "ENGLISH.DAT"}},
      {"ENGLISH.DAT and FRENCH.DAT to two spellings of an accented name",
       {{"ENGLISH.DAT", "s/\xC3\x89.bin"}, {"FRENCH.DAT", "s/\xC3\xA9.bin"}},
       {"s/\xC3\x89.bin", "s/\xC3\xA9.bin", "SCRIPT.DAT"}, {"L14\nL180\n{out}/ENGLISH.DAT", "L40"}},
  };
  WriteSetFile("FRENCH.DAT", testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"Titres"})));
  const ScriptFields scriptFields = testsupport::WellFormedScript({"DATA\\A"}, {LevelBytes().Title(0, 0, 0).End().bytes()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadSet(scriptFields, testsupport::WellFormedLanguage({"Titles"}), Edition::VD4);
    ASSERT_TRUE(TakeMessages().empty());
    TempFolder out;
    for (const char* folder : {"s", "\xC3\x89", "\xC3\xA9"}) std::filesystem::create_directory(out.File(folder));
    Bytes old{1};
    for (const std::string& name : c.files) {
      testsupport::WriteBytes(out.File(name), old);
      ++old[0];
    }
    for (const auto& [link, to] : c.links) std::filesystem::create_symlink(to, out.File(link));
    const auto before = Tree(out.path());

    Save(out.File("SCRIPT.DAT"));
    std::vector<std::string> messages = c.messages;
    for (std::string& message : messages) message = testsupport::InFolder(message, "{out}", out.path());
    EXPECT_EQ(TakeMessages(), messages);
    EXPECT_EQ(Tree(out.path()), before);
  }
}

// Where only the write tells that a file cannot be given its owner (a
// share that takes the superuser for nobody), the file is written in
// place, and the set is checked again: the script, now written in place,
// would change JAPAN.DAT, a hard link to it that the set does not hold.
TEST_F(LoadSaveTest, AFileThatTurnsOutAtItsWriteToBeWrittenInPlaceIsCheckedAgain) {
  if (!testsupport::Superuser()) GTEST_SKIP() << testsupport::kNeedsSuperuser;
  LoadSet(testsupport::WellFormedScript({"DATA\\A"}, {LevelBytes().Title(0, 0, 0).End().bytes()}),
          testsupport::WellFormedLanguage({"Titles"}), Edition::VD4);
  ASSERT_TRUE(TakeMessages().empty());
  TempFolder out;
  testsupport::WriteBytes(out.File("SCRIPT.DAT"), Bytes(30, 0x11));
  testsupport::GiveTo(out.File("SCRIPT.DAT"), testsupport::kNobody);
  std::filesystem::create_hard_link(out.File("SCRIPT.DAT"), out.File("JAPAN.DAT"));
  const auto before = Tree(out.path());

  const testsupport::ScopedCallHook hook(
      [](const testsupport::CallArgs& call) { return call.call == testsupport::Call::Chown ? EPERM : 0; });
  Save(out.File("SCRIPT.DAT"));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{testsupport::InFolder(
                                "L169\n{out}/SCRIPT.DAT\n{out}/JAPAN.DAT", "{out}", out.path())});
  EXPECT_EQ(Tree(out.path()), before);
}

TEST_F(LoadSaveTest, FileDialogsOpenInTheFolderLastUsed) {
  const std::string scriptPath = WriteSetFile(
      "SCRIPT.DAT", testsupport::ScriptFileBytes(testsupport::WellFormedScript(
                        {"DATA\\A"}, {LevelBytes().Title(0, 0, 0).End().bytes()})));
  TempFolder elsewhere, out;
  testsupport::WriteBytes(elsewhere.File("ENGLISH.DAT"),
                          testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"Zero"})));

  LoadThroughCommand(scriptPath, elsewhere.File("ENGLISH.DAT"), Edition::VD4);
  Save(out.File("SCRIPT.DAT"));
  QueueOpen(out.File("SCRIPT.DAT"));
  dialogs->QueueOpen(std::nullopt);
  Editor().Command7->click();
  ASSERT_EQ(TakeMessages().size(), 1u);  // the save's

  std::vector<std::pair<ScriptedDialogs::Kind, std::string>> opened;
  for (const ScriptedDialogs::Call& call : dialogs->calls) {
    if (call.kind == ScriptedDialogs::Kind::Open || call.kind == ScriptedDialogs::Kind::Save)
      opened.emplace_back(call.kind, call.startFolder);
  }
  // Nothing used yet; then the script's folder for its language and for
  // the save, though the language came from elsewhere; then the save's.
  const std::vector<std::pair<ScriptedDialogs::Kind, std::string>> expected{
      {ScriptedDialogs::Kind::Open, ""},
      {ScriptedDialogs::Kind::Open, set.path()},
      {ScriptedDialogs::Kind::Save, set.path()},
      {ScriptedDialogs::Kind::Open, out.path()},
      {ScriptedDialogs::Kind::Open, out.path()},
  };
  EXPECT_EQ(opened, expected);
}

// A folder name without single-byte codes reads in the saved message as
// in the caption, character for character.
TEST_F(LoadSaveTest, APathShowsInTheSavedMessageAsInTheCaption) {
  const std::string folder = set.File("日本");
  std::filesystem::create_directory(folder);
  const std::string scriptPath = folder + "/SCRIPT.DAT";
  testsupport::WriteBytes(scriptPath, testsupport::ScriptFileBytes(testsupport::WellFormedScript(
                                          {"DATA\\A"}, {LevelBytes().Title(0, 0, 0).End().bytes()})));
  testsupport::WriteBytes(folder + "/ENGLISH.DAT",
                          testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"Zero"})));
  LoadThroughCommand(scriptPath, folder + "/ENGLISH.DAT", Edition::VD4);
  ASSERT_EQ(Editor().windowTitle().toStdString(), "Quillmark - " + scriptPath);

  Save(scriptPath);
  ASSERT_EQ(dialogs->Messages().size(), 1u);
  const ScriptedDialogs::Call message = LastMessage();
  EXPECT_EQ(message.shown.toStdString(), "'" + scriptPath + "L38");
  EXPECT_EQ(message.title, "L39");
  EXPECT_EQ(message.icon, MsgIcon::Information);
}

TEST_F(LoadSaveTest, AFailingLanguageWriteStopsTheSaveAtThatLanguage) {
  WriteSetFile("ITALIAN.DAT", testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"Titoli"})));
  LoadSet(testsupport::WellFormedScript({"DATA\\A"}, {LevelBytes().Title(0, 0, 0).End().bytes()}),
          testsupport::WellFormedLanguage({"Titles"}), Edition::VD4);
  ASSERT_TRUE(TakeMessages().empty());

  // A folder standing where ITALIAN.DAT goes: Italian, written first, fails.
  TempFolder out;
  std::filesystem::create_directory(out.File("ITALIAN.DAT"));
  Save(out.File("SCRIPT.DAT"));
  EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"L9\nL179", "L40"}));
  for (const auto& message : dialogs->Messages()) {
    EXPECT_EQ(message.title, "L0");
    EXPECT_EQ(message.icon, MsgIcon::Critical);
  }
  // Nothing of the set is put in place, the script written before Italian
  // included, and no temporary file is left behind.
  EXPECT_TRUE(FolderFiles(out.path()).empty());
  EXPECT_TRUE(std::filesystem::is_directory(out.File("ITALIAN.DAT")));
}

// The language files go beside the saved script under their own names, so
// a script saved under one of them would be written over or left beside
// its namesake in other letters. Letter case is the same in every locale:
// under Turkish, where toupper('i') is not 'I', the set loads through
// english.dat and the names with an i are refused too.
TEST_F(LoadSaveTest, AScriptSavedUnderALanguageFilesNameIsRefusedAndNothingIsWritten) {
  const testsupport::TurkishLocale turkish;
  ASSERT_TRUE(turkish.InForce());
  WriteSetFile("FRENCH.DAT", testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"Titres"})));
  const ScriptFields script = testsupport::WellFormedScript({"DATA\\A"}, {LevelBytes().Title(0, 0, 0).End().bytes()});
  const std::string scriptPath = WriteSetFile("SCRIPT.DAT", testsupport::ScriptFileBytes(script));
  const LanguageFields english = testsupport::WellFormedLanguage({"Titles"});
  LoadThroughCommand(scriptPath, WriteSetFile("english.dat", testsupport::LanguageFileBytes(english)), Edition::VD4);
  ASSERT_TRUE(TakeMessages().empty());
  TempFolder out;
  const Files old{{"english.dat", Bytes(40, 0x22)}, {"FRENCH.DAT", Bytes(50, 0x33)}};
  for (const auto& [name, bytes] : old) testsupport::WriteBytes(out.File(name), bytes);

  for (const char* name :
       {"ENGLISH.DAT", "english.dat", "french.dat", "Us.Dat", "ITALIAN.DAT", "German.dat", "SPANISH.dat", "japan.DAT"}) {
    SCOPED_TRACE(name);
    Save(out.File(name));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"L167"});
    EXPECT_EQ(LastMessage().title, "L0");
    EXPECT_EQ(LastMessage().icon, MsgIcon::Critical);
    EXPECT_EQ(FolderFiles(out.path()), old);
  }
}

// What a save leaves in its target folder when something stands in its
// way: a save that fails, at the script or at any language file, leaves
// every previous file of the set whole, so the game never reads a new
// script against old string files; a write-protected file is never
// replaced, whoever runs the program; a link is written through into the
// file it names and stays a link; a language file named in other letters
// is written over and keeps its name.
TEST_F(LoadSaveTest, ASaveReplacesOnlyWhatItMayAndWritesThroughLinks) {
  enum class Obstacle {
    UnwritableFolder,
    OverCapacity,
    FolderAtTheScriptsPath,
    WriteProtectedScript,
    WriteProtectedLanguage,
    WriteProtectedLaterLanguage,
    FolderAtALaterLanguagesPath,
    DiskFullAtALaterLanguage,
    Links,
    LinkToAWriteProtectedScript,
    LanguageFileInSmallLetters,
    ScriptLinkedToALanguageFile,
    ScriptLinkedToALanguageFileOutsideTheSet,
    LanguageLinkedToAnother,
    LanguageLinkedToALanguageOutsideTheSet,
  };
  struct Case {
    const char* name;
    Obstacle obstacle;
    std::vector<std::string> messages;  // empty: the save reports success
    std::vector<std::string> replaced;  // the files that hold the saved bytes afterwards
  };
  const std::vector<Case> cases{
      // No byte can be written, and scriptdata.tmp is the first file the save writes.
      // scriptdata.tmp lies in the program folder, which may be written, but
      // no file may grow: the save says why, then names the folder.
      {"unwritable folder", Obstacle::UnwritableFolder,
       {"L41\n" + testsupport::SystemWords(EFBIG), "L174\n" + folder.folder().path()}, {}},
      {"more objects than a level holds", Obstacle::OverCapacity, {"L41", "L165Titles'.\nL170"}, {}},
      // Each failure says why on a line of its own.
      {"folder at the script's path", Obstacle::FolderAtTheScriptsPath, {"L41\nL179"}, {}},
      {"write-protected script", Obstacle::WriteProtectedScript, {"L41\nL178"}, {}},
      {"write-protected language file", Obstacle::WriteProtectedLanguage, {"L8\nL178", "L40"}, {}},
      // English, written before French, is not put in place either.
      {"write-protected FRENCH.DAT", Obstacle::WriteProtectedLaterLanguage, {"L14\nL178", "L40"}, {}},
      {"folder at FRENCH.DAT's path", Obstacle::FolderAtALaterLanguagesPath, {"L14\nL179", "L40"}, {}},
      {"disk full at FRENCH.DAT", Obstacle::DiskFullAtALaterLanguage,
       {"L14\n" + testsupport::SystemWords(EFBIG), "L40"}, {}},
      {"script and language files are links", Obstacle::Links, {}, {"SCRIPT.DAT", "ENGLISH.DAT", "FRENCH.DAT"}},
      {"link to a write-protected script", Obstacle::LinkToAWriteProtectedScript, {"L41\nL178"}, {}},
      {"english.dat in small letters", Obstacle::LanguageFileInSmallLetters, {},
       {"SCRIPT.DAT", "english.dat", "FRENCH.DAT"}},
      // The script would land in a language file, whether the set holds
      // that language or not: the name chosen is the one the engine needs,
      // so the
      // name behind the link is refused, and the two names are given.
      {"SCRIPT.DAT a link to ENGLISH.DAT", Obstacle::ScriptLinkedToALanguageFile,
       {"L169\n{out}/SCRIPT.DAT\n{out}/ENGLISH.DAT"}, {}},
      {"SCRIPT.DAT a link to JAPAN.DAT", Obstacle::ScriptLinkedToALanguageFileOutsideTheSet,
       {"L169\n{out}/SCRIPT.DAT\n{out}/JAPAN.DAT"}, {}},
      // The English and French strings would land in one file.
      {"FRENCH.DAT a link to ENGLISH.DAT", Obstacle::LanguageLinkedToAnother, {"L14\nL180\n{out}/ENGLISH.DAT", "L40"},
       {}},
      // The Japanese strings, which the set does not hold, would be lost.
      {"ENGLISH.DAT a link to JAPAN.DAT", Obstacle::LanguageLinkedToALanguageOutsideTheSet,
       {"L8\nL180\n{out}/JAPAN.DAT", "L40"}, {}},
  };
  const ScriptFields script = testsupport::WellFormedScript(
      {"DATA\\A"}, {LevelBytes().Title(0, 0, 0).End().bytes(), LevelBytes().Level(0, 0, 0, 0).End().bytes()});
  const LanguageFields english = testsupport::WellFormedLanguage({"Titles"});
  // French, read beside the script, is saved after English; it is the
  // largest file of the set, so a disk that fills up meets it last.
  constexpr std::size_t kFrenchText = 2000;
  constexpr std::size_t kDiskRoom = 1000;
  WriteSetFile("FRENCH.DAT", testsupport::LanguageFileBytes(
                                 testsupport::WellFormedLanguage({std::string(kFrenchText, 'T')})));
  // What the save writes where nothing stands in its way.
  LoadSet(script, english, Edition::VD4);
  TempFolder reference;
  Save(reference.File("SCRIPT.DAT"));
  ASSERT_EQ(TakeMessages().size(), 1u);
  const Files saved = FolderFiles(reference.path());
  ASSERT_EQ(saved.size(), 3u);
  ASSERT_LT(saved.at("SCRIPT.DAT").size(), kDiskRoom);
  ASSERT_LT(saved.at("ENGLISH.DAT").size(), kDiskRoom);
  ASSERT_GT(saved.at("FRENCH.DAT").size(), kDiskRoom);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadSet(script, english, Edition::VD4);
    ASSERT_TRUE(TakeMessages().empty());
    // The previous files stand in the target folder, or behind links in
    // another folder.
    TempFolder out, linked;
    const bool links = c.obstacle == Obstacle::Links || c.obstacle == Obstacle::LinkToAWriteProtectedScript;
    const TempFolder& holder = links ? linked : out;
    const bool smallLetters = c.obstacle == Obstacle::LanguageFileInSmallLetters;
    Files old{{smallLetters ? "english.dat" : "ENGLISH.DAT", Bytes(40, 0x22)}};
    if (c.obstacle == Obstacle::LanguageLinkedToALanguageOutsideTheSet) {
      old = {{"JAPAN.DAT", Bytes(60, 0x44)}};
      std::filesystem::create_symlink("JAPAN.DAT", out.File("ENGLISH.DAT"));
    }
    if (c.obstacle == Obstacle::FolderAtTheScriptsPath) {
      // Every level encodes; only the last step, putting the file in place, fails.
      std::filesystem::create_directory(out.File("SCRIPT.DAT"));
    } else if (c.obstacle == Obstacle::ScriptLinkedToALanguageFile) {
      std::filesystem::create_symlink("ENGLISH.DAT", out.File("SCRIPT.DAT"));
    } else if (c.obstacle == Obstacle::ScriptLinkedToALanguageFileOutsideTheSet) {
      old["JAPAN.DAT"] = Bytes(60, 0x44);
      std::filesystem::create_symlink("JAPAN.DAT", out.File("SCRIPT.DAT"));
    } else {
      old["SCRIPT.DAT"] = Bytes(300, 0x11);
    }
    if (c.obstacle == Obstacle::FolderAtALaterLanguagesPath) {
      std::filesystem::create_directory(out.File("FRENCH.DAT"));
    } else if (c.obstacle == Obstacle::LanguageLinkedToAnother) {
      std::filesystem::create_symlink("ENGLISH.DAT", out.File("FRENCH.DAT"));
    } else {
      old["FRENCH.DAT"] = Bytes(50, 0x33);
    }
    for (const auto& [name, bytes] : old) {
      testsupport::WriteBytes(holder.File(name), bytes);
      if (links) std::filesystem::create_symlink(holder.File(name), out.File(name));
    }
    const auto writeProtect = [&](const char* name) {
      std::filesystem::permissions(holder.File(name), std::filesystem::perms(0444));
    };
    if (c.obstacle == Obstacle::WriteProtectedScript || c.obstacle == Obstacle::LinkToAWriteProtectedScript)
      writeProtect("SCRIPT.DAT");
    if (c.obstacle == Obstacle::WriteProtectedLanguage) writeProtect("ENGLISH.DAT");
    if (c.obstacle == Obstacle::WriteProtectedLaterLanguage) writeProtect("FRENCH.DAT");
    if (c.obstacle == Obstacle::OverCapacity) {
      // Fourteen Key objects where a level holds thirteen.
      qm::LevelRecord& level = app->script.Levels[1];
      level.ObjCount = 14;
      for (int i = 0; i < 14; ++i) {
        level.Obj[i] = qm::ObjectEntry{};
        level.Obj[i].Type = qm::kKey;
        level.Obj[i].Number = 1;
      }
    }

    std::optional<testsupport::FailingWrites> failing;
    if (c.obstacle == Obstacle::UnwritableFolder) failing.emplace(out.path());
    std::optional<testsupport::FileSizeLimit> diskFull;
    if (c.obstacle == Obstacle::DiskFullAtALaterLanguage) diskFull.emplace(kDiskRoom);
    // What a message says is what the folder holds while it shows: a save
    // that stops has removed every new file it made before it says so.
    dialogs->whileMessageShows = [&](const platform::ScriptedDialogs::Call&) {
      for (const TempFolder* folder : {&out, &linked}) {
        for (const std::string& name : testsupport::NamesIn(folder->path())) {
          EXPECT_FALSE(name.starts_with('.')) << name << " stands while a message shows";
        }
      }
    };
    Save(out.File("SCRIPT.DAT"));
    dialogs->whileMessageShows = nullptr;
    failing.reset();
    diskFull.reset();

    std::vector<std::string> messages =
        c.messages.empty() ? std::vector<std::string>{"'" + out.File("SCRIPT.DAT") + "L38"} : c.messages;
    for (std::string& message : messages) message = testsupport::InFolder(message, "{out}", out.path());
    EXPECT_EQ(TakeMessages(), messages);
    if (!c.messages.empty()) {
      EXPECT_EQ(LastMessage().title, "L0");
      EXPECT_EQ(LastMessage().icon, MsgIcon::Critical);
    }
    Files expected = old;
    // A link stays a link, and reads as what it names.
    for (const auto& [obstacle, link, to] :
         {std::tuple(Obstacle::ScriptLinkedToALanguageFile, "SCRIPT.DAT", "ENGLISH.DAT"),
          std::tuple(Obstacle::ScriptLinkedToALanguageFileOutsideTheSet, "SCRIPT.DAT", "JAPAN.DAT"),
          std::tuple(Obstacle::LanguageLinkedToAnother, "FRENCH.DAT", "ENGLISH.DAT"),
          std::tuple(Obstacle::LanguageLinkedToALanguageOutsideTheSet, "ENGLISH.DAT", "JAPAN.DAT")}) {
      if (c.obstacle != obstacle) continue;
      EXPECT_TRUE(std::filesystem::is_symlink(out.File(link)));
      expected[link] = old.at(to);
    }
    for (const std::string& name : c.replaced) {
      expected[name] = saved.at(QString::fromStdString(name).toUpper().toStdString());
    }
    EXPECT_EQ(FolderFiles(holder.path()), expected);  // and no temporary file beside them
    if (links) {
      for (const auto& [name, bytes] : old) EXPECT_TRUE(std::filesystem::is_symlink(out.File(name))) << name;
    }
  }
}

}  // namespace
