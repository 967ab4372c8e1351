// The load command's failures on a freshly started main window: each ends
// the load with its message and leaves the caption and the buttons as the
// start-up set them, the level page off and the level list empty. After a
// good load, each leaves the window as before the first load until the
// next good load, the caption aside. A save that a level or the file names
// stop says what stopped it and leaves the old files whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QTest>

#include "object_fixture.h"
#include "script/level_encode.h"
#include "support/editor_fixture.h"
#include "support/failing_writes.h"
#include "support/file_owners.h"
#include "support/level_bytes.h"
#include "support/readme_steps.h"
#include "support/user_input.h"
#include "system_calls/system_calls.h"

namespace {

using platform::MsgIcon;
using qm::IsSet;
using testsupport::LevelBytes;
using testsupport::ScriptFields;

using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::int16_t, 6> kParams{1, 2, 3, 4, 5, 6};

ScriptFields TwoLevels(Bytes level = LevelBytes().Level(1, 0, 1, 0).End().bytes(),
                       std::vector<std::string> languageNames = testsupport::DefaultLanguageNames()) {
  return testsupport::WellFormedScript({"DATA\\A", "DATA\\B"}, {LevelBytes().Title(0, 0, 0).End().bytes(), level},
                                       std::move(languageNames));
}

Bytes FileOf(const ScriptFields& fields) { return testsupport::ScriptFileBytes(fields); }

Bytes Cut(Bytes bytes, std::size_t length) {
  bytes.resize(length);
  return bytes;
}

Bytes English() { return testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"Zero", "One"})); }

struct LoadFailure {
  const char* name;
  Bytes script;
  std::string chosenName;  // the language file chosen, in a folder of its own
  Bytes chosen;
  std::vector<std::string> messages;
  bool scriptRead;  // the model holds the script
  int fileNames;    // entries left in lstFileNames
};

void PrintTo(const LoadFailure& c, std::ostream* os) { *os << c.name; }

std::vector<LoadFailure> LoadFailures() {
  ScriptFields refused = TwoLevels();
  refused.HeaderReserved = 1;
  LevelBytes fourteenKeys;
  for (int i = 0; i < 14; ++i) fourteenKeys.Item(0x93, 0, kParams);
  fourteenKeys.Level(1, 0, 1, 0).End();
  // The last level ends in a load-camera record of which two operand bytes
  // are there, and no language list follows.
  const ScriptFields pastTheEnd = TwoLevels(LevelBytes().Op(0x91).U8(0).U8(0).bytes(), {});

  // No level at all, not even the title entry.
  const ScriptFields noLevels = testsupport::WellFormedScript({"DATA\\A", "DATA\\B"}, {});

  const Bytes good = FileOf(TwoLevels());
  return {
      {"UnknownLanguageName", good, "DUTCH.DAT", English(), {"L62"}, true, 2},
      {"ReservedWordNotZero", FileOf(refused), "ENGLISH.DAT", English(), {"L62"}, false, 0},
      {"CutInTheHeader", Cut(good, 20), "ENGLISH.DAT", English(), {"L62"}, false, 0},
      {"CutInTheNameBlock", Cut(good, testsupport::LevelOffsetsPosition(TwoLevels()) - 2), "ENGLISH.DAT", English(),
       {"L62"}, false, 1},
      {"CutInTheLevelData", Cut(good, testsupport::LevelDataPosition(TwoLevels()) + 3), "ENGLISH.DAT", English(),
       {"L62"}, false, 2},
      {"RecordPastTheEndOfTheFile", FileOf(pastTheEnd), "ENGLISH.DAT", English(), {"L62"}, false, 2},
      {"FourteenKeyRecords", FileOf(TwoLevels(fourteenKeys.bytes())), "ENGLISH.DAT", English(), {"L62"}, false, 2},
      {"ChosenLanguageCut", good, "ENGLISH.DAT", Cut(English(), 10), {"L1", "L62"}, true, 2},
      {"NoLevels", FileOf(noLevels), "ENGLISH.DAT", English(), {"L62"}, false, 0},
  };
}

