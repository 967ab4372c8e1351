#include "windows/dialogs/frmLangEditor.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <QBoxLayout>
#include <QHeaderView>

#include "core/file_access.h"
#include "core/helpers.h"
#include "interface_language/interface_h.h"
#include "interface_language/language_bin.h"
#include "interface_language/messages.h"
#include "platform/cp1252.h"
#include "platform/program.h"
#include "windows/build_interface.h"

namespace qm {

namespace {

constexpr int kSaveCaption = 99;
constexpr int kCancelCaption = 110;
constexpr int kWindowCaption = 116;
constexpr int kElementColumnCaption = 127;
constexpr int kTranslationColumnCaption = 128;
constexpr int kLangFileRefused = 176;
constexpr int kLangFileNotWritten = 177;

constexpr int kDescriptionsSlot = 5;
// The save takes the log's slot, and the log is not opened again.
constexpr int kSaveSlot = FileSlots::kLogSlot;

constexpr QSize kListSize(560, 360);

// The file in the program folder that the save replaces; none for a name
// that leaves the folder. A link there is refused too, also one that names
// nothing: the save would write through it into the file it names,
// wherever that lies.
std::optional<std::string> SaveTarget(std::string_view langFile) {
  const auto name = InterfaceLanguageFileName(langFile);
  if (!name) return std::nullopt;
  std::string path = platform::ProgramFile(platform::ToQString(*name).toStdString());
  std::error_code ec;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return std::nullopt;
  return path;
}

}  // namespace

frmLangEditor::frmLangEditor(Language& language, const SettingsRecord& settings, FileSlots& files,
                             frmEditor& editor, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      language_(language),
      settings_(settings),
      files_(files),
      editor_(editor) {
  BuildControls();
  Wire();
}

void frmLangEditor::BuildControls() {
  setObjectName(QStringLiteral("frmLangEditor"));
  setModal(true);
  platform::SetCaption(*this, "Editor di lingue");

  Text1 = new platform::TextBox(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setEnabled(false);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setBuddy(Text1);
  platform::SetCaption(*Label1, "File:");
  Command1 = new platform::CommandButton(this);
  Command1->setObjectName(QStringLiteral("Command1"));
  platform::SetCaption(*Command1, "...");
  Command1->setEnabled(false);

  l = new platform::ListView(this);
  l->setObjectName(QStringLiteral("l"));
  l->SetColumns(2);
  l->SetColumnHeader(0, "Elemento");
  l->SetColumnHeader(1, "Traduzione");
  l->setFixedSize(kListSize);
  // The translation takes the width the element column leaves, so the
  // list never scrolls sideways; a translation it cuts shows whole as the
  // tip of its cell.
  l->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  l->SetColumnTextTips(1);

  txtString = new platform::TextBox(this);
  txtString->setObjectName(QStringLiteral("txtString"));
  txtString->SetText("Text1");
  txtString->setEnabled(false);

  Command2 = new platform::CommandButton(this);
  Command2->setObjectName(QStringLiteral("Command2"));
  platform::SetCaption(*Command2, "Salva");
  Command3 = new platform::CommandButton(this);
  Command3->setObjectName(QStringLiteral("Command3"));
  platform::SetCaption(*Command3, "Annulla");

  auto* file = new QHBoxLayout;
  file->addWidget(Label1);
  file->addWidget(Text1, 1);
  file->addWidget(Command1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command2);
  buttons->addWidget(Command3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(file);
  layout->addWidget(l);
  layout->addWidget(txtString);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmLangEditor::Wire() {
  l->Click = [this] { l_Click(); };
  l->UserSelect = [this] { l_UserSelect(); };
  txtString->Change = [this] { txtString_Change(); };
  Command2->Click = [this] { Command2_Click(); };
  Command3->Click = [this] { Command3_Click(); };
}

void frmLangEditor::AssignCaptions() {
  const auto& Lang = language_.Lang;
  platform::SetCaption(*Command2, Lang[kSaveCaption]);
  platform::SetCaption(*Command3, Lang[kCancelCaption]);
  l->SetColumnHeader(0, Lang[kElementColumnCaption]);
  l->SetColumnHeader(1, Lang[kTranslationColumnCaption]);
  platform::SetCaption(*this, Lang[kWindowCaption]);
  // The list and the edit box have no label: they are named after the
  // window and the column the box edits.
  l->setAccessibleName(platform::DisplayText(Lang[kWindowCaption]));
  txtString->setAccessibleName(platform::DisplayText(Lang[kTranslationColumnCaption]));
}

bool frmLangEditor::Form_Load() {
  Text1->SetText(std::string_view(settings_.LangFile.data(), settings_.LangFile.size()));
  Text1->setCursorPosition(0);  // the name, not the blanks that pad it
  AssignCaptions();

  bool read = false;
  std::vector<std::string> descriptions;
  if (files_.OpenRead(kDescriptionsSlot, platform::ProgramFile("interface.h"))) {
    ByteReader& reader = files_.Reader(kDescriptionsSlot);
    std::string text;
    reader.ReadBytes(reader.Remaining(), text);
    descriptions = ReadDescriptions(text, kLangEntries);
    read = true;
  }
  files_.Close(kDescriptionsSlot);

  for (std::size_t i = 0; i < descriptions.size(); ++i) {
    language_.IfaceNames[i] = std::move(descriptions[i]);
    const int row = l->AddItem(language_.IfaceNames[i]);
    l->SetText(row, 1, language_.Lang[i]);
  }
  const int half = platform::PixelsToTwips(l->width()) / 2;
  l->SetColumnWidthTwips(0, half);
  l->SetColumnWidthTwips(1, half);
  // The first row is highlighted: the box shows it rather than a text
  // that belongs to no row.
  if (l->SelectedRow() >= 0) ShowRow(l->SelectedRow());
  return read;
}

// A click below the rows, or with Ctrl on the shown one, selects none: the
// shown row stays highlighted and in the box.
int frmLangEditor::ChosenRow() {
  const int row = l->SelectedRow();
  if (row < 0) l->SelectRow(editRow_);
  return row;
}

void frmLangEditor::l_Click() {
  const int row = ChosenRow();
  if (row < 0) return;
  ShowRow(row);
  txtString->setFocus();
  txtString->selectAll();
}

// A row reached by the keys or another mouse button is shown in the box;
// the focus stays in the list, so the keys go on moving through it.
void frmLangEditor::l_UserSelect() {
  const int row = ChosenRow();
  if (row >= 0) ShowRow(row);
}

void frmLangEditor::ShowRow(int row) {
  editRow_ = row;
  txtString->SetText(l->Text(row, 1));
  txtString->setEnabled(true);
}

// Edits go to the row the box was filled from.
void frmLangEditor::txtString_Change() {
  if (editRow_ < 0) return;
  l->SetText(editRow_, 1, txtString->Text());
}

void frmLangEditor::Command2_Click() {
  files_.Close(FileSlots::kLogSlot);
  const auto target = SaveTarget(std::string_view(settings_.LangFile.data(), settings_.LangFile.size()));
  if (!target) {
    ShowError(language_, kLangFileRefused);
    return;
  }
  const std::string& path = *target;
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(l->Count()));
  for (int row = 0; row < l->Count(); ++row) texts.push_back(l->Text(row, 1));

  // Written whole or not at all: a failed write leaves the old file and
  // keeps the editor open with its edits.
  if (!files_.OpenWrite(kSaveSlot, path)) {
    ShowError(language_, kLangFileNotWritten);
    return;
  }
  const std::vector<std::uint8_t> bytes = InterfaceLanguageBytes(texts);
  files_.Writer(kSaveSlot).WriteBytes(std::span<const std::uint8_t>(bytes));
  const bool saved = files_.Commit(kSaveSlot);
  if (!saved) {
    // Its old bytes could not come back: it is not as it was.
    if (!files_.NotBack().empty()) {
      ShowFilesNotBack(language_, files_.NotBack(), files_.LastFault());
    } else {
      ShowError(language_, kLangFileNotWritten, files_.LastFault());
    }
  }
  // What the save made beside the file and could not remove, in the texts
  // the save was made with.
  ShowFilesLeft(language_, files_.Left(), !files_.NotBack().empty());
  if (!saved) return;

  for (std::string& entry : language_.Lang) entry.clear();
  if (!LoadInterfaceLanguage(language_, files_)) return;
  BuildInterface(editor_, this);
}

void frmLangEditor::Command3_Click() { reject(); }

}  // namespace qm
