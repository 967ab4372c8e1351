// The value boxes and the mirror dialog through the real main window: keys
// typed and released in the boxes, text pasted without a key, the dialog's
// input boxes answered; then the record, the boxes, a display after the
// change and the saved level stream.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "level_edit_fixture.h"

namespace {

using platform::ScriptedDialogs;
using platform::TextBox;
using qm::kFalse;
using qm::kTrue;
using testsupport::LevelBytes;
using testsupport::LevelDiff;
using Boxes = std::vector<TextBox*>;

// Copies a fixed array of box pointers into a vector in the same order, so b[k] in a case is the
// k-th box of that group whatever the group's size.
template <std::size_t N>
Boxes All(const std::array<TextBox*, N>& boxes) {
  return {boxes.begin(), boxes.end()};
}

// Reads each box's current text in group order; the result is compared whole against Case::texts,
// so a case must list every box of its group.
std::vector<std::string> TextsOf(const Boxes& boxes) {
  std::vector<std::string> texts;
  for (const TextBox* box : boxes) texts.push_back(box->Text());
  return texts;
}

// Every part on, so the page shows every value the record holds.
qm::LevelRecord Shown() {
  // Every part flag is on and the values are distinct and mostly nonzero, so a display fills each
  // box with a recognisable text; Layer2Values stays zero, which is why the layer 2 case expects
  // "0" in its untouched boxes.
  qm::LevelRecord r;
  r.NameIndex = 1;
  r.AudioTrack = 5;
  r.Layer1On = r.Layer2On = r.LensOn = r.FogOn = r.UVOn = r.MirrorOn = kTrue;
  r.Layer1Values = {1, 2, 3, 4};
  r.LensFlareWords = {1, 2, 3};
  r.LensFlareBytes = {5, 6, 7};
  r.FogValues = {11, 12, 13};
  r.UVRotate = 9;
  r.MirrorRoom = 9;
  r.MirrorValue = 0x400;
  r.LoadCamera = {10, 20, 30, 40, 50, 60};
  r.LoadCameraRoom = 7;
  r.ResetHUBValue = 5;
  return r;
}

// Two levels are loaded before every test, so Show and Level(1) act on the second level and the
// first is left as loaded.
class LevelValuesTest : public testsupport::LevelEditTest {
 protected:
  void SetUp() override {
    LevelEditTest::SetUp();
    LoadLevels(2);
  }

  // A null start keeps Shown() as it is, and a null change means the act must leave the record
  // exactly as displayed.
  struct Case {
    const char* name;
    std::function<void(qm::LevelRecord&)> start;  // from Shown()
    std::function<void(const Boxes&)> act;
    std::function<void(qm::LevelRecord&)> change;  // what the act leaves changed
    std::vector<std::string> texts;                // the group's boxes afterwards
  };

  // Shows the case's record, acts on the group and checks the record, the
  // boxes, and that a display leaves the record as the act left it.
  void Run(const Boxes& group, const std::vector<Case>& cases) {
    // Each case starts from a fresh display of its own record, so no case inherits another's
    // edits.
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      qm::LevelRecord start = Shown();
      if (c.start) c.start(start);
      Show(start);
      // Displaying must not write to the record; otherwise the later diffs would blame the act for
      // what the display stored.
      ASSERT_EQ(LevelDiff(start, Level(1)), "");
      qm::LevelRecord expected = start;
      if (c.change) c.change(expected);

      c.act(group);
      EXPECT_EQ(TextsOf(group), c.texts);
      EXPECT_EQ(LevelDiff(expected, Level(1)), "");
      // Update3 redisplays the level, and the second diff proves the boxes' new texts are not
      // written back during a display.
      Editor().Update3();
      EXPECT_EQ(LevelDiff(expected, Level(1)), "");
    }
    // Messages are gathered across all cases of the group, so any message box raised by any act
    // fails the test here.
    EXPECT_TRUE(TakeMessages().empty());
  }
};

