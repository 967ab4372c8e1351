// The file commands of the main window: load a script set (a SCRIPT.DAT
// with one language file that becomes the current language), save it with
// every loaded language file into a folder the user chooses, and exit. The
// formats read and write; the window fills its lists from what they read
// and shows the messages.
#include <array>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <QString>

#include "core/file_slots.h"
#include "core/helpers.h"
#include "interface_language/messages.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "script/save_script.h"
#include "windows/editor/frmEditor.h"
#include "windows/editor/level_faults.h"
#include "windows/script_set_files.h"

namespace qm {

namespace {

constexpr std::string_view kScriptFilter = "SCRIPT.DAT|SCRIPT.DAT";
constexpr std::string_view kLanguageFilter = "<LANGUAGE>.DAT|*.dat";

// The commands that act on a loaded script: off until a load completes,
// and off again when a load fails.
std::array<QWidget*, 20> ScriptCommands(frmEditor& w) {
  return {w.Command1,  w.Command2,  w.Command3,  w.Command4,  w.Command6,  w.Command11,   w.Command13,
          w.Command14, w.Command16, w.Command10, w.Command15, w.Command19, w.cmdAddLevel, w.cmdLevelDelete,
          w.Command5,  w.Command12, w.Command20, w.Command21, w.Command25, w.Command26};
}

}  // namespace

void frmEditor::Command7_Click() {
  constexpr int kChooseScript = 58;
  constexpr int kChooseLanguage = 59;
  constexpr int kLanguageIsTheScript = 60;
  constexpr int kNoLegendWhileLoading = 61;
  constexpr int kLoadFailed = 62;
  StringsMod& strings = app_.strings;
  const Language& language = app_.language;
  auto& dialogs = platform::CurrentDialogs();

  const auto script = dialogs.ShowOpen(kScriptFilter, language.Lang[kChooseScript], lastFolder_);
  if (!script) return;
  // The language files normally lie beside the script.
  lastFolder_ = GetPath(script->path);
  const auto chosen = dialogs.ShowOpen(kLanguageFilter, language.Lang[kChooseLanguage], lastFolder_);
  if (!chosen) return;
  if (chosen->path == script->path) {
    ShowError(language, kLanguageIsTheScript);
    return;
  }

  // Only now is the loaded set given up: a load abandoned at its dialogs
  // leaves every language to be saved with the script.
  for (const LanguageFileInfo& file : kLanguageFiles) {
    LanguageTable& table = strings.*file.Table;
    table.Loaded = kFalse;
    table.IsCurrent = kFalse;
  }
  lstLevels->Clear();
  lstFileNames->Clear();
  cmbFN->Clear();
  cmbLegend->Clear();
  cmbName->Clear();
  cmbString->Clear();
  // From here on the model changes: until a load completes, what it holds
  // may be partial, and nothing may act on it or save it.
  ShowNoScript();
  strings.GameStrings.assign(kMaxGameStrings + 1, std::string());
  app_.script.FileNames.assign(2, std::string());
  cmbLegend->AddItem(language.Lang[kNoLegendWhileLoading]);

  // A failed load leaves the whole level page as the start-up shows it,
  // the boxes that a complete load leaves to the user included.
  const auto loadFailed = [&] {
    ClearUserBoxes();
    ShowError(language, kLoadFailed);
  };

  // The level page opens with the complete load, not with the script alone.
  ScriptLoadTargets targets{lstFileNames, cmbFN, nullptr, Edition()};
  switch (LoadScriptIntoWindow(app_, script->path, targets)) {
    case LoadResult::Loaded: break;
    case LoadResult::Refused:
      lstFileNames->Clear();
      loadFailed();
      return;
    case LoadResult::Failed:
      CloseAllFiles(app_.files);
      loadFailed();
      return;
    case LoadResult::NoEndOfData:
    case LoadResult::ProgramEnded: return;
  }
  CloseAllFiles(app_.files);

  const auto current = LanguageOfFileName(chosen->fileName);
  if (!current) {
    loadFailed();
    return;
  }
  (strings.*LanguageFile(*current).Table).IsCurrent = kTrue;
  StringListControls lists = StringLists();
  if (!ReadLanguageFile(app_, *current, chosen->path, lists)) {
    CloseAllFiles(app_.files);
    loadFailed();
    return;
  }

  scriptLoaded_ = true;
  lstLevels->SetListIndex(0);
  setWindowTitle("Quillmark - " + platform::ShownPath(script->path));

  Frame3->setEnabled(true);
  for (QWidget* control : ScriptCommands(*this)) control->setEnabled(true);
  // The two lists are usable from the start as well.
  for (QWidget* list : std::initializer_list<QWidget*>{lstLevels, lstObj}) list->setEnabled(true);
  for (QWidget* control : {Command12, Command14, Command17, Command18}) control->setEnabled(false);
  if (const LevelRecord* level = SelectedLevel(); level && level->CutCount == 0) {
    Command4->setEnabled(false);
  }
}

void frmEditor::ShowNoScript() {
  scriptLoaded_ = false;
  for (QWidget* control : ScriptCommands(*this)) control->setEnabled(false);
  for (QWidget* control : {Command17, Command18}) control->setEnabled(false);
  Frame3->setEnabled(false);
  ClearLevelPage();
}

void frmEditor::Command15_Click() { SaveScriptProc(); }

void frmEditor::SaveScriptProc() {
  constexpr int kSaveTitle = 35;
  constexpr int kScriptNamedLikeALanguage = 167;
  const Language& language = app_.language;
  auto& dialogs = platform::CurrentDialogs();
  const auto target = dialogs.ShowSave(kScriptFilter, language.Lang[kSaveTitle], lastFolder_);
  if (!target) return;
  const std::string dir = GetPath(target->path);
  lastFolder_ = dir;
  // The language files written beside it would take the script's place.
  if (LanguageOfFileName(std::filesystem::path(target->path).filename().string())) {
    ShowError(language, kScriptNamedLikeALanguage);
    return;
  }
  // Every file of the set is resolved once, before anything is written.
  SetSave save = PlanSetSave(app_.strings, target->path);
  // Nor may the script reach a language file through a link, whether the
  // set holds that language or not. The name is the one the engine needs,
  // so it is the link that must change.
  if (RefuseScriptInALanguageFile(language, save)) return;

  SaveSet(target->path, save);
  // However the save ended, the hidden files it made and could not remove
  // are named last: a later save would take them for its own.
  ShowFilesLeft(language, app_.files.Left(), !app_.files.NotBack().empty());
}

// The game reads the script against its string files, so the set is
// replaced whole or not at all: each file is written beside its old one,
// and the old ones give way only once every file has been written. A save
// that stops before that drops its new files before it says why, so that
// what it says is what the folder holds.
void frmEditor::SaveSet(const std::string& path, SetSave& save) {
  constexpr int kSavedAfterPath = 38;
  constexpr int kSavedTitle = 39;
  constexpr int kLanguageNotSaved = 40;
  constexpr int kScriptNotSaved = 41;
  constexpr int kFileNamesTooLong = 166;
  const Language& language = app_.language;
  HeldCommits set(app_.files, &save.plan);

  if (const SaveResult saved = SaveScript(app_.script, app_.files, path); saved.stop != SaveStop::None) {
    const FileFault fault = app_.files.LastFault();
    CloseAllFiles(app_.files);
    set.Drop();
    // Why the file could not be written; a scratch file that fails says
    // why here too, and then where it lies.
    const bool fileFailed =
        saved.stop == SaveStop::File || (saved.stop == SaveStop::Level && saved.fault == LevelFault::FileError);
    ShowError(language, kScriptNotSaved, fileFailed ? fault : FileFault{});
    // Then what stopped it, so the user knows what to put right.
    if (saved.stop == SaveStop::Level) ShowLevelStopsSave(language, saved.fault, lstLevels->List(saved.level));
    if (saved.stop == SaveStop::FileNames) ShowError(language, kFileNamesTooLong);
    return;
  }
  const auto languageNotSaved = [&](GameLanguage id, const FileFault& fault) {
    set.Drop();
    ShowError(language, LanguageFile(id).WriteMessage, fault);
    ShowError(language, kLanguageNotSaved);
  };
  for (const auto& [id, languagePath] : save.languages) {
    if (const auto fault = WriteLanguageFileQuietly(app_, id, languagePath, &save)) {
      languageNotSaved(id, *fault);
      return;
    }
  }
  // A file that turned out at its write to need writing in place (only the
  // write could tell) is one file with its hard links: the set is checked
  // again as it will be written.
  if (const auto shared = ScriptLandsInALanguageFile(save)) {
    set.Drop();
    ShowScriptInALanguageFile(language, *shared);
    return;
  }
  for (const auto& [id, languagePath] : save.languages) {
    if (const auto other = LanguageLandsInAnotherFile(id, languagePath, &save)) {
      languageNotSaved(id, FileFault::OneFileWith(*other));
      return;
    }
  }
  if (const auto failed = set.ReplaceAll()) {
    // The file that could not be put in place is reported as its writer
    // reports a failure; then whether every file is as it was.
    const FileFault& fault = app_.files.LastFault();
    const bool script = *failed == 0;
    ShowError(language, script ? kScriptNotSaved : LanguageFile(save.languages[*failed - 1].first).WriteMessage,
              fault);
    if (!app_.files.NotBack().empty()) {
      ShowFilesNotBack(language, app_.files.NotBack(), FileFault{});
    } else if (!script) {
      ShowError(language, kLanguageNotSaved);
    }
    return;
  }
  platform::CurrentDialogs().MsgBoxShown(
      "'" + platform::ShownPath(path) + platform::ToQString(language.Lang[kSavedAfterPath]),
      platform::MsgButtons::OK, platform::MsgIcon::Information, language.Lang[kSavedTitle]);
}

void frmEditor::Command8_Click() { close(); }

}  // namespace qm