// Whether each control that a complete load switches is enabled in its own
// right; a control inside the level page also follows that frame.
std::vector<bool> EnabledStates(qm::frmEditor& e) {
  std::vector<bool> states;
  for (QWidget* control : std::initializer_list<QWidget*>{
           e.Command1, e.Command2, e.Command3, e.Command4, e.Command6, e.Command11, e.Command13, e.Command14,
           e.Command16, e.Command10, e.Command15, e.Command19, e.cmdAddLevel, e.cmdLevelDelete, e.Command5,
           e.Command12, e.Command20, e.Command21, e.lstLevels, e.lstObj, e.Command25, e.Command26, e.Command17,
           e.Command18}) {
    states.push_back(!control->testAttribute(Qt::WA_ForceDisabled));
  }
  return states;
}

class LoadFailureTest : public testsupport::EditorTest, public ::testing::WithParamInterface<LoadFailure> {};
class PartialScriptTest : public testsupport::EditorTest {};

TEST_P(LoadFailureTest, EndsWithItsMessagesAndLeavesCaptionButtonsAndLevelList) {
  const LoadFailure& c = GetParam();
  qm::frmEditor& e = Editor();
  const QString caption = e.windowTitle();
  const std::vector<bool> enabled = EnabledStates(e);
  ASSERT_FALSE(e.Command15->isEnabled());
  const std::string scriptPath = WriteSetFile("SCRIPT.DAT", c.script);
  WriteSetFile("ENGLISH.DAT", English());  // read quietly once the script is in
  testsupport::TempFolder elsewhere;
  testsupport::WriteBytes(elsewhere.File(c.chosenName), c.chosen);

  LoadThroughCommand(scriptPath, elsewhere.File(c.chosenName), qm::Edition::VD4);
  EXPECT_EQ(TakeMessages(), c.messages);
  for (const auto& message : dialogs->Messages()) {
    EXPECT_EQ(message.title, "L0");
    EXPECT_EQ(message.icon, MsgIcon::Critical);
  }
  EXPECT_FALSE(dialogs->ended);
  EXPECT_EQ(e.windowTitle(), caption);
  EXPECT_EQ(EnabledStates(e), enabled);
  EXPECT_EQ(e.lstLevels->ListCount(), 0);
  EXPECT_EQ(e.lstFileNames->ListCount(), c.fileNames);
  EXPECT_FALSE(e.Frame3->isEnabled());
  if (c.scriptRead) {
    EXPECT_EQ(app->script.NumLevels, 2);
    EXPECT_TRUE(IsSet(app->strings.LangEnglish.Loaded));
  }
}

// What the level page shows: each box's text, each switch, each list's
// selection and the rows of its list views, in the order they were built.
std::vector<std::string> PageShown(qm::frmEditor& e) {
  std::vector<std::string> shown;
  int k = 0;
  for (const auto* box : e.Frame3->findChildren<platform::TextBox*>())
    shown.push_back("box " + std::to_string(k++) + ": " + box->Text());
  for (const auto* box : e.Frame3->findChildren<platform::CheckBox*>())
    shown.push_back("switch " + std::to_string(k++) + ": " + std::to_string(box->Value()));
  for (const auto* list : e.Frame3->findChildren<platform::ComboBox*>())
    shown.push_back("list " + std::to_string(k++) + ": " + std::to_string(list->ListIndex()));
  for (const auto* view : e.Frame3->findChildren<platform::ListView*>())
    shown.push_back("rows " + std::to_string(k++) + ": " + std::to_string(view->Count()));
  return shown;
}

// A title entry that sets every part of the level page.
Bytes FullTitle() {
  Bytes stream;
  EXPECT_EQ(qm::EncodeLevelStream(testsupport::FullLevel(qm::Edition::VD4, true), qm::Edition::VD4, true, stream),
            qm::EncodeStatus::Ok);
  return stream;
}

