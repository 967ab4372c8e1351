// The extensions dialog: the file extensions of levels, FMVs and
// cutscenes for PSX and PC. OK stores each box the user changed; Annulla
// stores nothing.
#pragma once

#include <array>
#include <string>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>

#include "interface_language/lang.h"
#include "platform/controls.h"
#include "script/model.h"

namespace qm {

class frmEx : public QDialog {
  Q_OBJECT
 public:
  frmEx(VDScript& script, const Language& language, QWidget* parent = nullptr);

  // Fills the boxes from the script and sets the captions.
  void Form_Load();
  // The two buttons', the six row labels' and the window's captions.
  void AssignCaptions();

 private:
  void BuildControls();
  void Wire();
  void Command1_Click();  // OK
  void Command2_Click();  // Annulla
  // The header fields in the order of the boxes: PSX, then PC; levels,
  // FMVs, cutscenes.
  std::array<ExtensionField*, 6> Fields();

  VDScript& script_;
  const Language& language_;
  // Each box's text as Form_Load filled it.
  std::array<std::string, 6> openedTexts_;

  std::array<QGroupBox*, 2> Frame1{};  // PSX, PC
  std::array<QLabel*, 2> Label1{};     // levels
  std::array<QLabel*, 2> Label2{};     // FMVs
  std::array<QLabel*, 2> Label3{};     // cutscenes
  std::array<platform::TextBox*, 6> txtExtensions{};
  platform::CommandButton* Command1 = nullptr;  // OK
  platform::CommandButton* Command2 = nullptr;  // Annulla
};

}  // namespace qm
