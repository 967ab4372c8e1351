// The object editor: the selected level's inventory objects listed one per
// row, editor fields from which an object is added or written over the
// selected row's object, delete, copy and paste through the object
// clipboard, and finding a name string by its beginning, here or in the
// find palette.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "interface_language/lang.h"
#include "interface_language/messages.h"
#include "platform/window_ops.h"
#include "script/level_encode.h"
#include "strings/string_search.h"
#include "windows/dialogs/fss.h"
#include "windows/editor/frmEditor.h"
#include "windows/editor/level_page.h"
#include "windows/editor/mirror_text.h"

namespace qm {

namespace {

constexpr int kPieceLabel = 32;
constexpr int kDeleteObjectQuestion = 33;
constexpr int kObjectListFull = 161;
constexpr int kChooseObjectFields = 162;
constexpr int kEditionCannotStoreObject = 163;

// A parameter as upper-case hexadecimal digits of its 16-bit pattern,
// without leading zeros: -1 is "FFFF".
std::string ParamText(std::int16_t value) { return HexDigits(static_cast<std::uint16_t>(value)); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A parameter text read as hexadecimal: blanks, tabs and line feeds are
// skipped, reading stops at the first other character that is no digit,
// and nothing read is 0. The digits give the 16-bit pattern, so "FFFF" is
// -1; the boxes hold four characters, so nothing is ever cut off.
std::int16_t ReadParamText(std::string_view text) {
  std::uint16_t value = 0;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n') continue;
    const int digit = HexDigit(c);
    if (digit < 0) break;
    value = static_cast<std::uint16_t>(value << 4 | digit);
  }
  return static_cast<std::int16_t>(value);
}

// Both editions offer the same types and item numbers, but a VD5 script has
// no record for some of them: such an object is kept out of the level, or
// the save would fail on it or silently leave it out.
bool RefusedByEdition(const AppState& app, const ObjectEntry& object) {
  if (EditionStoresObject(EditionOf(app.script), object)) return false;
  ShowError(app.language, kEditionCannotStoreObject);
  return true;
}

}  // namespace

void frmEditor::WireObjects() {
  cmbType->Click = [this] { cmbType_Click(); };
  lstObj->Click = [this] { lstObj_Click(); };
  lstObj->MouseDown = [this](int button, int shift, int x, int y) { lstObj_MouseDown(button, shift, x, y); };
  Command5->Click = [this] { Command5_Click(); };
  Command12->Click = [this] { Command12_Click(); };
  Command14->Click = [this] { Command14_Click(); };
  Command17->Click = [this] { Command17_Click(); };
  Command18->Click = [this] { Command18_Click(); };
  txtFind->Change = [this] { txtFind_Change(); };
  Command32->Click = [this] { Command32_Click(); };
}

// The type step: the item numbers of the picked type, none selected, and
// the piece list usable for the combination types only.
void frmEditor::cmbType_Click() {
  const int t = cmbType->ListIndex();
  if (!SelectedLevel() || !IsKnownObjectType(t)) return;
  cmbID->Clear();
  for (int n = 1; n <= kItemNumbersOffered[static_cast<std::size_t>(t)]; ++n) cmbID->AddItem(std::to_string(n));
  cmbCombo->setEnabled(IsCombinationType(t));
}

int frmEditor::SelectedObject() {
  const LevelRecord* level = SelectedLevel();
  if (!level) return -1;
  const int k = SelectedRowPosition(*lstObj);
  return k >= 0 && k < std::min<int>(level->ObjCount, kObjCapacity) ? k : -1;
}

bool frmEditor::ReadObjectFields(ObjectEntry& object, bool alwaysPiece) {
  const int type = cmbType->ListIndex();
  const int number = cmbID->ListIndex() + 1;
  const int piece = cmbCombo->ListIndex() + 1;
  // An item number 0, or a combination without its piece, has no place in
  // the level stream: such an object never enters a level.
  if (!IsKnownObjectType(type) || number < 1 || (IsCombinationType(type) && piece < 1)) {
    ShowError(app_.language, kChooseObjectFields);
    return false;
  }
  object.Type = type;
  object.Number = static_cast<std::uint8_t>(number);
  object.StringIndex = static_cast<std::int16_t>(cmbString->ListIndex());
  for (std::size_t k = 0; k < object.Params.size(); ++k) object.Params[k] = ReadParamText(txtObj[k]->Text());
  if (alwaysPiece || IsCombinationType(type)) object.Piece = static_cast<std::uint8_t>(piece);
  return true;
}

void frmEditor::lstObj_Click() {
  const LevelRecord* level = SelectedLevel();
  if (!level || level->ObjCount == 0) return;
  const int k = SelectedObject();
  if (k < 0) return;
  const std::string rowText = lstObj->Text(lstObj->SelectedRow(), 0);
  const auto style = std::find_if(kObjectRows.begin(), kObjectRows.end(),
                                  [&](const ObjectRowStyle& row) { return rowText == row.text; });
  if (style != kObjectRows.end()) cmbType->SetListIndex(static_cast<int>(style - kObjectRows.begin()));

  // The type step may have run: the record is taken anew.
  const ObjectEntry& object = SelectedLevel()->Obj[static_cast<std::size_t>(k)];
  SelectStored(*cmbID, object.Number - 1);
  if (IsCombinationType(object.Type)) SelectStored(*cmbCombo, object.Piece - 1);
  SelectStored(*cmbString, object.StringIndex);
  for (std::size_t i = 0; i < txtObj.size(); ++i) txtObj[i]->SetText(ParamText(object.Params[i]));
}

void frmEditor::lstObj_MouseDown(int, int, int, int) {
  if (!SelectedLevel()) return;
  Command12->setEnabled(true);
}

void frmEditor::Command5_Click() {
  LevelRecord* level = SelectedLevel();
  if (!level) return;
  const int n = level->ObjCount;
  if (n < 0 || n >= kObjCapacity) {
    ShowError(app_.language, kObjectListFull);
    return;
  }
  ObjectEntry object = level->Obj[static_cast<std::size_t>(n)];
  if (!ReadObjectFields(object, false) || RefusedByEdition(app_, object)) return;
  level->Obj[static_cast<std::size_t>(n)] = object;
  level->ObjCount = static_cast<std::int16_t>(n + 1);
  for (QWidget* control : std::initializer_list<QWidget*>{Command17, Command18, Command32, txtFind}) {
    control->setEnabled(true);
  }
  Update3();
}

// Writes the editor fields over the selected row's object and redraws only
// that row; the selection and the editor fields stay as they are.
void frmEditor::Command12_Click() {
  const int j = SelectedObject();
  if (j < 0) return;
  ObjectEntry object = SelectedLevel()->Obj[static_cast<std::size_t>(j)];
  if (!ReadObjectFields(object, false) || RefusedByEdition(app_, object)) return;
  SelectedLevel()->Obj[static_cast<std::size_t>(j)] = object;

  const int row = lstObj->SelectedRow();
  const ObjectRowStyle& style = kObjectRows[static_cast<std::size_t>(object.Type)];
  lstObj->SetText(row, 0, style.text);
  lstObj->SetSmallIcon(row, style.image);
  const bool combination = IsCombinationType(object.Type);
  lstObj->SetText(row, 3, combination ? app_.language.Lang[kPieceLabel] + " " + cmbCombo->Text() : "");
  lstObj->SetText(row, 1, std::to_string(object.Number));
  lstObj->SetText(row, 2, cmbString->Text());
}

void frmEditor::Command14_Click() {
  const int j = SelectedObject();
  if (j < 0) return;
  // The question shows the row as listed.
  const int row = lstObj->SelectedRow();
  const std::string prompt = app_.language.Lang[kDeleteObjectQuestion] + lstObj->Text(row, 0) + " #" +
                             lstObj->Text(row, 1) + " ''" + lstObj->Text(row, 2) + "''?";
  if (!Confirm(app_.language, prompt)) return;
  LevelRecord* level = SelectedLevel();
  const auto objects = level->Obj.begin();
  std::move(objects + j + 1, objects + std::min<int>(level->ObjCount, kObjCapacity), objects + j);
  --level->ObjCount;
  Update3();
}

void frmEditor::Command17_Click() {
  if (!SelectedLevel()) return;
  ObjectEntry copied = app_.script.ObjectClipboard;
  if (ReadObjectFields(copied, true)) app_.script.ObjectClipboard = copied;
}

void frmEditor::Command18_Click() {
  LevelRecord* level = SelectedLevel();
  // A copy never holds item number 0: that is the clipboard of a run in
  // which nothing was copied yet.
  if (!level || app_.script.ObjectClipboard.Number == 0) return;
  const int n = level->ObjCount;
  if (n < 0 || n >= kObjCapacity) {
    ShowError(app_.language, kObjectListFull);
    return;
  }
  // A copy made in a VD4 script may hold what this one cannot store.
  if (RefusedByEdition(app_, app_.script.ObjectClipboard)) return;
  level->Obj[static_cast<std::size_t>(n)] = app_.script.ObjectClipboard;
  level->ObjCount = static_cast<std::int16_t>(n + 1);
  Update3();
}

void frmEditor::txtFind_Change() {
  if (!SelectedLevel()) return;
  const std::string text = txtFind->Text();
  if (text.empty()) {
    const int k = SelectedObject();
    if (k >= 0) SelectStored(*cmbString, SelectedLevel()->Obj[static_cast<std::size_t>(k)].StringIndex);
    return;
  }
  const StringsMod& strings = app_.strings;
  const int found = FindStringByBeginning(strings.GameStrings, strings.NumStrings, text);
  if (found >= 0) cmbString->SetListIndex(found);
}

void frmEditor::Command32_Click() {
  if (!SelectedLevel()) return;
  if (!fss_) {
    fss_ = new fss(app_.script, app_.strings, {lstLevels, lstObj, cmbString}, this);
    // First opened beside the object editor, so its buttons and the name
    // list the palette selects in stay in view, and wholly on the screen.
    platform::MoveBeside(*fss_, *Frame6);
  }
  fss_->show();
  fss_->raise();
  fss_->activateWindow();
  const int index = cmbString->ListIndex();
  app_.strings.FindListIndex = static_cast<std::int16_t>(index);
  fss_->SetListPosition(index);
}

}  // namespace qm
