// The main options dialog: the four option flags of the script, its frame
// rate and its security value. OK checks the two numbers and stores all
// three; Annulla stores nothing.
#pragma once

#include <array>

#include <QDialog>
#include <QLabel>

#include "interface_language/lang.h"
#include "platform/controls.h"
#include "script/model.h"

namespace qm {

class frmOptions : public QDialog {
  Q_OBJECT
 public:
  frmOptions(VDScript& script, const Language& language, QWidget* parent = nullptr);

  // Centres the dialog, sets its captions and fills it from the script.
  void Form_Load();
  // The window's caption, the eight switches' and the two buttons'.
  void AssignCaptions();

 private:
  void BuildControls();
  void Wire();
  void Command2_Click();  // OK
  void Command1_Click();  // Annulla

  VDScript& script_;
  const Language& language_;

  // Elements 0 to 3 show the flags 0x8, 0x4, 0x2 and 0x1; 4 to 7 show
  // nothing and are neither filled nor read.
  std::array<platform::CheckBox*, 8> chkFlags{};
  QLabel* lblFrameRate = nullptr;
  platform::TextBox* txtFrameRate = nullptr;
  QLabel* lblSec = nullptr;
  platform::TextBox* txtSec = nullptr;
  platform::CommandButton* Command2 = nullptr;  // OK
  platform::CommandButton* Command1 = nullptr;  // Annulla
};

}  // namespace qm