// A failed load leaves a partial model behind: until a load completes,
// nothing acts on it, as before the first load, and the level page shows
// nothing of the script before it, nor what the user typed into it.
TEST_P(LoadFailureTest, AfterAGoodLoadLeavesEveryScriptCommandDisabledUntilTheNextGoodLoad) {
  const LoadFailure& c = GetParam();
  qm::frmEditor& e = Editor();
  const std::vector<bool> enabled = EnabledStates(e);
  const std::vector<std::string> page = PageShown(e);
  const std::string goodScript = WriteSetFile(
      "SCRIPT.DAT", FileOf(testsupport::WellFormedScript({"DATA\\A", "DATA\\B"},
                                                         {FullTitle(), LevelBytes().Level(1, 0, 1, 0).End().bytes()})));
  const std::string english = WriteSetFile("ENGLISH.DAT", English());
  LoadThroughCommand(goodScript, english, qm::Edition::VD4);
  ASSERT_TRUE(TakeMessages().empty());
  ASSERT_TRUE(e.Command15->isEnabled());
  ASSERT_NE(PageShown(e), page);
  const QString caption = e.windowTitle();
  // What only the user fills, and a complete load leaves, goes with the
  // rest of the page.
  e.show();
  for (platform::TextBox* box : e.txtObj) {
    box->clear();
    testsupport::Type(*box, "1F");
  }
  testsupport::Type(*e.txtFind, "Ze");
  QTest::mouseClick(e.chkWe, Qt::LeftButton, {}, QPoint(6, e.chkWe->height() / 2));
  ASSERT_EQ(e.txtObj[5]->Text(), "1F");
  ASSERT_EQ(e.txtFind->Text(), "Ze");
  ASSERT_EQ(e.chkWe->Value(), 1);

  testsupport::TempFolder failing, elsewhere;
  testsupport::WriteBytes(failing.File("SCRIPT.DAT"), c.script);
  testsupport::WriteBytes(failing.File("ENGLISH.DAT"), English());
  testsupport::WriteBytes(elsewhere.File(c.chosenName), c.chosen);
  LoadThroughCommand(failing.File("SCRIPT.DAT"), elsewhere.File(c.chosenName), qm::Edition::VD4);
  EXPECT_EQ(TakeMessages(), c.messages);
  EXPECT_EQ(EnabledStates(e), enabled);
  EXPECT_FALSE(e.Frame3->isEnabled());
  EXPECT_EQ(PageShown(e), page);
  EXPECT_EQ(e.lstLevels->ListCount(), 0);
  EXPECT_EQ(e.windowTitle(), caption);
  const std::size_t calls = dialogs->calls.size();
  e.Command15->click();
  e.cmdAddLevel->click();
  EXPECT_EQ(dialogs->calls.size(), calls);  // no save dialog
  EXPECT_EQ(e.lstLevels->ListCount(), 0);   // no level added

  LoadThroughCommand(goodScript, english, qm::Edition::VD4);
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_TRUE(e.Command15->isEnabled());
}

