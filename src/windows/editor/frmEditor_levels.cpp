// The level list: select, rename, add, delete, insert, move, copy, paste
// and erase levels. Entry k of lstLevels stands for Levels[k]; entry 0 is
// the title entry, which never leaves index 0.
#include <algorithm>
#include <string>

#include "interface_language/lang.h"
#include "interface_language/messages.h"
#include "platform/dialogs.h"
#include "script/level_encode.h"
#include "strings/language_file.h"
#include "windows/editor/frmEditor.h"

namespace qm {

namespace {

constexpr int kTitleEntry = 17;
constexpr int kLevelListFull = 18;

// Whether the current language has the string that names a level, by the
// load's own check. Whichever language is current, the set holds the
// others too, and a load that names the levels from its own strings would
// refuse a level named beyond them. True when no language is current.
bool CurrentLanguageNames(const StringsMod& strings, std::uint8_t nameIndex) {
  for (const LanguageFileInfo& info : kLanguageFiles) {
    const LanguageTable& table = strings.*info.Table;
    if (IsSet(table.IsCurrent)) return NamesWithinStrings(table, nameIndex);
  }
  return true;
}

}  // namespace

void frmEditor::RebuildLevelList() {
  const VDScript& script = app_.script;
  const auto& names = app_.strings.GameStrings;
  lstLevels->Clear();
  lstLevels->AddItem(app_.language.Lang[kTitleEntry]);
  for (int k = 1; k < script.NumLevels; ++k) {
    const std::size_t index = script.Levels[static_cast<std::size_t>(k)].NameIndex;
    lstLevels->AddItem(index < names.size() ? names[index] : std::string());
  }
}

void frmEditor::lstLevels_Click() {
  const LevelRecord* level = SelectedLevel();
  if (!level || !scriptLoaded_) return;
  Update3();
  level = SelectedLevel();
  if (!level) return;
  const bool hasObjects = level->ObjCount != 0;
  for (QWidget* button : {Command12, Command14, Command17, Command18}) button->setEnabled(hasObjects);
  if (level->CutCount == 0) Command4->setEnabled(false);
}

void frmEditor::cmbName_Click() {
  LevelRecord* level = SelectedLevel();
  const int n = cmbName->ListIndex();
  if (!level || n < 0 || n > 255) return;
  level->NameIndex = static_cast<std::uint8_t>(n);
  const int s = lstLevels->ListIndex();
  RebuildLevelList();
  lstLevels->SetListIndex(s);
}

void frmEditor::cmdAddLevel_Click() {
  VDScript& script = app_.script;
  if (script.NumLevels == kMaxLevels) {
    ShowError(app_.language, kLevelListFull);
    return;
  }
  // The new level takes over the spare record after the last level, which
  // is blank, except after all levels were erased: it is blanked here so
  // an add never brings back an erased level's values.
  script.Levels.resize(std::max<std::size_t>(script.Levels.size(), script.NumLevels + 1u));
  script.Levels[script.NumLevels] = LevelRecord{};
  lstLevels->AddItem("Level " + std::to_string(script.NumLevels));
  ++script.NumLevels;
  Label8->setText(QString::number(script.NumLevels));
  // Shown before the table grows: the spare record is the new level.
  lstLevels->SetListIndex(script.NumLevels - 1);
  script.Levels.resize(script.NumLevels + 1u);
  // After an erase the new spare may still hold an erased level.
  script.Levels.back() = LevelRecord{};
}

// Steps shared by the delete button and the Delete key, after the
// confirmation. False when the title entry was refused.
bool frmEditor::DeleteSelectedLevel() {
  constexpr int kTitleCannotBeDeleted = 21;
  VDScript& script = app_.script;
  const int s = lstLevels->ListIndex();
  if (s == 0) {
    ShowError(app_.language, kTitleCannotBeDeleted);
    return false;
  }
  for (int k = s; k < script.NumLevels; ++k) {
    script.Levels[static_cast<std::size_t>(k)] = script.Levels[static_cast<std::size_t>(k) + 1];
  }
  --script.NumLevels;
  RebuildLevelList();
  // Shown before the table shrinks.
  lstLevels->SetListIndex(0);
  script.Levels.resize(script.NumLevels + 1u);
  return true;
}

bool frmEditor::ConfirmLevelDelete() {
  constexpr int kDeleteLevelQuestion = 19;
  return Confirm(app_.language, app_.language.Lang[kDeleteLevelQuestion] + lstLevels->Text() + "'?");
}

void frmEditor::cmdLevelDelete_Click() {
  if (!SelectedLevel()) return;
  if (!ConfirmLevelDelete()) return;
  DeleteSelectedLevel();
}

void frmEditor::lstLevels_KeyDown(int keyCode, int) {
  if (keyCode != platform::kKeyDelete || !SelectedLevel() || !scriptLoaded_) return;
  if (ConfirmLevelDelete() && !DeleteSelectedLevel()) return;
  // After a deletion, and after No, the first level is selected; with the
  // title entry alone there is none, and the selection stays.
  lstLevels->SetListIndex(1);
}

void frmEditor::Command19_Click() {
  VDScript& script = app_.script;
  int s = lstLevels->ListIndex();
  if (!SelectedLevel()) return;
  if (script.NumLevels == kMaxLevels) {
    ShowError(app_.language, kLevelListFull);
    return;
  }
  // The title entry keeps index 0: inserting "at" it inserts the first level.
  if (s == 0) s = 1;
  // After an erase the table still holds the erased levels past the spare;
  // they go, so the blank record added here becomes the spare.
  script.Levels.resize(script.NumLevels + 1u);
  script.Levels.emplace_back();
  for (int k = script.NumLevels; k >= s + 1; --k) {
    script.Levels[static_cast<std::size_t>(k)] = script.Levels[static_cast<std::size_t>(k) - 1];
  }
  script.Levels[static_cast<std::size_t>(s)] = LevelRecord{};
  ++script.NumLevels;
  RebuildLevelList();
  lstLevels->SetListIndex(0);
  Update3();
}

void frmEditor::ExchangeLevels(int taken, int other) {
  VDScript& script = app_.script;
  LevelRecord& first = script.Levels[static_cast<std::size_t>(taken)];
  LevelRecord& second = script.Levels[static_cast<std::size_t>(other)];
  // A record of the move's own: the level clipboard keeps what the user
  // copied.
  LevelRecord held;
  CopyLevel(first, held);
  CopyLevel(second, first);
  CopyLevel(held, second);
}

void frmEditor::Command20_Click() {
  constexpr int kCannotMoveUp = 47;
  const int s = lstLevels->ListIndex();
  if (!SelectedLevel()) return;
  // Neither level 1 nor the title entry can move up: the title entry
  // never leaves index 0.
  if (s <= 1) {
    ShowError(app_.language, kCannotMoveUp);
    return;
  }
  ExchangeLevels(s - 1, s);
  Update3();
  lstLevels->SetListIndex(s - 1);
}

void frmEditor::Command21_Click() {
  constexpr int kCannotMoveDown = 48;
  const int s = lstLevels->ListIndex();
  if (!SelectedLevel()) return;
  // The last level cannot move down, nor can the title entry.
  if (s == 0 || s == app_.script.NumLevels - 1) {
    ShowError(app_.language, kCannotMoveDown);
    return;
  }
  ExchangeLevels(s + 1, s);
  Update3();
  lstLevels->SetListIndex(s + 1);
}

void frmEditor::Command25_Click() {
  LevelRecord* level = SelectedLevel();
  if (!level) return;
  CopyLevel(*level, app_.script.LevelClipboard);
  app_.script.LevelClipboard.LevelClipboardFull = kTrue;
  Update3();
}

void frmEditor::Command26_Click() {
  constexpr int kNothingCopied = 51;
  constexpr int kEditionCannotStoreCopiedObjects = 168;
  constexpr int kNameBeyondStrings = 164;
  LevelRecord* level = SelectedLevel();
  if (!level) return;
  const LevelRecord& copied = app_.script.LevelClipboard;
  if (!IsSet(copied.LevelClipboardFull)) {
    ShowError(app_.language, kNothingCopied);
    return;
  }
  // The clipboard outlives a load: a level copied in another script may
  // hold what this one cannot save, or a name this language has not.
  if (!EditionStoresLevel(EditionOf(app_.script), copied)) {
    ShowError(app_.language, kEditionCannotStoreCopiedObjects);
    return;
  }
  // The title entry is never named, so its name index is never checked.
  if (lstLevels->ListIndex() != 0 && !CurrentLanguageNames(app_.strings, copied.NameIndex)) {
    ShowError(app_.language, kNameBeyondStrings);
    return;
  }
  CopyLevel(copied, *level);
  Update3();
}

void frmEditor::lstLevels_MouseDown(int button, int, int, int) {
  if (scriptLoaded_ && app_.script.NumLevels != 0 && button == platform::kRightButton) {
    platform::CurrentDialogs().ShowPopup(*popup1);
  }
}

void frmEditor::mnuEraseAll_Click() {
  const auto answer = platform::CurrentDialogs().MsgBox(
      "Eliminare tutti i livelli?", platform::MsgButtons::YesNo, platform::MsgIcon::Question,
      "Eliminazione livelli");
  if (answer != platform::MsgResult::Yes) return;
  lstLevels->Clear();
  lstLevels->AddItem(app_.language.Lang[kTitleEntry]);
  app_.script.NumLevels = 1;
}

}  // namespace qm
