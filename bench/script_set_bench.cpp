// Loading and saving the largest script set, through the code the load and
// save commands run: 255 levels whose streams fill the 16-bit level-data
// block, and seven languages of 2048 strings that fill their 16-bit string
// data.

#include <benchmark/benchmark.h>

#include <QDialog>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scripted_dialogs.h"
#include "windows/dialogs/frmSelScript.h"
#include "core/helpers.h"
#include "script/level_encode.h"
#include "script/save_script.h"
#include "support/load_controls.h"
#include "support/script_bytes.h"
#include "support/temp_folder.h"
#include "windows/app_state.h"
#include "windows/script_set_files.h"

namespace {

using qm::Edition;
using Bytes = std::vector<std::uint8_t>;

constexpr int kLevels = 255;
constexpr int kStrings = 2048;
constexpr std::size_t kBlockLimit = 32767;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "script_set_bench: %s\n", what);
  std::abort();
}

// The level-data block holds 32767 bytes for 255 levels, about 128 a
// level. A VD4 level's load camera, closing record and end byte take 33 of
// them, so six 15-byte items fit (123 bytes): one in each category but
// PickupCombo. A VD5 level's closing record and end byte take 7, so eight
// fit (127 bytes): two in each of its four categories.
qm::LevelRecord SetLevel(Edition edition, int index) {
  qm::LevelRecord r;
  const int perFamily = edition == Edition::VD4 ? 1 : 2;
  int room = edition == Edition::VD4 ? 6 : 8;
  for (const qm::ItemFamily& family : qm::ItemFamilies(edition)) {
    qm::VisitCategory(r, family.category, [&](std::uint8_t& count, auto entries) {
      for (int i = 0; i < perFamily && room > 0; ++i, --room) {
        auto& entry = entries[count++];
        entry.Number = static_cast<std::uint8_t>(i % family.slotCount + 1);
        entry.StringIndex = static_cast<std::int16_t>(index * 8 + i);
        entry.Params = {1, 2, 3, 4, 5, static_cast<std::int16_t>(index)};
        if constexpr (requires { entry.Piece; }) entry.Piece = static_cast<std::uint8_t>(i % 2 + 1);
      }
    });
  }
  r.NameIndex = static_cast<std::uint8_t>(index);
  r.FileIndex = static_cast<std::uint8_t>(index);
  r.AudioTrack = static_cast<std::uint8_t>(index % 100);
  return r;
}