// A letter only resets its own box to "0"; storing waits for a key released in the group, and that
// key then stores every box as it stands. For example, pasting 9 into box 0 stores nothing, and
// typing 300 into box 2 then stores {9, 2, 255, 4}.
TEST_F(LevelValuesTest, GroupBoxesReplaceBadTextClampTo255AndStoreTheWholeGroup) {
  qm::frmEditor& e = Editor();
  Run(All(e.txtFog), {
      {"a letter shows 0 and stores nothing", nullptr,
       [](const Boxes& b) { Append(b[1], "x"); }, nullptr, {"11", "0", "13"}},
      {"the next key in the group stores the 0", nullptr,
       [](const Boxes& b) { Append(b[1], "x"); Release(b[0], Qt::Key_Right); },
       [](qm::LevelRecord& r) { r.FogValues[1] = 0; }, {"11", "0", "13"}},
  });
  Run(All(e.txtLayer1), {
      {"300 is stored as 255 with every other box as it stands", nullptr,
       [](const Boxes& b) { Paste(b[0], "9"); Type(b[2], "300"); },
       [](qm::LevelRecord& r) { r.Layer1Values = {9, 2, 255, 4}; }, {"9", "2", "255", "4"}},
      {"a layer shown off stores the zeros it shows", [](qm::LevelRecord& r) { r.Layer1On = kFalse; },
       [](const Boxes& b) { Type(b[3], "8"); },
       [](qm::LevelRecord& r) { r.Layer1Values = {0, 0, 0, 8}; }, {"0", "0", "0", "8"}},
  });
  Run(All(e.txtLayer2), {
      {"layer 2 stores its own values", nullptr, [](const Boxes& b) { Type(b[1], "77"); },
       [](qm::LevelRecord& r) { r.Layer2Values[1] = 77; }, {"0", "77", "0", "0"}},
  });
  // The six boxes are three words and then three bytes. A key in a box clamps that box's own word
  // to 255. A key in another box writes a word of 1000 back unchanged, skips -5, and skips pasted
  // values that fit neither a 16-bit word (40000) nor a byte (300).
  Run(All(e.txtL), {
      {"an emptied box shows 0 and stores nothing", nullptr,
       [](const Boxes& b) { b[4]->end(false); QTest::keyClick(b[4], Qt::Key_Backspace); }, nullptr,
       {"1", "2", "3", "5", "0", "7"}},
      {"a word of 1000 becomes 255 at any key", [](qm::LevelRecord& r) { r.LensFlareWords[0] = 1000; },
       [](const Boxes& b) { Release(b[0], Qt::Key_Shift); },
       [](qm::LevelRecord& r) { r.LensFlareWords[0] = 255; }, {"255", "2", "3", "5", "6", "7"}},
      {"another box stores a word of 1000 back and skips a negative one",
       [](qm::LevelRecord& r) { r.LensFlareWords = {1000, -5, 3}; },
       [](const Boxes& b) { Type(b[5], "9"); },
       [](qm::LevelRecord& r) { r.LensFlareBytes[2] = 9; }, {"1000", "-5", "3", "5", "6", "9"}},
      {"pasted values too large for their fields are skipped", nullptr,
       [](const Boxes& b) { Paste(b[2], "40000"); Paste(b[3], "300"); Type(b[1], "4"); },
       [](qm::LevelRecord& r) { r.LensFlareWords[1] = 4; }, {"1", "4", "40000", "300", "6", "7"}},
  });
  // The track box is not reset to 0 like the others: letters bring back the stored track, so the
  // text becomes "5" again.
  Run({e.txtTrack}, {
      {"letters show the level's track again", nullptr, [](const Boxes& b) { Append(b[0], "ab"); }, nullptr,
       {"5"}},
      {"a track above 255 is stored as 255", nullptr, [](const Boxes& b) { Type(b[0], "300"); },
       [](qm::LevelRecord& r) { r.AudioTrack = 255; }, {"255"}},
  });
  Run({e.txtUV}, {
      {"a rotation above 255 is stored as 255", nullptr, [](const Boxes& b) { Type(b[0], "256"); },
       [](qm::LevelRecord& r) { r.UVRotate = 255; }, {"255"}},
      {"a letter shows 0 and stores nothing", nullptr, [](const Boxes& b) { Append(b[0], "x"); }, nullptr,
       {"0"}},
  });
  // Unlike the track and UV boxes, an out-of-range room is not clamped: 300 resets the box to "0"
  // and the record keeps 9.
  Run({e.txtMirrorRoom}, {
      {"300 shows 0 and stores nothing", nullptr,
       [](const Boxes& b) { Paste(b[0], "300"); Release(b[0]); }, nullptr, {"0"}},
      {"255 is stored", nullptr, [](const Boxes& b) { Type(b[0], "255"); },
       [](qm::LevelRecord& r) { r.MirrorRoom = 255; }, {"255"}},
      {"a letter shows 0 and stores nothing", nullptr, [](const Boxes& b) { Append(b[0], "x"); }, nullptr,
       {"0"}},
  });
}

