// The refusals a user meets, worded by the language.bin the build ships:
// each row provokes one message as a user would and gives the text that
// resources/language.txt holds for it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QDialog>

#include "core/helpers.h"
#include "object_fixture.h"
#include "platform/program.h"
#include "support/file_owners.h"
#include "support/readme_steps.h"
#include "system_calls/system_calls.h"

namespace {

using qm::kExamine;
using qm::kKey;
using qm::kKeyCombo;
using qm::kPickup;
using qm::kPickupCombo;
using qm::kPuzzle;
using qm::kPuzzleCombo;
using qm::ObjectEntry;
using testsupport::LevelNames;
using testsupport::Object;
using Objects = std::vector<ObjectEntry>;

class ShippedMessageTest;

struct Row {
  const char* name;
  void (ShippedMessageTest::*provoke)();
  const char* text;
  const char* before = nullptr;  // the message shown just before it, if any
  const char* first = nullptr;   // and the one before that
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// 13 objects of each of five types and `examine` examine items: as many
// as the categories hold, 15 bytes each in the stream.
Objects FullCategories(int examine) {
  Objects objects;
  for (const int type : {kPuzzle, kKey, kPickup, kPuzzleCombo, kKeyCombo}) {
    objects.insert(objects.end(), qm::kCategoryCapacity, Object(type, 1, 0, 1));
  }
  objects.insert(objects.end(), static_cast<std::size_t>(examine), Object(kExamine, 1, 0));
  return objects;
}

class ShippedMessageTest : public testsupport::ObjectTest, public testing::WithParamInterface<Row> {
 public:
  void AddToAFullLevel() {
    LoadObjects(Objects(qm::kObjCapacity, Object(kKey, 1, 0)));
    Pick(kKey, 1, 0, 0);
    Editor().Command5->click();
  }

  void PasteIntoAFullLevel() {
    LoadObjects(Objects(qm::kObjCapacity, Object(kKey, 1, 0)));
    Pick(kKey, 1, 0, 0);
    Editor().Command17->click();
    Editor().Command18->click();
  }

  void AddWithoutAnItemNumber() {
    LoadObjects({Object(kKey, 1, 0)});
    Editor().cmbType->SetListIndex(kPickup);
    Editor().Command5->click();
  }

  void ApplyWithoutAnItemNumber() {
    LoadObjects({Object(kKey, 1, 0)});
    ClickRow(0);
    Editor().cmbType->SetListIndex(kPickup);
    Editor().Command12->click();
  }

  void CopyWithoutAnItemNumber() {
    LoadObjects({Object(kKey, 1, 0)});
    Editor().cmbType->SetListIndex(kPickupCombo);
    Editor().Command17->click();
  }

  void AddKey10InAVd5Script() {
    LoadObjects({Object(kKey, 1, 0)}, LevelNames(), qm::Edition::VD5);
    Pick(kKey, 10, 0, 0);
    Editor().Command5->click();
  }

  void PasteAVd4KeyComboIntoAVd5Script() {
    LoadObjects({Object(kKey, 1, 0)});
    Pick(kKeyCombo, 1, 1, 0);
    Editor().Command17->click();
    LoadObjects({Object(kKey, 1, 0)}, LevelNames(), qm::Edition::VD5);
    Editor().Command18->click();
  }

  void MirrorNumberPastTheLast() {
    LoadObjects({});
    dialogs->QueueInput("2097151");
    Editor().Command10->click();
  }

  void ViewALevelWith14Keys() {
    LoadObjects(Objects(14, Object(kKey, 1, 0)));
    Editor().Command29->click();
  }

  void PasteAVd4LevelWithAnExamineIntoAVd5Script() {
    LoadObjects({Object(kExamine, 1, 0)});
    Editor().Command25->click();
    LoadObjects({}, LevelNames(), qm::Edition::VD5);
    Editor().Command26->click();
  }

