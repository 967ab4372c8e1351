// The message boxes that show interface texts: an error box has the
// critical icon, an OK button and the title Lang(0); a confirmation has the
// question icon, Yes and No, and the title Lang(20).
#pragma once

#include <span>
#include <string>
#include <string_view>

class QString;

namespace qm {

struct FileFault;
struct FileNotBack;
struct Language;

// Error box with the text Lang(n).
void ShowError(const Language& language, int n);
// Error box with the text Lang(n) and, on a line of its own, why the file
// could not be written (FileFaultText); Lang(n) alone where nothing says.
void ShowError(const Language& language, int n, const FileFault& fault);
// Error box with a text made by the caller.
void ShowErrorText(const Language& language, std::string_view text);
// The same, with a text that may hold a path.
void ShowErrorShown(const Language& language, const QString& text);
// Confirmation; true for Yes.
bool Confirm(const Language& language, std::string_view prompt);

// Why a file could not be written, in words of its own: the system's, in
// the user's language where it has them ("No space left on device"); or,
// for a refusal that no call gave, an interface text (the file is
// write-protected, a folder stands there, it leads to the same file as
// another, which is named on the next line); for a folder where no file
// can be made, the system's words, then that a save writes there, then the
// folder. Empty for no fault.
QString FileFaultText(const Language& language, const FileFault& fault);

// Error box for a failed save that could not put every file back as it
// was: Lang(182), then each file on a line of its own with, on the next,
// the kept file that holds its old bytes (or Lang(183) where no file stood
// there before); then, where given, why the save failed.
void ShowFilesNotBack(const Language& language, std::span<const FileNotBack> files, const FileFault& fault);

// Error box that ends a save which could not remove hidden files it made
// beside the set: Lang(184) (the set is whole, new or old: remove them
// before the next save) or, where the set is mixed, Lang(185) (the
// README's steps remove them), then each file on a line of its own.
// Nothing where none is left.
void ShowFilesLeft(const Language& language, std::span<const std::string> files, bool setMixed);

}  // namespace qm
