/*
 * Draws each Dialogs request as a Qt widget parented to the active window. Titles, prompts and
 * filters pass through the Windows-1252 table on the way in, and typed text goes back to bytes on
 * the way out. Dialogs::MsgBox, defined here too, converts its bytes and forwards to the virtual
 * MsgBoxShown. The two file dialogs share one helper and differ only in accept mode and file mode.
 * A function-local static holds the installed Dialogs pointer; it starts at a QtDialogs that lives
 * as long as the program, and SetDialogs replaces it.
 */
#include "platform/qt_dialogs.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

#include "platform/cp1252.h"
#include "platform/text_validator.h"

namespace platform {

namespace {

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    // None, like any value outside the enum, falls through to NoIcon.
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// "description|pattern" becomes Qt's "description (pattern)".
QString ToQtFilter(std::string_view filter) {
  const QString text = ToQString(filter);
  const qsizetype bar = text.indexOf('|');
  // Without a bar the filter passes as it is, while "Texts|*.txt" becomes "Texts (*.txt)".
  if (bar < 0) return text;
  return text.left(bar) + " (" + text.mid(bar + 1) + ")";
}

std::optional<FileChoice> RunFileDialog(QFileDialog::AcceptMode mode, std::string_view filter,
                                        std::string_view title, const std::string& startFolder) {
  QFileDialog dialog(QApplication::activeWindow(), ToQString(title));
  // Native paths are UTF-8, so the folder skips the single-byte table.
  if (!startFolder.empty()) dialog.setDirectory(QString::fromStdString(startFolder));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setNameFilter(ToQtFilter(filter));
  // Cancelling, or accepting with no file selected, both give nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().first();
  // The chosen path and name come back as UTF-8 bytes, not as single-byte text.
  return FileChoice{path.toStdString(), QFileInfo(path).fileName().toStdString()};
}

}  // namespace

MsgResult Dialogs::MsgBox(std::string_view prompt, MsgButtons buttons, MsgIcon icon, std::string_view title) {
  return MsgBoxShown(ToQString(prompt), buttons, icon, title);
}

MsgResult QtDialogs::MsgBoxShown(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                                 std::string_view title) {
  QMessageBox box(ToQtIcon(icon), ToQString(title), prompt,
                  buttons == MsgButtons::YesNo ? (QMessageBox::Yes | QMessageBox::No)
                                               : QMessageBox::Ok,
                  QApplication::activeWindow());
  const int answer = box.exec();
  // An OK box answers OK whatever closed it, and in a Yes/No box anything but Yes counts as No.
  if (buttons == MsgButtons::OK) return MsgResult::OK;
  return answer == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
}

std::string QtDialogs::InputBox(std::string_view prompt, std::string_view title,
                                std::string_view defaultText) {
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(ToQString(title));
  dialog.setLabelText(ToQString(prompt));
  dialog.setTextValue(ToQString(defaultText));
  // The validator takes the line edit as its parent, so the edit owns it; it refuses characters
  // without a single-byte code as they are typed or pasted.
  if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setValidator(new SingleByteValidator(edit));
  // Cancelling gives the same empty string as an empty answer.
  if (dialog.exec() != QDialog::Accepted) return {};
  return FromQStringLossy(dialog.textValue());
}

std::optional<FileChoice> QtDialogs::ShowOpen(std::string_view filter, std::string_view title,
                                              const std::string& startFolder) {
  return RunFileDialog(QFileDialog::AcceptOpen, filter, title, startFolder);
}

std::optional<FileChoice> QtDialogs::ShowSave(std::string_view filter, std::string_view title,
                                              const std::string& startFolder) {
  return RunFileDialog(QFileDialog::AcceptSave, filter, title, startFolder);
}

void QtDialogs::ShowModal(QDialog& window) { window.exec(); }

void QtDialogs::ShowPopup(QMenu& menu) { menu.exec(QCursor::pos()); }

void QtDialogs::EndProgram(int exitCode) {
  // _Exit runs no atexit handlers or static destructors, so every C output stream is flushed
  // first.
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

namespace {
Dialogs*& Installed() {
  static QtDialogs qtDialogs;
  // SetDialogs only stores the pointer it is given and never takes ownership of it.
  static Dialogs* current = &qtDialogs;
  return current;
}
}  // namespace

Dialogs& CurrentDialogs() { return *Installed(); }
void SetDialogs(Dialogs* dialogs) { Installed() = dialogs; }

}  // namespace platform
