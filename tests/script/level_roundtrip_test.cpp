// Property: for seeded random level records of each edition, reading back
// what the encoder wrote gives every streamed field, and encoding that
// again gives the same bytes.

#include <random>
#include <string>

#include "level_test_fixture.h"
#include "script/level_encode.h"
#include "script/level_parse.h"
#include "support/level_bytes.h"

namespace {

using qm::Edition;
using qm::LevelRecord;
using qm::LevelFault;

constexpr int kRecordsPerEdition = 2000;

// What the stream keeps of a record. The generator already leaves out what
// the format cannot carry (the other edition's fields, entries past their
// counts, values under a cleared flag); the encoder drops the rest:
// - zero FMV, Cut, UVRotate and ResetHUB records are not written, which
//   reads back as the same zero, and UVOn follows UVRotate;
// - the title's NameIndex is not written and its FileIndex is written as 0;
// - the editor's object list and the clipboard flag are no part of a level.
LevelRecord Streamed(LevelRecord r, bool title) {
  r.UVOn = r.UVRotate != 0 ? qm::kTrue : qm::kFalse;
  if (title) {
    r.NameIndex = 0;
    r.FileIndex = 0;
  }
  r.ObjCount = 0;
  r.Obj = {};
  r.LevelClipboardFull = qm::kFalse;
  return r;
}

struct EditionCase {
  const char* name;
  Edition edition;
};

void PrintTo(const EditionCase& c, std::ostream* os) { *os << c.name; }

class LevelRoundTripTest : public testsupport::LevelStreamTest,
                           public ::testing::WithParamInterface<EditionCase> {
 protected:
  LevelFault Build(int level) {
    return GetParam().edition == Edition::VD4 ? qm::BuildLevelDataVD4(script, files, level)
                                      : qm::BuildLevelDataVD5(script, files, level);
  }
  qm::LevelParse Parse(int level, int limit) {
    const auto l = static_cast<std::int16_t>(level);
    const auto n = static_cast<std::int16_t>(limit);
    return GetParam().edition == Edition::VD4 ? qm::ParseLevelDataVD4(script, files, l, n)
                                      : qm::ParseLevelDataVD5(script, files, l, n);
  }
  std::vector<std::uint8_t> Raw(int level) const {
    const auto& raw = script.RawLevel[level];
    return {raw.Bytes.begin(), raw.Bytes.begin() + raw.Size};
  }
};

TEST_P(LevelRoundTripTest, ParseOfEncodeGivesBackEveryStreamedField) {
  const Edition edition = GetParam().edition;
  const unsigned base = edition == Edition::VD4 ? 4000 : 5000;
  script.Levels.resize(256);
  for (int i = 0; i < kRecordsPerEdition; ++i) {
    const unsigned seed = base + static_cast<unsigned>(i);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const int level = std::uniform_int_distribution<int>(0, 4)(rng) == 0
                          ? 0
                          : std::uniform_int_distribution<int>(1, 254)(rng);
    const bool title = level == 0;
    const LevelRecord original = testsupport::RandomLevel(rng, edition, title);
    const int spare = level == 254 ? 1 : level + 1;  // a blank level to read into
    script.Levels[level] = original;
    script.Levels[spare] = {};
    script.LevelOffsets[level] = static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 30000)(rng));

    ASSERT_EQ(Build(level), LevelFault::None);
    const auto first = Raw(level);
    ASSERT_EQ(script.LevelOffsets[level + 1], script.LevelOffsets[level] + static_cast<int>(first.size()));

    ASSERT_TRUE(files.OpenRead(1, ScratchPath()));
    ASSERT_EQ(Parse(spare, static_cast<int>(first.size()) - 1), qm::LevelParse::Ok);
    EXPECT_TRUE(files.Reader(1).AtEnd());
    files.Close(1);
    ASSERT_EQ(testsupport::LevelDiff(Streamed(original, title), script.Levels[spare]), "");

    script.Levels[level] = script.Levels[spare];
    ASSERT_EQ(Build(level), LevelFault::None);
    ASSERT_EQ(Raw(level), first);
  }
  EXPECT_TRUE(dialogs->calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Editions, LevelRoundTripTest,
                         ::testing::Values(EditionCase{"VD4", Edition::VD4}, EditionCase{"VD5", Edition::VD5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
