/*
 * Runs the extensions dialog: two frames, PSX then PC, each holding three labelled boxes, so box k
 * sits in frame k / 3 and row k % 3, the same order in which Fields() returns the script's header
 * fields. Form_Load shows each field's characters after its dot and remembers that text. OK
 * compares each box with the remembered text and rebuilds only the fields whose box changed, so
 * Form_Load must run before OK. Annulla only rejects.
 */
#include "windows/dialogs/frmEx.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr int kWindowCaption = 112;
constexpr int kLevelsCaption = 113;
constexpr int kFmvCaption = 114;
constexpr int kCutsceneCaption = 115;
constexpr int kOkCaption = 109;
constexpr int kCancelCaption = 110;

// A field is a dot, up to three characters and a NUL, blank-padded.
constexpr int kShownCharacters = 3;

// Characters 2 to 4 of a field, up to a NUL among them.
std::string ShownText(const ExtensionField& field) {
  // Exactly the three bytes after the dot. With no NUL among them, find gives npos and substr
  // keeps all three.
  const std::string_view text(field.data() + 1, kShownCharacters);
  // A field holding ".ab" and then a NUL shows as "ab".
  return std::string(text.substr(0, text.find('\0')));
}

// "." + text + NUL, cut or padded with blanks to the field's length.
ExtensionField StoredField(std::string_view text) {
  // "ab" becomes the bytes ".ab" and a NUL. The NUL comes before any padding, so ShownText reads
  // back exactly the typed text.
  std::string bytes = "." + std::string(text) + '\0';
  // Blanks fill out a short result to the field's length. A longer one is cut, and the NUL is lost
  // with it.
  bytes.resize(ExtensionField{}.size(), ' ');
  ExtensionField field{};
  // After the resize, bytes is exactly the field's size, so the copy fills the whole field and
  // never runs past it.
  std::copy(bytes.begin(), bytes.end(), field.begin());
  return field;
}

}  // namespace

frmEx::frmEx(VDScript& script, const Language& language, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      script_(script),
      language_(language) {
  BuildControls();
  Wire();
}

std::array<ExtensionField*, 6> frmEx::Fields() {
  VDScript& s = script_;
  return {&s.PsxLevelExt, &s.PsxFmvExt, &s.PsxCutExt, &s.PcLevelExt, &s.PcFmvExt, &s.PcCutExt};
}

void frmEx::BuildControls() {
  setObjectName(QStringLiteral("frmEx"));
  setWindowTitle(QStringLiteral("Estensioni"));
  setModal(true);

  auto* frames = new QHBoxLayout;
  const std::array<const char*, 2> platforms = {"PSX", "PC"};
  for (std::size_t f = 0; f < Frame1.size(); ++f) {
    Frame1[f] = new QGroupBox(QString::fromLatin1(platforms[f]), this);
    auto* grid = new QGridLayout(Frame1[f]);
    Label1[f] = new QLabel(QStringLiteral("Livelli:"), Frame1[f]);
    Label2[f] = new QLabel(QStringLiteral("FMV:"), Frame1[f]);
    Label3[f] = new QLabel(QStringLiteral("Cutscene:"), Frame1[f]);
    Frame1[f]->setObjectName(QStringLiteral("Frame1(%1)").arg(f));
    Label1[f]->setObjectName(QStringLiteral("Label1(%1)").arg(f));
    Label2[f]->setObjectName(QStringLiteral("Label2(%1)").arg(f));
    Label3[f]->setObjectName(QStringLiteral("Label3(%1)").arg(f));
    const std::array<QLabel*, 3> rows = {Label1[f], Label2[f], Label3[f]};
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // PSX rows give boxes 0 to 2 and PC rows give 3 to 5, matching Fields().
      const std::size_t k = f * rows.size() + r;
      txtExtensions[k] = new platform::TextBox(Frame1[f]);
      txtExtensions[k]->setObjectName(QStringLiteral("txtExtensions(%1)").arg(k));
      txtExtensions[k]->setMaxLength(kShownCharacters);
      // Wide enough for three characters and the cursor, no wider.
      const QFontMetrics metrics(txtExtensions[k]->font());
      txtExtensions[k]->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("WWWW")) +
                                      2 * metrics.averageCharWidth());
      // The label's mnemonic moves the focus to its box.
      rows[r]->setBuddy(txtExtensions[k]);
      grid->addWidget(rows[r], static_cast<int>(r), 0);
      grid->addWidget(txtExtensions[k], static_cast<int>(r), 1);
    }
    frames->addWidget(Frame1[f]);
  }

  Command1 = new platform::CommandButton(this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setText(QStringLiteral("OK"));
  Command1->setDefault(true);  // Enter in a box confirms, as in any dialog
  Command2 = new platform::CommandButton(this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setText(QStringLiteral("Annulla"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(frames);
  layout->addLayout(buttons);
  // The dialog keeps the size its contents need and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmEx::Wire() {
  Command1->Click = [this] { Command1_Click(); };
  Command2->Click = [this] { Command2_Click(); };
}

void frmEx::AssignCaptions() {
  const auto& Lang = language_.Lang;
  platform::SetCaption(*Command1, Lang[kOkCaption]);
  platform::SetCaption(*Command2, Lang[kCancelCaption]);
  platform::SetCaption(*Label1[0], Lang[kLevelsCaption]);
  platform::SetCaption(*Label2[0], Lang[kFmvCaption]);
  platform::SetCaption(*Label3[0], Lang[kCutsceneCaption]);
  platform::SetCaption(*Label3[1], Lang[kCutsceneCaption]);
  platform::SetCaption(*Label2[1], Lang[kFmvCaption]);
  platform::SetCaption(*Label1[1], Lang[kLevelsCaption]);
  platform::SetCaption(*this, Lang[kWindowCaption]);
  // Both frames have the same row labels, so a box's name says its frame.
  for (std::size_t f = 0; f < Frame1.size(); ++f) {
    const std::array<QLabel*, 3> rows = {Label1[f], Label2[f], Label3[f]};
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // For example, box 4 (the PC frame, FMV row) is named "PC", a blank, and the FMV label's
      // caption.
      const QString name = Frame1[f]->title() + QLatin1Char(' ') + rows[r]->text();
      txtExtensions[f * rows.size() + r]->setAccessibleName(name);
    }
  }
}

void frmEx::Form_Load() {
  const auto fields = Fields();
  for (std::size_t k = 0; k < fields.size(); ++k) {
    // The text shown here is the baseline that Command1_Click compares each box against.
    openedTexts_[k] = ShownText(*fields[k]);
    txtExtensions[k]->SetText(openedTexts_[k]);
  }
  AssignCaptions();
}

void frmEx::Command1_Click() {
  // A box left as it opened keeps its field's bytes: a box shows only part
  // of a field, so rebuilding it would change what the file stored.
  const auto fields = Fields();
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const std::string text = txtExtensions[k]->Text();
    // A box typed back to its opening text also counts as unchanged, and its field keeps every
    // byte.
    if (text != openedTexts_[k]) *fields[k] = StoredField(text);
  }
  // Runs only after all six boxes are handled, so every changed box is stored before the dialog
  // closes.
  accept();
}

void frmEx::Command2_Click() { reject(); }

}  // namespace qm
