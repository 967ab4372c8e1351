// The message boxes that show interface texts: an error box has the
// critical icon, an OK button and the title Lang(0); a confirmation has the
// question icon, Yes and No, and the title Lang(20).
#pragma once

#include <string_view>

class QString;

namespace qm {

struct FileFault;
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
// another, which is named on the next line). Empty for no fault.
QString FileFaultText(const Language& language, const FileFault& fault);

}  // namespace qm
