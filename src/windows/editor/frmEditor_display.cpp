// Showing the selected level in the level page (Update3), and the handlers
// that the display's own selections set off, each storing back exactly the
// value that the display selected or wrote.
#include <cstdio>
#include <string>

#include "interface_language/lang.h"
#include "windows/editor/frmEditor.h"

namespace qm {

namespace {

std::string Decimal(long long value) { return std::to_string(value); }

// Upper-case hexadecimal digits without leading zeros; a negative value
// shows the digits of its two's complement at 32 bits.
std::string Hex32(std::int32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%X", static_cast<std::uint32_t>(value));
  return text;
}

// Selects the stored index, or nothing when the index names no entry of
// the list; a selection of nothing runs the list's handler, which then
// stores nothing, so the record keeps its value.
void SelectStored(platform::ComboBox& list, int index) {
  list.SetListIndex(index >= 0 && index < list.ListCount() ? index : -1);
}

struct ObjectRowStyle {
  const char* text;
  int image;
  bool combination;
};

constexpr std::array<ObjectRowStyle, 7> kObjectRows = {{
    {"Puzzle", 1, false},
    {"Key", 2, false},
    {"Pickup", 3, false},
    {"Puzzle Combo", 1, true},
    {"Key Combo", 2, true},
    {"Pickup Combo", 3, true},
    {"Examine", 3, false},
}};

constexpr std::array<int, 7> kItemNumbersOffered = {12, 12, 4, 8, 8, 4, 3};

void SetTexts(std::span<platform::TextBox* const> boxes, std::span<const std::uint8_t> values,
              bool shown) {
  for (std::size_t k = 0; k < boxes.size(); ++k) boxes[k]->SetText(shown ? Decimal(values[k]) : "0");
}

}  // namespace

void frmEditor::Update3() {
  const int i = lstLevels->ListIndex();
  VDScript& script = app_.script;
  if (i < 0 || i >= static_cast<int>(script.Levels.size())) return;
  // The handlers this display sets off write into the record (never
  // resizing the table), so the record is taken anew after each of them.
  auto level = [&]() -> LevelRecord& { return script.Levels[static_cast<std::size_t>(i)]; };
  const auto& Lang = app_.language.Lang;
  constexpr int kPiece = 32;  // the word before a combination object's piece number

  txtTrack->SetText(Decimal(level().AudioTrack));
  SelectStored(*cmbFN, level().FileIndex);
  SelectStored(*cmbName, level().NameIndex);
  for (int k = 0; k < 6; ++k) txtCamera[k]->SetText(Decimal(level().LoadCamera[k]));
  txtCamera[6]->SetText(Decimal(level().LoadCameraRoom));
  SelectStored(*cmbCut, level().Cut);

  const auto bits = static_cast<std::uint16_t>(level().LevelOptionBits);
  const std::array<std::pair<platform::CheckBox*, std::uint16_t>, 10> shownBits = {{
      {chkY, kYoungMira}, {chkLight, kLightning}, {chkHorizon, kHorizon}, {chkTrain, kTrain},
      {chkPulse, kPulse}, {chkCol, kHorizonHalo}, {chkHorus, kRemoveAmulet}, {chkTimer, kTimer},
      {chkStar, kStarField}, {chkNo, kNoLevel},
  }};
  for (const auto& [box, mask] : shownBits) box->SetValue((bits & mask) != 0 ? 1 : 0);

  const std::uint8_t fmv = level().FMV;
  SelectStored(*cmbFMV, fmv > 127 ? fmv - 128 : fmv);

  lstObj->ClearItems();
  const int objects = level().ObjCount;
  if (objects != 0) {
    for (int k = 0; k < objects && k < kObjCapacity; ++k) {
      const ObjectEntry& object = level().Obj[static_cast<std::size_t>(k)];
      SelectStored(*cmbString, object.StringIndex);
      const bool known = object.Type >= 0 && object.Type < 7;
      const ObjectRowStyle style =
          known ? kObjectRows[static_cast<std::size_t>(object.Type)] : ObjectRowStyle{"", 0, false};
      const int row = lstObj->AddItem(known ? style.text : Decimal(object.Type), style.image);
      if (style.combination) lstObj->SetText(row, 3, Lang[kPiece] + " " + Decimal(object.Piece));
      lstObj->SetText(row, 1, Decimal(object.Number));
      lstObj->SetText(row, 2, cmbString->Text());
      lstObj->SetText(row, 4, Decimal(k));
    }
  }
  const bool hasObjects = objects != 0;
  for (QWidget* control : std::initializer_list<QWidget*>{Command17, Command18, Command12, Command14,
                                                          Command32, txtFind}) {
    control->setEnabled(hasObjects);
  }

  SelectStored(*cmbName, level().NameIndex);
  lstCuts->ClearItems();

  const std::uint8_t resetHub = level().ResetHUBValue;
  check1->SetValue(resetHub > 0 ? 1 : 0);
  txtResetHUB->SetText(resetHub > 0 ? Decimal(resetHub) : "0");

  const bool uvOn = IsSet(level().UVOn);
  chkUV->SetValue(uvOn ? 1 : 0);
  txtUV->SetText(uvOn ? Decimal(level().UVRotate) : "0");

  if (IsSet(level().MirrorOn)) {
    txtMirrorRoom->SetText(Decimal(level().MirrorRoom));
    txtMirrorValue->SetText(Hex32(level().MirrorValue));
    chkMirror->SetValue(1);
  } else {
    txtMirrorRoom->SetText("0");
    txtMirrorValue->SetText("0");
    chkMirror->SetValue(0);
  }

  SelectStored(*cmbLegend, IsSet(level().LegendOn) ? level().Legend + 1 : 0);

  const bool layer1 = IsSet(level().Layer1On);
  chkLayer1->SetValue(layer1 ? 1 : 0);
  SetTexts(txtLayer1, level().Layer1Values, layer1);
  const bool layer2 = IsSet(level().Layer2On);
  chkLayer2->SetValue(layer2 ? 1 : 0);
  SetTexts(txtLayer2, level().Layer2Values, layer2);

  const bool lens = IsSet(level().LensOn);
  chkLens->SetValue(lens ? 1 : 0);
  for (int k = 0; k < 3; ++k) {
    txtL[k]->SetText(lens ? Decimal(level().LensFlareWords[k]) : "0");
    txtL[k + 3]->SetText(lens ? Decimal(level().LensFlareBytes[k]) : "0");
  }

  chkFog->SetValue(IsSet(level().FogOn) ? 1 : 0);
  SetTexts(txtFog, level().FogValues, true);

  const int cuts = level().CutCount;
  for (int k = 0; k < cuts && k < kCutsCapacity; ++k) {
    const CutEntry& cut = level().Cuts[static_cast<std::size_t>(k)];
    const int row = lstCuts->AddItem(Decimal(cut.Slot), 1);
    lstCuts->SetText(row, 1, Decimal(cut.CutNumber));
  }
  Command4->setEnabled(cuts > 0);

  cmbType->SetListIndex(0);
  cmbID->SetListIndex(0);
  cmbCombo->SetListIndex(0);
}

// The level the page shows, or nullptr when the level list has no
// selection (before a load, after all levels were erased).
LevelRecord* frmEditor::SelectedLevel() {
  const int s = lstLevels->ListIndex();
  if (s < 0 || s >= static_cast<int>(app_.script.Levels.size())) return nullptr;
  return &app_.script.Levels[static_cast<std::size_t>(s)];
}

void frmEditor::cmbFN_Click() {
  LevelRecord* level = SelectedLevel();
  const int index = cmbFN->ListIndex();
  if (!level || index < 0) return;
  level->FileIndex = static_cast<std::uint8_t>(index);
}

void frmEditor::cmbCut_Click() {
  LevelRecord* level = SelectedLevel();
  const int index = cmbCut->ListIndex();
  if (!level || index < 0) return;
  level->Cut = static_cast<std::uint8_t>(index);
}

void frmEditor::cmbFMV_Click() {
  LevelRecord* level = SelectedLevel();
  const int index = cmbFMV->ListIndex();
  if (!level || index < 0) return;
  // Bit 7 is a flag read from the script: the number takes the low bits only.
  level->FMV = static_cast<std::uint8_t>((level->FMV & 0x80) | (index & 0x7F));
}

void frmEditor::cmbLegend_Click() {
  LevelRecord* level = SelectedLevel();
  const int n = cmbLegend->ListIndex();
  if (!level || n < 0) return;
  if (n == 0) {
    level->LegendOn = kFalse;
    return;
  }
  if (n <= 255) {
    level->LegendOn = kTrue;
    level->Legend = static_cast<std::uint8_t>(n - 1);
  }
  Update3();
}

void frmEditor::cmbType_Click() {
  const int t = cmbType->ListIndex();
  if (t < 0 || t > 6) return;
  cmbID->Clear();
  for (int n = 1; n <= kItemNumbersOffered[static_cast<std::size_t>(t)]; ++n) cmbID->AddItem(Decimal(n));
  cmbCombo->setEnabled(t >= kPuzzleCombo && t <= kPickupCombo);
}

void frmEditor::txtMirrorValue_Change() {
  const std::string text = txtMirrorValue->Text();
  const bool hex = !text.empty() && text.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
  const auto significant = text.find_first_not_of('0');
  const bool fits = significant == std::string::npos || text.size() - significant <= 8;
  if (!hex || !fits) {
    // Setting the text runs this handler again, which stores the 0.
    txtMirrorValue->SetText("0");
    return;
  }
  LevelRecord* level = SelectedLevel();
  if (!level) return;
  level->MirrorValue = static_cast<std::int32_t>(std::stoul(text, nullptr, 16));
}

}  // namespace qm
