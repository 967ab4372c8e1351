// The raw data view: the dump format, and the selected level's stream as a
// save would write it, shown through the main window's button; a level
// that cannot be encoded, or that the save could not place within the
// level data, gives its reason and opens nothing.
#include <gtest/gtest.h>

#include <QDialog>
#include <QSignalSpy>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/failing_writes.h"
#include "windows/level_fixture.h"
#include "windows/dialogs/raw.h"

namespace {

using platform::MsgIcon;
using platform::ScriptedDialogs;
using qm::Edition;
using testsupport::LevelBytes;

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;

Bytes Counting(int count) {
  Bytes bytes;
  for (int k = 0; k < count; ++k) bytes.push_back(static_cast<std::uint8_t>(k));
  return bytes;
}

TEST(DumpLines, SixteenBytesALineWithAGapInTheMiddle) {
  struct Case {
    const char* name;
    Bytes stream;
    Strings lines;
  };
  const std::vector<Case> cases = {
      {"empty", {}, {}},
      {"one byte", {0x0A}, {"0A"}},
      {"half a line", Counting(8), {"00 01 02 03 04 05 06 07"}},
      {"just past the gap", Counting(9), {"00 01 02 03 04 05 06 07    08"}},
      {"one full line",
       {0x91, 0x00, 0x0A, 0x10, 0x7F, 0x80, 0xA5, 0xFF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xC3},
       {"91 00 0A 10 7F 80 A5 FF    01 02 03 04 05 06 07 C3"}},
      {"one byte into the second line", Counting(17),
       {"00 01 02 03 04 05 06 07    08 09 0A 0B 0C 0D 0E 0F", "10"}},
      {"two full lines", Counting(32),
       {"00 01 02 03 04 05 06 07    08 09 0A 0B 0C 0D 0E 0F",
        "10 11 12 13 14 15 16 17    18 19 1A 1B 1C 1D 1E 1F"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qm::DumpLines(c.stream), c.lines);
  }
}

class RawViewTest : public testsupport::LevelTest {
 protected:
  // Loads a script of the title entry and the given levels.
  void LoadStreams(const std::vector<Bytes>& levels, Edition edition) {
    LoadSet(testsupport::WellFormedScript({"DATA\\TITLE", "DATA\\ONE"}, levels),
            testsupport::WellFormedLanguage(testsupport::LevelNames()), edition);
    ASSERT_EQ(TakeMessages(), Strings{});
  }

  // Clicks the raw view's button on level `level`; whether a window opened.
  bool Click(int level) {
    Editor().lstLevels->SetListIndex(level);
    const std::size_t before = dialogs->calls.size();
    Editor().Command29->click();
    const auto modal = [](const ScriptedDialogs::Call& call) { return call.kind == ScriptedDialogs::Kind::Modal; };
    return std::any_of(dialogs->calls.begin() + static_cast<std::ptrdiff_t>(before), dialogs->calls.end(), modal);
  }

  // The lines the raw window shows for level `level`, closed with its OK.
  Strings View(int level) {
    Strings shown;
    dialogs->QueueModal([&](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "RAW script data");
      auto* l = d.findChild<platform::ListBox*>("l");
      auto* ok = d.findChild<platform::CommandButton*>("Command1");
      if (!l || !ok) {
        ADD_FAILURE() << "the raw window lacks its list or its button";
        return;
      }
      shown = testsupport::Entries(*l);
      QSignalSpy finished(&d, &QDialog::finished);
      ok->click();
      EXPECT_EQ(finished.count(), 1);
    });
    EXPECT_TRUE(Click(level));
    EXPECT_EQ(dialogs->unscripted, 0);
    return shown;
  }

  Bytes ScratchFile() { return testsupport::ReadBytes(folder.File("scriptdata.tmp")); }
};

TEST_F(RawViewTest, Vd4TitleEntry) {
  LoadStreams({LevelBytes().Title(0, 0, 0).End()}, Edition::VD4);
  const Strings lines = {"91 00 00 00 00 00 00 00    00 00 00 00 00 00 00 00",
                         "00 00 00 00 00 00 00 00    00 00 82 00 00 00 00 83"};
  EXPECT_EQ(View(0), lines);
  // The file and the level's raw record hold the stream shown.
  EXPECT_EQ(ScratchFile().size(), 32u);
  EXPECT_EQ(Script().RawLevel[0].Size, 32);
  // A second view shows the same.
  EXPECT_EQ(View(0), lines);
  EXPECT_EQ(TakeMessages(), Strings{});
}

TEST_F(RawViewTest, Vd5TitleEntry) {
  // The title keeps its option bits and audio track; its file index is
  // written as 0.
  LoadStreams({LevelBytes().Title(0x0105, 2, 9).End()}, Edition::VD5);
  EXPECT_EQ(View(0), Strings{"82 05 01 00 09 83"});
  EXPECT_EQ(ScratchFile(), (Bytes{0x82, 0x05, 0x01, 0x00, 0x09, 0x83}));
}

TEST_F(RawViewTest, AStreamOfSixteenBytesHasOneLine) {
  // FMV (2 bytes), UV rotation (2), first sky layer (5) and the level
  // record with its end byte (7).
  const Bytes level = LevelBytes()
                          .Op(qm::OpFMV).U8(3)
                          .Op(qm::OpUVRotate).U8(0xFF)
                          .Op(qm::OpLayer1).U8(1).U8(2).U8(3).U8(4)
                          .Level(1, 0x0A00, 1, 0x10)
                          .End();
  LoadStreams({LevelBytes().Title(0, 0, 0).End(), level}, Edition::VD5);
  EXPECT_EQ(View(1), Strings{"80 03 8B FF 89 01 02 03    04 81 01 00 0A 01 10 83"});
}

TEST_F(RawViewTest, AnObjectAddedSinceTheLoadIsShown) {
  LoadLevels(1);
  EXPECT_EQ(View(1), (Strings{"91 00 00 00 00 00 00 00    00 00 00 00 00 00 00 00",
                              "00 00 00 00 00 00 00 00    00 00 81 01 00 00 01 01",
                              "83"}));

  qm::LevelRecord& level = Level(1);
  level.Obj[0] = {.Type = qm::kKey, .Number = 1, .StringIndex = 5, .Piece = 0, .Params = {1, 2, 3, 4, 5, 6}};
  level.ObjCount = 1;
  EXPECT_EQ(View(1), (Strings{"93 05 00 01 00 02 00 03    00 04 00 05 00 06 00 91",
                              "00 00 00 00 00 00 00 00    00 00 00 00 00 00 00 00",
                              "00 00 00 00 00 00 00 00    00 81 01 00 00 01 01 83"}));
  EXPECT_EQ(level.KeyCount, 1);
  EXPECT_EQ(Script().RawLevel[1].Size, 48);
  EXPECT_EQ(TakeMessages(), Strings{});
}

TEST_F(RawViewTest, NoLevelSelectedDoesNothing) {
  LoadLevels(1);
  const std::size_t before = dialogs->calls.size();
  EXPECT_FALSE(Click(-1));
  EXPECT_EQ(dialogs->calls.size(), before);
  EXPECT_FALSE(qm::FileExists(folder.File("scriptdata.tmp")));
}

void AddObjects(qm::LevelRecord& level, qm::ObjectType type, std::uint8_t number, int count) {
  for (int k = 0; k < count; ++k) level.Obj[level.ObjCount++] = {.Type = type, .Number = number, .Piece = 1};
}

TEST_F(RawViewTest, ALevelThatCannotBeEncodedGivesItsReasonAndOpensNothing) {
  struct Case {
    const char* name;
    Edition edition;
    std::function<void(qm::VDScript&)> bend;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"fourteen keys", Edition::VD4, [](qm::VDScript& s) { AddObjects(s.Levels[1], qm::kKey, 1, 14); }, "L170"},
      {"five examine items", Edition::VD4, [](qm::VDScript& s) { AddObjects(s.Levels[1], qm::kExamine, 1, 5); },
       "L170"},
      {"a VD5 key in slot 9", Edition::VD5, [](qm::VDScript& s) { AddObjects(s.Levels[1], qm::kKey, 9, 1); },
       "L171"},
      {"a stream past 1025 bytes", Edition::VD4,
       [](qm::VDScript& s) {
         for (qm::ObjectType type :
              {qm::kKey, qm::kPuzzle, qm::kPickup, qm::kPuzzleCombo, qm::kKeyCombo, qm::kPickupCombo})
           AddObjects(s.Levels[1], type, 1, 13);
       },
       "L172"},
      // The scratch file names the program folder and says why it could not
      // be written.
      {"an unwritable program folder", Edition::VD4, [](qm::VDScript&) {},
       "L174\n" + folder.folder().path() + "\n" + testsupport::FailingWrites::Cause(folder.folder().path(), "L181")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadLevels(1, c.edition);
    c.bend(Script());
    const qm::LevelRecord before = Level(1);
    const qm::RawLevelRecord rawBefore = Script().RawLevel[1];
    std::optional<testsupport::FailingWrites> failing;
    if (c.message.starts_with("L174")) failing.emplace(folder.folder().path());
    EXPECT_FALSE(Click(1));
    failing.reset();
    EXPECT_EQ(TakeMessages(), Strings{c.message});
    EXPECT_EQ(dialogs->Messages().back().title, "L0");
    EXPECT_EQ(dialogs->Messages().back().icon, MsgIcon::Critical);
    EXPECT_EQ(Script().RawLevel[1].Size, rawBefore.Size);
    // A refused refill changes nothing; a refused encoding only refills
    // the categories from the objects, which the editor does not show.
    if (c.message == std::string("L170")) {
      EXPECT_TRUE(Level(1) == before);
    }
    EXPECT_EQ(Level(1).ObjCount, before.ObjCount);
    EXPECT_TRUE(Level(1).Obj == before.Obj);
    EXPECT_FALSE(qm::FileExists(folder.File("scriptdata.tmp")));
  }
}

// A VD4 level of 65 items, 13 of each of five kinds: 1008 bytes as the
// encoder writes it, 1007 for the title entry.
void Fill(qm::LevelRecord& level) {
  for (qm::ObjectType type : {qm::kPuzzle, qm::kPickup, qm::kPuzzleCombo, qm::kKeyCombo, qm::kPickupCombo})
    AddObjects(level, type, 1, 13);
}

// The first `count` of the item records that Fill's objects give, as a
// file holds them: fifteen bytes each.
LevelBytes& Items(LevelBytes& bytes, int count) {
  constexpr std::array<std::uint8_t, 5> kSlotOne{0x9F, 0xAB, 0xB2, 0xC2, 0xD2};  // puzzle ... pickup combo
  for (int k = 0; k < count; ++k) bytes.Item(kSlotOne[static_cast<std::size_t>(k / 13)], 0, {});
  return bytes;
}

// The offsets that the last load left belong to that script: a level added
// to a smaller script loaded afterwards starts after the levels before it.
TEST_F(RawViewTest, ALevelAddedAfterALargerScriptWasLoadedIsShown) {
  // Level 34 of the larger script starts 32757 bytes into its level data.
  std::vector<Bytes> larger;
  LevelBytes title;
  larger.push_back(Items(title, 65).Title(0, 0, 0).End());
  for (int k = 1; k <= 32; ++k) {
    LevelBytes level;
    larger.push_back(Items(level, 65).Level(1, 0, 1, 0).End());
  }
  LevelBytes shorter;
  larger.push_back(Items(shorter, 23).Level(1, 0, 1, 0).End());
  larger.push_back(LevelBytes().Level(1, 0, 1, 0).End());
  LoadStreams(larger, Edition::VD4);
  ASSERT_EQ(Script().LevelOffsets[34], 32757);

  LoadLevels(33);  // the title entry and 33 blank levels: 1121 bytes
  Editor().cmdAddLevel->click();
  ASSERT_EQ(Editor().lstLevels->ListIndex(), 34);
  EXPECT_EQ(View(34), (Strings{"91 00 00 00 00 00 00 00    00 00 00 00 00 00 00 00",
                               "00 00 00 00 00 00 00 00    00 00 81 00 00 00 00 00",
                               "83"}));
  EXPECT_EQ(TakeMessages(), Strings{});
  EXPECT_EQ(Script().LevelOffsets[34], 32 + 33 * 33);
  EXPECT_EQ(Script().LevelOffsets[35], 32 + 34 * 33);
}

// The view places the level where the save would, from the object lists as
// they stand, not from the offsets of the last load or save: it refuses a
// level exactly when the save fails on that level. A level before it that
// the save refuses for its own reasons does not count against it.
TEST_F(RawViewTest, AfterObjectsMoveTheViewRefusesExactlyTheLevelsTheSaveFailsOn) {
  constexpr int kViewed = 32;
  constexpr int kLast = 33;
  struct Case {
    const char* name;
    std::function<void(qm::VDScript&)> change;
    bool viewedRefused, lastRefused;
    Strings saveRefusal;  // none: the save succeeds
  };
  const auto moveToViewed = [](qm::VDScript& s) {
    // Six pickup combos from the end of level 1's list: ahead of the viewed
    // level, the data shrinks by what the viewed level grows.
    qm::LevelRecord& from = s.Levels[1];
    for (int k = 0; k < 6; ++k) s.Levels[kViewed].Obj[s.Levels[kViewed].ObjCount++] = from.Obj[--from.ObjCount];
  };
  const std::vector<Case> cases = {
      {"six objects moved from level 1 into the viewed level", moveToViewed, false, false, {}},
      {"one key added to level 1", [](qm::VDScript& s) { AddObjects(s.Levels[1], qm::kKey, 1, 1); }, false, true,
       {"L41", "L165India'.\nL173"}},
      {"a key added to each of levels 1 to 6",
       [](qm::VDScript& s) {
         for (int k = 1; k <= 6; ++k) AddObjects(s.Levels[k], qm::kKey, 1, 1);
       },
       true, true, {"L41", "L165Hotel'.\nL173"}},
      {"level 1 past 1025 bytes", [](qm::VDScript& s) { AddObjects(s.Levels[1], qm::kKey, 1, 2); }, false,
       false, {"L41", "L165Alpha'.\nL172"}},
      {"level 1 holds fourteen keys", [](qm::VDScript& s) { AddObjects(s.Levels[1], qm::kKey, 1, 14); }, false,
       false, {"L41", "L165Alpha'.\nL170"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Levels 0 to 31 take 32255 bytes, the viewed level 423 and the last
    // 78: 11 bytes to spare. A first save leaves the offsets of that set.
    LoadLevels(kLast);
    for (int k = 0; k < kViewed; ++k) Fill(Level(k));
    AddObjects(Level(kViewed), qm::kPuzzle, 1, 7);
    AddObjects(Level(kViewed), qm::kPickup, 1, 13);
    AddObjects(Level(kViewed), qm::kPuzzleCombo, 1, 6);
    AddObjects(Level(kLast), qm::kKey, 1, 3);
    testsupport::TempFolder out;
    QueueSave(out.File("SCRIPT.DAT"));
    Editor().Command15->click();
    ASSERT_EQ(TakeMessages(), Strings{"'" + out.File("SCRIPT.DAT") + "L38"});
    ASSERT_EQ(Script().LevelOffsets[kViewed], 32255);

    c.change(Script());
    for (const auto& [level, refused] : {std::pair{kViewed, c.viewedRefused}, std::pair{kLast, c.lastRefused}}) {
      SCOPED_TRACE(level);
      if (refused) {
        EXPECT_FALSE(Click(level));
        EXPECT_EQ(TakeMessages(), Strings{"L173"});
      } else {
        EXPECT_FALSE(View(level).empty());
        EXPECT_EQ(TakeMessages(), Strings{});
      }
    }
    QueueSave(out.File("SCRIPT.DAT"));
    Editor().Command15->click();
    // A refused save names the level it stops at, with the cause the view gives.
    EXPECT_EQ(TakeMessages(), c.saveRefusal.empty() ? Strings{"'" + out.File("SCRIPT.DAT") + "L38"} : c.saveRefusal);
  }
}

}  // namespace
