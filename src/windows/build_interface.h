// The caption assignment: puts the texts of Lang into the captions of the
// main window and of its dialogs Form2, frmEx, frmLangEditor and
// frmOptions by one fixed table.
#pragma once

namespace qm {

class frmEditor;
class frmLangEditor;

// Assigns every caption of the table from Lang; an empty entry gives an
// empty caption. First the main window's rows; then each dialog in turn is
// built hidden, its load handler runs, its rows are assigned, and it is
// closed. Runs at start-up and again from the interface-language editor's
// save, which passes its own open window: that one is not loaded again,
// and the pass closes it after assigning its rows.
void BuildInterface(frmEditor& editor, frmLangEditor* openEditor = nullptr);

}  // namespace qm
