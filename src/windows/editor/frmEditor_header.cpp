// The script's global options and file extensions, each in its own dialog,
// and the raw data view of the selected level.
#include <vector>

#include "platform/dialogs.h"
#include "script/level_view.h"
#include "windows/dialogs/frmEx.h"
#include "windows/dialogs/frmOptions.h"
#include "windows/dialogs/raw.h"
#include "windows/editor/frmEditor.h"
#include "windows/editor/level_faults.h"

namespace qm {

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
  if (const LevelFault fault = ViewLevelData(app_.script, app_.files, lstLevels->ListIndex(), stream);
      fault != LevelFault::None) {
    ShowLevelFault(app_.language, fault, app_.files.LastFault());
    return;
  }
  raw window(stream, this);
  window.Form_Load();
  platform::CurrentDialogs().ShowModal(window);
}

}  // namespace qm
