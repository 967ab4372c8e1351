// Answers the edition dialog the way a user would.
#pragma once

#include <optional>

#include <QDialog>

#include "platform/scripted_dialogs.h"
#include "windows/dialogs/frmSelScript.h"
#include "script/level_stream.h"

namespace testsupport {

// A click on the edition's option button and OK, or the close box when no
// edition is given.
inline void QueueEdition(platform::ScriptedDialogs& dialogs, std::optional<qm::Edition> edition) {
  dialogs.QueueModal([edition](QDialog& window) {
    auto& dialog = dynamic_cast<qm::frmSelScript&>(window);
    if (!edition) {
      dialog.close();
      return;
    }
    (*edition == qm::Edition::VD4 ? dialog.Option1 : dialog.Option2)->click();
    dialog.Command1->click();
  });
}

}  // namespace testsupport
