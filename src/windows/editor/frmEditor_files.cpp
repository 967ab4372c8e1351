// The file commands of the main window: load a script set (a SCRIPT.DAT
// with one language file that becomes the current language), save it with
// every loaded language file into a folder the user chooses, and exit.
#include <array>
#include <string>

#include "interface_language/messages.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "core/helpers.h"
#include "script/load_script.h"
#include "script/save_script.h"
#include "strings/language_file.h"
#include "windows/editor/frmEditor.h"

namespace qm {

namespace {

constexpr std::string_view kScriptFilter = "SCRIPT.DAT|SCRIPT.DAT";
constexpr std::string_view kLanguageFilter = "<LANGUAGE>.DAT|*.dat";

// The order in which a save writes the loaded languages.
constexpr std::array<GameLanguage, 7> kSaveOrder = {
    GameLanguage::Italian, GameLanguage::English, GameLanguage::Japan,  GameLanguage::French,
    GameLanguage::Spanish, GameLanguage::German,  GameLanguage::US,
};

// A path as the program's single-byte text, for a message.
std::string PathText(const std::string& path) {
  return platform::FromQStringLossy(QString::fromStdString(path));
}

}  // namespace

void frmEditor::Command7_Click() {
  StringsMod& strings = app_.strings;
  const Language& language = app_.language;
  auto& dialogs = platform::CurrentDialogs();

  for (const LanguageFileInfo& file : kLanguageFiles) {
    LanguageTable& table = strings.*file.Table;
    table.Loaded = kFalse;
    table.IsCurrent = kFalse;
  }

  const auto script = dialogs.ShowOpen(kScriptFilter, language.Lang[58]);
  if (!script) return;
  const auto chosen = dialogs.ShowOpen(kLanguageFilter, language.Lang[59]);
  if (!chosen) return;
  if (chosen->path == script->path) {
    ShowError(language, 60);
    return;
  }

  lstLevels->Clear();
  lstFileNames->Clear();
  cmbFN->Clear();
  cmbLegend->Clear();
  cmbName->Clear();
  cmbString->Clear();
  strings.GameStrings.assign(kMaxGameStrings + 1, std::string());
  app_.script.FileNames.assign(2, std::string());
  cmbLegend->AddItem(language.Lang[61]);

  ScriptLoadTargets targets{lstFileNames, cmbFN, Frame3, Edition()};
  switch (LoadScript(app_, script->path, targets)) {
    case LoadResult::Loaded: break;
    case LoadResult::Refused:
      lstFileNames->Clear();
      ShowError(language, 62);
      return;
    case LoadResult::Failed:
      CloseAllFiles(app_.files);
      ShowError(language, 62);
      return;
    case LoadResult::ProgramEnded: return;
  }
  CloseAllFiles(app_.files);

  const auto current = LanguageOfFileName(chosen->fileName);
  if (!current) {
    ShowError(language, 62);
    return;
  }
  LanguageTable& table = strings.*LanguageFile(*current).Table;
  table.IsCurrent = kTrue;
  StringListControls lists = StringLists();
  if (!LoadLanguageDat(app_, *current, chosen->path, lists)) {
    CloseAllFiles(app_.files);
    ShowError(language, 62);
    return;
  }
  FillStringLists(strings, table, lists);

  lstLevels->SetListIndex(0);
  setWindowTitle("Quillmark - " + QString::fromStdString(script->path));

  for (QWidget* control : std::initializer_list<QWidget*>{
           Command1, Command2, Command3, Command4, Command6, Command11, Command13, Command14,
           Command16, Command10, Command15, Command19, cmdAddLevel, cmdLevelDelete, Command5,
           Command12, Command20, Command21, lstLevels, lstObj, Command25, Command26}) {
    control->setEnabled(true);
  }
  for (QWidget* control : {Command12, Command14, Command17, Command18}) control->setEnabled(false);
  if (const LevelRecord* level = SelectedLevel(); level && level->CutCount == 0) {
    Command4->setEnabled(false);
  }
}

void frmEditor::Command15_Click() { SaveScriptProc(); }

void frmEditor::SaveScriptProc() {
  const Language& language = app_.language;
  auto& dialogs = platform::CurrentDialogs();
  const auto target = dialogs.ShowSave(kScriptFilter, language.Lang[35]);
  if (!target) return;

  if (SaveScript(app_.script, app_.files, target->path) != Outcome::Ok) {
    CloseAllFiles(app_.files);
    ShowError(language, 41);
    return;
  }
  const std::string dir = GetPath(target->path);
  for (GameLanguage id : kSaveOrder) {
    const LanguageFileInfo& file = LanguageFile(id);
    if (!IsSet((app_.strings.*file.Table).Loaded)) continue;
    if (!SaveLanguageDat(app_, id, dir + "/" + std::string(file.FileName))) {
      ShowError(language, 40);
      return;
    }
  }
  dialogs.MsgBox("'" + PathText(target->path) + language.Lang[38], platform::MsgButtons::OK,
                 platform::MsgIcon::Information, language.Lang[39]);
}

void frmEditor::Command8_Click() { close(); }

}  // namespace qm
