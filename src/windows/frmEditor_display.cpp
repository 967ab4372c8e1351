// Showing the selected level in the level page, and the handlers that the
// display's own selections set off.
#include "windows/frmEditor.h"

namespace qm {

void frmEditor::Update3() {}
void frmEditor::cmbFN_Click() {}
void frmEditor::cmbCut_Click() {}
void frmEditor::cmbFMV_Click() {}
void frmEditor::cmbLegend_Click() {}
void frmEditor::cmbType_Click() {}
void frmEditor::txtMirrorValue_Change() {}

}  // namespace qm
