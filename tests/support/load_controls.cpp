/*
 * Builds the controls under one owning window: every widget is created with a Qt parent, so
 * destroying window deletes them all and the raw pointers only refer to them. The edition controls
 * sit inside Frame3, which starts disabled. cmbLegend is shared: it is made under the window,
 * handed to edition and then reparented into Frame3. Targets, Lists and EditionRows return these
 * same pointers, grouped for the code under test.
 */
#include "support/load_controls.h"

namespace testsupport {

namespace {

template <class T>
T* Make(QWidget* parent) {
  // The parent takes ownership, so callers never delete the result.
  return new T(parent);
}

template <class T, std::size_t N>
void MakeAll(std::array<QWidget*, N>& controls, QWidget* parent) {
  // Replaces every slot of the array in place with a new widget under parent.
  for (QWidget*& control : controls) control = new T(parent);
}

}  // namespace

LoadControls::LoadControls() : window(std::make_unique<QWidget>()) {
  QWidget* w = window.get();
  lstFileNames = Make<platform::ListBox>(w);
  cmbFN = Make<platform::ComboBox>(w);
  lstLevels = Make<platform::ListBox>(w);
  cmbName = Make<platform::ComboBox>(w);
  cmbLegend = Make<platform::ComboBox>(w);
  cmbString = Make<platform::ComboBox>(w);
  Frame3 = Make<QGroupBox>(w);
  Frame3->setEnabled(false);

  MakeAll<platform::TextBox>(edition.txtCamera, Frame3);
  edition.chkTimer = Make<platform::CheckBox>(Frame3);
  edition.chkWe = Make<platform::CheckBox>(Frame3);
  edition.chkPulse = Make<platform::CheckBox>(Frame3);
  edition.chkStar = Make<platform::CheckBox>(Frame3);
  edition.chkHorus = Make<platform::CheckBox>(Frame3);
  edition.chkLens = Make<platform::CheckBox>(Frame3);
  edition.check1 = Make<platform::CheckBox>(Frame3);
  edition.chkFog = Make<platform::CheckBox>(Frame3);
  edition.chkMirror = Make<platform::CheckBox>(Frame3);
  MakeAll<platform::TextBox>(edition.txtL, Frame3);
  MakeAll<platform::TextBox>(edition.txtFog, Frame3);
  edition.Label10 = Make<QLabel>(Frame3);
  edition.cmbLegend = cmbLegend;
  cmbLegend->setParent(Frame3);
  edition.chkTrain = Make<platform::CheckBox>(Frame3);
}

qm::ScriptLoadTargets LoadControls::Targets() { return {lstFileNames, cmbFN, Frame3, edition}; }

qm::StringListControls LoadControls::Lists() { return {cmbName, cmbLegend, cmbString, lstLevels}; }

std::vector<std::vector<QWidget*>> LoadControls::EditionRows() const {
  const auto& e = edition;
  return {
      {e.txtCamera.begin(), e.txtCamera.end()},
      {e.chkTimer}, {e.chkWe}, {e.chkPulse}, {e.chkStar}, {e.chkHorus}, {e.chkLens}, {e.check1}, {e.chkFog},
      {e.chkMirror},
      {e.txtL.begin(), e.txtL.end()},
      {e.txtFog.begin(), e.txtFog.end()},
      {e.Label10},
      {e.cmbLegend},
  };
}

}  // namespace testsupport