  // The level copied is named by string 10; the set pasted into has 3.
  void PasteALevelNamedBeyondTheStrings() {
    LoadObjects({});
    Editor().cmbName->SetListIndex(10);
    Editor().Command25->click();
    LoadObjects({}, {"Zero", "Alpha", "Bravo"});
    Editor().lstLevels->SetListIndex(2);
    Editor().Command26->click();
  }

  // No command puts a key 10 into a VD5 level any more, so the fixture
  // does: a script that brings one in some other way still meets this.
  void ViewAVd5LevelHoldingAKey10() {
    LoadObjects({Object(kKey, 10, 0)}, LevelNames(), qm::Edition::VD5);
    Editor().Command29->click();
  }

  void ViewALevelOf67Items() {
    Objects items = FullCategories(0);
    items.insert(items.end(), 2, Object(kPickupCombo, 1, 0, 1));
    LoadObjects(items);
    Editor().Command29->click();
  }

  // 66 items give the title 1022 bytes and every level 1023: levels 0 to
  // 31 end at 32735, and level 32 would end past 32767. They are viewed in
  // order, as a user goes down the list.
  void ViewLevelsUntilTheirDataPasses32767Bytes() {
    constexpr int kLastLevel = 32;
    LoadLevels(kLastLevel);
    for (int level = 0; level <= kLastLevel; ++level) PutObjects(level, FullCategories(1));
    for (int level = 0; level <= kLastLevel; ++level) {
      Editor().lstLevels->SetListIndex(level);
      Editor().Command29->click();
    }
  }

  void ViewWithAFolderWhereScriptdataTmpGoes() {
    LoadObjects({Object(kKey, 1, 0)});
    std::filesystem::create_directory(folder.File("scriptdata.tmp"));
    Editor().Command29->click();
  }

  void SaveTheScriptAsAnEnglishFile() {
    LoadObjects({});
    testsupport::TempFolder out;
    QueueSave(out.File("english.dat"));
    Editor().Command15->click();
  }

  // The script is refused before anything is written, and names the two
  // names that lead to one file.
  void SaveTheScriptThroughALinkToEnglishDat() {
    LoadObjects({});
    std::filesystem::create_symlink("ENGLISH.DAT", out.File("SCRIPT.DAT"));
    QueueSave(out.File("SCRIPT.DAT"));
    Editor().Command15->click();
  }

  void SaveOverAWriteProtectedEnglishDat() {
    LoadObjects({});
    testsupport::WriteBytes(out.File("ENGLISH.DAT"), {1, 2, 3});
    ::chmod(out.File("ENGLISH.DAT").c_str(), 0444);
    QueueSave(out.File("SCRIPT.DAT"));
    Editor().Command15->click();
  }

  // The set does not hold Japanese, whose strings would be lost.
  void SaveEnglishThroughALinkToJapanDat() {
    LoadObjects({});
    testsupport::WriteBytes(out.File("JAPAN.DAT"), {1, 2, 3});
    std::filesystem::create_symlink("JAPAN.DAT", out.File("ENGLISH.DAT"));
    QueueSave(out.File("SCRIPT.DAT"));
    Editor().Command15->click();
  }

  // Another user whose group may write the files but not their folder;
  // where the tests do not run as the superuser, the user's own folder
  // made read-only.
  void SaveIntoAFolderThatCannotBeWritten() {
    LoadObjects({});
    std::optional<testsupport::AsUser> another;
    if (testsupport::Superuser()) {
      // scriptdata.tmp is written in the program folder first.
      std::filesystem::permissions(folder.folder().path(), std::filesystem::perms(0777));
      std::filesystem::permissions(out.path(), std::filesystem::perms(0755));
      testsupport::WriteBytes(out.File("SCRIPT.DAT"), {1, 2, 3});
      testsupport::GiveTo(out.File("SCRIPT.DAT"), {testsupport::kRoot.user, testsupport::kNobody.group});
      std::filesystem::permissions(out.File("SCRIPT.DAT"), std::filesystem::perms(0664));
      another.emplace(testsupport::kNobody);
    } else {
      std::filesystem::permissions(out.path(), std::filesystem::perms(0555));
    }
    QueueSave(out.File("SCRIPT.DAT"));
    Editor().Command15->click();
  }

