// Seeded random and mutated files fed to the script loader and the
// language file reader: every one must end in a clean result or a clean
// failure. QUILLMARK_FUZZ_ITERATIONS sets the number of inputs per test
// (for slow sanitizer builds); a failure reports the seed of its input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/byte_io.h"
#include "core/helpers.h"
#include "script/level_encode.h"
#include "script/load_script.h"
#include "script/save_script.h"
#include "script/script_set_fixture.h"
#include "strings/language_file.h"
#include "support/level_bytes.h"
#include "support/script_bytes.h"

namespace {

using qm::Edition;
using qm::LoadResult;
using testsupport::ScriptFields;

using Bytes = std::vector<std::uint8_t>;

// An unset variable, a non-number (which atoi reads as 0) and any value of 0 or below all give the
// fallback.
int Iterations(int fallback) {
  const char* value = std::getenv("QUILLMARK_FUZZ_ITERATIONS");
  if (!value) return fallback;
  const int n = std::atoi(value);
  return n > 0 ? n : fallback;
}

// Both ends are included, so Between(rng, 0, 6) picks one of seven cases.
int Between(std::mt19937& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

std::uint8_t AnyByte(std::mt19937& rng) { return static_cast<std::uint8_t>(Between(rng, 0, 255)); }

// One of eight boundary values, each equally likely.
std::int16_t Extreme16(std::mt19937& rng) {
  constexpr std::array<std::int16_t, 8> values{-32768, -32767, -1, 0, 1, 255, 32766, 32767};
  return values[Between(rng, 0, static_cast<int>(values.size()) - 1)];
}

// Earlier truncations or deletions may have shortened the file past a header offset; such writes
// are skipped so the mutation stays in bounds.
void Put16(Bytes& bytes, std::size_t at, std::int16_t value) {
  if (at + 2 > bytes.size()) return;
  qm::StoreI16(bytes, at, value);
}

// One to three mutations of a valid file. `fields16` are the offsets of
// the 16-bit header fields worth setting to extremes; `fields8` the bytes.
Bytes Mutate(std::mt19937& rng, Bytes bytes, const std::vector<std::size_t>& fields16,
             const std::vector<std::size_t>& fields8) {
  // Mutations compose, so a truncation followed by an insertion, for example, can append random
  // bytes to a cut-short file.
  const int rounds = Between(rng, 1, 3);
  for (int r = 0; r < rounds; ++r) {
    // The size is fixed at the start of the round. anywhere() can return size itself, so insertion
    // may append and truncation may keep the whole file; the byte cases take it modulo size and
    // stop on an empty file.
    const std::size_t size = bytes.size();
    const auto anywhere = [&] { return static_cast<std::size_t>(Between(rng, 0, static_cast<int>(size))); };
    switch (Between(rng, 0, 6)) {
      case 0:  // byte flips
        for (int k = Between(rng, 1, 4); k > 0 && size > 0; --k) bytes[anywhere() % size] ^= 1 << Between(rng, 0, 7);
        break;
      case 1:  // random bytes
        for (int k = Between(rng, 1, 4); k > 0 && size > 0; --k) bytes[anywhere() % size] = AnyByte(rng);
        break;
      case 2:  // truncation
        bytes.resize(anywhere());
        break;
      case 3: {  // insertion
        Bytes inserted(Between(rng, 1, 8));
        for (auto& b : inserted) b = AnyByte(rng);
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(anywhere()), inserted.begin(), inserted.end());
        break;
      }
      case 4: {  // deletion
        const std::size_t from = anywhere();
        // Clamped to what follows from, so a deletion starting at the end removes nothing.
        const std::size_t count = std::min<std::size_t>(Between(rng, 1, 16), size - from);
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                    bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
        break;
      }
      case 5:  // a 16-bit field at an extreme
        // Offsets come from the unmutated file; after an earlier insertion or deletion they may
        // land on other bytes, which is still a valid mutation.
        if (!fields16.empty()) Put16(bytes, fields16[Between(rng, 0, static_cast<int>(fields16.size()) - 1)], Extreme16(rng));
        break;
      default:  // a byte field at an extreme
        if (!fields8.empty()) {
          const std::size_t at = fields8[Between(rng, 0, static_cast<int>(fields8.size()) - 1)];
          // Half of these writes use 0xFF; the rest use any byte.
          if (at < bytes.size()) bytes[at] = Between(rng, 0, 1) ? 0xFF : AnyByte(rng);
        }
        break;
    }
  }
  return bytes;
}

// Between 0 and 400 bytes, so an empty file is among the inputs.
Bytes RandomBytes(std::mt19937& rng) {
  Bytes bytes(Between(rng, 0, 400));
  for (auto& b : bytes) b = AnyByte(rng);
  return bytes;
}

// ---- SCRIPT.DAT

struct ScriptSeed {
  Bytes file;
  std::vector<std::size_t> fields16;  // sizes and offsets
  Edition edition;
};

// Zero to five file names of up to twelve letters each, and one to five level streams, the first
// encoded with the first-level flag. One seed in three gets 1 to 9 bytes of 0x7F after the script.
// The mutable 16-bit fields are the four fixed header positions, then one 2-byte slot per file
// name offset from 56, then one per level offset from wherever LevelOffsetsPosition puts that
// table.
ScriptSeed MakeScriptSeed(std::mt19937& rng, Edition edition) {
  std::vector<std::string> names;
  for (int i = Between(rng, 0, 5); i > 0; --i) names.push_back("DATA\\" + std::string(Between(rng, 0, 12), 'N'));
  std::vector<Bytes> streams;
  for (int i = 0, n = Between(rng, 1, 5); i < n; ++i) {
    Bytes stream;
    qm::EncodeLevelStream(testsupport::RandomLevel(rng, edition, i == 0), edition, i == 0, stream);
    streams.push_back(stream);
  }
  ScriptFields f = testsupport::WellFormedScript(names, streams);
  if (Between(rng, 0, 2) == 0) f.Trailing = std::string(Between(rng, 1, 9), '\x7F');
  ScriptSeed seed{testsupport::ScriptFileBytes(f), {0, 2, 12, 14}, edition};
  for (std::size_t i = 0; i < f.FileNameOffsets.size(); ++i) seed.fields16.push_back(56 + 2 * i);
  const std::size_t levelOffsets = testsupport::LevelOffsetsPosition(f);
  for (std::size_t i = 0; i < f.LevelOffsets.size(); ++i) seed.fields16.push_back(levelOffsets + 2 * i);
  return seed;
}

// Every test writes a two-string ENGLISH.DAT beside the scripts, so a load that reads the language
// file finds a well-formed one.
class ReaderFuzz : public testsupport::ScriptSetTest {
 protected:
  ReaderFuzz() {
    testsupport::WriteBytes(scripts.File("ENGLISH.DAT"),
                            testsupport::LanguageFileBytes(testsupport::WellFormedLanguage({"one", "two"})));
  }

