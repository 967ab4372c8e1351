// The level list: select, rename, add, delete, insert, move, copy, paste
// and erase levels.
#include "windows/frmEditor.h"

namespace qm {

void frmEditor::lstLevels_Click() {}
void frmEditor::cmbName_Click() {}
void frmEditor::cmdAddLevel_Click() {}
void frmEditor::cmdLevelDelete_Click() {}
void frmEditor::Command19_Click() {}
void frmEditor::Command20_Click() {}
void frmEditor::Command21_Click() {}
void frmEditor::Command25_Click() {}
void frmEditor::Command26_Click() {}
void frmEditor::lstLevels_KeyDown(int, int) {}
void frmEditor::lstLevels_MouseDown(int, int, int, int) {}
void frmEditor::mnuEraseAll_Click() {}

}  // namespace qm