// A current read that stops at a level's name leaves the level list with
// the entries named so far, and the file names in theirs. Their keys,
// clicks and menus then leave the partial script alone, as before the
// first load.
TEST_F(PartialScriptTest, TheListsLeftByAFailedLoadActOnNothing) {
  qm::frmEditor& e = Editor();
  const std::vector<std::string> page = PageShown(e);
  const Bytes script = FileOf(testsupport::WellFormedScript(
      {"DATA\\A", "DATA\\B"}, {LevelBytes().Title(0, 0, 0).End().bytes(), LevelBytes().Level(1, 0, 1, 0).End().bytes(),
                                 LevelBytes().Level(5, 0, 1, 0).End().bytes()}));
  LoadThroughCommand(WriteSetFile("SCRIPT.DAT", script), WriteSetFile("ENGLISH.DAT", English()), qm::Edition::VD4);
  ASSERT_EQ(TakeMessages(), (std::vector<std::string>{"L1", "L62"}));
  ASSERT_EQ(e.lstLevels->ListCount(), 2);
  ASSERT_EQ(e.lstFileNames->ListCount(), 2);
  e.show();
  const std::size_t calls = dialogs->calls.size();
  const qm::VDScript before = app->script;

  e.lstLevels->SetListIndex(1);
  QTest::keyClick(e.lstLevels, Qt::Key_Delete);
  QTest::mousePress(e.lstLevels->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  e.lstFileNames->SetListIndex(1);
  QTest::keyClick(e.lstFileNames, Qt::Key_Delete);
  QTest::mousePress(e.lstFileNames->viewport(), Qt::RightButton, {}, QPoint(5, 5));

  EXPECT_EQ(dialogs->calls.size(), calls);  // no question, no menu
  EXPECT_EQ(PageShown(e), page);            // no level shown
  EXPECT_EQ(app->script.NumLevels, before.NumLevels);
  EXPECT_EQ(app->script.Levels, before.Levels);
  EXPECT_EQ(app->script.FileNames, before.FileNames);
  EXPECT_EQ(e.lstLevels->ListCount(), 2);
  EXPECT_EQ(e.lstFileNames->ListCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadFailureTest, ::testing::ValuesIn(LoadFailures()),
                         [](const auto& info) { return std::string(info.param.name); });

class LoadEndTest : public testsupport::EditorTest {};

TEST_F(LoadEndTest, ALevelWithoutItsEndOfDataByteEndsTheProgramAndNothingMoreHappens) {
  qm::frmEditor& e = Editor();
  const QString caption = e.windowTitle();
  const Bytes unended = LevelBytes().Level(1, 0, 1, 0).U8(0x00).End().bytes();
  LoadSet(TwoLevels(unended), testsupport::WellFormedLanguage({"Zero", "One"}), qm::Edition::VD4);

  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Error: 0x83 opcode (End-of-data) not found!"});
  EXPECT_EQ(dialogs->Messages().back().icon, MsgIcon::None);
  EXPECT_TRUE(dialogs->ended);
  EXPECT_EQ(e.windowTitle(), caption);
  EXPECT_FALSE(e.Frame3->isEnabled());
  EXPECT_EQ(e.lstLevels->ListCount(), 0);
  EXPECT_FALSE(IsSet(app->strings.LangEnglish.Loaded));  // no language was read
}

// A language file whose length fields undercount its strings loads, but
// its strings together are more than a file can hold: the save refuses it
// with that file's message, and every old file of the set stays as it was.
class SaveFailureTest : public testsupport::EditorTest {};

TEST_F(SaveFailureTest, LanguageStringsBeyondWhatTheFileHoldsLeaveTheOldSetWhole) {
  testsupport::LanguageFields english =
      testsupport::WellFormedLanguage({std::string(20000, 'a')}, {std::string(13000, 'b')});
  english.Lengths = {20001, 0, 0};
  LoadSet(TwoLevels(), english, qm::Edition::VD4);
  ASSERT_TRUE(TakeMessages().empty());

  testsupport::TempFolder out;
  const std::map<std::string, Bytes> old{{"SCRIPT.DAT", Bytes(30, 0x11)}, {"ENGLISH.DAT", Bytes(20, 0x22)}};
  for (const auto& [name, bytes] : old) testsupport::WriteBytes(out.File(name), bytes);
  QueueSave(out.File("SCRIPT.DAT"));
  Editor().Command15->click();

  EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"L8", "L40"}));
  std::map<std::string, Bytes> left;
  for (const auto& entry : std::filesystem::directory_iterator(out.path()))
    left[entry.path().filename().string()] = testsupport::ReadBytes(entry.path().string());
  EXPECT_EQ(left, old);  // no temporary file left either
}

