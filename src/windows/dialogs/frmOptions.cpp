#include "windows/dialogs/frmOptions.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "interface_language/messages.h"
#include "platform/window_ops.h"

namespace qm {

namespace {

constexpr int kFrameRateInvalid = 15;
constexpr int kSecurityInvalid = 16;

constexpr int kWindowCaption = 117;
constexpr int kFirstFlagCaption = 118;
constexpr int kOkCaption = 109;
constexpr int kCancelCaption = 110;

// The flag each of the first four switches shows.
constexpr std::array<std::uint16_t, 4> kFlagOfSwitch = {kPlayAnyLevel, kTitle, kLoadSave, kFlyCheat};
constexpr std::uint16_t kShownFlags = kPlayAnyLevel | kTitle | kLoadSave | kFlyCheat;

constexpr std::array<const char*, 8> kStoredFlagCaptions = {
    "Scegli livello", "Mostra titoli di testa", "Abilita caricamento/salvataggio", "Fly cheat",
    "Versione demo",  "Sconosciuto #1",         "Sconosciuto #2",                  "Sconosciuto #3",
};

// Beyond any value either box accepts, so the digits can be summed safely.
constexpr std::size_t kMaxWholeDigits = 18;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A decimal number, blanks around it allowed, with an optional sign and an
// optional decimal part, rounded to the nearest whole number (a half to
// the even neighbour). nullopt for any other text, and for a number far
// beyond what either box accepts. Rounding works on the digits, so no
// binary fraction can tip a half either way.
std::optional<std::int64_t> RoundedNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;

  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  if (whole.size() > kMaxWholeDigits) return std::nullopt;
  std::int64_t value = 0;
  for (char c : whole) value = value * 10 + (c - '0');
  if (!fraction.empty()) {
    const char first = fraction.front();
    const bool moreThanHalf = fraction.find_first_not_of('0', 1) != std::string_view::npos;
    if (first > '5' || (first == '5' && (moreThanHalf || value % 2 == 1))) ++value;
  }
  return negative ? -value : value;
}

template <class T>
bool Fits(std::int64_t value) {
  return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

}  // namespace

frmOptions::frmOptions(VDScript& script, const Language& language, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      script_(script),
      language_(language) {
  BuildControls();
  Wire();
}

void frmOptions::BuildControls() {
  setObjectName(QStringLiteral("frmOptions"));
  setWindowTitle(QStringLiteral("Impostazioni principali"));
  setModal(true);

  auto* switches = new QGridLayout;
  for (std::size_t k = 0; k < chkFlags.size(); ++k) {
    chkFlags[k] = new platform::CheckBox(this);
    chkFlags[k]->setObjectName(QStringLiteral("chkFlags(%1)").arg(k));
    chkFlags[k]->setText(QString::fromLatin1(kStoredFlagCaptions[k]));
    switches->addWidget(chkFlags[k], static_cast<int>(k % 4), static_cast<int>(k / 4));
  }

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);

  auto* values = new QGridLayout;
  lblFrameRate = new QLabel(QStringLiteral("Framerate:"), this);
  txtFrameRate = new platform::TextBox(this);
  txtFrameRate->setObjectName(QStringLiteral("txtFrameRate"));
  lblFrameRate->setBuddy(txtFrameRate);
  txtFrameRate->setAccessibleName(lblFrameRate->text());
  lblSec = new QLabel(QStringLiteral("Security:"), this);
  txtSec = new platform::TextBox(this);
  txtSec->setObjectName(QStringLiteral("txtSec"));
  lblSec->setBuddy(txtSec);
  txtSec->setAccessibleName(lblSec->text());
  values->addWidget(lblFrameRate, 0, 0);
  values->addWidget(txtFrameRate, 0, 1);
  values->addWidget(lblSec, 1, 0);
  values->addWidget(txtSec, 1, 1);

  Command2 = new platform::CommandButton(this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setText(QStringLiteral("OK"));
  Command2->setDefault(true);  // Enter in a box confirms, as in any dialog
  Command1 = new platform::CommandButton(this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setText(QStringLiteral("Annulla"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command2);
  buttons->addWidget(Command1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(switches);
  layout->addWidget(line);
  layout->addLayout(values);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmOptions::Wire() {
  Command2->Click = [this] { Command2_Click(); };
  Command1->Click = [this] { Command1_Click(); };
}

void frmOptions::AssignCaptions() {
  const auto& Lang = language_.Lang;
  platform::SetCaption(*this, Lang[kWindowCaption]);
  for (std::size_t k = 0; k < chkFlags.size(); ++k) {
    platform::SetCaption(*chkFlags[k], Lang[kFirstFlagCaption + static_cast<int>(k)]);
  }
  platform::SetCaption(*Command2, Lang[kOkCaption]);
  platform::SetCaption(*Command1, Lang[kCancelCaption]);
}

void frmOptions::Form_Load() {
  AssignCaptions();
  const auto flags = static_cast<std::uint16_t>(script_.ScriptFlags);
  for (std::size_t k = 0; k < kFlagOfSwitch.size(); ++k) chkFlags[k]->SetValue((flags & kFlagOfSwitch[k]) != 0);
  txtFrameRate->SetText(std::to_string(script_.FrameRate));
  txtSec->SetText(std::to_string(script_.Security));
  // Centred once the captions have given the dialog its size.
  adjustSize();
  platform::CenterForm(*this);
}

void frmOptions::Command2_Click() {
  const auto frameRate = RoundedNumber(txtFrameRate->Text());
  if (!frameRate || !Fits<std::int32_t>(*frameRate)) {
    ShowError(language_, kFrameRateInvalid);
    return;
  }
  // Stored before the security value is checked: a refused security value
  // leaves the new frame rate in place.
  script_.FrameRate = static_cast<std::int32_t>(*frameRate);

  const auto security = RoundedNumber(txtSec->Text());
  if (!security || !Fits<std::uint8_t>(*security)) {
    ShowError(language_, kSecurityInvalid);
    return;
  }
  script_.Security = static_cast<std::uint8_t>(*security);

  // Only the four flags shown change; any other bit the script carries is
  // kept, so an OK without a change changes nothing.
  auto flags = static_cast<std::uint16_t>(script_.ScriptFlags & ~kShownFlags);
  for (std::size_t k = 0; k < kFlagOfSwitch.size(); ++k) {
    if (chkFlags[k]->Value() != 0) flags |= kFlagOfSwitch[k];
  }
  script_.ScriptFlags = static_cast<std::int16_t>(flags);
  accept();
}

void frmOptions::Command1_Click() { reject(); }

}  // namespace qm
