// The edition dialog: asks at every load whether the script is VD4 or VD5.
// It opens with VD4 selected; OK, or Enter on either option button, sets
// ScriptVariant; the close box leaves it as it was.
#pragma once

#include <QDialog>
#include <QGroupBox>

#include "platform/controls.h"
#include "script/model.h"

namespace qm {

class frmSelScript : public QDialog {
  Q_OBJECT
 public:
  explicit frmSelScript(VDScript& script, QWidget* parent = nullptr);

  void Form_Load();
  void Command1_Click();
  void Option1_KeyDown(int keyCode, int shift);
  void Option2_KeyDown(int keyCode, int shift);

  QGroupBox* Frame1 = nullptr;
  platform::OptionButton* Option1 = nullptr;  // VD4
  platform::OptionButton* Option2 = nullptr;  // VD5
  platform::CommandButton* Command1 = nullptr;

 protected:
  // Only Enter on an option button and OK answer; Escape does not close.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void Wire();
  void AcceptScriptType();

  VDScript& script_;
};

}  // namespace qm