// A save whose last steps meet failures says what the folder then holds,
// and what it says puts the folder right. ENGLISH.DAT, the last file,
// fails once the script and ITALIAN.DAT are in place, and the set is taken
// back; where an old file cannot come back, the save names it and its kept
// file, and leaves the hidden files that the README's steps read as a set
// to put back; a drive that was full gets room first, from what the save
// no longer needs. A hidden file of the save that cannot be removed is
// named by the message that ends the save: removed as it says (the set is
// whole) or by the README's steps (the set is mixed), it leaves the set
// whole, old or new.
TEST_F(SaveFailureTest, ASaveThatCannotPutTheFolderRightSaysWhatItHoldsAndItsWordsPutItRight) {
  using testsupport::Call;
  using testsupport::CallArgs;
  enum class Meets {
    RenameBack,      // the rename back of ITALIAN.DAT fails
    RenameBackMade,  // the rename back of ITALIAN.DAT is made, then answered with a failure
    CopyBack,        // every write into ITALIAN.DAT and ENGLISH.DAT fails from then on
    FullDrive,
    NewFileStays,                // ENGLISH.DAT's new file cannot be removed
    NewFileStaysAndRenameBack,   // that, and the rename back of ITALIAN.DAT fails
    SignStays,                   // nothing fails but the removal of the save's sign, which ends saved
  };
  struct Case {
    const char* what;
    bool inPlace;  // ITALIAN.DAT and ENGLISH.DAT are another user's, written in place
    Meets meets;
    // {new:NAME} and {kept:NAME}: the hidden ".NAME.XXXXXX" and ".NAME.XXXXXX.old" then in the folder
    std::vector<std::string> messages;
  };
  const std::string eio = testsupport::SystemWords(EIO);
  const std::string full = testsupport::SystemWords(ENOSPC);
  const std::vector<Case> cases{
      {"the rename back of a replaced file fails", false, Meets::RenameBack,
       {"L8\n" + eio, "L182\n{out}/ITALIAN.DAT\n{kept:ITALIAN.DAT}"}},
      // The old file is back, whatever the drive answered.
      {"the rename back of a replaced file is made but said to fail", false, Meets::RenameBackMade,
       {"L8\n" + eio, "L40"}},
      // ENGLISH.DAT's first write failed before a byte went in: it never
      // changed, so it is not named, though no copy back could go in.
      {"the copy back into a file written in place fails", true, Meets::CopyBack,
       {"L8\n" + eio, "L182\n{out}/ITALIAN.DAT\n{kept:ITALIAN.DAT}"}},
      {"a full drive, files replaced", false, Meets::FullDrive, {"L8\n" + full, "L40"}},
      {"a full drive, files written in place", true, Meets::FullDrive, {"L8\n" + full, "L40"}},
      // Nothing was saved; the sign stays with what is left, and is named.
      {"a new file that cannot be removed", false, Meets::NewFileStays,
       {"L8\n" + eio, "L40", "L184\n{new:ENGLISH.DAT}\n{new:SCRIPT.DAT}"}},
      {"a new file written in place that cannot be removed", true, Meets::NewFileStays,
       {"L8\n" + eio, "L40", "L184\n{new:ENGLISH.DAT}\n{new:SCRIPT.DAT}"}},
      {"a new file that cannot be removed, and an old file that cannot come back", false,
       Meets::NewFileStaysAndRenameBack,
       {"L8\n" + eio, "L182\n{out}/ITALIAN.DAT\n{kept:ITALIAN.DAT}", "L185\n{new:ENGLISH.DAT}"}},
      // Saved, but with the sign left every kept file stays too.
      {"the sign cannot be removed", false, Meets::SignStays,
       {"'{out}/SCRIPT.DATL38",
        "L184\n{new:SCRIPT.DAT}\n{kept:SCRIPT.DAT}\n{kept:ITALIAN.DAT}\n{kept:ENGLISH.DAT}"}},
  };
  WriteSetFile("ITALIAN.DAT", testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"Zero", "Uno"})));
  LoadSet(TwoLevels(), testsupport::WellFormedLanguage({"Zero", "One"}), qm::Edition::VD4);
  ASSERT_TRUE(TakeMessages().empty());
  // Another user saves into the program folder's scriptdata.tmp too.
  std::filesystem::permissions(folder.folder().path(), std::filesystem::perms(0777));
  // The set as a save that meets nothing writes it.
  testsupport::TempFolder reference;
  testsupport::WriteBytes(reference.File("ITALIAN.DAT"), {});
  QueueSave(reference.File("SCRIPT.DAT"));
  Editor().Command15->click();
  ASSERT_EQ(TakeMessages().size(), 1u);
  const testsupport::Files saved = testsupport::VisibleFiles(reference.path());

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.inPlace && !testsupport::Superuser()) {
      std::printf("writing in place %s: passed over\n", testsupport::kNeedsSuperuser);
      continue;
    }
    testsupport::TempFolder root;
    std::filesystem::permissions(root.path(), std::filesystem::perms(0755));
    const std::string out = root.File("set");
    std::filesystem::create_directory(out);
    std::filesystem::permissions(out, std::filesystem::perms(0777));
    // ITALIAN.DAT gets shorter, ENGLISH.DAT longer.
    const testsupport::Files before{
        {"SCRIPT.DAT", Bytes(30, 0x11)}, {"ITALIAN.DAT", Bytes(400, 0x22)}, {"ENGLISH.DAT", Bytes(8, 0x33)}};
    for (const auto& [name, bytes] : before) {
      testsupport::WriteBytes(out + "/" + name, bytes);
      std::filesystem::permissions(out + "/" + name, std::filesystem::perms(0666));
      if (!testsupport::Superuser()) continue;
      const bool another = c.inPlace && name != "SCRIPT.DAT";
      testsupport::GiveTo(out + "/" + name, another ? testsupport::kRoot : testsupport::kNobody);
    }

    const auto isNewFileOf = [](const CallArgs& call, std::string_view name) {
      const std::string file = std::filesystem::path(call.path ? call.path : "").filename().string();
      return file.starts_with("." + std::string(name) + ".") && !file.ends_with(".old");
    };
    bool failed = c.meets == Meets::SignStays, driveFull = false;
    const testsupport::ScopedCallHook hook([&](const CallArgs& call) {
      if (!failed) {
        // ENGLISH.DAT's rename, or the bytes copied into it.
        failed = call.call == (c.inPlace ? Call::Write : Call::Rename) && testsupport::IsOn(call, "ENGLISH.DAT");
        driveFull = failed && c.meets == Meets::FullDrive;
        return failed ? (driveFull ? ENOSPC : EIO) : 0;
      }
      const bool renameBack = call.call == Call::Rename && testsupport::IsOn(call, "ITALIAN.DAT");
      const bool newFileRemoved = call.call == Call::Unlink && isNewFileOf(call, "ENGLISH.DAT");
      switch (c.meets) {
        case Meets::RenameBack: return renameBack ? EIO : 0;
        case Meets::RenameBackMade:
          if (renameBack) testsupport::RenameAroundHook(call);
          return renameBack ? EIO : 0;
        case Meets::CopyBack:
          return call.call == Call::Write &&
                         (testsupport::IsOn(call, "ITALIAN.DAT") || testsupport::IsOn(call, "ENGLISH.DAT"))
                     ? EIO
                     : 0;
        case Meets::FullDrive:
          // Removing or emptying a file makes room; until then nothing grows.
          if (call.call == Call::Unlink || call.call == Call::Truncate) driveFull = false;
          return driveFull && (call.call == Call::Write || call.call == Call::Rename) ? ENOSPC : 0;
        case Meets::NewFileStays: return newFileRemoved ? EIO : 0;
        case Meets::NewFileStaysAndRenameBack: return newFileRemoved || renameBack ? EIO : 0;
        case Meets::SignStays: return call.call == Call::Unlink && isNewFileOf(call, "SCRIPT.DAT") ? EIO : 0;
      }
      return 0;
    });
    {
      const std::optional<testsupport::AsUser> another =
          testsupport::Superuser() ? std::make_optional<testsupport::AsUser>(testsupport::kNobody) : std::nullopt;
      QueueSave(out + "/SCRIPT.DAT");
      Editor().Command15->click();
    }
    ASSERT_TRUE(failed);
    std::vector<std::string> messages = c.messages;
    for (std::string& message : messages) {
      message = testsupport::InFolder(testsupport::WithHiddenFiles(message, out), "{out}", out);
    }
    const std::vector<std::string> shown = TakeMessages();
    EXPECT_EQ(shown, messages);

    const bool mixed = messages.size() > 1 && messages[1].starts_with("L182");
    if (shown.back().starts_with("L184")) {
      // The set is whole: the files named are removed, as the message says.
      std::istringstream named(shown.back());
      std::string line;
      std::getline(named, line);
      while (std::getline(named, line)) EXPECT_EQ(testsupport::RunIn(out, "rm '" + line + "'").first, 0) << line;
    }
    if (c.meets == Meets::FullDrive) {
      EXPECT_EQ(testsupport::NamesIn(out).size(), before.size()) << "a hidden file is left";
    }
    EXPECT_EQ(testsupport::FollowTheReadme(out, {"SCRIPT.DAT", "ITALIAN.DAT", "ENGLISH.DAT"}),
              mixed ? testsupport::LeftBehind::NotAllInPlace : testsupport::LeftBehind::Nothing);
    EXPECT_EQ(testsupport::VisibleFiles(out), c.meets == Meets::SignStays ? saved : before);
    EXPECT_EQ(testsupport::NamesIn(out).size(), before.size());
    if (c.inPlace) {
      EXPECT_EQ(testsupport::OwnerOf(out + "/ITALIAN.DAT"), testsupport::kRoot);
    }
  }
}

