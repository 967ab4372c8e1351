// The edition dialog: VD4 selected on opening; OK, or Enter on either
// option button, sets the edition; other keys, typed characters included,
// and the close box do not.
#include <gtest/gtest.h>

#include <QTest>

#include "windows/dialogs/frmSelScript.h"
#include "script/model.h"
#include "typed_keys.h"

namespace {

using qm::frmSelScript;

// Both option buttons must sit inside Frame1 and VD4 must start selected, so that Enter or OK with
// nothing clicked yields edition 4.
TEST(EditionDialog, OpensAsACaptionlessToolWindowWithVD4Selected) {
  qm::VDScript script;
  frmSelScript dialog(script);
  EXPECT_TRUE(dialog.Option1->Value());
  EXPECT_FALSE(dialog.Option2->Value());
  EXPECT_EQ(dialog.Option1->text(), "VD4");
  EXPECT_EQ(dialog.Option2->text(), "VD5");
  EXPECT_EQ(dialog.Command1->text(), "OK");
  EXPECT_TRUE(dialog.windowTitle().isEmpty());
  EXPECT_EQ(dialog.windowType(), Qt::Tool);
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(dialog.Option1->parentWidget(), dialog.Frame1);
  EXPECT_EQ(dialog.Option2->parentWidget(), dialog.Frame1);
}

// The expected edition depends only on the clicked option, never on which button receives Enter;
// e.g. picking VD5 and pressing Enter on Option1 still gives 5.
TEST(EditionDialog, EnterOnEitherOptionButtonAcceptsTheSelectedEdition) {
  struct Case {
    bool pickVD5;
    bool enterOnOption2;
    int expected;
    Qt::KeyboardModifiers keypad = {};
  };
  // The keypad's Enter is Enter too.
  for (const Case c : {Case{false, false, 4}, Case{false, true, 4}, Case{true, false, 5}, Case{true, true, 5},
                       Case{false, true, 4, Qt::KeypadModifier}, Case{true, false, 5, Qt::KeypadModifier}}) {
    qm::VDScript script;
    frmSelScript dialog(script);
    dialog.show();
    if (c.pickVD5) dialog.Option2->click();
    // Cases with KeypadModifier send Key_Enter, the others Key_Return, so both Enter keys are
    // covered.
    const Qt::Key enter = c.keypad ? Qt::Key_Enter : Qt::Key_Return;
    QTest::keyClick(c.enterOnOption2 ? dialog.Option2 : dialog.Option1, enter, c.keypad);
    // The case fields are streamed so a failure names which of the six cases broke.
    EXPECT_EQ(script.ScriptVariant, c.expected) << c.pickVD5 << c.enterOnOption2 << c.keypad.toInt();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
  }
}

// Escape is among the keys, so a still-visible dialog also shows Escape does not reject it.
TEST(EditionDialog, OtherKeysDoNothing) {
  qm::VDScript script;
  frmSelScript dialog(script);
  dialog.show();
  for (Qt::Key key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_F1, Qt::Key_Delete}) {
    QTest::keyClick(dialog.Option1, key);
    QTest::keyClick(dialog.Option2, key);
  }
  for (const testsupport::TypedKey& key : testsupport::kTypedKeys) {
    testsupport::Press(*dialog.Option1, key);
    testsupport::Press(*dialog.Option2, key);
  }
  // A fresh script holds 0 here, so any accepted key would show up as 4 or 5.
  EXPECT_EQ(script.ScriptVariant, 0);
  EXPECT_TRUE(dialog.isVisible());
}

// OK is clicked without show(), so acceptance does not depend on visibility or focus.
TEST(EditionDialog, OkAcceptsTheSelectedEdition) {
  qm::VDScript script;
  frmSelScript dialog(script);
  dialog.Option2->click();
  dialog.Command1->click();
  EXPECT_EQ(script.ScriptVariant, 5);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(EditionDialog, CloseBoxLeavesTheEditionAsItWas) {
  // Starting from 0, 4 and 5, selecting VD5 before closing must leave each value untouched.
  for (std::uint8_t before : {0, 4, 5}) {
    qm::VDScript script;
    script.ScriptVariant = before;
    frmSelScript dialog(script);
    dialog.show();
    dialog.Option2->click();
    dialog.close();
    EXPECT_EQ(script.ScriptVariant, before);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
}

}  // namespace
