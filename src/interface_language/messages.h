// The message boxes that show interface texts: an error box has the
// critical icon, an OK button and the title Lang(0); a confirmation has the
// question icon, Yes and No, and the title Lang(20).
#pragma once

#include <string_view>

namespace qm {

struct Language;

// Error box with the text Lang(n).
void ShowError(const Language& language, int n);
// Error box with a text made by the caller.
void ShowErrorText(const Language& language, std::string_view text);
// Confirmation; true for Yes.
bool Confirm(const Language& language, std::string_view prompt);

}  // namespace qm