  // ENGLISH.DAT, the last file, cannot be put in place, and SCRIPT.DAT,
  // which did not stand there before, cannot be removed again.
  void SaveThatCannotPutTheSetBack() {
    LoadObjects({});
    bool failed = false;
    const testsupport::ScopedCallHook hook([&failed](const testsupport::CallArgs& call) {
      using testsupport::Call;
      if (!failed) {
        failed = call.call == Call::Rename && testsupport::IsOn(call, "ENGLISH.DAT");
        return failed ? EIO : 0;
      }
      return call.call == Call::Unlink && testsupport::IsOn(call, "SCRIPT.DAT") ? EIO : 0;
    });
    QueueSave(out.File("SCRIPT.DAT"));
    Editor().Command15->click();
  }

  // ENGLISH.DAT, the last file, cannot be put in place, and its new file
  // cannot be removed: nothing was saved, and the hidden files left are
  // named, the save's sign with it.
  void SaveThatCannotRemoveANewFile() { SaveWhoseEnglishDatFails(false); }

  // The same, where SCRIPT.DAT, which did not stand there before, cannot be
  // removed again either: the set is mixed.
  void SaveThatCannotRemoveANewFileNorPutTheSetBack() { SaveWhoseEnglishDatFails(true); }

  // The program folder holds a scriptdata.tmp that the user saving cannot
  // replace: another user's, in a folder only that user may write; where
  // the tests do not run as the superuser, the user's own, in a folder made
  // read-only.
  void SaveWithAScriptdataTmpThatCannotBeReplaced() {
    LoadObjects({});
    const std::string program = folder.folder().path();
    testsupport::WriteBytes(folder.File("scriptdata.tmp"), {1, 2, 3});
    std::filesystem::permissions(program, std::filesystem::perms(0755));
    std::optional<testsupport::AsUser> another;
    if (testsupport::Superuser()) {
      std::filesystem::permissions(out.path(), std::filesystem::perms(0777));
      another.emplace(testsupport::kNobody);
    } else {
      std::filesystem::permissions(program, std::filesystem::perms(0555));
    }
    QueueSave(out.File("SCRIPT.DAT"));
    Editor().Command15->click();
    another.reset();
    std::filesystem::permissions(program, std::filesystem::perms(0755));
  }

  void SaveALevelWith14Keys() {
    LoadObjects(Objects(14, Object(kKey, 1, 0)));
    SaveIntoAFolderOfItsOwn();
  }

  void SaveFileNamesPast32767Bytes() {
    LoadObjects({});
    app->script.NumFiles = 255;
    app->script.FileNames.assign(256, std::string(200, 'n'));
    SaveIntoAFolderOfItsOwn();
  }

  void OpenTheLanguageEditorWithoutInterfaceH() { Editor().Command28->click(); }

  void SaveTheLanguageEditorIntoASubfolder() {
    CopyShipped("interface.h");
    SetLangFile("DATA/ENGLISH.BIN");
    SaveInTheLanguageEditor();
  }

  // A file without any write bit is write-protected for every user.
  void SaveTheLanguageEditorOverAWriteProtectedFile() {
    CopyShipped("interface.h");
    testsupport::WriteBytes(folder.File("ENGLISH.BIN"), {0xCD, 0x00, 0xCD, 0xCD});
    ::chmod(folder.File("ENGLISH.BIN").c_str(), 0444);
    SaveInTheLanguageEditor();
  }