// 2047 strings of 15 characters and one of 14: with their terminators the
// string data is 32767 bytes.
testsupport::LanguageFields SetLanguage(char mark) {
  std::array<std::vector<std::string>, 3> groups;
  for (int i = 0; i < kStrings; ++i) {
    std::string text = std::string(1, mark) + std::to_string(i);
    text.resize(i + 1 < kStrings ? 15 : 14, '.');
    groups[i < 1000 ? 0 : i < 2000 ? 1 : 2].push_back(std::move(text));
  }
  return testsupport::WellFormedLanguage(groups[0], groups[1], groups[2]);
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The script set on disk, a program folder for scriptdata.tmp, scripted
// dialogs, fresh program state and the controls a load fills.
class ScriptSet {
 public:
  explicit ScriptSet(Edition edition) : edition_(edition) {
    for (int n = 0; n < 150; ++n) app.language.Lang[n] = "Lang(" + std::to_string(n) + ")";
    std::vector<std::string> names;
    std::vector<Bytes> streams;
    for (int i = 0; i < kLevels; ++i) {
      names.push_back("DATA\\LEVEL" + std::to_string(i));
      Bytes stream;
      Require(qm::EncodeLevelStream(SetLevel(edition, i), edition, i == 0, stream) == qm::EncodeStatus::Ok,
              "a level does not encode");
      streams.push_back(std::move(stream));
    }
    const testsupport::ScriptFields fields = testsupport::WellFormedScript(names, streams);
    Require(static_cast<std::size_t>(fields.LevelDataSize) <= kBlockLimit, "level data beyond 16 bits");
    script = testsupport::ScriptFileBytes(fields);
    levelDataSize = static_cast<std::size_t>(fields.LevelDataSize);
    testsupport::WriteBytes(set.File("SCRIPT.DAT"), script);
    char mark = 'A';
    for (const qm::LanguageFileInfo& file : qm::kLanguageFiles) {
      languages.push_back(testsupport::LanguageFileBytes(SetLanguage(mark++)));
      testsupport::WriteBytes(set.File(file.FileName), languages.back());
    }
  }

  // The load command's work once both files are chosen: its flags and
  // lists cleared, the script read with the quiet reads of the languages
  // beside it, then English read as the current language, which fills the
  // lists.
  void Load() {
    for (const qm::LanguageFileInfo& file : qm::kLanguageFiles) {
      (app.strings.*file.Table).Loaded = qm::kFalse;
      (app.strings.*file.Table).IsCurrent = qm::kFalse;
    }
    controls.lstLevels->Clear();
    controls.lstFileNames->Clear();
    controls.cmbFN->Clear();
    controls.cmbLegend->Clear();
    controls.cmbName->Clear();
    controls.cmbString->Clear();
    app.strings.GameStrings.assign(qm::kMaxGameStrings + 1, std::string());
    app.script.FileNames.assign(2, std::string());
    controls.cmbLegend->AddItem(app.language.Lang[61]);

    dialogs->QueueModal([this](QDialog& window) {
      auto& dialog = dynamic_cast<qm::frmSelScript&>(window);
      (edition_ == Edition::VD4 ? dialog.Option1 : dialog.Option2)->click();
      dialog.Command1->click();
    });
    Require(qm::LoadScriptIntoWindow(app, set.File("SCRIPT.DAT"), targets) == qm::LoadResult::Loaded,
            "the script load failed");
    qm::CloseAllFiles(app.files);
    app.strings.LangEnglish.IsCurrent = qm::kTrue;
    Require(qm::ReadLanguageFile(app, qm::GameLanguage::English, set.File("ENGLISH.DAT"), lists),
            "the current read failed");
  }

  // The save command's work once the path is chosen: every file of the set
  // planned, written beside its old file, and the set put in place whole.
  void Save() {
    qm::SetSave save = qm::PlanSetSave(app.strings, out.File("SCRIPT.DAT"));
    Require(save.languages.size() == qm::kLanguageFiles.size(), "a language was not loaded");
    qm::HeldCommits held(app.files, &save.plan);
    Require(qm::SaveScript(app.script, app.files, out.File("SCRIPT.DAT")).stop == qm::SaveStop::None,
            "the script save failed");
    for (const auto& [id, path] : save.languages) {
      Require(qm::WriteLanguageFile(app, id, path, &save), "a language save failed");
    }
    const auto start = std::chrono::steady_clock::now();
    Require(!held.ReplaceAll(), "the set was not put in place");
    putInPlace += std::chrono::steady_clock::now() - start;
    ++saves;
  }

  // The saved set is the set that was read, byte for byte.
  void CheckSaved() {
    Require(ReadFile(out.File("SCRIPT.DAT")) == script, "the saved script differs");
    for (std::size_t k = 0; k < qm::kLanguageFiles.size(); ++k) {
      Require(ReadFile(out.File(qm::kLanguageFiles[k].FileName)) == languages[k], "a saved language differs");
    }
  }

  void Describe(benchmark::State& state) const {
    std::size_t languageBytes = 0;
    for (const Bytes& bytes : languages) languageBytes += bytes.size();
    state.counters["script_bytes"] = static_cast<double>(script.size());
    state.counters["level_data_bytes"] = static_cast<double>(levelDataSize);
    state.counters["language_bytes"] = static_cast<double>(languageBytes);
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
    if (saves > 0) {
      // The last step alone, where the old files are kept aside and the new
      // ones take their names, with the folder flushes.
      state.counters["put_in_place_ms"] =
          std::chrono::duration<double, std::milli>(putInPlace).count() / static_cast<double>(saves);
    }
  }

  // The process's peak resident set so far, from /proc/self/status.
  static double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    return 0;
  }

  testsupport::ProgramFolderScope program;
  testsupport::TempFolder set;
  testsupport::TempFolder out;
  platform::ScopedScriptedDialogs dialogs;
  qm::AppState app;
  testsupport::LoadControls controls;
  qm::ScriptLoadTargets targets = controls.Targets();
  qm::StringListControls lists = controls.Lists();
  Bytes script;
  std::vector<Bytes> languages;
  std::size_t levelDataSize = 0;
  std::chrono::steady_clock::duration putInPlace{};
  int saves = 0;

 private:
  Edition edition_;
};

void BM_LoadScriptSet(benchmark::State& state, Edition edition) {
  ScriptSet set(edition);
  for (auto _ : state) set.Load();
  Require(set.controls.lstLevels->ListCount() == kLevels, "the level list is not full");
  Require(set.controls.cmbName->ListCount() == kStrings, "the name list is not full");
  set.Describe(state);
}

void BM_SaveScriptSet(benchmark::State& state, Edition edition) {
  ScriptSet set(edition);
  set.Load();
  for (auto _ : state) set.Save();
  set.CheckSaved();
  set.Describe(state);
}

BENCHMARK_CAPTURE(BM_LoadScriptSet, VD4, Edition::VD4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScriptSet, VD5, Edition::VD5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveScriptSet, VD4, Edition::VD4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveScriptSet, VD5, Edition::VD5)->Unit(benchmark::kMillisecond);

}  // namespace
