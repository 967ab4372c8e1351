#include "interface_language/messages.h"

#include "interface_language/lang.h"
#include "platform/dialogs.h"

namespace qm {

void ShowError(const Language& language, int n) { ShowErrorText(language, language.Lang[n]); }

void ShowErrorText(const Language& language, std::string_view text) {
  platform::CurrentDialogs().MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                    language.Lang[kErrorTitle]);
}

bool Confirm(const Language& language, std::string_view prompt) {
  return platform::CurrentDialogs().MsgBox(prompt, platform::MsgButtons::YesNo,
                                           platform::MsgIcon::Question,
                                           language.Lang[kConfirmationTitle]) ==
         platform::MsgResult::Yes;
}

}  // namespace qm
