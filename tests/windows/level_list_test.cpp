// The level list through the real main window: every operation with its
// messages, the selection it leaves, the records it moves, Label8, the
// right-button menu, and that a save writes the list as it stands.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include <string>
#include <vector>

#include "level_fixture.h"
#include "typed_keys.h"
#include "support/temp_folder.h"

namespace {

using platform::MsgResult;
using testsupport::LevelDiff;
using Texts = std::vector<std::string>;
using TrackList = std::vector<int>;

// Adds to the level fixture the steps most list tests share: checking the blank spare record,
// queuing the answer to the next question, and picking the one item of the right-button menu.
class LevelListTest : public testsupport::LevelTest {
 protected:
  // The spare after the last level exists and is blank.
  void ExpectBlankSpare() {
    // Levels holds one record more than NumLevels counts; after LoadLevels(3), for example,
    // NumLevels is 4 (title entry and three levels) and there are 5 records, the last being the
    // spare.
    ASSERT_EQ(Script().Levels.size(), Script().NumLevels + 1u);
    // LevelDiff yields an empty string when the two records match, so a default LevelRecord is the
    // reference for "blank".
    EXPECT_EQ(LevelDiff(qm::LevelRecord{}, Script().Levels.back()), "");
  }

  void Answer(MsgResult answer) { dialogs->QueueMsg(answer); }

