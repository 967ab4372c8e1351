#include "windows/script_set_files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include <QWidget>

#include "core/file_identity.h"
#include "core/helpers.h"
#include "interface_language/messages.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/program.h"
#include "windows/dialogs/frmSelScript.h"

namespace qm {

namespace {

// The order in which the language files beside a script are read.
constexpr std::array kQuietReadOrder{GameLanguage::Italian, GameLanguage::English, GameLanguage::German,
                                     GameLanguage::French,  GameLanguage::US,      GameLanguage::Japan,
                                     GameLanguage::Spanish};

// Shown with no icon and the program's title, not an interface text.
constexpr std::string_view kNoEndOfData = "Error: 0x83 opcode (End-of-data) not found!";

// The window's side of a script load.
class WindowLoadSteps final : public ScriptLoadSteps {
 public:
  WindowLoadSteps(AppState& app, ScriptLoadTargets& targets) : app_(app), targets_(targets) {}

  void ChooseEdition(VDScript& script) override {
    frmSelScript dialog(script);
    platform::CurrentDialogs().ShowModal(dialog);
  }

  void FileNameRead(const std::string& name) override {
    if (targets_.lstFileNames) targets_.lstFileNames->AddItem(name);
    if (targets_.cmbFN) targets_.cmbFN->AddItem(name);
  }

  // The load command has cleared every table's current flag, so these
  // reads are quiet: they fill the tables and touch no list.
  void ReadLanguagesBeside(const std::string& folder) override {
    StringListControls noLists;
    for (GameLanguage language : kQuietReadOrder) {
      if (const auto name = FindLanguageFile(folder, language))
        ReadLanguageFile(app_, language, folder + "/" + *name, noLists);
      CloseAllFiles(app_.files);
    }
  }

 private:
  AppState& app_;
  ScriptLoadTargets& targets_;
};

// The name index of levels 1 to NumLevels - 1, which a current read names.
std::vector<std::uint8_t> LevelNameIndexes(const VDScript& script) {
  std::vector<std::uint8_t> indexes;
  const std::size_t levels = std::min<std::size_t>(script.NumLevels, script.Levels.size());
  for (std::size_t k = 1; k < levels; ++k) indexes.push_back(script.Levels[k].NameIndex);
  return indexes;
}

void ShowLevelNames(const std::vector<std::string>& names, platform::ListBox* lstLevels) {
  if (!lstLevels) return;
  lstLevels->Clear();
  for (const std::string& name : names) lstLevels->AddItem(name);
}

// What a current read that stops at a level's name leaves in the lists:
// every string appended behind what they held, and the levels named so far.
void ShowFailedCurrentRead(const LanguageTable& table, const std::vector<std::string>& names,
                           StringListControls& lists) {
  for (std::int16_t i = 0; i < table.Total; ++i) {
    for (platform::ComboBox* combo : {lists.cmbName, lists.cmbLegend, lists.cmbString}) {
      if (combo) combo->AddItem(table.Strings[static_cast<std::size_t>(i)]);
    }
  }
  ShowLevelNames(names, lists.lstLevels);
}

}  // namespace

LoadResult LoadScriptIntoWindow(AppState& app, const std::string& path, ScriptLoadTargets& targets) {
  WindowLoadSteps steps(app, targets);
  const LoadResult result = LoadScript(app.script, app.files, path, steps);
  if (result == LoadResult::NoEndOfData) {
    auto& dialogs = platform::CurrentDialogs();
    dialogs.MsgBox(kNoEndOfData, platform::MsgButtons::OK, platform::MsgIcon::None, platform::kAppTitle);
    dialogs.EndProgram(1);
    return LoadResult::ProgramEnded;
  }
  if (result != LoadResult::Loaded) return result;

  if (targets.Frame3) targets.Frame3->setEnabled(true);
  if (app.script.IsVD4()) {
    ApplyVD4Interface(targets.edition, app.language);
  } else {
    ApplyVD5Interface(targets.edition, app.language);
  }
  return LoadResult::Loaded;
}

bool ReadLanguageFile(AppState& app, GameLanguage language, const std::string& path, StringListControls& lists) {
  const LanguageFileInfo& info = LanguageFile(language);
  LanguageTable& table = app.strings.*info.Table;
  const std::vector<std::uint8_t> indexes =
      IsSet(table.IsCurrent) ? LevelNameIndexes(app.script) : std::vector<std::uint8_t>();
  const LanguageReadReport read = LoadLanguageDat(app.strings, language, app.files, path, indexes);
  switch (read.result) {
    case LanguageRead::Quiet: return false;
    case LanguageRead::Current:
      ShowLevelNames(read.levelNames, lists.lstLevels);
      FillStringLists(app.strings, table, lists);
      return true;
    case LanguageRead::NameBeyondStrings: ShowFailedCurrentRead(table, read.levelNames, lists); break;
    case LanguageRead::Failed: break;
  }
  ShowError(app.language, info.ReadMessage);
  return false;
}

std::string LanguageSavePath(const std::string& dir, GameLanguage language, const LanguageTable& table) {
  namespace fs = std::filesystem;
  const auto folder = [](const std::string& path) { return path.empty() ? std::string("/") : path; };
  std::error_code ec;
  if (!table.ReadFrom.empty() && fs::equivalent(folder(GetPath(table.ReadFrom)), folder(dir), ec)) {
    return dir + "/" + fs::path(table.ReadFrom).filename().string();
  }
  return dir + "/" + FindLanguageFile(dir, language).value_or(std::string(LanguageFile(language).FileName));
}

bool LandsInALanguageFile(const std::string& path, std::optional<GameLanguage> own) {
  namespace fs = std::filesystem;
  for (const std::string& name : {path, FileBehindLinks(path)}) {
    const auto language = LanguageOfFileName(fs::path(name).filename().string());
    if (language && language != own) return true;
  }
  return false;
}

bool WriteLanguageFile(AppState& app, GameLanguage language, const std::string& path) {
  const LanguageFileInfo& info = LanguageFile(language);
  // One language in another's file would lose that file's strings.
  if (!LandsInALanguageFile(path, language) && SaveLanguageDat(app.strings.*info.Table, app.files, path) == Outcome::Ok)
    return true;
  ShowError(app.language, info.WriteMessage);
  return false;
}

}  // namespace qm