  // What the load command does before it calls the loader.
  void PrepareLoad() {
    // Each load starts with empty lists and every language table unloaded and not current,
    // whatever the previous iteration left behind.
    controls.lstFileNames->Clear();
    controls.cmbFN->Clear();
    for (const qm::LanguageFileInfo& info : qm::kLanguageFiles) {
      (app.strings.*info.Table).Loaded = qm::kFalse;
      (app.strings.*info.Table).IsCurrent = qm::kFalse;
    }
  }

  // Loads the file and checks that it ended cleanly; on a load, saves and
  // loads again, which must give the same script.
  void LoadCleanly(const Bytes& file, std::optional<Edition> choice, unsigned seed) {
    // Dialogs scripted for this load only; the queued choice answers the edition question, and an
    // empty choice stands for the close box.
    platform::ScopedScriptedDialogs local;
    PrepareLoad();
    const std::string path = WriteScript(file);
    testsupport::QueueEdition(*local, choice);
    const LoadResult result = qm::LoadScriptIntoWindow(app, path, targets);
    // Any other result fails, reporting the seed.
    ASSERT_TRUE(result == LoadResult::Loaded || result == LoadResult::Refused || result == LoadResult::Failed ||
                result == LoadResult::ProgramEnded)
        << "seed " << seed;
    // An ended program must have shown exactly one message, and nothing else is checked for it.
    ASSERT_EQ(result == LoadResult::ProgramEnded, local->ended) << "seed " << seed;
    if (result == LoadResult::ProgramEnded) {
      ASSERT_EQ(local->Messages().size(), 1u) << "seed " << seed;
      return;
    }
    // Whatever the result short of ending, file 1 is closed afterwards.
    ASSERT_FALSE(app.files.IsOpen(1)) << "seed " << seed;
    if (result == LoadResult::Refused) {
      ASSERT_NE(app.script.HeaderReserved, 0) << "seed " << seed;
    }
    if (result != LoadResult::Loaded) {
      // Refusals and failures show no message.
      ASSERT_TRUE(local->Messages().empty()) << "seed " << seed;
      return;
    }

    const qm::VDScript& s = app.script;
    // Each list holds one entry more than its count, the list box shows every file name, and no
    // level has more than 82 objects.
    ASSERT_EQ(s.Levels.size(), std::size_t{s.NumLevels} + 1) << "seed " << seed;
    ASSERT_EQ(s.FileNames.size(), std::size_t{s.NumFiles} + 1) << "seed " << seed;
    ASSERT_EQ(controls.lstFileNames->ListCount(), s.NumFiles) << "seed " << seed;
    for (const qm::LevelRecord& level : s.Levels) ASSERT_LE(level.ObjCount, 82) << "seed " << seed;

    const std::string copy = scripts.File("COPY.DAT");
    // A script that cannot be saved skips the round trip.
    if (qm::SaveScript(app.script, app.files, copy).stop != qm::SaveStop::None) return;
    // Snapshot taken before reloading, because the load overwrites app.script.
    const qm::VDScript before = app.script;
    PrepareLoad();
    testsupport::QueueEdition(*local, choice);
    ASSERT_EQ(qm::LoadScriptIntoWindow(app, copy, targets), LoadResult::Loaded) << "seed " << seed;
    ASSERT_EQ(app.script.NumLevels, before.NumLevels) << "seed " << seed;
    ASSERT_EQ(app.script.FileNames, before.FileNames) << "seed " << seed;
    ASSERT_EQ(app.script.LangFileNames, before.LangFileNames) << "seed " << seed;
    ASSERT_EQ(app.script.TrailingBytes, before.TrailingBytes) << "seed " << seed;
  }
};

// Twelve seed files, six per edition, come from one fixed pool. Each input is built from its own
// index as the seed, so a reported seed reproduces that input alone.
TEST_F(ReaderFuzz, ScriptLoaderEndsCleanlyOnMutatedAndRandomFiles) {
  std::mt19937 pool(1234);
  std::vector<ScriptSeed> seeds;
  for (int i = 0; i < 6; ++i) {
    seeds.push_back(MakeScriptSeed(pool, Edition::VD4));
    seeds.push_back(MakeScriptSeed(pool, Edition::VD5));
  }
  const std::vector<std::size_t> bytes8{8, 9, 10, 11};  // Security, NumLevels, NumFiles, reserved byte

  const int n = Iterations(3000);
  for (int i = 0; i < n; ++i) {
    const auto seed = static_cast<unsigned>(i);
    std::mt19937 rng(seed);
    const ScriptSeed& base = seeds[rng() % seeds.size()];
    // Mostly the file's own edition, sometimes the other or the close box.
    std::optional<Edition> choice = base.edition;
    // One roll in ten answers with the other edition, one with the close box, and the other eight
    // with the file's own edition.
    const int roll = Between(rng, 0, 9);
    if (roll == 0) choice = base.edition == Edition::VD4 ? Edition::VD5 : Edition::VD4;
    if (roll == 1) choice.reset();
    // One input in twenty is wholly random instead of a mutated seed.
    const Bytes file = Between(rng, 0, 19) == 0 ? RandomBytes(rng) : Mutate(rng, base.file, base.fields16, bytes8);
    LoadCleanly(file, choice, seed);
    // An ASSERT in LoadCleanly returns only from that call, so the loop stops here rather than
    // running on after a failure.
    if (HasFatalFailure()) return;
  }
}

// ---- <LANGUAGE>.DAT

Bytes MakeLanguageSeed(std::mt19937& rng) {
  // Three groups of up to four strings, each 0 to 10 bytes drawn from 1 to 255, so no string holds
  // a zero byte. One seed in three gets 1 to 5 trailing zero bytes.
  std::array<std::vector<std::string>, 3> groups;
  for (auto& group : groups) {
    for (int i = Between(rng, 0, 4); i > 0; --i) {
      std::string text(Between(rng, 0, 10), ' ');
      for (char& c : text) c = static_cast<char>(Between(rng, 1, 255));
      group.push_back(text);
    }
  }
  testsupport::LanguageFields f = testsupport::WellFormedLanguage(groups[0], groups[1], groups[2]);
  if (Between(rng, 0, 2) == 0) f.Trailing = std::string(Between(rng, 1, 5), '\0');
  return testsupport::LanguageFileBytes(f);
}

// Six fixed 16-bit slots, then one more slot at 12+2i for each unit of the sum of bytes 0, 2 and
// 4. A sum of 3 adds 12, 14 and 16. Files shorter than six bytes get only the fixed slots.
std::vector<std::size_t> LanguageFields16(const Bytes& file) {
  std::vector<std::size_t> at{0, 2, 4, 6, 8, 10};
  const std::size_t total = file.size() >= 6 ? static_cast<std::size_t>(file[0] + file[2] + file[4]) : 0;
  for (std::size_t i = 0; i < total; ++i) at.push_back(12 + 2 * i);
  return at;
}

TEST(ReaderFuzzLanguage, ParseEndsCleanlyAndWhatItReadsWritesBackTheSame) {
  std::mt19937 pool(99);
  std::vector<Bytes> seeds;
  for (int i = 0; i < 16; ++i) seeds.push_back(MakeLanguageSeed(pool));

  // Parsing needs no window or dialogs, so this test runs five times as many inputs.
  const int n = Iterations(3000) * 5;
  for (int i = 0; i < n; ++i) {
    const auto seed = static_cast<unsigned>(i);
    std::mt19937 rng(seed);
    const Bytes& base = seeds[rng() % seeds.size()];
    const Bytes file = Between(rng, 0, 9) == 0 ? RandomBytes(rng) : Mutate(rng, base, LanguageFields16(base), {});

    qm::LanguageTable table;
    const qm::LanguageParse parsed = qm::ParseLanguageFile(file, table);
    // A rejected file only has to return; an accepted one must have a Total within range and one
    // more string than Total.
    if (parsed != qm::LanguageParse::Ok) continue;
    ASSERT_GE(table.Total, 0) << "seed " << seed;
    ASSERT_LE(table.Total, qm::kMaxGameStrings) << "seed " << seed;
    ASSERT_EQ(table.Strings.size(), static_cast<std::size_t>(table.Total) + 1) << "seed " << seed;

    // What was read writes out and reads back. A stored 0xA5 byte reads as
    // the character 0, which is written as a 0 byte and, in the last
    // string, ends it on the next read: such files settle after a second
    // write. Files without one keep every byte from the first write on.
    const auto rewrite = [&](const Bytes& bytes, qm::LanguageTable& into, Bytes& out) {
      ASSERT_EQ(qm::ParseLanguageFile(bytes, into), qm::LanguageParse::Ok) << "seed " << seed;
      ASSERT_TRUE(qm::EncodeLanguageFile(into, out)) << "seed " << seed;
    };
    Bytes first;
    // A table that cannot be written is not taken around.
    if (!qm::EncodeLanguageFile(table, first)) continue;
    qm::LanguageTable second, third;
    Bytes secondBytes, thirdBytes;
    rewrite(first, second, secondBytes);
    rewrite(secondBytes, third, thirdBytes);
    // The lambda's ASSERTs return only from the lambda, so the test checks for them here.
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(thirdBytes, secondBytes) << "seed " << seed;
    // Only files without an 0xA5 byte must match from the first write on, in bytes, strings and
    // trailing bytes.
    if (std::ranges::find(file, std::uint8_t{0xA5}) == file.end()) {
      ASSERT_EQ(secondBytes, first) << "seed " << seed;
      ASSERT_EQ(second.Strings, table.Strings) << "seed " << seed;
      ASSERT_EQ(second.TrailingBytes, table.TrailingBytes) << "seed " << seed;
    }
  }
}

// The script has three levels whose names point at strings 1 and 9, and 2049 empty game strings.
// Each iteration writes a mutated file over ENGLISH.DAT and reads it as one of seven languages
// into that language's table.
TEST_F(ReaderFuzz, LanguageReaderEndsCleanlyOnMutatedFiles) {
  std::mt19937 pool(7);
  std::vector<Bytes> seeds;
  for (int i = 0; i < 16; ++i) seeds.push_back(MakeLanguageSeed(pool));
  app.script.NumLevels = 3;
  app.script.Levels.assign(4, qm::LevelRecord{});
  app.script.Levels[1].NameIndex = 1;
  app.script.Levels[2].NameIndex = 9;
  app.strings.GameStrings.assign(2049, std::string());
  qm::StringListControls lists = controls.Lists();
  const std::string path = scripts.File("ENGLISH.DAT");

  const int n = Iterations(3000);
  for (int i = 0; i < n; ++i) {
    const auto seed = static_cast<unsigned>(i);
    std::mt19937 rng(seed);
    const Bytes& base = seeds[rng() % seeds.size()];
    testsupport::WriteBytes(path, Mutate(rng, base, LanguageFields16(base), {}));
    const auto language = static_cast<qm::GameLanguage>(Between(rng, 0, 6));
    qm::LanguageTable& table = app.strings.*qm::LanguageFile(language).Table;
    table.Loaded = qm::kFalse;
    // Both current and non-current tables are read, so both paths that return are exercised.
    table.IsCurrent = Between(rng, 0, 1) ? qm::kTrue : qm::kFalse;
    for (auto* combo : {controls.cmbName, controls.cmbLegend, controls.cmbString}) combo->Clear();

    platform::ScopedScriptedDialogs local;
    const bool current = qm::ReadLanguageFile(app, language, path, lists);
    // Any message counts as a failed read; at most one may be shown.
    const bool failed = !local->Messages().empty();
    ASSERT_LE(local->Messages().size(), 1u) << "seed " << seed;
    ASSERT_FALSE(current && failed) << "seed " << seed;
    // The read reports current exactly when the table is current and nothing failed. A quiet read
    // must leave the table loaded, and a current one must fill cmbName with Total entries.
    ASSERT_EQ(current, qm::IsSet(table.IsCurrent) && !failed) << "seed " << seed;
    if (!failed) {
      ASSERT_TRUE(qm::IsSet(table.Loaded)) << "seed " << seed;
    }
    if (current) {
      ASSERT_EQ(controls.cmbName->ListCount(), table.Total) << "seed " << seed;
    }
    // Closes every file, so none stays open into the next iteration.
    qm::CloseAllFiles(app.files);
  }
}

}  // namespace
