// Showing the selected level in the level page (Update3), and the handlers
// that the display's own selections set off, each storing back exactly the
// value that the display selected or wrote.
#include <array>
#include <string>
#include <string_view>

#include "interface_language/lang.h"
#include "windows/editor/frmEditor.h"
#include "windows/editor/level_page.h"
#include "windows/editor/mirror_text.h"

namespace qm {

namespace {

std::string Decimal(long long value) { return std::to_string(value); }

// Writes each value in decimal into the box at the same index, or "0" into every box when the
// setting is off; values must have at least as many entries as boxes.
void SetTexts(std::span<platform::TextBox* const> boxes, std::span<const std::uint8_t> values,
              bool shown) {
  for (std::size_t k = 0; k < boxes.size(); ++k) boxes[k]->SetText(shown ? Decimal(values[k]) : "0");
}

}  // namespace

// Copies the level at lstLevels' selection into the level page's controls; with no selection, or
// one past the end of Levels, nothing on the page changes.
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

  // Each checkbox is ticked when its mask's bit is set in the low 16 bits of LevelOptionBits.
  const auto bits = static_cast<std::uint16_t>(level().LevelOptionBits);
  const std::array<std::pair<platform::CheckBox*, std::uint16_t>, 10> shownBits = {{
      {chkY, kYoungMira}, {chkLight, kLightning}, {chkHorizon, kHorizon}, {chkTrain, kTrain},
      {chkPulse, kPulse}, {chkCol, kHorizonHalo}, {chkHorus, kRemoveAmulet}, {chkTimer, kTimer},
      {chkStar, kStarField}, {chkNo, kNoLevel},
  }};
  for (const auto& [box, mask] : shownBits) box->SetValue((bits & mask) != 0 ? 1 : 0);

  const std::uint8_t fmv = level().FMV;
  // Bit 7 is the script's flag, so the list shows only the number: an FMV of 133 (0x85) selects
  // index 5, and cmbFMV_Click keeps the flag when storing it back.
  SelectStored(*cmbFMV, fmv > 127 ? fmv - 128 : fmv);

  lstObj->ClearItems();
  const int objects = level().ObjCount;
  if (objects != 0) {
    // At most kObjCapacity rows are shown even when ObjCount is larger.
    for (int k = 0; k < objects && k < kObjCapacity; ++k) {
      const ObjectEntry& object = level().Obj[static_cast<std::size_t>(k)];
      // cmbString works as a lookup: selecting the string index and then reading cmbString->Text()
      // gives the text for column 2.
      SelectStored(*cmbString, object.StringIndex);
      const bool known = IsKnownObjectType(object.Type);
      // kObjectRows is indexed only for a known type; an unknown type shows its raw number with
      // image 0.
      const ObjectRowStyle style = known ? kObjectRows[static_cast<std::size_t>(object.Type)] : ObjectRowStyle{"", 0};
      const int row = lstObj->AddItem(known ? style.text : Decimal(object.Type), style.image);
      if (IsCombinationType(object.Type)) lstObj->SetText(row, 3, Lang[kPiece] + " " + Decimal(object.Piece));
      lstObj->SetText(row, 1, Decimal(object.Number));
      lstObj->SetText(row, 2, cmbString->Text());
      // Column 4 keeps the entry's place in Obj.
      lstObj->SetText(row, 4, Decimal(k));
    }
  }
  const bool hasObjects = objects != 0;
  // These controls follow ObjCount, not the number of rows shown.
  for (QWidget* control : std::initializer_list<QWidget*>{Command17, Command18, Command12, Command14,
                                                          Command32, txtFind}) {
    control->setEnabled(hasObjects);
  }

  SelectStored(*cmbName, level().NameIndex);

  const std::uint8_t resetHub = level().ResetHUBValue;
  check1->SetValue(resetHub > 0 ? 1 : 0);
  txtResetHUB->SetText(resetHub > 0 ? Decimal(resetHub) : "0");

  const bool uvOn = IsSet(level().UVOn);
  chkUV->SetValue(uvOn ? 1 : 0);
  txtUV->SetText(uvOn ? Decimal(level().UVRotate) : "0");

  if (IsSet(level().MirrorOn)) {
    txtMirrorRoom->SetText(Decimal(level().MirrorRoom));
    txtMirrorValue->SetText(MirrorText(level().MirrorValue));
    chkMirror->SetValue(1);
  } else {
    txtMirrorRoom->SetText("0");
    txtMirrorValue->SetText("0");
    chkMirror->SetValue(0);
  }

  // Index 0 of cmbLegend stands for no legend, so a stored legend n is shown at index n + 1.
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
  // Unlike the layers and the lens flare, the fog values are shown whether or not fog is on.
  SetTexts(txtFog, level().FogValues, true);

  // Emptied only here, just before it is filled: a display nested in this
  // one (through cmbLegend_Click) fills it too.
  ShowCuts(level());

  // The type, ID and combination lists start from their first entry for every level shown.
  cmbType->SetListIndex(0);
  cmbID->SetListIndex(0);
  cmbCombo->SetListIndex(0);
}

// Puts the page back to its start values: text boxes take their start texts, checkboxes are
// cleared, and the listed combos lose their selection; cmbFN, cmbName and cmbLegend keep theirs.
void frmEditor::ClearLevelPage() {
  const auto show = [](const auto& boxes, std::string_view text) {
    for (platform::TextBox* box : boxes) box->SetText(text);
  };
  txtTrack->SetText(kTrackAtStart);
  show(txtCamera, kNumberAtStart);
  show(txtLayer1, kNumberAtStart);
  show(txtLayer2, kNumberAtStart);
  show(txtL, kNumberAtStart);
  show(txtFog, kNumberAtStart);
  show(std::array{txtResetHUB, txtMirrorRoom, txtMirrorValue, txtUV}, kNumberAtStart);
  for (platform::CheckBox* box : {chkNo, chkHorizon, chkCol, chkTrain, chkTimer, chkY, chkLight, chkStar, chkHorus,
                                  chkLayer1, chkLayer2, chkLens, check1, chkMirror, chkUV, chkFog, chkPulse}) {
    box->SetValue(0);
  }
  for (platform::ComboBox* list : {cmbCut, cmbFMV, cmbType, cmbID, cmbCombo}) list->SetListIndex(-1);
  // cmbCombo is left disabled until something enables it again.
  cmbCombo->setEnabled(false);
  lstObj->ClearItems();
  lstCuts->ClearItems();
}

void frmEditor::ClearUserBoxes() {
  // Resets the object value boxes, the find text and chkWe, which Update3 leaves as they were.
  for (platform::TextBox* box : txtObj) box->SetText(kObjectValueAtStart);
  txtFind->SetText("");
  chkWe->SetValue(0);
}

// The level the page shows, or nullptr when the level list has no
// selection (before a load, after all levels were erased).
LevelRecord* frmEditor::SelectedLevel() {
  const int s = lstLevels->ListIndex();
  // The same bounds check as Update3, so a handler and the display agree on which level, if any,
  // is selected.
  if (s < 0 || s >= static_cast<int>(app_.script.Levels.size())) return nullptr;
  return &app_.script.Levels[static_cast<std::size_t>(s)];
}

void frmEditor::cmbFN_Click() {
  LevelRecord* level = SelectedLevel();
  const int index = cmbFN->ListIndex();
  // Does nothing with no level or no selection, so setting cmbFN to -1 leaves FileIndex as it was.
  if (!level || index < 0) return;
  // The list index is stored as a byte.
  level->FileIndex = static_cast<std::uint8_t>(index);
}

}  // namespace qm
