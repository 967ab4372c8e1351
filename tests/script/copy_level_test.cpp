// CopyLevel: a whole-record copy that leaves the destination's clipboard
// flag alone, which is what lets the level list swap levels through the
// clipboard.

#include <gtest/gtest.h>

#include <random>

#include "script/model.h"
#include "support/level_bytes.h"

namespace {

using qm::Edition;
using qm::LevelRecord;

// A record with every part in use, entries past the counts and the object
// list included, so a copy that skips anything shows.
LevelRecord Busy(Edition edition, unsigned seed) {
  std::mt19937 rng(seed);
  LevelRecord r = testsupport::FullLevel(edition, false);
  r.Key[12].StringIndex = 99;  // past the count: copied all the same
  r.Cuts[99] = {2, 8};
  r.ObjCount = 145;
  for (int i = 0; i < qm::kObjCapacity; ++i) r.Obj[i] = {i % 7, 1, static_cast<std::int16_t>(i), 1, {}};
  r.NameIndex = static_cast<std::uint8_t>(rng());
  if (edition == Edition::VD5) {
    // Copies need not fit in a stream: both word lists full.
    r.ListD9Count = r.ListDACount = qm::kWordListCapacity;
    for (int i = 0; i < qm::kWordListCapacity; ++i) {
      r.ListD9[i] = static_cast<std::int16_t>(rng());
      r.ListDA[i] = static_cast<std::int16_t>(rng());
    }
  }
  return r;
}

TEST(CopyLevelTest, CopiesEveryFieldOfEitherEdition) {
  for (const Edition edition : {Edition::VD4, Edition::VD5}) {
    const LevelRecord source = Busy(edition, 7);
    if (edition == Edition::VD4) {
      ASSERT_TRUE(qm::IsSet(source.FogOn) && qm::IsSet(source.MirrorOn) && qm::IsSet(source.LensOn));
      ASSERT_GT(source.KeyComboCount, 0);
      ASSERT_GT(source.PickupComboCount + source.ExamineCount, 0);
    } else {
      ASSERT_GT(source.ListD9Count, 0);
      ASSERT_GT(source.ListDACount, 0);
    }
    LevelRecord destination;
    qm::CopyLevel(source, destination);
    EXPECT_EQ(testsupport::LevelDiff(source, destination), "");
  }
}

TEST(CopyLevelTest, DestinationKeepsItsClipboardFlag) {
  LevelRecord clipboard;
  clipboard.LevelClipboardFull = qm::kTrue;
  const LevelRecord level = Busy(Edition::VD4, 1);

  qm::CopyLevel(level, clipboard);
  EXPECT_EQ(clipboard.LevelClipboardFull, qm::kTrue);

  LevelRecord pasted;
  qm::CopyLevel(clipboard, pasted);
  EXPECT_EQ(pasted.LevelClipboardFull, qm::kFalse);
  EXPECT_EQ(testsupport::LevelDiff(level, pasted), "");
}

TEST(CopyLevelTest, MovingUpAndBackRestoresBothLevels) {
  for (const qm::Flag flag : {qm::kFalse, qm::kTrue}) {
    std::vector<LevelRecord> levels{Busy(Edition::VD4, 2), Busy(Edition::VD5, 3)};
    const auto original = levels;
    LevelRecord clipboard;
    clipboard.LevelClipboardFull = flag;
    const auto swap = [&] {
      qm::CopyLevel(levels[1], clipboard);
      qm::CopyLevel(levels[0], levels[1]);
      qm::CopyLevel(clipboard, levels[0]);
    };
    swap();
    EXPECT_EQ(testsupport::LevelDiff(original[1], levels[0]), "");
    EXPECT_EQ(testsupport::LevelDiff(original[0], levels[1]), "");
    swap();
    EXPECT_EQ(testsupport::LevelDiff(original[0], levels[0]), "");
    EXPECT_EQ(testsupport::LevelDiff(original[1], levels[1]), "");
    EXPECT_EQ(clipboard.LevelClipboardFull, flag);
  }
}

}  // namespace
