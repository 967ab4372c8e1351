// The value boxes of the level page: every key release in a box writes the
// selected level at once. A bad value is never reported; the box gets a
// replacement text instead. The mirror dialog sets the whole mirror at once.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "core/helpers.h"
#include "interface_language/lang.h"
#include "interface_language/messages.h"
#include "platform/dialogs.h"
#include "windows/editor/frmEditor.h"
#include "windows/editor/mirror_text.h"

namespace qm {

namespace {

constexpr int kMirrorNumberPrompt = 25;
constexpr int kMirrorNumberTitle = 26;
constexpr int kMirrorNumberNotDigits = 27;
constexpr int kMirrorRoomPrompt = 28;
constexpr int kMirrorRoomTitle = 29;
constexpr int kMirrorRoomNotDigits = 30;
constexpr int kMirrorRoomTooHigh = 31;
constexpr int kMirrorNumberTooHigh = 150;

// Mirror n has the value (n + 1) x 1024, which must stay a signed 32-bit value.
constexpr std::int64_t kMirrorStep = 1024;
constexpr std::int64_t kLastMirrorNumber = std::numeric_limits<std::int32_t>::max() / kMirrorStep - 1;

constexpr std::int64_t kByteMax = 255;
constexpr std::string_view kByteMaxText = "255";
constexpr std::string_view kZeroText = "0";

// The value of a text's leading decimal digits, 0 when it has none. It
// stops growing far above every field's range, so a long row of digits
// still reads as too large rather than wrapping round.
std::int64_t LeadingDigitsValue(std::string_view text) {
  constexpr std::int64_t kCeiling = std::int64_t{1} << 40;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = std::min(value * 10 + (c - '0'), kCeiling);
  }
  return value;
}

// The value a box holds for a field; none when its text is not all digits
// (text pasted with the mouse, a negative value read from a script) or the
// value does not fit the field, and the field then keeps its value.
template <typename Field>
std::optional<Field> ValueFor(const platform::TextBox& box) {
  const std::string text = box.Text();
  if (!IsDigits(text)) return std::nullopt;
  const std::int64_t value = LeadingDigitsValue(text);
  if (value > std::numeric_limits<Field>::max()) return std::nullopt;
  return static_cast<Field>(value);
}

template <typename Field>
void StoreFrom(const platform::TextBox& box, Field& field) {
  if (const auto value = ValueFor<Field>(box)) field = *value;
}

template <typename Field, std::size_t N>
void StoreAll(const std::array<platform::TextBox*, N>& boxes, std::array<Field, N>& fields) {
  for (std::size_t k = 0; k < N; ++k) StoreFrom(*boxes[k], fields[k]);
}

// The first two steps shared by the boxes of a group: a text that is not
// all digits becomes "0" and stores nothing (false); a value above 255
// becomes "255".
bool AcceptTyped(platform::TextBox& box) {
  if (!IsDigits(box.Text())) {
    box.SetText(kZeroText);
    return false;
  }
  if (LeadingDigitsValue(box.Text()) > kByteMax) box.SetText(kByteMaxText);
  return true;
}

}  // namespace

void frmEditor::WireValues() {
  auto keyUp = [this](platform::TextBox* box, void (frmEditor::*handler)()) {
    box->KeyUp = [this, handler](int, int) { (this->*handler)(); };
  };
  auto keyUpAll = [this](auto& boxes, void (frmEditor::*handler)(int)) {
    for (std::size_t k = 0; k < boxes.size(); ++k) {
      boxes[k]->KeyUp = [this, handler, index = static_cast<int>(k)](int, int) { (this->*handler)(index); };
    }
  };
  keyUp(txtTrack, &frmEditor::txtTrack_KeyUp);
  keyUpAll(txtCamera, &frmEditor::txtCamera_KeyUp);
  keyUpAll(txtLayer1, &frmEditor::txtLayer1_KeyUp);
  keyUpAll(txtLayer2, &frmEditor::txtLayer2_KeyUp);
  keyUpAll(txtL, &frmEditor::txtL_KeyUp);
  keyUpAll(txtFog, &frmEditor::txtFog_KeyUp);
  keyUp(txtUV, &frmEditor::txtUV_KeyUp);
  keyUp(txtResetHUB, &frmEditor::txtResetHUB_KeyUp);
  keyUp(txtMirrorRoom, &frmEditor::txtMirrorRoom_KeyUp);
  keyUp(txtMirrorValue, &frmEditor::txtMirrorValue_KeyUp);
  txtMirrorValue->Change = [this] { txtMirrorValue_Change(); };
  Command10->Click = [this] { Command10_Click(); };
}

void frmEditor::txtTrack_KeyUp() {
  LevelRecord* level = SelectedLevel();
  if (!level) return;
  if (!IsDigits(txtTrack->Text())) {
    txtTrack->SetText(std::to_string(level->AudioTrack));
    return;
  }
  if (LeadingDigitsValue(txtTrack->Text()) > kByteMax) txtTrack->SetText(kByteMaxText);
  StoreFrom(*txtTrack, level->AudioTrack);
}

