// The openers of the two string editors: the game strings of every loaded
// language, and the interface texts.
#include "interface_language/messages.h"
#include "platform/dialogs.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/frmLangEditor.h"
#include "windows/editor/frmEditor.h"

namespace qm {

namespace {
constexpr int kDescriptionsMissing = 175;
}  // namespace

// The kept level is selected again once the editor has closed and shown
// afresh, however the editor closed: selecting the entry that is still
// selected runs no Click by itself.
void frmEditor::Command6_Click() {
  const int selected = lstLevels->ListIndex();
  Form2 dialog(app_.strings, app_.language, *this, this);
  dialog.Form_Load();
  platform::CurrentDialogs().ShowModal(dialog);
  if (lstLevels->ListIndex() != selected) {
    lstLevels->SetListIndex(selected);
    return;
  }
  lstLevels_Click();
}

// Without its descriptions the editor would list fewer rows than Lang
// holds, and a save would drop the texts of the rows it lacks.
void frmEditor::Command28_Click() {
  frmLangEditor dialog(app_.language, app_.Settings, app_.files, *this, this);
  if (!dialog.Form_Load()) {
    ShowError(app_.language, kDescriptionsMissing);
    return;
  }
  platform::CurrentDialogs().ShowModal(dialog);
}

}  // namespace qm