  // Opens the list's menu with the right button and picks its one item.
  void EraseAllThroughMenu(MsgResult answer) {
    // The popup is queued before the message answer because the menu opens first and its item then
    // asks the question that takes the answer.
    dialogs->QueuePopup([](QMenu& menu) { menu.actions().at(0)->trigger(); });
    Answer(answer);
    // Only a right press opens the menu, and only once a script is loaded;
    // TheMenuOpensOnlyOnceAScriptIsLoaded checks both.
    QTest::mousePress(Editor().lstLevels->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  }

  qm::frmEditor& e() { return Editor(); }
};

// After LoadLevels(3) the list holds the title entry and three levels, so NumLevels is 4 and the
// added level lands at index 4.
TEST_F(LevelListTest, AddAppendsANumberedEntryAndTakesOverTheSpare) {
  LoadLevels(3);
  EXPECT_EQ(e().Label8->text(), "");
  e().cmdAddLevel->click();
  // With no named level shown, the new entry reads "Level 4" by its index, not "Zero", the name
  // its blank NameIndex 0 gives once the list is rebuilt (next test).
  EXPECT_EQ(ListTexts(), (Texts{"L17", "Alpha", "Bravo", "Charlie", "Level 4"}));
  EXPECT_EQ(Script().NumLevels, 5);
  // Label8 is empty after a load and shows NumLevels after an add: 5 here.
  EXPECT_EQ(e().Label8->text(), "5");
  EXPECT_EQ(e().lstLevels->ListIndex(), 4);
  EXPECT_EQ(LevelDiff(qm::LevelRecord{}, Level(4)), "");
  // The page now shows the blank level, so its track reads 0.
  EXPECT_EQ(e().txtTrack->Text(), "0");
  ExpectBlankSpare();
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(LevelListTest, AddWhileShowingANamedLevelRebuildsTheListAtOnce) {
  LoadLevels(3);
  e().lstLevels->SetListIndex(2);
  e().cmdAddLevel->click();
  // With a named level shown the list is rebuilt from the names, so the blank level reads string
  // 0, "Zero".
  EXPECT_EQ(ListTexts(), (Texts{"L17", "Alpha", "Bravo", "Charlie", "Zero"}));
  EXPECT_EQ(e().lstLevels->ListIndex(), 4);
  ExpectBlankSpare();
}

// LoadLevels(253) gives NumLevels 254 (title entry included), so one add reaches the limit of 255
// and nothing more fits.
TEST_F(LevelListTest, AddAndInsertStopAt255Entries) {
  LoadLevels(253);
  e().cmdAddLevel->click();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(Script().NumLevels, 255);
  EXPECT_EQ(e().Label8->text(), "255");

  e().cmdAddLevel->click();
  e().lstLevels->SetListIndex(3);
  e().Command19->click();
  // One "L18" for the refused add and one for the refused insert at index 3.
  EXPECT_EQ(TakeMessages(), (Texts{"L18", "L18"}));
  EXPECT_EQ(Script().NumLevels, 255);
  EXPECT_EQ(e().lstLevels->ListCount(), 255);
  // Level 3 still carries track 3, so the refused insert moved no record.
  EXPECT_EQ(Level(3).AudioTrack, 3);
  ExpectBlankSpare();
}

TEST_F(LevelListTest, DeleteButtonAsksThenDeletes) {
  struct Case {
    int selected;
    MsgResult answer;
    Texts messages;
    Texts list;
    TrackList tracks;
    int selection;
  };
  const std::vector<Case> cases = {
      {2, MsgResult::Yes, {"L19Bravo'?"}, {"L17", "Alpha", "Charlie", "Delta"}, {0, 1, 3, 4}, 0},
      {4, MsgResult::Yes, {"L19Delta'?"}, {"L17", "Alpha", "Bravo", "Charlie"}, {0, 1, 2, 3}, 0},
      {2, MsgResult::No, {"L19Bravo'?"}, {"L17", "Alpha", "Bravo", "Charlie", "Delta"}, {0, 1, 2, 3, 4}, 2},
      // The title entry: asked first, then refused.
      {0, MsgResult::Yes, {"L19L17'?", "L21"}, {"L17", "Alpha", "Bravo", "Charlie", "Delta"}, {0, 1, 2, 3, 4}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    LoadLevels(4);
    // NumLevels goes from 5 to 6 here, and Label8 is not updated by the delete that follows, so it
    // reads 6 in every case.
    e().cmdAddLevel->click();  // Label8 shows 6 from here on
    Answer(MsgResult::Yes);
    // The add left its own level, index 5, selected, so this delete removes it and each case
    // starts from the plain four levels.
    e().cmdLevelDelete->click();  // the added level goes again
    TakeMessages();
    e().lstLevels->SetListIndex(c.selected);
    // The calls of this click start here; the first is the question, even when the title entry's
    // refusal follows it.
    const std::size_t firstCall = dialogs->calls.size();
    Answer(c.answer);
    e().cmdLevelDelete->click();
    EXPECT_EQ(TakeMessages(), c.messages);
    const auto& question = dialogs->calls.at(firstCall);
    EXPECT_EQ(question.title, "L20");
    EXPECT_EQ(question.icon, platform::MsgIcon::Question);
    EXPECT_EQ(question.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(ListTexts(), c.list);
    EXPECT_EQ(Tracks(), c.tracks);
    // After a Yes the selection goes back to the title entry; after a No it stays where it was.
    EXPECT_EQ(e().lstLevels->ListIndex(), c.selection);
    EXPECT_EQ(e().Label8->text(), "6");
    ExpectBlankSpare();
  }
}

TEST_F(LevelListTest, DeleteKeyAsksThenSelectsTheFirstLevel) {
  struct Case {
    int levels;
    int selected;
    MsgResult answer;
    Texts messages;
    TrackList tracks;
    int selection;
  };
  // Whatever the answer, the key leaves level 1 selected, unless the refusal of the title entry
  // ("L21") keeps index 0 or no level 1 is left.
  const std::vector<Case> cases = {
      {3, 2, MsgResult::No, {"L19Bravo'?"}, {0, 1, 2, 3}, 1},
      {3, 2, MsgResult::Yes, {"L19Bravo'?"}, {0, 1, 3}, 1},
      {3, 0, MsgResult::No, {"L19L17'?"}, {0, 1, 2, 3}, 1},
      {3, 0, MsgResult::Yes, {"L19L17'?", "L21"}, {0, 1, 2, 3}, 0},
      // Deleting the only level leaves no level 1 to select.
      {1, 1, MsgResult::Yes, {"L19Alpha'?"}, {0}, 0},
      {0, 0, MsgResult::No, {"L19L17'?"}, {0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.levels) + "/" + std::to_string(c.selected));
    LoadLevels(c.levels);
    e().lstLevels->SetListIndex(c.selected);
    Answer(c.answer);
    // The key goes through the list's own key handling rather than the delete button.
    QTest::keyClick(e().lstLevels, Qt::Key_Delete);
    EXPECT_EQ(TakeMessages(), c.messages);
    EXPECT_EQ(Tracks(), c.tracks);
    EXPECT_EQ(e().lstLevels->ListIndex(), c.selection);
    ExpectBlankSpare();
  }
}

TEST_F(LevelListTest, TypedKeysDoNothingAndDeleteStillAsks) {
  LoadLevels(3);
  for (const testsupport::TypedKey& key : testsupport::kTypedKeys) {
    SCOPED_TRACE(testsupport::Describe(key));
    // Reselected each round so every key starts from the same entry.
    e().lstLevels->SetListIndex(2);
    testsupport::Press(*e().lstLevels, key);
    EXPECT_EQ(TakeMessages(), Texts{});
    EXPECT_EQ(Tracks(), (TrackList{0, 1, 2, 3}));
    EXPECT_EQ(e().lstLevels->ListIndex(), 2);
  }
  // Answered No, so the final check is only that the key still asks, with nothing deleted.
  Answer(MsgResult::No);
  QTest::keyClick(e().lstLevels, Qt::Key_Delete);
  EXPECT_EQ(TakeMessages(), Texts{"L19Bravo'?"});
}

TEST_F(LevelListTest, InsertPutsABlankLevelInPlaceAndShowsTheTitle) {
  LoadLevels(3);
  e().lstLevels->SetListIndex(2);
  const qm::LevelRecord two = Level(2);
  e().Command19->click();
  EXPECT_EQ(ListTexts(), (Texts{"L17", "Alpha", "Zero", "Bravo", "Charlie"}));
  // The blank record carries track 0 at index 2, and the old levels 2 and 3 now stand at 3 and 4.
  EXPECT_EQ(Tracks(), (TrackList{0, 1, 0, 2, 3}));
  EXPECT_EQ(LevelDiff(qm::LevelRecord{}, Level(2)), "");
  EXPECT_EQ(LevelDiff(two, Level(3)), "");
  EXPECT_EQ(Script().NumLevels, 5);
  // Unlike an add, an insert selects the title entry and leaves Label8 empty.
  EXPECT_EQ(e().lstLevels->ListIndex(), 0);
  EXPECT_EQ(e().Label8->text(), "");
  ExpectBlankSpare();

  // With the title entry selected the blank level goes before level 1:
  // the title entry keeps index 0.
  e().Command19->click();
  EXPECT_EQ(ListTexts(), (Texts{"L17", "Zero", "Alpha", "Zero", "Bravo", "Charlie"}));
  EXPECT_EQ(Tracks(), (TrackList{0, 0, 1, 0, 2, 3}));
  EXPECT_EQ(e().lstLevels->ListIndex(), 0);
  ExpectBlankSpare();
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(LevelListTest, MovesExchangeWholeLevelsAndLeaveTheClipboard) {
  LoadLevels(2);
  Level(1).MirrorOn = qm::kTrue;
  Level(1).MirrorValue = -5;
  // Level 1 gets a mirror, an object and level 2 a cutscene, fields a default record lacks, so the
  // exchange of whole records shows in LevelDiff.
  Level(1).Obj[0] = {qm::kKey, 3, 2, 0, {1, 2, 3, 4, 5, 6}};
  Level(1).ObjCount = 1;
  Level(2).CutCount = 1;
  Level(2).Cuts[0] = {1, 9};
  const qm::LevelRecord a = Level(1);
  const qm::LevelRecord b = Level(2);

  e().lstLevels->SetListIndex(2);
  e().Command20->click();
  EXPECT_EQ(LevelDiff(b, Level(1)), "");
  EXPECT_EQ(LevelDiff(a, Level(2)), "");
  // The clipboard stays blank: a move does not count as a copy.
  EXPECT_EQ(LevelDiff(qm::LevelRecord{}, Script().LevelClipboard), "");
  EXPECT_EQ(ListTexts(), (Texts{"L17", "Bravo", "Alpha"}));
  EXPECT_EQ(e().lstLevels->ListIndex(), 1);
  // The selection follows the moved level to index 1, and the page shows that level: track 2 and
  // its one cutscene.
  EXPECT_EQ(e().txtTrack->Text(), "2");
  EXPECT_EQ(e().lstCuts->Count(), 1);

  e().Command21->click();
  EXPECT_EQ(LevelDiff(a, Level(1)), "");
  EXPECT_EQ(LevelDiff(b, Level(2)), "");
  EXPECT_EQ(ListTexts(), (Texts{"L17", "Alpha", "Bravo"}));
  // Moving down from index 1 puts the same level back at 2, so the track still reads 2.
  EXPECT_EQ(e().lstLevels->ListIndex(), 2);
  EXPECT_EQ(e().txtTrack->Text(), "2");
  EXPECT_TRUE(TakeMessages().empty());
  ExpectBlankSpare();
}

TEST_F(LevelListTest, MovesPastTheEndsAreRefused) {
  struct Case {
    int levels;
    int selected;
    bool up;
    const char* message;
  };
  const std::vector<Case> cases = {
      {3, 1, true, "L47"},   // level 1 cannot go above the title entry
      {3, 0, true, "L47"},   // the title entry keeps index 0
      {3, 3, false, "L48"},  // the last level
      {3, 0, false, "L48"},  // the title entry keeps index 0
      {0, 0, false, "L48"},  // the title entry alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.selected) + (c.up ? " up" : " down"));
    LoadLevels(c.levels);
    e().lstLevels->SetListIndex(c.selected);
    // The whole vector, spare included, so the comparison below covers every record.
    const std::vector<qm::LevelRecord> before = Script().Levels;
    (c.up ? e().Command20 : e().Command21)->click();
    EXPECT_EQ(TakeMessages(), Texts{c.message});
    // Each refusal is a critical message titled "L0", with "L47" for up and "L48" for down.
    EXPECT_EQ(dialogs->calls.back().icon, platform::MsgIcon::Critical);
    EXPECT_EQ(dialogs->calls.back().title, "L0");
    EXPECT_EQ(Script().Levels, before);
    EXPECT_EQ(e().lstLevels->ListIndex(), c.selected);
  }
}

TEST_F(LevelListTest, PasteWritesWhatTheClipboardHoldsAndNeedsACopy) {
  LoadLevels(3);
  e().lstLevels->SetListIndex(1);
  e().Command26->click();
  e().lstLevels->SetListIndex(3);
  // Level 3 moves above level 2, giving tracks {0, 1, 3, 2}, and the paste that follows still
  // finds nothing to write.
  e().Command20->click();  // a move is no copy
  e().Command26->click();
  EXPECT_EQ(TakeMessages(), (Texts{"L51", "L51"}));
  EXPECT_EQ(Tracks(), (TrackList{0, 1, 3, 2}));

  // Copy level 1, then move other levels: the paste still writes level 1.
  e().lstLevels->SetListIndex(1);
  // Copying sets LevelClipboardFull on the clipboard and leaves the selection where it was.
  e().Command25->click();
  EXPECT_TRUE(qm::IsSet(Script().LevelClipboard.LevelClipboardFull));
  EXPECT_EQ(e().lstLevels->ListIndex(), 1);
  e().lstLevels->SetListIndex(3);
  // Up then down restores tracks {0, 1, 3, 2}, so any change at index 2 below comes from the paste
  // alone.
  e().Command20->click();
  e().Command21->click();
  EXPECT_EQ(Tracks(), (TrackList{0, 1, 3, 2}));
  e().lstLevels->SetListIndex(2);
  e().Command26->click();
  // A second paste writes level 1 again: pasting leaves the clipboard full.
  e().Command26->click();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(Tracks(), (TrackList{0, 1, 1, 2}));
  // The pasted record keeps the clipboard's contents but not its LevelClipboardFull flag.
  EXPECT_FALSE(qm::IsSet(Level(2).LevelClipboardFull));
  EXPECT_EQ(ListTexts(), (Texts{"L17", "Alpha", "Alpha", "Bravo"}));
  EXPECT_EQ(e().lstLevels->ListIndex(), 2);
  EXPECT_EQ(e().txtTrack->Text(), "1");

  // Pasting over the title entry is allowed; its entry still reads Lang(17).
  e().lstLevels->SetListIndex(0);
  e().Command26->click();
  EXPECT_EQ(Level(0).AudioTrack, 1);
  EXPECT_EQ(e().lstLevels->List(0), "L17");
  ExpectBlankSpare();
}

// The strings "S0" to "S<count - 1>".
std::vector<std::string> NumberedStrings(int count) {
  std::vector<std::string> strings;
  // With count 61 the strings run from "S0" to "S60", so index 50 names a string.
  for (int k = 0; k < count; ++k) strings.push_back("S" + std::to_string(k));
  return strings;
}

struct PasteCase {
  const char* name;
  std::vector<qm::ObjectEntry> objects;  // of the copied level
  int copiedName;                        // chosen in a set of 61 strings
  qm::Edition pastedIn;
  int pastedStrings;                     // strings of the set pasted into
  const char* language;                  // the current language file there
  // The index selected when pasting; 0 is the title entry.
  int pastedOver;
  // Empty when the paste is expected to write the record whole.
  Texts messages;
};

// A level copied in a VD4 script of 61 strings, then pasted into another
// script: refused when that script cannot save one of its objects, or when
// its current language has no string for the level's name, which a load
// would refuse; otherwise pasted whole.
TEST_F(LevelListTest, APasteIsRefusedWhatTheScriptOrItsLanguageCannotHold) {
  using qm::Edition;
  // In the "storable" case these three paste into VD5 without a message, while an Examine, a Key
  // Combo, a Pickup Combo or a Key numbered 10 each bring "L168".
  const qm::ObjectEntry key{qm::kKey, 3, 2, 0, {1, 2, 3, 4, 5, 6}};
  const qm::ObjectEntry pickup{qm::kPickup, 4, 1, 0, {}};
  const qm::ObjectEntry puzzleCombo{qm::kPuzzleCombo, 8, 1, 2, {}};
  // Name index 3 in a set of three strings (S0 to S2) is still pasted while 50 brings "L164"; with
  // an Examine too, only "L168" is reported.
  const std::vector<PasteCase> cases = {
      {"examine", {key, {qm::kExamine, 1, 0, 0, {}}}, 2, Edition::VD5, 12, "ENGLISH.DAT", 1, {"L168"}},
      {"key combo", {{qm::kKeyCombo, 1, 0, 1, {}}}, 2, Edition::VD5, 12, "ENGLISH.DAT", 1, {"L168"}},
      {"pickup combo", {{qm::kPickupCombo, 4, 0, 2, {}}}, 2, Edition::VD5, 12, "ENGLISH.DAT", 1, {"L168"}},
      {"key 10", {pickup, {qm::kKey, 10, 0, 0, {}}}, 2, Edition::VD5, 12, "ENGLISH.DAT", 1, {"L168"}},
      {"storable", {key, pickup, puzzleCombo}, 2, Edition::VD5, 12, "ENGLISH.DAT", 1, {}},
      {"named beyond", {key}, 50, Edition::VD4, 3, "ENGLISH.DAT", 2, {"L164"}},
      {"named by the spare entry", {key}, 3, Edition::VD4, 3, "ENGLISH.DAT", 2, {}},
      {"examine named beyond", {{qm::kExamine, 1, 0, 0, {}}}, 50, Edition::VD5, 3, "ENGLISH.DAT", 1, {"L168"}},
      // The title entry is never named.
      {"named beyond over the title", {key}, 50, Edition::VD4, 3, "ENGLISH.DAT", 0, {}},
      // US names its levels from the shown strings and reads any index, but
      // the set's other languages would refuse the name at their load.
      {"named beyond in US", {key}, 50, Edition::VD4, 3, "US.DAT", 2, {"L164"}},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The first load has 61 strings, so cmbName offers index 50 to the copied level.
    LoadLevels(3, Edition::VD4, NumberedStrings(61));
    qm::LevelRecord& source = Level(2);
    std::copy(c.objects.begin(), c.objects.end(), source.Obj.begin());
    source.ObjCount = static_cast<std::int16_t>(c.objects.size());
    // Settings that only a VD4 script writes come along.
    source.FogOn = source.MirrorOn = source.LensOn = qm::kTrue;
    source.FogValues = {1, 2, 3};
    source.MirrorValue = 77;
    source.LensFlareWords = {4, 5, 6};
    source.ResetHUBValue = 8;
    e().lstLevels->SetListIndex(2);
    // Choosing the name stores it into level 2 before the copy, as
    // ChoosingANameRenamesTheSelectedLevel shows.
    e().cmbName->SetListIndex(c.copiedName);
    e().Command25->click();
    const qm::LevelRecord copied = Level(2);

    // With audioBase 50 the target levels carry tracks 51 to 53, so a track of "2" after the paste
    // can only come from the copied record.
    LoadLevels(3, c.pastedIn, NumberedStrings(c.pastedStrings), 50);
    if (std::string(c.language) != "ENGLISH.DAT") {
      // The other language file is the English one's bytes under another name, and the reload
      // makes it the current language.
      WriteSetFile(c.language, testsupport::ReadBytes(set.File("ENGLISH.DAT")));
      LoadThroughCommand(set.File("SCRIPT.DAT"), set.File(c.language), c.pastedIn);
      ASSERT_EQ(TakeMessages(), Texts{});
    }
    e().lstLevels->SetListIndex(c.pastedOver);
    const std::vector<qm::LevelRecord> before = Script().Levels;
    const qm::LevelRecord clipboard = Script().LevelClipboard;
    const Texts list = ListTexts();
    const int objectRows = e().lstObj->Count();
    const std::string track = e().txtTrack->Text();

    e().Command26->click();
    EXPECT_EQ(TakeMessages(), c.messages);
    // Whether refused or not, the paste leaves the clipboard as it was and still full.
    EXPECT_EQ(LevelDiff(clipboard, Script().LevelClipboard), "");
    EXPECT_TRUE(qm::IsSet(Script().LevelClipboard.LevelClipboardFull));
    EXPECT_EQ(e().lstLevels->ListIndex(), c.pastedOver);
    if (c.messages.empty()) {
      EXPECT_EQ(LevelDiff(copied, Level(c.pastedOver)), "");
      EXPECT_EQ(e().lstObj->Count(), static_cast<int>(c.objects.size()));
      EXPECT_EQ(e().txtTrack->Text(), "2");
    } else {
      // A refused paste leaves the records, the list and the page as they were before the click.
      EXPECT_EQ(Script().Levels, before);
      EXPECT_EQ(ListTexts(), list);
      EXPECT_EQ(e().lstObj->Count(), objectRows);
      EXPECT_EQ(e().txtTrack->Text(), track);
    }
  }
}

TEST_F(LevelListTest, ACopyOutlivesTheLoadOfAnotherScript) {
  LoadLevels(2);
  Level(2).ObjCount = 1;
  Level(2).Obj[0] = {qm::kExamine, 1, 4, 0, {}};
  e().lstLevels->SetListIndex(2);
  e().Command25->click();
  qm::LevelRecord copied = Level(2);

  // The reload keeps the clipboard; its levels carry tracks 51, 52 and 53.
  LoadLevels(3, qm::Edition::VD4, testsupport::LevelNames(), 50);
  EXPECT_EQ(Tracks(), (TrackList{0, 51, 52, 53}));
  e().lstLevels->SetListIndex(3);
  e().Command26->click();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(LevelDiff(copied, Level(3)), "");
  // The copied record's NameIndex 2 makes the pasted entry read "Bravo" a second time.
  EXPECT_EQ(ListTexts(), (Texts{"L17", "Alpha", "Bravo", "Bravo"}));
  EXPECT_EQ(e().lstObj->Count(), 1);
}

TEST_F(LevelListTest, ChoosingANameRenamesTheSelectedLevel) {
  std::vector<std::string> strings = testsupport::LevelNames();
  // The 12 level names plus "S12" to "S299" give 300 entries, enough to pick an index past 255.
  for (int n = static_cast<int>(strings.size()); n < 300; ++n) strings.push_back("S" + std::to_string(n));
  LoadLevels(2, qm::Edition::VD4, strings);
  e().lstLevels->SetListIndex(2);
  e().cmbName->SetListIndex(5);
  EXPECT_EQ(Level(2).NameIndex, 5);
  EXPECT_EQ(ListTexts(), (Texts{"L17", "Alpha", "Echo"}));
  EXPECT_EQ(e().lstLevels->ListIndex(), 2);

  // Beyond what a name index holds: ignored, and the list stays.
  e().cmbName->SetListIndex(256);
  EXPECT_EQ(Level(2).NameIndex, 5);
  EXPECT_EQ(ListTexts(), (Texts{"L17", "Alpha", "Echo"}));
  // Update3 redraws the page from the record, so the combo goes back to the stored index 5.
  e().Update3();
  EXPECT_EQ(e().cmbName->ListIndex(), 5);

  // The title entry takes the index but keeps its own text.
  e().lstLevels->SetListIndex(0);
  e().cmbName->SetListIndex(7);
  // The title entry stores the chosen index, but its list text stays "L17".
  EXPECT_EQ(Level(0).NameIndex, 7);
  EXPECT_EQ(ListTexts(), (Texts{"L17", "Alpha", "Echo"}));
  EXPECT_EQ(e().lstLevels->ListIndex(), 0);
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(LevelListTest, TheMenuOpensOnlyOnceAScriptIsLoaded) {
  const std::size_t started = dialogs->calls.size();
  QTest::mousePress(e().lstLevels->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  QTest::keyClick(e().lstLevels, Qt::Key_Delete);
  // Before any load neither the right press nor the delete key raises a dialog of any kind.
  EXPECT_EQ(dialogs->calls.size(), started);

  LoadLevels(1);
  const std::size_t before = dialogs->calls.size();
  QTest::mousePress(e().lstLevels->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(dialogs->calls.size(), before);
  QTest::mousePress(e().lstLevels->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  // No popup answer is queued here; the check is only that exactly one popup call is recorded.
  ASSERT_EQ(dialogs->calls.size(), before + 1);
  EXPECT_EQ(dialogs->calls.back().kind, platform::ScriptedDialogs::Kind::Popup);
}

TEST_F(LevelListTest, EraseAllKeepsTheTitleEntryAloneAndTheRecords) {
  LoadLevels(10);
  e().cmdAddLevel->click();
  Answer(MsgResult::No);
  // With NumLevels at 12 after the add, the No keeps every level, and Label8 keeps 12 through what
  // follows.
  e().cmdLevelDelete->click();  // Label8 shows 12 and keeps it
  TakeMessages();
  e().lstLevels->SetListIndex(3);
  const std::vector<qm::LevelRecord> records = Script().Levels;

  EraseAllThroughMenu(MsgResult::No);
  EXPECT_EQ(ListTexts().size(), 12u);
  // Refusing the erase leaves all 12 entries and the selection.
  EXPECT_EQ(e().lstLevels->ListIndex(), 3);

  EraseAllThroughMenu(MsgResult::Yes);
  const auto question = dialogs->Messages().back();
  EXPECT_EQ(question.prompt, "Eliminare tutti i livelli?");
  EXPECT_EQ(question.title, "Eliminazione livelli");
  EXPECT_EQ(question.icon, platform::MsgIcon::Question);
  EXPECT_EQ(question.buttons, platform::MsgButtons::YesNo);
  EXPECT_EQ(ListTexts(), Texts{"L17"});
  EXPECT_EQ(e().lstLevels->ListIndex(), -1);
  EXPECT_EQ(Script().NumLevels, 1);
  // The erase drops NumLevels to 1 but keeps every record, spare included, in Levels.
  EXPECT_EQ(Script().Levels, records);
  EXPECT_EQ(e().Label8->text(), "12");
  // The page is not redrawn, so it still shows level 3's track.
  EXPECT_EQ(e().txtTrack->Text(), "3");  // the page is not redrawn
  TakeMessages();

  // Without a selected level these do nothing and say nothing.
  for (platform::CommandButton* button : {e().cmdLevelDelete, e().Command19, e().Command20, e().Command21,
                                          e().Command25, e().Command26}) {
    // With no entry selected, delete, insert, up, down, copy and paste each do nothing and say
    // nothing.
    button->click();
  }
  QTest::keyClick(e().lstLevels, Qt::Key_Delete);
  e().cmbName->SetListIndex(4);
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(Script().Levels, records);
  EXPECT_EQ(ListTexts(), Texts{"L17"});
  // The copy did nothing: the clipboard is still not full.
  EXPECT_FALSE(qm::IsSet(Script().LevelClipboard.LevelClipboardFull));
}

TEST_F(LevelListTest, TheFirstAddAfterEraseAllStartsBlank) {
  LoadLevels(3);
  EraseAllThroughMenu(MsgResult::Yes);
  e().cmdAddLevel->click();
  // The first add after an erase reads "Level 1" by its index, and Label8 shows the new NumLevels
  // of 2.
  EXPECT_EQ(ListTexts(), (Texts{"L17", "Level 1"}));
  EXPECT_EQ(e().lstLevels->ListIndex(), 1);
  EXPECT_EQ(e().Label8->text(), "2");
  // Index 1 still held an erased record; the add writes a blank one over it rather than showing
  // the old one again.
  EXPECT_EQ(LevelDiff(qm::LevelRecord{}, Level(1)), "");
  EXPECT_EQ(e().txtTrack->Text(), "0");
  ExpectBlankSpare();
  e().cmdAddLevel->click();
  EXPECT_EQ(LevelDiff(qm::LevelRecord{}, Level(2)), "");
  ExpectBlankSpare();

  // An insert at the title entry right after an erase leaves a blank spare
  // too, not an erased level.
  TakeMessages();
  LoadLevels(3);
  EraseAllThroughMenu(MsgResult::Yes);
  // The erase left no selection, so the title entry is chosen explicitly for the insert.
  e().lstLevels->SetListIndex(0);
  e().Command19->click();
  EXPECT_EQ(ListTexts(), (Texts{"L17", "Zero"}));
  EXPECT_EQ(LevelDiff(qm::LevelRecord{}, Level(1)), "");
  ExpectBlankSpare();
}

TEST_F(LevelListTest, ASaveWritesTheListAsItStands) {
  LoadLevels(4);
  e().lstLevels->SetListIndex(2);
  e().Command20->click();       // Bravo above Alpha
  e().cmdAddLevel->click();     // a blank level at the end
  e().cmbName->SetListIndex(9); // named India
  e().lstLevels->SetListIndex(4);
  Answer(MsgResult::Yes);
  e().cmdLevelDelete->click();  // Delta goes
  e().lstLevels->SetListIndex(3);
  e().Command19->click();       // a blank level before Charlie
  // The list and tracks are taken after the edits, so the reload is compared with what was shown,
  // not with the loaded set.
  const Texts shown = ListTexts();
  const TrackList tracks = Tracks();
  ASSERT_EQ(shown, (Texts{"L17", "Bravo", "Alpha", "Zero", "Charlie", "India"}));

  testsupport::TempFolder out;
  QueueSave(out.File("SCRIPT.DAT"));
  e().SaveScriptProc();
  ASSERT_EQ(TakeMessages().size(), 2u);  // the question and the report
  // The reload goes through the load command and must raise no message.
  LoadThroughCommand(out.File("SCRIPT.DAT"), out.File("ENGLISH.DAT"), qm::Edition::VD4);
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(ListTexts(), shown);
  EXPECT_EQ(Tracks(), tracks);
}

}  // namespace