void frmEditor::txtCamera_KeyUp(int index) {
  LevelRecord* level = SelectedLevel();
  if (!level) return;
  if (!IsDigits(txtCamera[index]->Text())) {
    txtCamera[index]->SetText(kZeroText);
    return;
  }
  // In order; the first value too large for its field is reset and ends
  // the stores, so the later fields keep their values this time.
  auto overflows = [&](platform::TextBox& box, std::int64_t largest) {
    const std::string text = box.Text();
    if (!IsDigits(text) || LeadingDigitsValue(text) <= largest) return false;
    box.SetText(kZeroText);
    return true;
  };
  for (std::size_t k = 0; k < level->LoadCamera.size(); ++k) {
    if (overflows(*txtCamera[k], std::numeric_limits<std::int32_t>::max())) return;
    StoreFrom(*txtCamera[k], level->LoadCamera[k]);
  }
  if (overflows(*txtCamera[6], kByteMax)) return;
  StoreFrom(*txtCamera[6], level->LoadCameraRoom);
}

void frmEditor::txtLayer1_KeyUp(int index) {
  LevelRecord* level = SelectedLevel();
  if (!level || !AcceptTyped(*txtLayer1[index])) return;
  StoreAll(txtLayer1, level->Layer1Values);
}

void frmEditor::txtLayer2_KeyUp(int index) {
  LevelRecord* level = SelectedLevel();
  if (!level || !AcceptTyped(*txtLayer2[index])) return;
  StoreAll(txtLayer2, level->Layer2Values);
}

void frmEditor::txtL_KeyUp(int index) {
  LevelRecord* level = SelectedLevel();
  if (!level || !AcceptTyped(*txtL[index])) return;
  // Boxes 0 to 2 are the 16-bit words, 3 to 5 the bytes; the 255 limit
  // holds for all six.
  for (std::size_t k = 0; k < 3; ++k) StoreFrom(*txtL[k], level->LensFlareWords[k]);
  for (std::size_t k = 0; k < 3; ++k) StoreFrom(*txtL[k + 3], level->LensFlareBytes[k]);
}

void frmEditor::txtFog_KeyUp(int index) {
  LevelRecord* level = SelectedLevel();
  if (!level || !AcceptTyped(*txtFog[index])) return;
  StoreAll(txtFog, level->FogValues);
}

void frmEditor::txtUV_KeyUp() {
  LevelRecord* level = SelectedLevel();
  if (!level || !AcceptTyped(*txtUV)) return;
  StoreFrom(*txtUV, level->UVRotate);
  // Shows the rotation as on; UVOn stays as the user's switch left it.
  if (level->UVRotate > 0) chkUV->SetValue(1);
}

void frmEditor::txtResetHUB_KeyUp() {
  LevelRecord* level = SelectedLevel();
  if (!level || txtResetHUB->Text().empty()) return;
  if (LeadingDigitsValue(txtResetHUB->Text()) > kByteMax) txtResetHUB->SetText(kByteMaxText);
  const auto value = ValueFor<std::uint8_t>(*txtResetHUB);
  if (!value) {
    check1->SetValue(0);
    return;
  }
  // The box shows the value only; the ResetHUB bit is the switch's.
  check1->SetValue(*value > 0 ? 1 : 0);
  level->ResetHUBValue = *value;
}

void frmEditor::txtMirrorRoom_KeyUp() {
  LevelRecord* level = SelectedLevel();
  if (!level) return;
  const auto room = ValueFor<std::uint8_t>(*txtMirrorRoom);
  if (!room) {
    txtMirrorRoom->SetText(kZeroText);
    return;
  }
  level->MirrorRoom = *room;
}

void frmEditor::txtMirrorValue_Change() {
  const auto value = MirrorValueOf(txtMirrorValue->Text());
  if (!value) {
    // Runs this handler again, nested, which stores the 0.
    txtMirrorValue->SetText(kZeroText);
    return;
  }
  if (LevelRecord* level = SelectedLevel()) level->MirrorValue = *value;
}

void frmEditor::txtMirrorValue_KeyUp() {
  LevelRecord* level = SelectedLevel();
  const auto value = MirrorValueOf(txtMirrorValue->Text());
  if (level && value) level->MirrorValue = *value;
}

void frmEditor::Command10_Click() {
  if (!SelectedLevel()) return;
  const Language& language = app_.language;
  const auto& Lang = language.Lang;
  auto& dialogs = platform::CurrentDialogs();

  const std::string number = dialogs.InputBox(Lang[kMirrorNumberPrompt], Lang[kMirrorNumberTitle], "0");
  if (number.empty()) return;
  if (!IsDigits(number)) {
    ShowError(language, kMirrorNumberNotDigits);
    return;
  }
  const std::int64_t n = LeadingDigitsValue(number);
  if (n > kLastMirrorNumber) {
    ShowError(language, kMirrorNumberTooHigh);
    return;
  }

  const std::string room = dialogs.InputBox(Lang[kMirrorRoomPrompt], Lang[kMirrorRoomTitle], "0");
  if (room.empty()) return;
  if (!IsDigits(room)) {
    ShowError(language, kMirrorRoomNotDigits);
    return;
  }
  const std::int64_t roomValue = LeadingDigitsValue(room);
  if (roomValue > kByteMax) {
    ShowError(language, kMirrorRoomTooHigh);
    txtMirrorRoom->SetText(kByteMaxText);
    return;
  }

  const auto value = static_cast<std::int32_t>((n + 1) * kMirrorStep);
  // The box's change handler stores the value as the text changes.
  txtMirrorValue->SetText(MirrorText(value));
  LevelRecord* level = SelectedLevel();
  if (!level) return;
  // Stored here too, for a box that already showed this text.
  level->MirrorValue = value;
  level->MirrorOn = kTrue;
  level->MirrorRoom = static_cast<std::uint8_t>(roomValue);
  txtMirrorRoom->SetText(room);
  Update3();
}

}  // namespace qm
