// Placeholder until the main window's construction lands.
#include "windows/frmEditor.h"

namespace qm {

// Keeps a reference to the shared application state, so app must outlive the window.
frmEditor::frmEditor(AppState& app, QWidget* parent) : QWidget(parent), app_(app) {}
bool frmEditor::Form_Load() { return true; }
void frmEditor::Form_Resize() {}
void frmEditor::Form_Unload() {}
void frmEditor::Command6_Click() {}
void frmEditor::Command11_Click() {}
void frmEditor::Command13_Click() {}
void frmEditor::Command28_Click() {}
EditionControls frmEditor::Edition() { return {}; }
StringListControls frmEditor::StringLists() { return {}; }
// These events go on to QWidget's own handlers, which keeps Qt's default handling of resize, state
// change and close.
void frmEditor::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }
void frmEditor::changeEvent(QEvent* event) { QWidget::changeEvent(event); }
void frmEditor::closeEvent(QCloseEvent* event) { QWidget::closeEvent(event); }
void frmEditor::BuildControls() {}
void frmEditor::Wire() {}

}  // namespace qm