// Typing a rotation ticks chkUV without running its switch, so UVOn stays kFalse. Typing 0 then
// stores 0 but leaves the box ticked.
TEST_F(LevelValuesTest, UvValuesTickTheBoxWithoutTheSwitchAndNeverClearIt) {
  qm::frmEditor& e = Editor();
  qm::LevelRecord off = Shown();
  off.UVOn = kFalse;
  Show(off);
  ASSERT_EQ(e.chkUV->Value(), 0);
  Type(e.txtUV, "7");
  EXPECT_EQ(e.chkUV->Value(), 1);
  Type(e.txtUV, "0");
  EXPECT_EQ(e.chkUV->Value(), 1);
  EXPECT_EQ(Level(1).UVRotate, 0);
  EXPECT_EQ(Level(1).UVOn, kFalse);
}

// Boxes 0 to 5 hold 32-bit camera values and box 6 holds the room byte. Pasting writes nothing;
// the release stores boxes in order and stops at the first one that does not fit.
TEST_F(LevelValuesTest, CameraBoxesStoreInOrderUntilTheFirstOverflow) {
  Run(All(Editor().txtCamera), {
      {"2147483648 in box 3 keeps boxes 3 to 6 from storing", nullptr,
       [](const Boxes& b) {
         Paste(b[0], "1"); Paste(b[1], "2"); Paste(b[2], "3"); Paste(b[4], "4");
         Paste(b[3], "2147483648");
         // 2147483648 is one more than INT_MAX, so box 3 shows "0". Boxes 3 to 6 keep 40, 50, 60
         // and 7 in the record, even though box 4 shows the pasted "4".
         Release(b[3]);
       },
       [](qm::LevelRecord& r) { r.LoadCamera = {1, 2, 3, 40, 50, 60}; },
       {"1", "2", "3", "0", "4", "60", "7"}},
      {"256 in the room box stores the six values only", nullptr,
       [](const Boxes& b) { Paste(b[0], "5"); Paste(b[6], "256"); Release(b[6]); },
       [](qm::LevelRecord& r) { r.LoadCamera[0] = 5; }, {"5", "20", "30", "40", "50", "60", "0"}},
      {"the largest values fit", nullptr,
       [](const Boxes& b) { Paste(b[5], "2147483647"); Paste(b[6], "255"); Release(b[5]); },
       [](qm::LevelRecord& r) { r.LoadCamera[5] = INT_MAX; r.LoadCameraRoom = 255; },
       {"10", "20", "30", "40", "50", "2147483647", "255"}},
      {"a negative value read from a script is kept when another box is edited",
       [](qm::LevelRecord& r) { r.LoadCamera[2] = -1024; }, [](const Boxes& b) { Type(b[0], "9"); },
       [](qm::LevelRecord& r) { r.LoadCamera[0] = 9; }, {"9", "20", "-1024", "40", "50", "60", "7"}},
      {"a key in the negative box itself shows 0 and stores nothing",
       [](qm::LevelRecord& r) { r.LoadCamera[2] = -1024; }, [](const Boxes& b) { Release(b[2]); }, nullptr,
       {"10", "20", "0", "40", "50", "60", "7"}},
      {"a letter in the box of the key stores nothing", nullptr,
       [](const Boxes& b) { Paste(b[0], "1"); Append(b[4], "x"); }, nullptr,
       {"1", "20", "30", "40", "0", "60", "7"}},
      {"letters pasted in another box are skipped and the later boxes stored", nullptr,
       [](const Boxes& b) { Paste(b[1], "abc"); Paste(b[6], "8"); Type(b[0], "4"); },
       [](qm::LevelRecord& r) { r.LoadCamera[0] = 4; r.LoadCameraRoom = 8; },
       {"4", "abc", "30", "40", "50", "60", "8"}},
  });
}

