// The main window's controls for the settings that only VD4 scripts have,
// switched on for a VD4 script and off for a VD5 script after every load.
#pragma once

#include <array>

class QWidget;

namespace platform {
class CheckBox;
}

namespace qm {

struct Language;

struct EditionControls {
  std::array<QWidget*, 7> txtCamera{};
  QWidget* chkTimer = nullptr;
  QWidget* chkWe = nullptr;
  QWidget* chkPulse = nullptr;
  QWidget* chkStar = nullptr;
  QWidget* chkHorus = nullptr;
  QWidget* chkLens = nullptr;
  QWidget* check1 = nullptr;
  QWidget* chkFog = nullptr;
  QWidget* chkMirror = nullptr;
  std::array<QWidget*, 6> txtL{};
  std::array<QWidget*, 3> txtFog{};
  QWidget* Label10 = nullptr;
  QWidget* cmbLegend = nullptr;
  platform::CheckBox* chkTrain = nullptr;
};

void ApplyVD4Interface(EditionControls& controls, const Language& language);
void ApplyVD5Interface(EditionControls& controls, const Language& language);

}  // namespace qm
