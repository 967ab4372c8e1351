/*
 * Connects the script loader and the language-file reader and writer to the main window's lists
 * and messages, and plans where a whole script set is saved. A load runs LoadScript with
 * WindowLoadSteps, which supplies the edition dialog, the file-name lists and quiet reads of the
 * language files beside the script. Only a loaded script switches the interface to its edition. A
 * language read fills the lists only when its table is current. A set save is planned first: the
 * script, then each loaded language at a path chosen by file identity, then the folder's other
 * language files, which are kept so that shared files are found before anything is written.
 */
#include "windows/script_set_files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include <QString>
#include <QWidget>

#include "core/file_access.h"
#include "core/file_identity.h"
#include "core/helpers.h"
#include "interface_language/messages.h"
#include "platform/controls.h"
#include "platform/cp1252.h"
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

  // Modal: the load resumes only after the dialog, which holds the script by reference, has
  // closed.
  void ChooseEdition(VDScript& script) override {
    frmSelScript dialog(script);
    platform::CurrentDialogs().ShowModal(dialog);
  }

  // Either list may be absent; each present one gets the name appended in the order the loader
  // reports them.
  void FileNameRead(const std::string& name) override {
    if (targets_.lstFileNames) targets_.lstFileNames->AddItem(name);
    if (targets_.cmbFN) targets_.cmbFN->AddItem(name);
  }

  // The load command has cleared every table's current flag, so these
  // reads are quiet: they fill the tables and touch no list.
  void ReadLanguagesBeside(const std::string& folder) override {
    // Default-built controls stand in for the window's lists during these reads.
    StringListControls noLists;
    for (GameLanguage language : kQuietReadOrder) {
      // A language with no file in the folder is skipped.
      if (const auto name = FindLanguageFile(folder, language))
        ReadLanguageFile(app_, language, folder + "/" + *name, noLists);
      // Files are closed after each language, whether or not one was read, so no open file carries
      // into the next read.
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
  // Bounded by both the count and the records held. Example: NumLevels 4 with ten records gives
  // the indexes of levels 1, 2 and 3, and level 0 is left out.
  const std::size_t levels = std::min<std::size_t>(script.NumLevels, script.Levels.size());
  for (std::size_t k = 1; k < levels; ++k) indexes.push_back(script.Levels[k].NameIndex);
  return indexes;
}

void ShowLevelNames(const std::vector<std::string>& names, platform::ListBox* lstLevels) {
  if (!lstLevels) return;
  // Cleared first, so the list holds exactly the given names.
  lstLevels->Clear();
  for (const std::string& name : names) lstLevels->AddItem(name);
}

// What a current read that stops at a level's name leaves in the lists:
// every string appended behind what they held, and the levels named so far.
void ShowFailedCurrentRead(const LanguageTable& table, const std::vector<std::string>& names,
                           StringListControls& lists) {
  // The three combos are not cleared here, unlike lstLevels, which ShowLevelNames clears.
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
  // After the box the program ends with exit code 1, and the caller gets ProgramEnded instead of
  // the loader's result.
  if (result == LoadResult::NoEndOfData) {
    auto& dialogs = platform::CurrentDialogs();
    dialogs.MsgBox(kNoEndOfData, platform::MsgButtons::OK, platform::MsgIcon::None, platform::kAppTitle);
    dialogs.EndProgram(1);
    return LoadResult::ProgramEnded;
  }
  // Any other failure goes back unchanged, with Frame3 and the edition controls left as they were.
  if (result != LoadResult::Loaded) return result;

  if (targets.Frame3) targets.Frame3->setEnabled(true);
  // The edition controls and texts follow the loaded script: VD4, otherwise VD5.
  if (app.script.IsVD4()) {
    ApplyVD4Interface(targets.edition, app.language);
  } else {
    ApplyVD5Interface(targets.edition, app.language);
  }
  return LoadResult::Loaded;
}

bool ReadLanguageFile(AppState& app, GameLanguage language, const std::string& path, StringListControls& lists) {
  const LanguageFileInfo& info = LanguageFile(language);
  // The table is picked through the member pointer held in the language's file info.
  LanguageTable& table = app.strings.*info.Table;
  // Level name indexes go only with a current table; a quiet read gets an empty set.
  const std::vector<std::uint8_t> indexes =
      IsSet(table.IsCurrent) ? LevelNameIndexes(app.script) : std::vector<std::uint8_t>();
  const LanguageReadReport read = LoadLanguageDat(app.strings, language, app.files, path, indexes);
  switch (read.result) {
    // A quiet read touches no list and shows no message.
    case LanguageRead::Quiet: return false;
    case LanguageRead::Current:
      ShowLevelNames(read.levelNames, lists.lstLevels);
      FillStringLists(app.strings, table, lists);
      return true;
    // Falls through to the error box after the partial fill.
    case LanguageRead::NameBeyondStrings: ShowFailedCurrentRead(table, read.levelNames, lists); break;
    case LanguageRead::Failed: break;
  }
  // Reached only for NameBeyondStrings and Failed, which both give false.
  ShowError(app.language, info.ReadMessage);
  return false;
}

namespace {

namespace fs = std::filesystem;

// An empty folder part stands for the root, so the identity lookup gets a path to check.
std::string FolderPath(const std::string& dir) { return dir.empty() ? std::string("/") : dir; }

std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace

std::string LanguageSavePath(const std::string& dir, GameLanguage language, const LanguageTable& table) {
  // Only the file name of the path the table was read from is reused; the folder is always dir.
  const std::string readName = NameOf(table.ReadFrom);
  if (table.ReadFromFile) {
    std::vector<std::string> names;
    for (const LanguageFileName& file : LanguageFileNames(dir)) {
      if (file.language != language) continue;
      // The name it was read under first, where it still has it.
      if (file.name == readName) {
        names.insert(names.begin(), file.name);
      } else {
        names.push_back(file.name);
      }
    }
    // The first candidate that is still the same disk file as the one read wins.
    for (const std::string& name : names) {
      if (DiskIdOf(dir + "/" + name) == table.ReadFromFile) return dir + "/" + name;
    }
  }
  // Otherwise, when dir is still the folder the table came from, the old name is reused.
  if (table.ReadFromFolder && DiskIdOf(FolderPath(dir)) == table.ReadFromFolder) return dir + "/" + readName;
  // Last resort: the language's file found in dir, or else its default file name.
  return dir + "/" + FindLanguageFile(dir, language).value_or(std::string(LanguageFile(language).FileName));
}

SetSave PlanSetSave(const StringsMod& strings, const std::string& scriptPath) {
  SetSave save;
  const std::string dir = GetPath(scriptPath);
  // The script is added first; ScriptLandsInALanguageFile reads it as plan.files.front().
  save.plan.Add(scriptPath);
  for (GameLanguage id : kSaveOrder) {
    const LanguageTable& table = strings.*LanguageFile(id).Table;
    // A language that is not loaded is neither planned nor written.
    if (!IsSet(table.Loaded)) continue;
    const std::string path = LanguageSavePath(dir, id, table);
    save.plan.Add(path);
    save.languages.emplace_back(id, path);
  }
  for (LanguageFileName& file : LanguageFileNames(dir)) {
    const std::string path = dir + "/" + file.name;
    // A folder file whose path is already in the plan is not added a second time.
    if (save.plan.Find(path)) continue;
    // Never written: only how the set's own file is written counts.
    PlannedFile other = PlanFile(path);
    other.mode = WriteMode::Replace;
    save.folderFiles.push_back({file.language, std::move(other)});
  }
  return save;
}

std::optional<SharedFile> ScriptLandsInALanguageFile(const SetSave& save) {
  // Needs a plan whose first file is the script, as PlanSetSave builds it.
  const PlannedFile& script = save.plan.files.front();
  // Any of the script's names after its first that reads as a language file name counts as a
  // shared file.
  for (std::size_t i = 1; i < script.names.size(); ++i) {
    if (LanguageOfFileName(NameOf(script.names[i]))) return SharedFile{script.chosen, script.names[i]};
  }
  // The set's own language files, all in the folder, and the folder's others.
  for (const PlannedFile& language : std::span(save.plan.files).subspan(1)) {
    if (AreOneFile(script, language)) return SharedFile{script.chosen, language.chosen};
  }
  for (const SetSave::FolderFile& other : save.folderFiles) {
    if (AreOneFile(script, other.file)) return SharedFile{script.chosen, other.file.chosen};
  }
  return std::nullopt;
}

void ShowScriptInALanguageFile(const Language& language, const SharedFile& shared) {
  constexpr int kScriptLeadsToALanguageFile = 169;
  ShowErrorShown(language, platform::ToQString(language.Lang[kScriptLeadsToALanguageFile]) + "\n" +
                               platform::ShownPath(shared.script) + "\n" + platform::ShownPath(shared.language));
}

// Shows the box itself; true means the save was refused.
bool RefuseScriptInALanguageFile(const Language& language, const SetSave& save) {
  const auto shared = ScriptLandsInALanguageFile(save);
  if (shared) ShowScriptInALanguageFile(language, *shared);
  return shared.has_value();
}

std::optional<std::string> LanguageLandsInAnotherFile(GameLanguage language, const std::string& path,
                                                      const SetSave* save) {
  // Without a save, or for a path outside its plan, the file is planned afresh here.
  const PlannedFile* planned = save ? save->plan.Find(path) : nullptr;
  const PlannedFile file = planned ? *planned : PlanFile(path);
  for (const std::string& name : file.names) {
    const auto other = LanguageOfFileName(NameOf(name));
    // A name of the same language is accepted; only another language's name refuses the write.
    if (other && other != language) return name;
  }
  // Without a save there are no folder files to compare against.
  if (!save) return std::nullopt;
  for (const SetSave::FolderFile& other : save->folderFiles) {
    // Only folder files of other languages count.
    if (other.language != language && AreOneFile(file, other.file)) return other.file.chosen;
  }
  return std::nullopt;
}

std::optional<FileFault> WriteLanguageFileQuietly(AppState& app, GameLanguage language, const std::string& path,
                                                  const SetSave* save) {
  // One language in another's file would lose that file's strings.
  if (const auto other = LanguageLandsInAnotherFile(language, path, save)) return FileFault::OneFileWith(*other);
  // On a failed save the fault is the one the file layer recorded last.
  if (SaveLanguageDat(app.strings.*LanguageFile(language).Table, app.files, path) == Outcome::Ok)
    return std::nullopt;
  return app.files.LastFault();
}

bool WriteLanguageFile(AppState& app, GameLanguage language, const std::string& path, const SetSave* save) {
  const auto fault = WriteLanguageFileQuietly(app, language, path, save);
  // The box uses the language's own write message together with the fault's detail.
  if (fault) ShowError(app.language, LanguageFile(language).WriteMessage, *fault);
  return !fault;
}

}  // namespace qm