 protected:
  // The program starts with the language.bin that the build ships.
  void SetUp() override {
    CopyShipped("language.bin");
    ASSERT_TRUE(Editor().Form_Load());
    ASSERT_EQ(TakeMessages(), std::vector<std::string>{});
  }

  // Copies a file that the build puts beside the program into the test's
  // program folder.
  void CopyShipped(const char* name) {
    platform::SetProgramFolder({});
    const std::string shipped = platform::ProgramFile(name);
    platform::SetProgramFolder(folder.folder().path());
    ASSERT_TRUE(qm::FileExists(shipped)) << shipped;
    testsupport::WriteBytes(folder.File(name), testsupport::ReadBytes(shipped));
  }

  // A message that names a file of `out` gives it as {out}/NAME, a hidden
  // file of a save there as {new:NAME} or {kept:NAME}, and the program
  // folder as {program}.
  std::string InFolders(const char* text) const {
    const std::string named = testsupport::WithHiddenFiles(text, out.path());
    return testsupport::InFolder(testsupport::InFolder(named, "{out}", out.path()), "{program}",
                                 folder.folder().path());
  }

  // The folder a save writes into.
  testsupport::TempFolder out;

  void SetLangFile(std::string_view name) {
    app->Settings.LangFile.fill(' ');
    std::copy(name.begin(), name.end(), app->Settings.LangFile.begin());
  }

  void SaveIntoAFolderOfItsOwn() {
    testsupport::TempFolder out;
    QueueSave(out.File("SCRIPT.DAT"));
    Editor().Command15->click();
  }

  void SaveWhoseEnglishDatFails(bool scriptStays) {
    LoadObjects({});
    bool failed = false;
    const testsupport::ScopedCallHook hook([&](const testsupport::CallArgs& call) {
      using testsupport::Call;
      if (!failed) {
        failed = call.call == Call::Rename && testsupport::IsOn(call, "ENGLISH.DAT");
        return failed ? EIO : 0;
      }
      const std::string name = std::filesystem::path(call.path ? call.path : "").filename().string();
      const bool newEnglish = name.starts_with(".ENGLISH.DAT.") && !name.ends_with(".old");
      const bool script = scriptStays && testsupport::IsOn(call, "SCRIPT.DAT");
      return call.call == Call::Unlink && (newEnglish || script) ? EIO : 0;
    });
    QueueSave(out.File("SCRIPT.DAT"));
    Editor().Command15->click();
  }

