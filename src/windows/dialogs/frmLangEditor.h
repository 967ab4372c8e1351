// The interface-language editor: every interface text beside the
// description of its role from interface.h, edited in the rows and saved
// as the interface-language file that the settings name, in the program
// folder. The save reads language.bin again and runs the caption pass,
// which closes the editor.
#pragma once

#include <QDialog>
#include <QLabel>

#include "core/file_slots.h"
#include "interface_language/lang.h"
#include "platform/controls.h"
#include "windows/settings_record.h"

namespace qm {

class frmEditor;

class frmLangEditor : public QDialog {
  Q_OBJECT
 public:
  // The main window is where the save's caption pass starts.
  frmLangEditor(Language& language, const SettingsRecord& settings, FileSlots& files,
                frmEditor& editor, QWidget* parent = nullptr);

  // False when interface.h is missing or cannot be read: no rows then,
  // and the editor must not open.
  bool Form_Load();
  void AssignCaptions();
  void l_Click();
  void l_UserSelect();
  void txtString_Change();
  void Command2_Click();
  void Command3_Click();

 private:
  void BuildControls();
  void Wire();
  // The selected row; -1 after a click or key that selected none, which
  // highlights the shown row again.
  int ChosenRow();
  // Fills the edit box from the row and makes its edits go there.
  void ShowRow(int row);

  QLabel* Label1 = nullptr;
  platform::TextBox* Text1 = nullptr;
  platform::CommandButton* Command1 = nullptr;  // "...": does nothing
  platform::ListView* l = nullptr;
  platform::TextBox* txtString = nullptr;
  platform::CommandButton* Command2 = nullptr;  // save
  platform::CommandButton* Command3 = nullptr;  // Annulla

  Language& language_;
  const SettingsRecord& settings_;
  FileSlots& files_;
  frmEditor& editor_;
  // The row the edit box was filled from, and which its edits change,
  // always the highlighted one; -1 while the list has no rows.
  int editRow_ = -1;
};

}  // namespace qm
