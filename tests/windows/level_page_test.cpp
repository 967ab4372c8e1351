// The level page through the real main window: every control against the
// shown record, the handlers the display sets off and how often, and that
// showing a level leaves its record as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "level_fixture.h"

namespace {

using qm::kFalse;
using qm::kTrue;
using testsupport::LevelDiff;

// Every field set, each flag on, the FMV's flag bit set and a negative
// mirror value; an object without a name.
qm::LevelRecord FullRecord() {
  qm::LevelRecord r;
  r.AudioTrack = 42;
  r.FileIndex = 2;
  r.NameIndex = 3;
  r.LoadCamera = {1, -2, 300000, 0, INT_MAX, INT_MIN};
  r.LoadCameraRoom = 255;
  r.Cut = 35;
  r.LevelOptionBits = static_cast<std::int16_t>(0xD3E5);  // every bit a box shows
  r.FMV = 133;
  r.ResetHUBValue = 200;
  r.UVOn = kTrue;
  r.UVRotate = 9;
  r.MirrorOn = kTrue;
  r.MirrorRoom = 12;
  r.MirrorValue = -1024;
  r.LegendOn = kTrue;
  r.Legend = 4;
  r.Layer1On = r.Layer2On = r.LensOn = r.FogOn = kTrue;
  r.Layer1Values = {1, 2, 3, 255};
  r.Layer2Values = {4, 5, 6, 7};
  r.LensFlareWords = {-5, 300, 32767};
  r.LensFlareBytes = {8, 9, 250};
  r.FogValues = {10, 11, 12};
  const std::array<qm::ObjectEntry, 8> objects = {{
      {qm::kPuzzle, 1, 1, 0, {1, 2, 3, 4, 5, 6}},
      {qm::kKey, 2, 2, 0, {}},
      {qm::kPickup, 3, 3, 0, {}},
      {qm::kPuzzleCombo, 4, 4, 1, {}},
      {qm::kKeyCombo, 5, -1, 2, {}},
      {qm::kPickupCombo, 4, 6, 1, {}},
      {qm::kPuzzle, 12, 0, 0, {}},
      {qm::kExamine, 3, 7, 0, {-1, 0, 0, 0, 0, 7}},
  }};
  std::copy(objects.begin(), objects.end(), r.Obj.begin());
  r.ObjCount = objects.size();
  r.CutCount = 4;
  r.Cuts[0] = {2, 17};
  r.Cuts[1] = {1, 0};
  r.Cuts[2] = {4, 255};
  r.Cuts[3] = {3, 99};
  r.Cuts[4] = {9, 9};  // past the count: neither shown nor touched
  r.PuzzleCount = 1;
  r.Puzzle[0] = {{1, 2, 3, 4, 5, 6}, 1, 1};
  r.ListD9Count = 1;
  r.ListD9[0] = -7;
  return r;
}

// Every flag off with values behind it, the bits no box shows set, FMV 127.
qm::LevelRecord OffRecord() {
  qm::LevelRecord r;
  r.LevelOptionBits = 0x2C1A;  // 0x0002, Layer1, Layer2, ResetHUB, LensFlare, 0x2000
  r.FMV = 127;
  r.UVRotate = 9;
  r.MirrorRoom = 5;
  r.MirrorValue = 77;
  r.Legend = 5;
  r.Layer1Values = {1, 2, 3, 4};
  r.Layer2Values = {5, 6, 7, 8};
  r.LensFlareWords = {1, 2, 3};
  r.LensFlareBytes = {4, 5, 6};
  r.FogValues = {7, 8, 9};
  r.Obj[0] = {qm::kKey, 1, 1, 0, {}};  // past the count
  r.Cuts[0] = {1, 5};
  return r;
}

class LevelPageTest : public testsupport::LevelTest {
 protected:
  std::map<std::string, std::string> Texts() {
    qm::frmEditor& e = Editor();
    std::map<std::string, std::string> t = {
        {"txtTrack", e.txtTrack->Text()},       {"txtResetHUB", e.txtResetHUB->Text()},
        {"txtUV", e.txtUV->Text()},             {"txtMirrorRoom", e.txtMirrorRoom->Text()},
        {"txtMirrorValue", e.txtMirrorValue->Text()}};
    auto add = [&](const std::string& name, const auto& boxes) {
      for (std::size_t k = 0; k < boxes.size(); ++k) t[name + std::to_string(k)] = boxes[k]->Text();
    };
    add("txtCamera", e.txtCamera);
    add("txtLayer1", e.txtLayer1);
    add("txtLayer2", e.txtLayer2);
    add("txtL", e.txtL);
    add("txtFog", e.txtFog);
    return t;
  }