// The tick of check1 follows the typed value: 0 clears it, a number ticks it, and text with a
// letter clears it while storing nothing. The ResetHUB bit in LevelOptionBits is never touched.
TEST_F(LevelValuesTest, ResetHubStoresTheValueAndShowsItInTheBoxWithoutTheBit) {
  qm::frmEditor& e = Editor();
  struct HubCase {
    const char* name;
    std::function<void(TextBox*)> act;
    const char* text;
    int tick;
    std::uint8_t value;
  };
  // In the "999a" case the leading digits are clamped to 255 before the tick test, so the box
  // shows "255", is ticked, and 255 is stored even though a letter follows.
  const std::vector<HubCase> cases = {
      {"emptied: nothing happens", [](TextBox* b) { b->end(false); QTest::keyClick(b, Qt::Key_Backspace); }, "",
       1, 5},
      {"0 clears the box", [](TextBox* b) { Type(b, "0"); }, "0", 0, 0},
      {"12", [](TextBox* b) { Type(b, "12"); }, "12", 1, 12},
      {"999 becomes 255", [](TextBox* b) { Type(b, "999"); }, "255", 1, 255},
      {"a digit and a letter clear the box and store nothing", [](TextBox* b) { Paste(b, "1a"); Release(b); },
       "1a", 0, 5},
      {"leading digits above 255 are clamped before the test", [](TextBox* b) { Paste(b, "999a"); Release(b); },
       "255", 1, 255},
  };
  for (const HubCase& c : cases) {
    SCOPED_TRACE(c.name);
    Show(Shown());
    ASSERT_EQ(e.check1->Value(), 1);
    c.act(e.txtResetHUB);
    EXPECT_EQ(e.txtResetHUB->Text(), c.text);
    EXPECT_EQ(e.check1->Value(), c.tick);
    qm::LevelRecord expected = Shown();
    expected.ResetHUBValue = c.value;
    EXPECT_EQ(LevelDiff(expected, Level(1)), "");  // the ResetHUB bit untouched
    e.Update3();
    EXPECT_EQ(LevelDiff(expected, Level(1)), "");
  }
}

// The text is read as a hexadecimal 32-bit pattern, so FFFFFC00 stores -1024 and 80000000 stores
// INT_MIN. Leading zeros are ignored, but nine significant digits (100000000) reset the box to "0"
// and store 0.
TEST_F(LevelValuesTest, MirrorValuesAreHexadecimalTwosComplementPatterns) {
  qm::frmEditor& e = Editor();
  struct MirrorCase {
    const char* name;
    std::function<void(TextBox*)> act;
    const char* text;
    std::int32_t value;
  };
  const std::vector<MirrorCase> cases = {
      {"C00", [](TextBox* b) { Type(b, "C00"); }, "C00", 3072},
      {"c00", [](TextBox* b) { Type(b, "c00"); }, "c00", 3072},
      {"eight F digits", [](TextBox* b) { Type(b, "FFFFFFFF"); }, "FFFFFFFF", -1},
      {"FFFFFC00", [](TextBox* b) { Type(b, "FFFFFC00"); }, "FFFFFC00", -1024},
      {"80000000", [](TextBox* b) { Type(b, "80000000"); }, "80000000", INT_MIN},
      {"leading zeros do not count", [](TextBox* b) { Paste(b, "000000000C00"); }, "000000000C00", 3072},
      {"a letter that is no hexadecimal digit", [](TextBox* b) { Append(b, "g"); }, "0", 0},
      {"a one and eight zeros", [](TextBox* b) { Type(b, "100000000"); }, "0", 0},
      {"emptied", [](TextBox* b) { Paste(b, ""); }, "0", 0},
  };
  for (const MirrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    Show(Shown());
    c.act(e.txtMirrorValue);
    EXPECT_EQ(e.txtMirrorValue->Text(), c.text);
    qm::LevelRecord expected = Shown();
    expected.MirrorValue = c.value;
    EXPECT_EQ(LevelDiff(expected, Level(1)), "");
    e.Update3();
    EXPECT_EQ(LevelDiff(expected, Level(1)), "");
  }

  // A key release stores the text again, even one that changes nothing.
  Show(Shown());
  // Changing the record behind the box and then releasing an arrow key shows that any release
  // stores the box's text "400" again, restoring 0x400.
  Level(1).MirrorValue = 5;
  Release(e.txtMirrorValue, Qt::Key_Left);
  EXPECT_EQ(Level(1).MirrorValue, 0x400);
}

