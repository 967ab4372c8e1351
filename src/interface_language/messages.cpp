/*
 * Builds the text of every error and confirmation box from the Language table and hands it to the
 * current dialog service, which also takes the box title from Lang. Texts that are only
 * single-byte bytes go through MsgBox. Texts that join interface words with paths or system
 * messages are first built as QString and go through MsgBoxShown. FileFaultText turns a FileFault
 * into those extra lines, and the save error boxes (ShowError with a fault, ShowFilesNotBack) add
 * its result below their own text.
 */
#include "interface_language/messages.h"

#include <QString>

#include "core/file_access.h"
#include "core/save_set.h"
#include "interface_language/lang.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/system_text.h"

namespace qm {

namespace {

// Indices into language.Lang of the fault texts and save texts that the functions below put
// together.
constexpr int kWriteProtected = 178;
constexpr int kNotAPlainFile = 179;
constexpr int kSameFileAs = 180;
constexpr int kFolderMustBeWritable = 181;
constexpr int kSetLeftMixed = 182;
constexpr int kStoodNowhereBefore = 183;
constexpr int kHiddenFilesLeft = 184;
constexpr int kHiddenFilesLeftInAMixedSet = 185;

}  // namespace

void ShowError(const Language& language, int n) { ShowErrorText(language, language.Lang[n]); }

void ShowError(const Language& language, int n, const FileFault& fault) {
  // A fault that tests false has nothing to report, so the box shows Lang(n) alone rather than
  // Lang(n) followed by an empty line.
  if (!fault) {
    ShowError(language, n);
    return;
  }
  // FileFaultText may hold a path or the system's own words, so the whole text stays a QString and
  // goes through the Shown variant.
  ShowErrorShown(language, platform::ToQString(language.Lang[n]) + "\n" + FileFaultText(language, fault));
}

void ShowErrorText(const Language& language, std::string_view text) {
  platform::CurrentDialogs().MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                    language.Lang[kErrorTitle]);
}

void ShowErrorShown(const Language& language, const QString& text) {
  platform::CurrentDialogs().MsgBoxShown(text, platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                         language.Lang[kErrorTitle]);
}

bool Confirm(const Language& language, std::string_view prompt) {
  return platform::CurrentDialogs().MsgBox(prompt, platform::MsgButtons::YesNo,
                                           platform::MsgIcon::Question,
                                           language.Lang[kConfirmationTitle]) ==
         platform::MsgResult::Yes;
}

QString FileFaultText(const Language& language, const FileFault& fault) {
  switch (fault.kind) {
    case FileFault::Kind::None: return {};
    case FileFault::Kind::System: return platform::SystemErrorText(fault.error);
    case FileFault::Kind::WriteProtected: return platform::ToQString(language.Lang[kWriteProtected]);
    case FileFault::Kind::NotAPlainFile: return platform::ToQString(language.Lang[kNotAPlainFile]);
    case FileFault::Kind::OneFile:
      return platform::ToQString(language.Lang[kSameFileAs]) + "\n" + platform::ShownPath(fault.other);
    case FileFault::Kind::FolderNotWritable:
      return platform::SystemErrorText(fault.error) + "\n" + platform::ToQString(language.Lang[kFolderMustBeWritable]) +
             "\n" + platform::ShownPath(fault.other);
    // Like System, this kind reports only the system's words for fault.error.
    case FileFault::Kind::AccessNotKept: return platform::SystemErrorText(fault.error);
  }
  // Reached only for a kind value that none of the cases above names; it gives no text.
  return {};
}

void ShowFilesNotBack(const Language& language, std::span<const FileNotBack> files, const FileFault& fault) {
  QString text = platform::ToQString(language.Lang[kSetLeftMixed]);
  for (const FileNotBack& file : files) {
    // An empty kept path means no file stood there before the save, so Lang(183) takes the place
    // of a path on that line.
    const QString kept =
        file.kept.empty() ? platform::ToQString(language.Lang[kStoodNowhereBefore]) : platform::ShownPath(file.kept);
    text += "\n" + platform::ShownPath(file.file) + "\n" + kept;
  }
  // The fault line comes last, after every pair of file lines, and only when the fault tests true.
  if (fault) text += "\n" + FileFaultText(language, fault);
  ShowErrorShown(language, text);
}

void ShowFilesLeft(const Language& language, std::span<const std::string> files, bool setMixed) {
  // With nothing left there is no box at all, so a caller can pass its leftovers without checking
  // first.
  if (files.empty()) return;
  QString text = platform::ToQString(language.Lang[setMixed ? kHiddenFilesLeftInAMixedSet : kHiddenFilesLeft]);
  for (const std::string& file : files) text += "\n" + platform::ShownPath(file);
  ShowErrorShown(language, text);
}

}  // namespace qm
