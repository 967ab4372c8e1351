// The level option switches and the legend selector through the real main
// window: boxes ticked and cleared with the mouse and the keyboard, legend
// entries chosen, and what each leaves in the record, on the page and in
// the saved level stream.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "level_edit_fixture.h"

namespace {

using qm::kFalse;
using qm::kTrue;
using testsupport::LevelBytes;
using testsupport::LevelDiff;

struct SwitchRow {
  const char* name;
  platform::CheckBox* qm::frmEditor::*box;
  std::uint16_t bit;             // 0: none
  qm::Flag qm::LevelRecord::*flag;  // nullptr: none
};

constexpr std::array<SwitchRow, 15> kSwitchTable = {{
    {"chkHorizon", &qm::frmEditor::chkHorizon, 0x0004, nullptr},
    {"chkCol", &qm::frmEditor::chkCol, 0x0200, nullptr},
    {"chkTimer", &qm::frmEditor::chkTimer, 0x1000, nullptr},
    {"chkY", &qm::frmEditor::chkY, 0x0001, nullptr},
    {"chkLight", &qm::frmEditor::chkLight, 0x0040, nullptr},
    {"chkStar", &qm::frmEditor::chkStar, 0x0020, nullptr},
    {"chkHorus", &qm::frmEditor::chkHorus, 0x4000, nullptr},
    {"chkLayer1", &qm::frmEditor::chkLayer1, 0x0008, &qm::LevelRecord::Layer1On},
    {"chkLayer2", &qm::frmEditor::chkLayer2, 0x0010, &qm::LevelRecord::Layer2On},
    {"chkLens", &qm::frmEditor::chkLens, 0x0800, &qm::LevelRecord::LensOn},
    {"check1", &qm::frmEditor::check1, 0x0400, nullptr},
    {"chkMirror", &qm::frmEditor::chkMirror, 0, &qm::LevelRecord::MirrorOn},
    {"chkUV", &qm::frmEditor::chkUV, 0, &qm::LevelRecord::UVOn},
    {"chkFog", &qm::frmEditor::chkFog, 0, &qm::LevelRecord::FogOn},
    {"chkPulse", &qm::frmEditor::chkPulse, 0x0100, nullptr},
}};

// Every bit set, every flag off, values behind the flags: the layer, lens
// and ResetHUB boxes show cleared while their bits are set.
qm::LevelRecord BitsWithoutFlags() {
  qm::LevelRecord r;
  r.NameIndex = 1;
  r.LevelOptionBits = static_cast<std::int16_t>(0xFFFF);
  r.Layer1Values = {1, 2, 3, 4};
  r.FogValues = {5, 6, 7};
  r.UVRotate = 8;
  r.MirrorRoom = 9;
  return r;
}

// No bit set, every flag on: the same boxes show ticked while their bits
// are clear.
qm::LevelRecord FlagsWithoutBits() {
  qm::LevelRecord r;
  r.NameIndex = 1;
  r.Layer1On = r.Layer2On = r.LensOn = r.MirrorOn = r.UVOn = r.FogOn = kTrue;
  r.ResetHUBValue = 12;
  r.MirrorRoom = 9;  // the mirror value stays 0: a display without the mirror stores the "0" it shows
  r.UVRotate = 8;
  return r;
}

class LevelSwitchesTest : public testsupport::LevelEditTest {};

TEST_F(LevelSwitchesTest, EachSwitchTogglesItsBitWhateverTheBoxShowsAndSetsItsFlagToTheNewState) {
  LoadLevels(2);
  qm::frmEditor& e = Editor();
  for (const qm::LevelRecord& start : {BitsWithoutFlags(), FlagsWithoutBits()}) {
    for (const SwitchRow& row : kSwitchTable) {
      SCOPED_TRACE(row.name);
      SCOPED_TRACE(start.LevelOptionBits == 0 ? "flags without bits" : "bits without flags");
      platform::CheckBox* box = e.*row.box;
      Show(start);
      qm::LevelRecord expected = Level(1);
      ASSERT_EQ(LevelDiff(start, expected), "");

      // Once with the mouse, once with the keyboard, a display in between.
      for (const bool mouse : {true, false}) {
        const int shown = box->Value();
        mouse ? Click(box) : PressSpace(box);
        ASSERT_EQ(box->Value(), 1 - shown);
        expected.LevelOptionBits = static_cast<std::int16_t>(expected.LevelOptionBits ^ row.bit);
        if (row.flag) expected.*row.flag = box->Value() == 1 ? kTrue : kFalse;
        EXPECT_EQ(LevelDiff(expected, Level(1)), "");
        e.Update3();
        EXPECT_EQ(LevelDiff(expected, Level(1)), "");
      }
    }
  }
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(LevelSwitchesTest, ResetHubTicksShowTheValueSoTheNextDisplayClearsTheBoxAgain) {
  LoadLevels(2);
  qm::frmEditor& e = Editor();
  Show(qm::LevelRecord{.NameIndex = 1});
  Click(e.check1);
  EXPECT_EQ(Level(1).LevelOptionBits, 0x0400);
  EXPECT_EQ(Level(1).ResetHUBValue, 0);
  e.Update3();
  EXPECT_EQ(e.check1->Value(), 0);
  EXPECT_EQ(Level(1).LevelOptionBits, 0x0400);
}

TEST_F(LevelSwitchesTest, BoxesWithoutASwitchChangeNothing) {
  LoadLevels(2);
  qm::frmEditor& e = Editor();
  qm::LevelRecord train{.NameIndex = 1};
  train.LevelOptionBits = 0x0080;
  Show(train);
  ASSERT_EQ(e.chkTrain->Value(), 1);

  Click(e.chkTrain);
  Click(e.chkWe);
  EXPECT_EQ(e.chkTrain->Value(), 0);
  EXPECT_EQ(e.chkWe->Value(), 1);
  EXPECT_EQ(LevelDiff(train, Level(1)), "");
  e.Update3();
  EXPECT_EQ(e.chkTrain->Value(), 1);  // the bit again
  EXPECT_EQ(e.chkWe->Value(), 1);     // what the user left
  EXPECT_EQ(LevelDiff(train, Level(1)), "");

  // Never enabled, not even by a VD4 load.
  EXPECT_FALSE(e.chkNo->isEnabled());
  Click(e.chkNo);
  EXPECT_EQ(e.chkNo->Value(), 0);
  EXPECT_EQ(LevelDiff(train, Level(1)), "");
}

TEST_F(LevelSwitchesTest, APressThatLeavesTheBoxAsItWasChangesNothing) {
  LoadLevels(2);
  qm::frmEditor& e = Editor();
  Show(qm::LevelRecord{.NameIndex = 1});
  Click(e.chkStar, Qt::RightButton);
  QTest::mousePress(e.chkStar, Qt::LeftButton, {}, QPoint(6, e.chkStar->height() / 2));
  QTest::mouseRelease(e.chkStar, Qt::LeftButton, {}, QPoint(e.chkStar->width() + 40, e.chkStar->height() / 2));
  EXPECT_EQ(e.chkStar->Value(), 0);
  EXPECT_EQ(LevelDiff(qm::LevelRecord{.NameIndex = 1}, Level(1)), "");
}

// Typing a UV rotation or a ResetHUB value ticks a box without its switch.
TEST_F(LevelSwitchesTest, BoxesTickedByTypedValuesRunNoSwitch) {
  LoadLevels(2);
  qm::frmEditor& e = Editor();
  Show(qm::LevelRecord{.NameIndex = 1});
  Type(e.txtUV, "7");
  Type(e.txtResetHUB, "3");
  EXPECT_EQ(e.chkUV->Value(), 1);
  EXPECT_EQ(e.check1->Value(), 1);
  qm::LevelRecord expected{.NameIndex = 1};
  expected.UVRotate = 7;
  expected.ResetHUBValue = 3;
  EXPECT_EQ(LevelDiff(expected, Level(1)), "");  // no UVOn, no ResetHUB bit
}

TEST_F(LevelSwitchesTest, LegendEntriesStoreTheStringOrNoneAndEntriesAbove255StoreNothing) {
  std::vector<std::string> strings;
  for (int k = 0; k < 300; ++k) strings.push_back("S" + std::to_string(k));
  LoadLevels(2, qm::Edition::VD4, strings);
  qm::frmEditor& e = Editor();
  ASSERT_EQ(e.cmbLegend->ListCount(), 301);

  struct Case {
    const char* name;
    qm::Flag legendOn;
    std::uint8_t legend;
    int chosen;
    qm::Flag storedOn;
    std::uint8_t stored;
    int shownAfter;
  };
  const std::array<Case, 6> cases = {{
      {"entry 0 keeps the string", kTrue, 7, 0, kFalse, 7, 0},
      {"entry 1 is string 0", kFalse, 9, 1, kTrue, 0, 1},
      {"entry 255 is string 254", kFalse, 0, 255, kTrue, 254, 255},
      {"entry 256 goes back to the legend", kTrue, 3, 256, kTrue, 3, 4},
      {"entry 256 goes back to no legend", kFalse, 3, 256, kFalse, 3, 0},
      {"a legend of 255 read from a script is replaced", kTrue, 255, 5, kTrue, 4, 5},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::LevelRecord start{.NameIndex = 1};
    start.LegendOn = c.legendOn;
    start.Legend = c.legend;
    Show(start);
    ASSERT_EQ(LevelDiff(start, Level(1)), "");  // a legend of 255 shows as entry 256 and stays
    qm::LevelRecord expected = start;
    expected.LegendOn = c.storedOn;
    expected.Legend = c.stored;

    e.cmbLegend->SetListIndex(c.chosen);
    EXPECT_EQ(e.cmbLegend->ListIndex(), c.shownAfter);
    EXPECT_EQ(LevelDiff(expected, Level(1)), "");
    e.Update3();
    EXPECT_EQ(LevelDiff(expected, Level(1)), "");
  }
}

TEST_F(LevelSwitchesTest, ASaveWritesTheSwitchedOptions) {
  LoadLevels(2);
  qm::frmEditor& e = Editor();
  e.lstLevels->SetListIndex(1);
  Click(e.chkStar);
  Click(e.chkLayer1);
  Click(e.check1);
  Click(e.chkFog);
  PressSpace(e.chkUV);  // UVOn alone writes nothing: the rotation is 0
  e.cmbLegend->SetListIndex(3);

  const std::uint16_t bits = 0x0020 | 0x0008 | 0x0400;  // StarField, Layer1, ResetHUB
  auto camera = [](LevelBytes& b) -> LevelBytes& { return b.Op(qm::OpLoadCamera).Repeat(0, 25); };
  LevelBytes title, one, two;
  camera(title).Title(0, 0, 0).End();
  one.Op(qm::OpLayer1).Repeat(0, 4).Op(qm::OpLegend).U8(2).Op(qm::OpFog).Repeat(0, 3);
  camera(one).Level(1, static_cast<std::int16_t>(bits), 1, 1).End();
  camera(two).Level(2, 0, 1, 2).End();
  EXPECT_EQ(SaveScriptBytes(), ScriptWith({title, one, two}));
}

}  // namespace