// The first dialog answer is a mirror number n and the second is a room; the stored value is
// (n+1)*1024. So 0 gives 1024 (hex 400), 2 gives 3072 (C00), and 2097150 gives 2147482624. 2097151
// would give 2^31, which is past INT_MAX, so it is refused with L150.
TEST_F(LevelValuesTest, TheMirrorDialogSetsTheWholeMirrorOrRefusesWithItsMessage) {
  qm::frmEditor& e = Editor();
  struct DialogCase {
    const char* name;
    std::vector<std::string> answers;
    std::size_t asked;
    std::vector<std::string> messages;
    bool stored;
    std::int32_t value;
    std::uint8_t room;
    const char* valueText;
    const char* roomText;
  };
  const std::vector<DialogCase> cases = {
      {"mirror 0 in room 5", {"0", "5"}, 2, {}, true, 1024, 5, "400", "5"},
      {"mirror 2 in room 007", {"2", "007"}, 2, {}, true, 3072, 7, "C00", "7"},
      {"the last mirror that fits", {"2097150", "255"}, 2, {}, true, 2147482624, 255, "7FFFFC00", "255"},
      {"a mirror beyond the last", {"2097151"}, 1, {"L150"}, false, 0, 0, "0", "0"},
      {"a mirror number of twenty digits", {"99999999999999999999"}, 1, {"L150"}, false, 0, 0, "0", "0"},
      {"a letter as the mirror number", {"x"}, 1, {"L27"}, false, 0, 0, "0", "0"},
      {"a letter as the room", {"1", "x"}, 2, {"L30"}, false, 0, 0, "0", "0"},
      {"room 300", {"1", "300"}, 2, {"L31"}, false, 0, 0, "0", "255"},
      {"the mirror number cancelled", {""}, 1, {}, false, 0, 0, "0", "0"},
      {"the room cancelled", {"1", ""}, 2, {}, false, 0, 0, "0", "0"},
  };
  // Each case starts from a level with no mirror, so a refused or cancelled dialog must leave
  // MirrorOn, MirrorValue and MirrorRoom all at their defaults.
  qm::LevelRecord none{.NameIndex = 1};
  none.MirrorValue = 0;
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    Show(none);
    TakeMessages();
    // Only the dialog calls made after this point are counted, so calls left over from earlier
    // cases do not shift the prompt checks.
    const std::size_t before = dialogs->calls.size();
    for (const std::string& answer : c.answers) dialogs->QueueInput(answer);
    QTest::mouseClick(e.Command10, Qt::LeftButton);

    std::vector<ScriptedDialogs::Call> inputs;
    for (std::size_t k = before; k < dialogs->calls.size(); ++k) {
      if (dialogs->calls[k].kind == ScriptedDialogs::Kind::Input) inputs.push_back(dialogs->calls[k]);
    }
    ASSERT_EQ(inputs.size(), c.asked);
    // The first input asks for the number with prompt L25 and title L26, and the second asks for
    // the room with L28 and L29; each offers "0" as its default.
    const std::array<std::array<const char*, 2>, 2> asks = {{{"L25", "L26"}, {"L28", "L29"}}};
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      EXPECT_EQ(inputs[k].prompt, asks[k][0]);
      EXPECT_EQ(inputs[k].title, asks[k][1]);
      EXPECT_EQ(inputs[k].defaultText, "0");
    }
    EXPECT_EQ(TakeMessages(), c.messages);
    // A refusal is always the last call, shown as a critical message titled L0.
    if (!c.messages.empty()) {
      EXPECT_EQ(dialogs->calls.back().icon, platform::MsgIcon::Critical);
      EXPECT_EQ(dialogs->calls.back().title, "L0");
    }

    qm::LevelRecord expected = none;
    if (c.stored) {
      expected.MirrorOn = kTrue;
      expected.MirrorValue = c.value;
      expected.MirrorRoom = c.room;
    }
    EXPECT_EQ(LevelDiff(expected, Level(1)), "");
    EXPECT_EQ(e.txtMirrorValue->Text(), c.valueText);
    EXPECT_EQ(e.txtMirrorRoom->Text(), c.roomText);
    EXPECT_EQ(e.chkMirror->Value(), c.stored ? 1 : 0);
    e.Update3();
    EXPECT_EQ(LevelDiff(expected, Level(1)), "");
  }
  // Every input box the dialog opened must have found a queued answer.
  EXPECT_EQ(dialogs->unscripted, 0);
}

