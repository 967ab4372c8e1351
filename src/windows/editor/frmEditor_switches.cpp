// The level option switches and the legend selector. A switch writes into
// the selected level only on the user's own change of its box: the display
// ticks and clears the same boxes from the record and must leave it alone.
#include <array>
#include <cstdint>

#include "windows/editor/frmEditor.h"

namespace qm {

namespace {

// The bit a box toggles and the flag it sets to the box's new state.
struct LevelSwitch {
  platform::CheckBox* frmEditor::*box;
  std::uint16_t bit;        // 0: none
  Flag LevelRecord::*flag;  // nullptr: none
};

// chkNo, chkTrain and chkWe only show; they have no switch.
constexpr std::array<LevelSwitch, 15> kSwitches = {{
    {&frmEditor::chkHorizon, kHorizon, nullptr},
    {&frmEditor::chkCol, kHorizonHalo, nullptr},
    {&frmEditor::chkTimer, kTimer, nullptr},
    {&frmEditor::chkY, kYoungMira, nullptr},
    {&frmEditor::chkLight, kLightning, nullptr},
    {&frmEditor::chkStar, kStarField, nullptr},
    {&frmEditor::chkHorus, kRemoveAmulet, nullptr},
    {&frmEditor::chkLayer1, kLayer1, &LevelRecord::Layer1On},
    {&frmEditor::chkLayer2, kLayer2, &LevelRecord::Layer2On},
    {&frmEditor::chkLens, kLensFlare, &LevelRecord::LensOn},
    {&frmEditor::check1, kResetHUB, nullptr},
    {&frmEditor::chkMirror, 0, &LevelRecord::MirrorOn},
    {&frmEditor::chkUV, 0, &LevelRecord::UVOn},
    {&frmEditor::chkFog, 0, &LevelRecord::FogOn},
    {&frmEditor::chkPulse, kPulse, nullptr},
}};

// Legend entry n stands for string n - 1; only strings 0 to 254 fit the
// byte that stores the choice.
constexpr int kLastLegendEntry = 255;

}  // namespace

void frmEditor::WireSwitches() {
  for (const LevelSwitch& row : kSwitches) {
    platform::CheckBox* box = this->*row.box;
    box->Click = [this, box] { Switch_Click(box); };
  }
  cmbLegend->Click = [this] { cmbLegend_Click(); };
}

void frmEditor::Switch_Click(platform::CheckBox* box) {
  LevelRecord* level = SelectedLevel();
  if (!level) return;
  for (const LevelSwitch& row : kSwitches) {
    if (this->*row.box != box) continue;
    // The bit turns whatever the box showed: the box may show a flag or a
    // value instead of the bit.
    if (row.bit != 0) level->LevelOptionBits = static_cast<std::int16_t>(level->LevelOptionBits ^ row.bit);
    if (row.flag) level->*row.flag = box->Value() != 0 ? kTrue : kFalse;
    return;
  }
}

void frmEditor::cmbLegend_Click() {
  LevelRecord* level = SelectedLevel();
  const int n = cmbLegend->ListIndex();
  if (!level || n < 0) return;
  if (n == 0) {
    level->LegendOn = kFalse;
    return;
  }
  if (n <= kLastLegendEntry) {
    level->LegendOn = kTrue;
    level->Legend = static_cast<std::uint8_t>(n - 1);
  }
  // Also for an entry that stores nothing: the selector goes back to the
  // level's legend.
  Update3();
}

}  // namespace qm
