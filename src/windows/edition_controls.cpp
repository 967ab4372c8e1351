/*
 * Switches the main window's VD4-only controls on or off and recaptions the Train switch. Both
 * entry points go through the one Apply, with their own enabled flag and caption index into the
 * language table. Each pointer is checked for null, so controls that were never filled in are
 * passed over.
 */
#include "windows/edition_controls.h"

#include <QWidget>

#include "interface_language/lang.h"
#include "platform/controls.h"

namespace qm {

namespace {

// Captions of the switch that shows the Train bit, one per edition.
constexpr int kTrainCaptionVD4 = 78;
constexpr int kTrainCaptionVD5 = 141;

// A null control is skipped, so an EditionControls with empty slots can be applied.
void Enable(QWidget* control, bool enabled) {
  if (control) control->setEnabled(enabled);
}

template <std::size_t N>
void Enable(const std::array<QWidget*, N>& controls, bool enabled) {
  // Each box of a control array gets the same state as the single controls.
  for (QWidget* control : controls) Enable(control, enabled);
}

// Both editions set the controls in the same order.
void Apply(EditionControls& c, bool enabled, const std::string& trainCaption) {
  Enable(c.txtCamera, enabled);
  Enable(c.chkTimer, enabled);
  Enable(c.chkWe, enabled);
  Enable(c.chkPulse, enabled);
  Enable(c.chkStar, enabled);
  Enable(c.chkHorus, enabled);
  Enable(c.chkLens, enabled);
  Enable(c.check1, enabled);
  Enable(c.chkFog, enabled);
  Enable(c.chkMirror, enabled);
  Enable(c.txtL, enabled);
  Enable(c.txtFog, enabled);
  Enable(c.Label10, enabled);
  Enable(c.cmbLegend, enabled);
  // chkTrain stays enabled in both editions; only its caption changes.
  if (c.chkTrain) platform::SetCaption(*c.chkTrain, trainCaption);
}

}  // namespace

void ApplyVD4Interface(EditionControls& controls, const Language& language) {
  Apply(controls, true, language.Lang[kTrainCaptionVD4]);
}

void ApplyVD5Interface(EditionControls& controls, const Language& language) {
  Apply(controls, false, language.Lang[kTrainCaptionVD5]);
}

}  // namespace qm