  std::map<std::string, int> Ticks() {
    qm::frmEditor& e = Editor();
    std::map<std::string, int> t;
    for (const auto& [name, box] : std::initializer_list<std::pair<const char*, platform::CheckBox*>>{
             {"chkY", e.chkY}, {"chkLight", e.chkLight}, {"chkHorizon", e.chkHorizon},
             {"chkTrain", e.chkTrain}, {"chkPulse", e.chkPulse}, {"chkCol", e.chkCol},
             {"chkHorus", e.chkHorus}, {"chkTimer", e.chkTimer}, {"chkStar", e.chkStar},
             {"chkNo", e.chkNo}, {"check1", e.check1}, {"chkUV", e.chkUV},
             {"chkMirror", e.chkMirror}, {"chkLayer1", e.chkLayer1}, {"chkLayer2", e.chkLayer2},
             {"chkLens", e.chkLens}, {"chkFog", e.chkFog}}) {
      t[name] = box->Value();
    }
    return t;
  }

  std::map<std::string, int> Selections() {
    qm::frmEditor& e = Editor();
    return {{"cmbFN", e.cmbFN->ListIndex()},         {"cmbName", e.cmbName->ListIndex()},
            {"cmbCut", e.cmbCut->ListIndex()},       {"cmbFMV", e.cmbFMV->ListIndex()},
            {"cmbLegend", e.cmbLegend->ListIndex()}, {"cmbType", e.cmbType->ListIndex()},
            {"cmbID", e.cmbID->ListIndex()},         {"cmbCombo", e.cmbCombo->ListIndex()}};
  }

