// The level fixture with the answers and questions that the editing
// commands of the main window share: typed answers, Yes or No, and the
// input boxes asked.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <QMenu>
#include <QTest>

#include "level_fixture.h"

namespace testsupport {

class EditingTest : public LevelTest {
 protected:
  void Type(const std::string& answer) { dialogs->QueueInput(answer); }
  void Answer(platform::MsgResult answer) { dialogs->QueueMsg(answer); }

  // The last input box asked: prompt, title and default text.
  std::vector<std::string> LastInput() {
    const auto& calls = dialogs->calls;
    const auto input = std::find_if(calls.rbegin(), calls.rend(), [](const auto& call) {
      return call.kind == platform::ScriptedDialogs::Kind::Input;
    });
    if (input == calls.rend()) return {};
    return {input->prompt, input->title, input->defaultText};
  }

  // The number of input boxes asked so far.
  int Inputs() {
    return static_cast<int>(std::count_if(dialogs->calls.begin(), dialogs->calls.end(), [](const auto& call) {
      return call.kind == platform::ScriptedDialogs::Kind::Input;
    }));
  }

  // Erases all levels through the level list's menu, which leaves the list
  // without a selection.
  void EraseAllLevels() {
    dialogs->QueuePopup([](QMenu& menu) { menu.actions().at(0)->trigger(); });
    Answer(platform::MsgResult::Yes);
    QTest::mousePress(e().lstLevels->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  }

  qm::frmEditor& e() { return Editor(); }
};

}  // namespace testsupport