// 13 objects of each of five types and `examine` examine items: 15 bytes
// each in a stream.
std::vector<qm::ObjectEntry> FullCategories(int examine) {
  std::vector<qm::ObjectEntry> objects;
  for (const int type : {qm::kPuzzle, qm::kKey, qm::kPickup, qm::kPuzzleCombo, qm::kKeyCombo}) {
    objects.insert(objects.end(), qm::kCategoryCapacity, testsupport::Object(type, 1, 0, 1));
  }
  objects.insert(objects.end(), static_cast<std::size_t>(examine), testsupport::Object(qm::kExamine, 1, 0));
  return objects;
}

class SaveRefusalTest;

struct SaveRefusal {
  const char* name;
  std::function<void(SaveRefusalTest&)> bend;  // after a VD4 load of three levels, level 1 shown
  std::vector<std::string> messages;
};

void PrintTo(const SaveRefusal& c, std::ostream* os) { *os << c.name; }

class SaveRefusalTest : public testsupport::ObjectTest, public ::testing::WithParamInterface<SaveRefusal> {
 public:
  using ObjectTest::LoadLevels;
  using ObjectTest::LoadObjects;
  using ObjectTest::PutObjects;
  using ObjectTest::Script;
  using ObjectTest::folder;
};

std::vector<SaveRefusal> SaveRefusals() {
  using testsupport::Object;
  using Objects = std::vector<qm::ObjectEntry>;
  return {
      {"FourteenKeys", [](SaveRefusalTest& t) { t.PutObjects(1, Objects(14, Object(qm::kKey, 1, 0))); },
       {"L41", "L165Alpha'.\nL170"}},
      // The title entry is named as the list shows it.
      {"FourteenPuzzlesInTheTitle", [](SaveRefusalTest& t) { t.PutObjects(0, Objects(14, Object(qm::kPuzzle, 1, 0))); },
       {"L41", "L165L17'.\nL170"}},
      // The object editor refuses a VD5 key 10; a level copied from a VD4
      // script can still bring one.
      {"Vd5Key10",
       [](SaveRefusalTest& t) {
         t.LoadObjects({}, testsupport::LevelNames(), qm::Edition::VD5);
         t.PutObjects(2, {Object(qm::kKey, 10, 0)});
       },
       {"L41", "L165Bravo'.\nL171"}},
      {"Vd4LevelOf69Items", [](SaveRefusalTest& t) { t.PutObjects(1, FullCategories(4)); },
       {"L41", "L165Alpha'.\nL172"}},
      // 66 items give the title 1022 bytes and every level 1023: levels 0
      // to 31 end at 32735, level 32 ("Hotel") past 32767.
      {"LevelDataPast32767Bytes",
       [](SaveRefusalTest& t) {
         t.LoadLevels(34);
         for (int level = 0; level <= 34; ++level) t.PutObjects(level, FullCategories(1));
       },
       {"L41", "L165Hotel'.\nL173"}},
      {"FileNamesPast32767Bytes",
       [](SaveRefusalTest& t) {
         t.Script().NumFiles = 255;
         t.Script().FileNames.assign(256, std::string(200, 'n'));
       },
       {"L41", "L166"}},
      // The save says why, then where scriptdata.tmp lies.
      {"FolderWhereScriptdataTmpGoes",
       [](SaveRefusalTest& t) { std::filesystem::create_directory(t.folder.File("scriptdata.tmp")); },
       {"L41\nL179", "L174\n{program}"}},
  };
}

