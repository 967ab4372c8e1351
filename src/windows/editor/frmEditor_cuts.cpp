// The film settings of the selected level: the cutscene at its start, its
// FMV, and its in-level cutscenes, each written into the record at once.
// lstCuts shows Cuts(0) to Cuts(CutCount - 1); the slots stay consecutive
// from 1 as long as entries are made and deleted here.
#include <algorithm>
#include <string>

#include "core/helpers.h"
#include "interface_language/lang.h"
#include "interface_language/messages.h"
#include "platform/dialogs.h"
#include "script/level_stream.h"
#include "windows/editor/frmEditor.h"

namespace qm {

namespace {

constexpr int kCutsFull = 52;
constexpr int kAddCutPrompt = 53;
constexpr int kAddCutTitle = 54;
constexpr int kCutAbove255 = 55;
constexpr int kCutNotNumber = 56;
constexpr int kDeleteCutQuestion = 57;

// FMV: the number in bits 0 to 6, a flag read from the script in bit 7.
constexpr int kFmvFlag = 0x80;
constexpr int kFmvNumber = 0x7F;

// The value of a text of digits, at most 256 so a long answer cannot
// overflow: anything above 255 is refused the same way.
int DigitsValue(const std::string& digits) {
  int value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > 255) return 256;
  }
  return value;
}

}  // namespace

void frmEditor::WireCuts() {
  Command3->Click = [this] { Command3_Click(); };
  Command4->Click = [this] { Command4_Click(); };
}

void frmEditor::AddCutRow(const CutEntry& cut) {
  const int row = lstCuts->AddItem(std::to_string(cut.Slot), 1);
  lstCuts->SetText(row, 1, std::to_string(cut.CutNumber));
}

// Empties lstCuts and fills it in one step, so the rows are the level's
// entries however often a display runs nested inside another.
void frmEditor::ShowCuts(const LevelRecord& level) {
  lstCuts->ClearItems();
  for (int k = 0; k < level.CutCount && k < kCutsCapacity; ++k) AddCutRow(level.Cuts[static_cast<std::size_t>(k)]);
  Command4->setEnabled(level.CutCount > 0);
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
  level->FMV = static_cast<std::uint8_t>((level->FMV & kFmvFlag) | (index & kFmvNumber));
}

void frmEditor::Command3_Click() {
  LevelRecord* level = SelectedLevel();
  if (!level) return;
  const Language& language = app_.language;
  // A level read with more entries keeps them, but takes no further one:
  // its slot would have no opcode and the level could not be saved.
  if (level->CutCount >= kCutSlots) {
    ShowError(language, kCutsFull);
    return;
  }
  const std::string answer =
      platform::CurrentDialogs().InputBox(language.Lang[kAddCutPrompt], language.Lang[kAddCutTitle], "0");
  if (!IsDigits(answer)) {
    ShowError(language, kCutNotNumber);
    return;
  }
  const int number = DigitsValue(answer);
  if (number > 255) {
    ShowError(language, kCutAbove255);
    return;
  }
  CutEntry& cut = level->Cuts[level->CutCount];
  cut.Slot = static_cast<std::uint8_t>(lstCuts->Count() + 1);
  cut.CutNumber = static_cast<std::uint8_t>(number);
  AddCutRow(cut);
  ++level->CutCount;
  Command4->setEnabled(true);
}

void frmEditor::Command4_Click() {
  LevelRecord* level = SelectedLevel();
  const int row = lstCuts->SelectedRow();
  if (!level || row < 0 || row >= level->CutCount) return;
  if (!Confirm(app_.language, app_.language.Lang[kDeleteCutQuestion] + lstCuts->Text(row, 0) + "?")) return;

  // Every later entry moves down one place and its slot with it; the last
  // place takes the entry after the last one, an empty one past the table.
  // A repeated slot 1 would go down to 0, which no record carries: an
  // entry still counted keeps slot 1.
  auto& cuts = level->Cuts;
  const int count = std::min<int>(level->CutCount, kCutsCapacity);
  for (int i = row; i < count; ++i) {
    const CutEntry next = i + 1 < kCutsCapacity ? cuts[static_cast<std::size_t>(i) + 1] : CutEntry{};
    CutEntry& here = cuts[static_cast<std::size_t>(i)];
    here.CutNumber = next.CutNumber;
    const int slot = next.Slot != 0 ? next.Slot - 1 : 0;
    here.Slot = static_cast<std::uint8_t>(i < count - 1 ? std::max(slot, 1) : slot);
  }
  --level->CutCount;

  ShowCuts(*level);
}

}  // namespace qm
