// The file commands of the main window: load a script set, save it, exit.
#include "windows/frmEditor.h"

namespace qm {

void frmEditor::Command7_Click() {}
void frmEditor::Command15_Click() { SaveScriptProc(); }
void frmEditor::SaveScriptProc() {}
void frmEditor::Command8_Click() { close(); }

}  // namespace qm