// After the selection is cleared to -1, every switch, the legend, each value box and the mirror
// button must leave every loaded level unchanged.
TEST_F(LevelValuesTest, NothingIsStoredWithoutASelectedLevel) {
  qm::frmEditor& e = Editor();
  Show(Shown());
  const std::vector<qm::LevelRecord> before = Script().Levels;
  e.lstLevels->SetListIndex(-1);

  for (platform::CheckBox* box : {e.chkHorizon, e.chkCol, e.chkTimer, e.chkY, e.chkLight, e.chkStar, e.chkHorus,
                                  e.chkLayer1, e.chkLayer2, e.chkLens, e.check1, e.chkMirror, e.chkUV, e.chkFog,
                                  e.chkPulse, e.chkTrain, e.chkWe}) {
    Click(box);
  }
  e.cmbLegend->SetListIndex(3);
  e.cmbLegend->SetListIndex(0);
  Boxes boxes = {e.txtTrack, e.txtUV, e.txtResetHUB, e.txtMirrorRoom, e.txtMirrorValue};
  for (const Boxes& group : {All(e.txtCamera), All(e.txtLayer1), All(e.txtLayer2), All(e.txtL), All(e.txtFog)}) {
    boxes.insert(boxes.end(), group.begin(), group.end());
  }
  for (TextBox* box : boxes) {
    Type(box, "12");
    Append(box, "x");
  }
  const std::size_t calls = dialogs->calls.size();
  QTest::mouseClick(e.Command10, Qt::LeftButton);
  // With no level selected, the mirror button opens no input box at all.
  EXPECT_EQ(dialogs->calls.size(), calls);  // the mirror dialog asks nothing

  ASSERT_EQ(Script().Levels.size(), before.size());
  for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(LevelDiff(before[k], Script().Levels[k]), "") << k;
}

// The resulting script is compared byte for byte, so the order of the level's operations before
// its Level entry is checked as well as their values.
TEST_F(LevelValuesTest, ASaveWritesTheTypedValuesAndTheMirror) {
  qm::frmEditor& e = Editor();
  e.lstLevels->SetListIndex(1);
  Type(e.txtTrack, "42");
  Click(e.chkLayer1);
  for (int k = 0; k < 4; ++k) Type(e.txtLayer1[k], QString::number(10 + k));
  Click(e.chkLens);
  for (int k = 0; k < 6; ++k) Type(e.txtL[k], QString::number(200 + k));
  Click(e.chkFog);
  for (int k = 0; k < 3; ++k) Type(e.txtFog[k], QString::number(k + 1));
  Type(e.txtUV, "7");
  Type(e.txtResetHUB, "12");
  // The six camera boxes get 1000 to 6000 and the room box gets 3; these reappear as the six I32
  // values and the U8 of OpLoadCamera below.
  for (int k = 0; k < 7; ++k) Type(e.txtCamera[k], QString::number(k == 6 ? 3 : 1000 * (k + 1)));
  dialogs->QueueInput("1");
  dialogs->QueueInput("4");
  // Answers 1 and 4 give mirror (1+1)*1024 = 2048 in room 4, written as U8(4).I32(2048).
  QTest::mouseClick(e.Command10, Qt::LeftButton);
  ASSERT_TRUE(TakeMessages().empty());

  LevelBytes title, one, two;
  // The title and the unchanged level two carry a camera of 25 zero bytes: six 4-byte values plus
  // the 1-byte room.
  title.Op(qm::OpLoadCamera).Repeat(0, 25).Title(0, 0, 0).End();
  one.Op(qm::OpUVRotate).U8(7)
      .Op(qm::OpLayer1).U8(10).U8(11).U8(12).U8(13)
      .Op(qm::OpLensFlare).I16(200).I16(201).I16(202).U8(203).U8(204).U8(205)
      .Op(qm::OpFog).U8(1).U8(2).U8(3)
      .Op(qm::OpMirror).U8(4).I32(2048)
      .Op(qm::OpLoadCamera).I32(1000).I32(2000).I32(3000).I32(4000).I32(5000).I32(6000).U8(3)
      .Op(qm::OpResetHUB).U8(12)
      .Level(1, 0x0008 | 0x0800, 1, 42)  // the Layer1 and LensFlare bits the switches turned
      .End();
  // Level two was never selected, so it is written just as it was loaded.
  two.Op(qm::OpLoadCamera).Repeat(0, 25).Level(2, 0, 1, 2).End();
  EXPECT_EQ(SaveScriptBytes(), ScriptWith({title, one, two}));
}

}  // namespace
