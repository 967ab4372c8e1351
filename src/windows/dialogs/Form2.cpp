#include "windows/dialogs/Form2.h"

#include <string>
#include <string_view>

#include <QBoxLayout>
#include <QGridLayout>
#include <QPixmap>

#include "platform/cp1252.h"
#include "platform/program.h"
#include "platform/text_validator.h"
#include "strings/language_file.h"
#include "strings/language_format.h"
#include "windows/editor/frmEditor.h"
#include "windows/string_lists.h"

namespace qm {

namespace {

constexpr int kOkCaption = 109;
constexpr int kCancelCaption = 110;
constexpr int kWindowCaption = 111;

constexpr int kLoadedColumnTwips = 2200;
constexpr int kNumberColumnTwips = 600;

// Box k edits the language of column k + 1; the flag beside the box is
// its only label.
struct BoxLanguage {
  GameLanguage language;
  int caption;  // Lang entry of the column header
  std::string_view storedCaption;
  std::string_view flag;
};

constexpr std::array<BoxLanguage, Form2::kLanguages> kBoxes = {{
    {GameLanguage::Italian, 134, "Italiano", "flag_italy.png"},
    {GameLanguage::English, 135, "Inglese (Regno Unito)", "flag_uk.png"},
    {GameLanguage::US, 136, "Inglese (Stati Uniti)", "flag_us.png"},
    {GameLanguage::German, 137, "Tedesco", "flag_germany.png"},
    {GameLanguage::French, 138, "Francese", "flag_france.png"},
    {GameLanguage::Spanish, 139, "Spagnolo", "flag_spain.png"},
    {GameLanguage::Japan, 140, "Giapponese", "flag_japan.png"},
}};

// The order in which OK makes the current tables current again.
constexpr std::array<GameLanguage, Form2::kLanguages> kRefillOrder = {
    GameLanguage::Italian, GameLanguage::English, GameLanguage::Spanish, GameLanguage::US,
    GameLanguage::German,  GameLanguage::Japan,   GameLanguage::French,
};

// The grave-accented small vowels become the codes of the same letters in
// the game's own character set.
struct KeyTranslation {
  int typed;
  int stored;
};
constexpr std::array<KeyTranslation, 5> kKeyTranslations = {{
    {224, 133},  // à
    {232, 138},  // è
    {236, 141},  // ì
    {242, 149},  // ò
    {249, 151},  // ù
}};

// The string files store each character as its code XOR 0xA5, so the
// character of code 0xA5 would be written as a 0 byte and end its string
// there: it is refused where it is typed or pasted.
class GameStringValidator : public platform::SingleByteValidator {
 public:
  using SingleByteValidator::SingleByteValidator;
  State validate(QString& input, int& pos) const override {
    static const QChar ended = platform::ToQString(std::string(1, static_cast<char>(kCharacterMask))).at(0);
    if (input.contains(ended)) return Invalid;
    return SingleByteValidator::validate(input, pos);
  }
};

}  // namespace

Form2::Form2(StringsMod& strings, const Language& language, frmEditor& editor, QWidget* parent)
    : QDialog(parent), strings_(strings), language_(language), editor_(editor) {
  BuildControls();
  Wire();
}

void Form2::BuildControls() {
  setObjectName(QStringLiteral("Form2"));
  setModal(true);
  platform::SetCaption(*this, "Modifica stringhe");

  ListView1 = new platform::ListView(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->SetColumns(1 + kLanguages);
  ListView1->SetColumnHeader(0, "n\xB0");
  ListView1->SetColumnWidthTwips(0, kNumberColumnTwips);
  for (int k = 0; k < kLanguages; ++k) {
    ListView1->SetColumnHeader(k + 1, kBoxes[static_cast<std::size_t>(k)].storedCaption);
  }

  Frame1 = new QGroupBox(this);
  auto* boxes = new QGridLayout(Frame1);
  for (int k = 0; k < kLanguages; ++k) {
    const BoxLanguage& box = kBoxes[static_cast<std::size_t>(k)];
    QLabel*& flag = Flag[static_cast<std::size_t>(k)];
    flag = new QLabel(Frame1);
    flag->setPixmap(QPixmap(QString::fromStdString(platform::ProgramFile(box.flag))));
    platform::TextBox*& edit = txtString[static_cast<std::size_t>(k)];
    edit = new platform::TextBox(Frame1);
    edit->setObjectName(QStringLiteral("txtString(%1)").arg(k));
    edit->setValidator(new GameStringValidator(edit));
    flag->setBuddy(edit);
    // Three boxes to a row, the seventh alone in the third.
    const int row = k / 3;
    const int column = (k % 3) * 2;
    boxes->addWidget(flag, row, column);
    boxes->addWidget(edit, row, column + 1);
  }
  for (int column = 1; column < 6; column += 2) boxes->setColumnStretch(column, 1);

  Command1 = new platform::CommandButton(this);
  Command1->setObjectName(QStringLiteral("Command1"));
  platform::SetCaption(*Command1, "OK");
  Command2 = new platform::CommandButton(this);
  Command2->setObjectName(QStringLiteral("Command2"));
  platform::SetCaption(*Command2, "Annulla");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListView1, 1);
  layout->addWidget(Frame1);
  layout->addLayout(buttons);
  resize(1000, 560);
}

void Form2::Wire() {
  ListView1->Click = [this] { ListView1_Click(); };
  // A row reached by the keys or another mouse button is shown as a
  // clicked one.
  ListView1->UserSelect = [this] { ListView1_Click(); };
  for (int k = 0; k < kLanguages; ++k) {
    platform::TextBox* edit = txtString[static_cast<std::size_t>(k)];
    edit->Change = [this, k] { txtString_Change(k); };
    edit->KeyPress = [this, k](int& keyAscii) { txtString_KeyPress(k, keyAscii); };
  }
  Command1->Click = [this] { Command1_Click(); };
  Command2->Click = [this] { Command2_Click(); };
}

LanguageTable& Form2::Table(int k) {
  return strings_.*LanguageFile(kBoxes[static_cast<std::size_t>(k)].language).Table;
}

bool Form2::Holds(int k, int row) {
  const LanguageTable& table = Table(k);
  return IsSet(table.Loaded) && row >= 0 && row < table.Total &&
         static_cast<std::size_t>(row) < table.Strings.size();
}

void Form2::AssignCaptions() {
  const auto& Lang = language_.Lang;
  platform::SetCaption(*Command1, Lang[kOkCaption]);
  platform::SetCaption(*Command2, Lang[kCancelCaption]);
  for (int k = 0; k < kLanguages; ++k) {
    ListView1->SetColumnHeader(k + 1, Lang[kBoxes[static_cast<std::size_t>(k)].caption]);
  }
  // The column widths were chosen for a narrower font: no column opens
  // narrower than its heading, and the list scrolls where they outgrow it.
  for (int column = 0; column <= kLanguages; ++column) {
    ListView1->SetColumnMinimumWidth(column, ListView1->HeaderWidth(ListView1->ColumnHeader(column)));
  }
  platform::SetCaption(*this, Lang[kWindowCaption]);
  // A flag says nothing to a screen reader: each box is named after its
  // language's column, and the list after the window.
  ListView1->setAccessibleName(platform::DisplayText(Lang[kWindowCaption]));
  for (int k = 0; k < kLanguages; ++k) {
    const QString name = platform::DisplayText(Lang[kBoxes[static_cast<std::size_t>(k)].caption]);
    txtString[static_cast<std::size_t>(k)]->setAccessibleName(name);
    Flag[static_cast<std::size_t>(k)]->setToolTip(name);
  }
}

void Form2::Form_Load() {
  AssignCaptions();
  for (int k = 0; k < kLanguages; ++k) {
    ListView1->SetColumnWidthTwips(k + 1, IsSet(Table(k).Loaded) ? kLoadedColumnTwips : 0);
  }
  for (int i = 0; i < strings_.NumStrings; ++i) {
    const int row = ListView1->AddItem(std::to_string(i));
    for (int k = 0; k < kLanguages; ++k) {
      // A shorter table leaves its cells empty in the rows beyond its end.
      if (Holds(k, i)) ListView1->SetText(row, k + 1, Table(k).Strings[static_cast<std::size_t>(i)]);
    }
  }
  for (const LanguageFileInfo& file : kLanguageFiles) strings_.*file.Backup = strings_.*file.Table;
  // The first row is highlighted: the boxes show it, so what is typed
  // before any click lands in it.
  ShowRow(ListView1->SelectedRow());
}

// A click that selects no row (below the rows, or Ctrl on the shown one)
// leaves the shown row highlighted and in the boxes.
void Form2::ListView1_Click() {
  const int row = ListView1->SelectedRow();
  if (row < 0) {
    ListView1->SelectRow(shownRow_);
    return;
  }
  ShowRow(row);
}

// Showing a row only fills the boxes: no table changes, so the strings of
// the other languages keep every byte, also after an inner 0 that a box
// cannot show.
void Form2::ShowRow(int row) {
  shownRow_ = row;
  showingRow_ = true;
  for (int k = 0; k < kLanguages; ++k) {
    platform::TextBox* edit = txtString[static_cast<std::size_t>(k)];
    edit->SetText(row < 0 ? std::string() : ListView1->Text(row, k + 1));
    edit->setEnabled(Holds(k, row));
  }
  showingRow_ = false;
}

// The user's edit of box k writes box k's language alone, into the row the
// boxes show.
void Form2::txtString_Change(int k) {
  if (showingRow_ || shownRow_ < 0) return;
  if (!Holds(k, shownRow_)) return;
  const std::string text = txtString[static_cast<std::size_t>(k)]->Text();
  ListView1->SetText(shownRow_, k + 1, text);
  Table(k).Strings[static_cast<std::size_t>(shownRow_)] = text + '\0';
}

void Form2::txtString_KeyPress(int, int& keyAscii) {
  for (const KeyTranslation& key : kKeyTranslations) {
    if (keyAscii == key.typed) {
      keyAscii = key.stored;
      return;
    }
  }
}

void Form2::Command1_Click() {
  StringListControls lists = editor_.StringLists();
  for (GameLanguage id : kRefillOrder) {
    LanguageTable& table = strings_.*LanguageFile(id).Table;
    if (IsSet(table.IsCurrent)) FillStringLists(strings_, table, lists);
  }
  editor_.Update3();
  accept();
}

void Form2::Command2_Click() {
  for (const LanguageFileInfo& file : kLanguageFiles) strings_.*file.Table = strings_.*file.Backup;
  reject();
}

}  // namespace qm
