// Find as you type in the object editor over the largest string list, 2048
// names sharing a long beginning: each iteration is one typed character,
// the handler run by the change of the box's text. A miss compares every
// name and is the slow case; a hit on the last name is nearly as slow.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "loaded_editor.h"

namespace {

constexpr int kStrings = 2048;

// "Item name 0000" to "Item name 2047": 15 bytes each with the terminator,
// as much as the file's 16-bit string data holds.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (int n = 0; n < kStrings; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "Item name %04d", n);
    names.emplace_back(name);
  }
  return names;
}

// Types one character after the other into the shown level's search box:
// the two texts differ in their last character only, so every change is a
// full search.
// Without a name found, the selection stays where it was.
void TypeInto(benchmark::State& state, const std::array<const char*, 2>& texts, std::optional<int> found) {
  benchsupport::LoadedEditor loaded(Names());
  qm::frmEditor& e = loaded.editor();
  e.lstLevels->SetListIndex(1);
  const int before = e.cmbString->ListIndex();
  std::size_t next = 0;
  for (auto _ : state) {
    e.txtFind->SetText(texts[next]);
    next ^= 1;
  }
  if (e.cmbString->ListIndex() != found.value_or(before) || e.cmbString->ListCount() != kStrings) std::abort();
}

void BM_FindAsYouType_Miss(benchmark::State& state) {
  TypeInto(state, {"item name 204x", "item name 204y"}, std::nullopt);
}
BENCHMARK(BM_FindAsYouType_Miss)->Unit(benchmark::kMicrosecond);

void BM_FindAsYouType_LastName(benchmark::State& state) {
  TypeInto(state, {"ITEM NAME 2047", "item name 2047"}, kStrings - 1);
}
BENCHMARK(BM_FindAsYouType_LastName)->Unit(benchmark::kMicrosecond);

}  // namespace
