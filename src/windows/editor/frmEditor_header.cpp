// The script's global options and file extensions, each in its own dialog,
// and the raw data view of the selected level.
#include <vector>

#include "interface_language/messages.h"
#include "platform/dialogs.h"
#include "script/level_view.h"
#include "windows/dialogs/frmEx.h"
#include "windows/dialogs/frmOptions.h"
#include "windows/dialogs/raw.h"
#include "windows/editor/frmEditor.h"

namespace qm {

namespace {

constexpr int kViewTooManyObjects = 170;
constexpr int kViewNoCode = 171;
constexpr int kViewTooLong = 172;
constexpr int kViewPastOffsetRange = 173;
constexpr int kViewFileError = 174;

}  // namespace

void frmEditor::WireHeader() { Command29->Click = [this] { Command29_Click(); }; }

void frmEditor::Command11_Click() {
  frmOptions dialog(app_.script, app_.language, this);
  dialog.Form_Load();
  platform::CurrentDialogs().ShowModal(dialog);
}

void frmEditor::Command13_Click() {
  frmEx dialog(app_.script, app_.language, this);
  dialog.Form_Load();
  platform::CurrentDialogs().ShowModal(dialog);
}

void frmEditor::Command29_Click() {
  if (!SelectedLevel()) return;
  std::vector<std::uint8_t> stream;
  switch (ViewLevelData(app_.script, app_.files, lstLevels->ListIndex(), stream)) {
    case LevelViewStatus::Ok: break;
    case LevelViewStatus::NoSuchLevel: return;
    case LevelViewStatus::TooManyObjects: ShowError(app_.language, kViewTooManyObjects); return;
    case LevelViewStatus::NoCode: ShowError(app_.language, kViewNoCode); return;
    case LevelViewStatus::TooLong: ShowError(app_.language, kViewTooLong); return;
    case LevelViewStatus::PastOffsetRange: ShowError(app_.language, kViewPastOffsetRange); return;
    case LevelViewStatus::FileError: ShowError(app_.language, kViewFileError); return;
  }
  raw window(stream, this);
  window.Form_Load();
  platform::CurrentDialogs().ShowModal(window);
}

}  // namespace qm