  // Puts the two records at levels 1 and 2 of a script of three levels.
  void Place(const qm::LevelRecord& one, const qm::LevelRecord& two,
             qm::Edition edition = qm::Edition::VD4) {
    LoadLevels(3, edition);
    Level(1) = one;
    Level(2) = two;
  }
};

std::map<std::string, int> AllTicks(int value) {
  std::map<std::string, int> t;
  for (const char* name : {"chkY", "chkLight", "chkHorizon", "chkTrain", "chkPulse", "chkCol", "chkHorus",
                           "chkTimer", "chkStar", "chkNo", "check1", "chkUV", "chkMirror", "chkLayer1",
                           "chkLayer2", "chkLens", "chkFog"}) {
    t[name] = value;
  }
  return t;
}

class LevelPageEditionTest : public LevelPageTest, public ::testing::WithParamInterface<qm::Edition> {};

TEST_P(LevelPageEditionTest, EveryControlShowsTheRecordAndTheRecordStays) {
  Place(FullRecord(), OffRecord(), GetParam());
  qm::frmEditor& e = Editor();

  e.lstLevels->SetListIndex(1);
  EXPECT_EQ(LevelDiff(FullRecord(), Level(1)), "");
  EXPECT_EQ(Texts(), (std::map<std::string, std::string>{
                         {"txtTrack", "42"},       {"txtCamera0", "1"},   {"txtCamera1", "-2"},
                         {"txtCamera2", "300000"}, {"txtCamera3", "0"},   {"txtCamera4", "2147483647"},
                         {"txtCamera5", "-2147483648"}, {"txtCamera6", "255"}, {"txtResetHUB", "200"},
                         {"txtUV", "9"},           {"txtMirrorRoom", "12"}, {"txtMirrorValue", "FFFFFC00"},
                         {"txtLayer10", "1"},      {"txtLayer11", "2"},   {"txtLayer12", "3"},
                         {"txtLayer13", "255"},    {"txtLayer20", "4"},   {"txtLayer21", "5"},
                         {"txtLayer22", "6"},      {"txtLayer23", "7"},   {"txtL0", "-5"},
                         {"txtL1", "300"},         {"txtL2", "32767"},    {"txtL3", "8"},
                         {"txtL4", "9"},           {"txtL5", "250"},      {"txtFog0", "10"},
                         {"txtFog1", "11"},        {"txtFog2", "12"}}));
  EXPECT_EQ(Ticks(), AllTicks(1));
  // FMV 133 is number 5 with the flag bit; legend 4 is entry 5.
  EXPECT_EQ(Selections(), (std::map<std::string, int>{{"cmbFN", 2}, {"cmbName", 3}, {"cmbCut", 35},
                                                      {"cmbFMV", 5}, {"cmbLegend", 5}, {"cmbType", 0},
                                                      {"cmbID", 0}, {"cmbCombo", 0}}));
  EXPECT_EQ(e.lstObj->Count(), 8);
  EXPECT_EQ(e.lstCuts->Count(), 4);

  e.lstLevels->SetListIndex(2);
  // The one change a display makes: the "0" written over the mirror text
  // of a level without a mirror is stored.
  qm::LevelRecord expected = OffRecord();
  expected.MirrorValue = 0;
  EXPECT_EQ(LevelDiff(expected, Level(2)), "");
  std::map<std::string, std::string> zeros = Texts();
  for (auto& [name, text] : zeros) text = "0";
  zeros["txtFog0"] = "7";  // fog values show whether fog is on or not
  zeros["txtFog1"] = "8";
  zeros["txtFog2"] = "9";
  EXPECT_EQ(Texts(), zeros);
  EXPECT_EQ(Ticks(), AllTicks(0));
  EXPECT_EQ(Selections(), (std::map<std::string, int>{{"cmbFN", 0}, {"cmbName", 0}, {"cmbCut", 0},
                                                      {"cmbFMV", 127}, {"cmbLegend", 0}, {"cmbType", 0},
                                                      {"cmbID", 0}, {"cmbCombo", 0}}));
  EXPECT_EQ(e.lstObj->Count(), 0);
  EXPECT_EQ(e.lstCuts->Count(), 0);

  e.lstLevels->SetListIndex(1);
  EXPECT_EQ(LevelDiff(FullRecord(), Level(1)), "");
  EXPECT_EQ(LevelDiff(expected, Level(2)), "");
  EXPECT_TRUE(TakeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(BothEditions, LevelPageEditionTest,
                         ::testing::Values(qm::Edition::VD4, qm::Edition::VD5));

TEST_F(LevelPageTest, ObjectAndCutsceneRowsFollowTheRecord) {
  Place(FullRecord(), OffRecord());
  qm::frmEditor& e = Editor();
  e.lstLevels->SetListIndex(1);

  struct Row {
    const char* text;
    int image;
    const char* number;
    const char* name;
    const char* piece;
  };
  const std::array<Row, 8> rows = {{
      {"Puzzle", 1, "1", "Alpha", ""},
      {"Key", 2, "2", "Bravo", ""},
      {"Pickup", 3, "3", "Charlie", ""},
      {"Puzzle Combo", 1, "4", "Delta", "L32 1"},
      {"Key Combo", 2, "5", "", "L32 2"},  // StringIndex -1: no name
      {"Pickup Combo", 3, "4", "Foxtrot", "L32 1"},
      {"Puzzle", 1, "12", "Zero", ""},
      {"Examine", 3, "3", "Golf", ""},
  }};
  ASSERT_EQ(e.lstObj->Count(), static_cast<int>(rows.size()));
  for (int k = 0; k < e.lstObj->Count(); ++k) {
    const Row& row = rows[static_cast<std::size_t>(k)];
    SCOPED_TRACE(k);
    EXPECT_EQ(e.lstObj->Text(k, 0), row.text);
    EXPECT_EQ(e.lstObj->SmallIcon(k), row.image);
    EXPECT_EQ(e.lstObj->Text(k, 1), row.number);
    EXPECT_EQ(e.lstObj->Text(k, 2), row.name);
    EXPECT_EQ(e.lstObj->Text(k, 3), row.piece);
    EXPECT_EQ(e.lstObj->Text(k, 4), std::to_string(k));
  }
  EXPECT_EQ(e.lstObj->SelectedRow(), 0);
  EXPECT_EQ(e.cmbString->ListIndex(), 7);  // the last object's name

  const std::array<std::pair<const char*, const char*>, 4> cuts = {{{"2", "17"}, {"1", "0"}, {"4", "255"}, {"3", "99"}}};
  ASSERT_EQ(e.lstCuts->Count(), 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(e.lstCuts->Text(k, 0), cuts[static_cast<std::size_t>(k)].first);
    EXPECT_EQ(e.lstCuts->Text(k, 1), cuts[static_cast<std::size_t>(k)].second);
    EXPECT_EQ(e.lstCuts->SmallIcon(k), 1);
  }
}

TEST_F(LevelPageTest, EnabledStatesFollowObjectsAndCutscenes) {
  Place(FullRecord(), OffRecord());
  qm::frmEditor& e = Editor();
  const std::vector<QWidget*> objectControls = {e.Command17, e.Command18, e.Command12,
                                                e.Command14, e.Command32, e.txtFind};
  auto expectStates = [&](bool objects, bool cuts) {
    for (QWidget* control : objectControls) EXPECT_EQ(control->isEnabled(), objects);
    EXPECT_EQ(e.Command4->isEnabled(), cuts);
    EXPECT_TRUE(e.Command5->isEnabled());  // adding an object is always possible
  };
  e.lstLevels->SetListIndex(1);
  expectStates(true, true);
  e.lstLevels->SetListIndex(2);
  expectStates(false, false);
  e.cmbString->SetListIndex(4);
  e.lstLevels->SetListIndex(3);
  EXPECT_EQ(e.cmbString->ListIndex(), 4);  // a level without objects leaves it alone

  // A copy redraws the page without selecting the level: the states
  // follow the record all the same.
  // Same name as the level shown, so no rebuild reselects the level.
  Level(3) = FullRecord();
  e.Command25->click();
  expectStates(true, true);
  Level(3) = OffRecord();
  Level(3).NameIndex = FullRecord().NameIndex;
  e.Command25->click();
  expectStates(false, false);
}

TEST_F(LevelPageTest, HandlersRunAtMostOnceAndNeverOnARepeatedDisplay) {
  Place(FullRecord(), OffRecord());
  qm::frmEditor& e = Editor();
  e.lstLevels->SetListIndex(1);
  WatchHandlers();
  using Runs = std::map<std::string, int>;
  // Every selection differs between the two levels: each store-back handler
  // runs once; the name's handler reselects the level, which is the second
  // run of the level list's handler. The legend's nested display makes no
  // selection of its own.
  const Runs everyOnce = {{"lstLevels", 2}, {"cmbName", 1}, {"cmbFN", 1},     {"cmbCut", 1},
                          {"cmbFMV", 1},    {"cmbLegend", 1}, {"cmbType", 1}, {"txtMirrorValue", 1}};
  for (int level : {2, 1}) {
    SCOPED_TRACE(level);
    e.cmbType->SetListIndex(4);
    runs.Take();
    e.lstLevels->SetListIndex(level);
    EXPECT_EQ(runs.Take(), everyOnce);
    e.Update3();
    EXPECT_EQ(runs.Take(), Runs{});
  }
  EXPECT_EQ(LevelDiff(FullRecord(), Level(1)), "");
}

TEST_F(LevelPageTest, IndicesNamingNoEntryShowNoSelectionAndStay) {
  qm::LevelRecord away;
  away.FileIndex = 9;      // three file names
  away.NameIndex = 200;    // twelve strings
  away.Cut = 50;           // 0 to 35
  away.LegendOn = kTrue;
  away.Legend = 100;       // thirteen legend entries
  away.ObjCount = 2;
  away.Obj[0] = {qm::kKey, 1, 300, 0, {}};
  away.Obj[1] = {qm::kPickup, 2, 5, 0, {}};
  Place(FullRecord(), away);
  qm::frmEditor& e = Editor();
  e.lstLevels->SetListIndex(1);
  WatchHandlers();

  e.lstLevels->SetListIndex(2);
  EXPECT_EQ(LevelDiff(away, Level(2)), "");
  EXPECT_EQ(e.cmbFN->ListIndex(), -1);
  EXPECT_EQ(e.cmbName->ListIndex(), -1);
  EXPECT_EQ(e.cmbCut->ListIndex(), -1);
  EXPECT_EQ(e.cmbLegend->ListIndex(), -1);
  EXPECT_EQ(e.lstObj->Text(0, 2), "");
  EXPECT_EQ(e.lstObj->Text(1, 2), "Echo");
  EXPECT_EQ(e.lstLevels->ListIndex(), 2);
  // Clearing a selection runs its handler, which stores nothing; the name
  // handler does not rebuild the list, so the level list ran only once.
  EXPECT_EQ(runs.Take()["lstLevels"], 1);

  e.Update3();
  EXPECT_EQ(runs.Take(), (std::map<std::string, int>{}));
  e.lstLevels->SetListIndex(1);
  EXPECT_EQ(LevelDiff(FullRecord(), Level(1)), "");
  EXPECT_EQ(LevelDiff(away, Level(2)), "");
}

TEST_F(LevelPageTest, MirrorAndLegendShowAsTheirFieldsSay) {
  struct Case {
    qm::Flag mirrorOn;
    std::int32_t value;
    const char* text;
    qm::Flag legendOn;
    std::uint8_t legend;
    int entry;
  };
  const std::array<Case, 5> cases = {{
      {kTrue, 1024, "400", kTrue, 0, 1},
      {kTrue, -1, "FFFFFFFF", kFalse, 7, 0},
      {kTrue, INT_MIN, "80000000", kTrue, 11, 12},
      {kTrue, 0, "0", kFalse, 0, 0},
      {kTrue, 0x7FFFFFFF, "7FFFFFFF", kTrue, 3, 4},
  }};
  LoadLevels(3);
  qm::frmEditor& e = Editor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    qm::LevelRecord r;
    r.MirrorOn = c.mirrorOn;
    r.MirrorValue = c.value;
    r.LegendOn = c.legendOn;
    r.Legend = c.legend;
    r.NameIndex = 1;
    Level(1) = r;
    e.lstLevels->SetListIndex(1);
    EXPECT_EQ(e.txtMirrorValue->Text(), c.text);
    EXPECT_EQ(e.cmbLegend->ListIndex(), c.entry);
    EXPECT_EQ(LevelDiff(r, Level(1)), "");
    e.lstLevels->SetListIndex(0);
  }

  // Without a mirror the box shows "0", and that is stored only when the
  // box showed something else before.
  Level(1) = {};
  Level(1).MirrorValue = 55;
  Level(2) = {};
  Level(2).MirrorValue = 66;
  Level(3) = FullRecord();
  e.lstLevels->SetListIndex(3);
  e.lstLevels->SetListIndex(1);
  EXPECT_EQ(Level(1).MirrorValue, 0);
  e.lstLevels->SetListIndex(2);
  EXPECT_EQ(Level(2).MirrorValue, 66);
}

TEST_F(LevelPageTest, TheObjectSelectorsReturnToTheirFirstEntries) {
  Place(FullRecord(), OffRecord());
  qm::frmEditor& e = Editor();
  e.lstLevels->SetListIndex(1);
  e.cmbType->SetListIndex(4);  // KeyCombo: numbers 1 to 8, piece enabled
  e.cmbID->SetListIndex(6);
  e.cmbCombo->SetListIndex(1);
  ASSERT_TRUE(e.cmbCombo->isEnabled());
  e.Update3();
  EXPECT_EQ(e.cmbType->ListIndex(), 0);
  EXPECT_EQ(e.cmbID->ListIndex(), 0);
  EXPECT_EQ(e.cmbID->ListCount(), 12);
  EXPECT_EQ(e.cmbCombo->ListIndex(), 0);
  EXPECT_FALSE(e.cmbCombo->isEnabled());
}

TEST_F(LevelPageTest, WithoutASelectedLevelNothingIsShownOrStored) {
  Place(FullRecord(), OffRecord());
  qm::frmEditor& e = Editor();
  e.lstLevels->SetListIndex(1);
  dialogs->QueueMsg(platform::MsgResult::Yes);
  e.mnuEraseAll->trigger();
  ASSERT_EQ(e.lstLevels->ListIndex(), -1);
  const std::vector<qm::LevelRecord> before = Script().Levels;
  const auto texts = Texts();

  e.Update3();
  e.cmbFN->SetListIndex(0);
  e.cmbName->SetListIndex(0);
  e.cmbCut->SetListIndex(0);
  e.cmbFMV->SetListIndex(0);
  e.cmbLegend->SetListIndex(0);
  e.cmbLegend->SetListIndex(2);
  e.txtMirrorValue->SetText("ABC");
  e.txtMirrorValue->SetText("not hex");

  EXPECT_EQ(Script().Levels, before);
  EXPECT_EQ(e.lstLevels->ListCount(), 1);
  EXPECT_EQ(e.lstLevels->ListIndex(), -1);
  EXPECT_EQ(e.lstObj->Count(), 8);  // the page keeps what it showed
  EXPECT_EQ(e.txtTrack->Text(), texts.at("txtTrack"));
  EXPECT_EQ(e.txtMirrorValue->Text(), "0");
}

}  // namespace
