// Update3 on the fullest level page: 145 inventory objects and 4 in-level
// cutscenes, in a started main window with a script set loaded through its
// own load command. Two figures: showing the same level again (no handler
// runs), and selecting between two such levels that differ in every list
// selection, which runs the whole chain of nested handlers.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "loaded_editor.h"

namespace {

// A level of the fullest kind the editor can hold.
qm::LevelRecord FullPage(int variant) {
  qm::LevelRecord r;
  r.NameIndex = static_cast<std::uint8_t>(1 + variant);
  r.FileIndex = static_cast<std::uint8_t>(variant);
  r.Cut = static_cast<std::uint8_t>(3 + variant);
  r.FMV = static_cast<std::uint8_t>(130 + variant);
  r.AudioTrack = 7;
  r.LevelOptionBits = static_cast<std::int16_t>(variant == 0 ? 0x5375 : 0x0A0A);
  r.LegendOn = qm::kTrue;
  r.Legend = static_cast<std::uint8_t>(2 + variant);
  r.MirrorOn = qm::kTrue;
  r.MirrorValue = variant == 0 ? -1024 : 2048;
  r.UVOn = r.Layer1On = r.Layer2On = r.LensOn = r.FogOn = qm::kTrue;
  r.ObjCount = qm::kObjCapacity;
  for (int k = 0; k < qm::kObjCapacity; ++k) {
    qm::ObjectEntry& o = r.Obj[static_cast<std::size_t>(k)];
    o.Type = k % 7;
    o.Number = static_cast<std::uint8_t>(k % 3 + 1);
    o.StringIndex = static_cast<std::int16_t>((k + variant) % 200);
    o.Piece = static_cast<std::uint8_t>(k % 2 + 1);
  }
  r.CutCount = 4;
  for (int k = 0; k < 4; ++k) {
    r.Cuts[static_cast<std::size_t>(k)] = {static_cast<std::uint8_t>(k + 1), static_cast<std::uint8_t>(k * 10)};
  }
  return r;
}

// The main window after a load with 256 game strings, its two levels the
// two fullest pages.
class LoadedEditor : public benchsupport::LoadedEditor {
 public:
  LoadedEditor() : benchsupport::LoadedEditor(Strings()) {
    app().script.Levels[1] = FullPage(0);
    app().script.Levels[2] = FullPage(1);
  }

 private:
  static std::vector<std::string> Strings() {
    std::vector<std::string> strings;
    for (int n = 0; n < 256; ++n) strings.push_back("String " + std::to_string(n));
    return strings;
  }
};

void BM_Update3_SameLevel(benchmark::State& state) {
  LoadedEditor loaded;
  qm::frmEditor& e = loaded.editor();
  e.lstLevels->SetListIndex(1);
  for (auto _ : state) e.Update3();
  if (e.lstObj->Count() != qm::kObjCapacity || e.lstCuts->Count() != 4) std::abort();
}
BENCHMARK(BM_Update3_SameLevel)->Unit(benchmark::kMillisecond);

// Each iteration selects the other level: the display with every store-back
// handler, the level list's rebuild and the nested displays.
void BM_Update3_OtherLevel(benchmark::State& state) {
  LoadedEditor loaded;
  qm::frmEditor& e = loaded.editor();
  int next = 1;
  for (auto _ : state) {
    e.lstLevels->SetListIndex(next);
    next = 3 - next;
  }
  if (e.lstObj->Count() != qm::kObjCapacity || e.lstCuts->Count() != 4) std::abort();
}
BENCHMARK(BM_Update3_OtherLevel)->Unit(benchmark::kMillisecond);

}  // namespace
