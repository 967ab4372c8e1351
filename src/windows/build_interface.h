// The caption assignment: puts the texts of Lang into the captions of the
// main window (and, as they arrive, of its dialogs) by one fixed table.
#pragma once

namespace qm {

class frmEditor;

// Assigns every caption of the table from Lang; an empty entry gives an
// empty caption. Runs at start-up and again after the interface-language
// editor saves.
void BuildInterface(frmEditor& editor);

}  // namespace qm
