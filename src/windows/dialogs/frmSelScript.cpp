/*
 * Runs a modal chooser between two script variants, with an empty title, VD4 preselected and the
 * focus on it. The OK button, or Return pressed in either option, stores the chosen variant in the
 * script and accepts. Escape is swallowed, so the keyboard cannot close the dialog without a
 * choice. The constructor itself sizes and centres the window.
 */
#include "windows/dialogs/frmSelScript.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "platform/window_ops.h"

namespace qm {

namespace {
// The values written to ScriptVariant for the first and second option.
constexpr std::uint8_t kVD4 = 4;
constexpr std::uint8_t kVD5 = 5;
}  // namespace

frmSelScript::frmSelScript(VDScript& script, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint), script_(script) {
  BuildControls();
  Wire();
  Form_Load();
}

void frmSelScript::BuildControls() {
  setWindowTitle(QString());
  setModal(true);

  Frame1 = new QGroupBox(this);
  Option1 = new platform::OptionButton(Frame1);
  Option1->setText(QStringLiteral("VD4"));
  Option2 = new platform::OptionButton(Frame1);
  Option2->setText(QStringLiteral("VD5"));
  auto* options = new QHBoxLayout(Frame1);
  options->addWidget(Option1);
  options->addWidget(Option2);

  Command1 = new platform::CommandButton(this);
  Command1->setText(QStringLiteral("OK"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame1);
  layout->addWidget(Command1);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Because of this preselection, OK with nothing touched stores 4.
  Option1->SetValue(true);
  Option1->setFocus();
  setTabOrder(Option1, Option2);
  setTabOrder(Option2, Command1);
}

void frmSelScript::Wire() {
  Command1->Click = [this] { Command1_Click(); };
  Option1->KeyDown = [this](int keyCode, int shift) { Option1_KeyDown(keyCode, shift); };
  Option2->KeyDown = [this](int keyCode, int shift) { Option2_KeyDown(keyCode, shift); };
}

void frmSelScript::Form_Load() {
  // The size is fixed before centring, so the centre uses the final size.
  adjustSize();
  platform::CenterForm(*this);
}

void frmSelScript::Command1_Click() { AcceptScriptType(); }

void frmSelScript::Option1_KeyDown(int keyCode, int) {
  if (keyCode == platform::kKeyReturn) AcceptScriptType();
}

void frmSelScript::Option2_KeyDown(int keyCode, int) {
  if (keyCode == platform::kKeyReturn) AcceptScriptType();
}

void frmSelScript::AcceptScriptType() {
  // Any state other than Option1 checked stores 5.
  script_.ScriptVariant = Option1->Value() ? kVD4 : kVD5;
  accept();
}

void frmSelScript::keyPressEvent(QKeyEvent* event) {
  // Left to QDialog, Escape would reject the dialog. Here it is accepted and dropped.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace qm