TEST_P(SaveRefusalTest, SaysWhatStoppedItAndLeavesTheOldFiles) {
  LoadObjects({});
  GetParam().bend(*this);
  testsupport::TempFolder out;
  const std::map<std::string, Bytes> old{{"SCRIPT.DAT", Bytes(300, 0x11)}, {"ENGLISH.DAT", Bytes(40, 0x22)}};
  for (const auto& [name, bytes] : old) testsupport::WriteBytes(out.File(name), bytes);

  QueueSave(out.File("SCRIPT.DAT"));
  Editor().Command15->click();
  std::vector<std::string> messages = GetParam().messages;
  for (std::string& message : messages) message = testsupport::InFolder(message, "{program}", folder.folder().path());
  EXPECT_EQ(TakeMessages(), messages);
  for (const auto& message : dialogs->Messages()) {
    EXPECT_EQ(message.title, "L0");
    EXPECT_EQ(message.icon, MsgIcon::Critical);
  }
  std::map<std::string, Bytes> files;
  for (const auto& entry : std::filesystem::directory_iterator(out.path()))
    files[entry.path().filename().string()] = testsupport::ReadBytes(entry.path().string());
  EXPECT_EQ(files, old);
}

INSTANTIATE_TEST_SUITE_P(Causes, SaveRefusalTest, ::testing::ValuesIn(SaveRefusals()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