  void SaveInTheLanguageEditor() {
    dialogs->QueueModal([](QDialog& window) { window.findChild<platform::CommandButton*>("Command2")->click(); });
    Editor().Command28->click();
  }
};

TEST_P(ShippedMessageTest, ShowsItsOwnText) {
  (this->*GetParam().provoke)();
  std::vector<std::string> texts{InFolders(GetParam().text)};
  for (const char* earlier : {GetParam().before, GetParam().first}) {
    if (earlier) texts.insert(texts.begin(), InFolders(earlier));
  }
  EXPECT_EQ(TakeMessages(), texts);
  const auto messages = dialogs->Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().title, "Error");
  EXPECT_EQ(messages.back().icon, platform::MsgIcon::Critical);
}

const std::vector<Row> kRows = {
    {"AddToAFullLevel", &ShippedMessageTest::AddToAFullLevel,
     "This level already holds 145 objects, as many as a level can hold."},
    {"PasteIntoAFullLevel", &ShippedMessageTest::PasteIntoAFullLevel,
     "This level already holds 145 objects, as many as a level can hold."},
    {"AddWithoutAnItemNumber", &ShippedMessageTest::AddWithoutAnItemNumber,
     "Choose the object's type, its item number and, for a combination, its piece."},
    {"ApplyWithoutAnItemNumber", &ShippedMessageTest::ApplyWithoutAnItemNumber,
     "Choose the object's type, its item number and, for a combination, its piece."},
    {"CopyWithoutAnItemNumber", &ShippedMessageTest::CopyWithoutAnItemNumber,
     "Choose the object's type, its item number and, for a combination, its piece."},
    {"AddKey10InAVd5Script", &ShippedMessageTest::AddKey10InAVd5Script,
     "This edition of the script cannot store this object: a VD5 script holds no Examine, Key Combo or "
     "Pickup Combo objects, and its Key and Puzzle item numbers end at 8."},
    {"PasteAVd4KeyComboIntoAVd5Script", &ShippedMessageTest::PasteAVd4KeyComboIntoAVd5Script,
     "This edition of the script cannot store this object: a VD5 script holds no Examine, Key Combo or "
     "Pickup Combo objects, and its Key and Puzzle item numbers end at 8."},
    {"MirrorNumberPastTheLast", &ShippedMessageTest::MirrorNumberPastTheLast,
     "The mirror number must be 2097150 or less."},
    {"ViewALevelWith14Keys", &ShippedMessageTest::ViewALevelWith14Keys,
     "The level holds more objects of one type than a level can save: at most 13 of each type and 4 examine "
     "items."},
    {"PasteAVd4LevelWithAnExamineIntoAVd5Script", &ShippedMessageTest::PasteAVd4LevelWithAnExamineIntoAVd5Script,
     "The copied level holds objects that a VD5 script cannot store (Examine, Key Combo, Pickup Combo, or a Key or "
     "Puzzle numbered above 8), so it cannot be pasted here."},
    {"PasteALevelNamedBeyondTheStrings", &ShippedMessageTest::PasteALevelNamedBeyondTheStrings,
     "The copied level is named by a string that the current language does not have, so it cannot be pasted "
     "here."},
    {"ViewAVd5LevelHoldingAKey10", &ShippedMessageTest::ViewAVd5LevelHoldingAKey10,
     "The level holds an object or cutscene whose number this edition of the script cannot store."},
    {"ViewALevelOf67Items", &ShippedMessageTest::ViewALevelOf67Items,
     "The level's data would be longer than 1025 bytes."},
    {"ViewLevelsUntilTheirDataPasses32767Bytes", &ShippedMessageTest::ViewLevelsUntilTheirDataPasses32767Bytes,
     "The level's data would pass the 32767 bytes that the script's level data can hold."},
    {"ViewWithAFolderWhereScriptdataTmpGoes", &ShippedMessageTest::ViewWithAFolderWhereScriptdataTmpGoes,
     "scriptdata.tmp could not be written or read back in the program folder:\n{program}\nA folder, or something "
     "else that is not a plain file, stands at its name."},
    {"SaveTheScriptAsAnEnglishFile", &ShippedMessageTest::SaveTheScriptAsAnEnglishFile,
     "The script cannot be saved under the name of a language file: choose another name. Nothing was saved."},
    {"SaveTheScriptThroughALinkToEnglishDat", &ShippedMessageTest::SaveTheScriptThroughALinkToEnglishDat,
     "SCRIPT.DAT cannot be saved there: the two names below lead to one file, so the script would take the place "
     "of a language file's strings. Change the link that joins them, or save into another folder. Nothing was "
     "saved.\n{out}/SCRIPT.DAT\n{out}/ENGLISH.DAT"},
    {"SaveOverAWriteProtectedEnglishDat", &ShippedMessageTest::SaveOverAWriteProtectedEnglishDat,
     "Nothing was saved: the script and every language file are as they were.",
     "ENGLISH.DAT could not be written.\nThe file is write-protected."},
    {"SaveEnglishThroughALinkToJapanDat", &ShippedMessageTest::SaveEnglishThroughALinkToJapanDat,
     "Nothing was saved: the script and every language file are as they were.",
     "ENGLISH.DAT could not be written.\nIt leads to the same file as:\n{out}/JAPAN.DAT"},
    {"SaveIntoAFolderThatCannotBeWritten", &ShippedMessageTest::SaveIntoAFolderThatCannotBeWritten,
     "The script could not be saved.\nPermission denied\nA save first writes beside each file, in its folder, "
     "whether or not the file is written in place, so that folder must be writable too:\n{out}"},
    {"SaveThatCannotPutTheSetBack", &ShippedMessageTest::SaveThatCannotPutTheSetBack,
     "The save failed and could not put every old file back, so the script set is now mixed: each file below "
     "holds what the save wrote, and its old bytes are kept in the hidden file named under it, beside it. Nothing "
     "is lost: the README's steps for a save cut short, where a hidden .NAME.XXXXXX file is left, put the old set "
     "back.\n{out}/SCRIPT.DAT\nNo file stood here before the save: remove it.",
     "ENGLISH.DAT could not be written.\nInput/output error"},
    {"SaveThatCannotRemoveANewFile", &ShippedMessageTest::SaveThatCannotRemoveANewFile,
     "The save could not remove the hidden files below, which it made beside the files it saved. The files "
     "themselves are whole, saved or as they were. Remove these hidden files before the next save there, which "
     "would take them for its own, and never copy them back.\n{new:ENGLISH.DAT}\n{new:SCRIPT.DAT}",
     "Nothing was saved: the script and every language file are as they were.",
     "ENGLISH.DAT could not be written.\nInput/output error"},
    {"SaveThatCannotRemoveANewFileNorPutTheSetBack",
     &ShippedMessageTest::SaveThatCannotRemoveANewFileNorPutTheSetBack,
     "The save could not remove the hidden files below either. Leave them to the README's steps for a save cut "
     "short, which remove them as they put the old set back.\n{new:ENGLISH.DAT}",
     "The save failed and could not put every old file back, so the script set is now mixed: each file below "
     "holds what the save wrote, and its old bytes are kept in the hidden file named under it, beside it. Nothing "
     "is lost: the README's steps for a save cut short, where a hidden .NAME.XXXXXX file is left, put the old set "
     "back.\n{out}/SCRIPT.DAT\nNo file stood here before the save: remove it.",
     "ENGLISH.DAT could not be written.\nInput/output error"},
    {"SaveWithAScriptdataTmpThatCannotBeReplaced", &ShippedMessageTest::SaveWithAScriptdataTmpThatCannotBeReplaced,
     "scriptdata.tmp could not be written or read back in the program folder:\n{program}",
     "The script could not be saved.\nPermission denied\nA save first writes beside each file, in its folder, "
     "whether or not the file is written in place, so that folder must be writable too:\n{program}"},
    {"SaveALevelWith14Keys", &ShippedMessageTest::SaveALevelWith14Keys,
     "The level that stops the save is 'Alpha'.\nThe level holds more objects of one type than a level can save: "
     "at most 13 of each type and 4 examine items.",
     "The script could not be saved."},
    {"SaveFileNamesPast32767Bytes", &ShippedMessageTest::SaveFileNamesPast32767Bytes,
     "The level file names would pass the 32767 bytes that the script's name block can hold.",
     "The script could not be saved."},
    {"OpenTheLanguageEditorWithoutInterfaceH", &ShippedMessageTest::OpenTheLanguageEditorWithoutInterfaceH,
     "The language editor cannot open: interface.h is missing from the program folder or cannot be read."},
    {"SaveTheLanguageEditorIntoASubfolder", &ShippedMessageTest::SaveTheLanguageEditorIntoASubfolder,
     "The language file named in the settings is not a plain file name in the program folder. Nothing was "
     "saved."},
    {"SaveTheLanguageEditorOverAWriteProtectedFile",
     &ShippedMessageTest::SaveTheLanguageEditorOverAWriteProtectedFile,
     "The language file could not be written. Nothing was saved.\nThe file is write-protected."},
};

INSTANTIATE_TEST_SUITE_P(Refusals, ShippedMessageTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
