// Level streams: reading and encoding the fullest level a stream can hold
// in each edition, and encoding a whole script's 255 levels through
// scriptdata.tmp as a save does.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "core/file_slots.h"
#include "script/level_encode.h"
#include "script/level_parse.h"
#include "support/level_bytes.h"
#include "support/temp_folder.h"

namespace {

using qm::Edition;

std::vector<std::uint8_t> FullStream(Edition edition) {
  std::vector<std::uint8_t> bytes;
  if (qm::EncodeLevelStream(testsupport::FullLevel(edition, false), edition, false, bytes) != qm::EncodeStatus::Ok ||
      bytes.size() > qm::kRawLevelCapacity) {
    std::abort();
  }
  return bytes;
}

// Every category at capacity does not fit in 1025 bytes in either edition,
// so the full level holds as many entries as fit, categories in table
// order; the counters say how many.
void Describe(benchmark::State& state, Edition edition, std::size_t bytes) {
  const qm::LevelRecord r = testsupport::FullLevel(edition, false);
  int items = 0;
  for (const auto& family : qm::ItemFamilies(edition)) {
    items += qm::VisitCategory(r, family.category, [](std::uint8_t count, auto) { return int{count}; });
  }
  state.counters["stream_bytes"] = static_cast<double>(bytes);
  state.counters["items"] = items;
  state.counters["cuts"] = r.CutCount;
  state.counters["words"] = r.ListD9Count + r.ListDACount;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_ParseFullLevel(benchmark::State& state, Edition edition) {
  const auto bytes = FullStream(edition);
  qm::LevelRecord record;
  for (auto _ : state) {
    qm::ByteReader in(bytes);
    record = {};
    const auto end = qm::ParseLevelStream(in, edition, static_cast<int>(bytes.size()) - 1, record);
    if (end != qm::ParseEnd::Closed) std::abort();
    benchmark::DoNotOptimize(record);
  }
  Describe(state, edition, bytes.size());
}

void BM_EncodeFullLevel(benchmark::State& state, Edition edition) {
  const qm::LevelRecord record = testsupport::FullLevel(edition, false);
  std::vector<std::uint8_t> out;
  out.reserve(qm::kRawLevelCapacity);
  for (auto _ : state) {
    if (qm::EncodeLevelStream(record, edition, false, out) != qm::EncodeStatus::Ok) std::abort();
    benchmark::DoNotOptimize(out.data());
  }
  Describe(state, edition, out.size());
}

// One level through scriptdata.tmp: delete, write, rename, read back.
void BM_BuildFullLevel(benchmark::State& state, Edition edition) {
  testsupport::ProgramFolderScope folder;
  qm::VDScript script;
  script.Levels.resize(2);
  script.Levels[1] = testsupport::FullLevel(edition, false);
  qm::FileSlots files;
  const auto build = edition == Edition::VD4 ? qm::BuildLevelDataVD4 : qm::BuildLevelDataVD5;
  for (auto _ : state) {
    if (build(script, files, 1) != qm::LevelFault::None) std::abort();
  }
  Describe(state, edition, static_cast<std::size_t>(script.RawLevel[1].Size));
}

// A modest level, as most are: two keys, a puzzle, a pickup, both sky
// layers, an FMV, a legend and a cutscene. 255 of the full ones would not
// fit the 16-bit offsets of the level data block.
qm::LevelRecord TypicalVD4Level() {
  qm::LevelRecord r;
  r.KeyCount = 2;
  r.Key[0].Number = 1;
  r.Key[1].Number = 2;
  r.PuzzleCount = 1;
  r.Puzzle[0].Number = 1;
  r.PickupCount = 1;
  r.Pickup[0].Number = 1;
  r.Layer1On = r.Layer2On = r.LegendOn = qm::kTrue;
  r.FMV = 3;
  r.Cut = 1;
  return r;
}

void BM_Build255LevelsVD4(benchmark::State& state) {
  testsupport::ProgramFolderScope folder;
  qm::VDScript script;
  script.Levels.assign(255, TypicalVD4Level());
  qm::FileSlots files;
  for (auto _ : state) {
    script.LevelOffsets[0] = 0;
    for (int level = 0; level < 255; ++level) {
      if (qm::BuildLevelDataVD4(script, files, level) != qm::LevelFault::None) std::abort();
    }
  }
  state.counters["block_bytes"] = script.LevelOffsets[255];
  state.SetItemsProcessed(state.iterations() * 255);
}

BENCHMARK_CAPTURE(BM_ParseFullLevel, VD4, Edition::VD4);
BENCHMARK_CAPTURE(BM_ParseFullLevel, VD5, Edition::VD5);
BENCHMARK_CAPTURE(BM_EncodeFullLevel, VD4, Edition::VD4);
BENCHMARK_CAPTURE(BM_EncodeFullLevel, VD5, Edition::VD5);
BENCHMARK_CAPTURE(BM_BuildFullLevel, VD4, Edition::VD4);
BENCHMARK_CAPTURE(BM_BuildFullLevel, VD5, Edition::VD5);
BENCHMARK(BM_Build255LevelsVD4)->Unit(benchmark::kMillisecond);

}  // namespace

