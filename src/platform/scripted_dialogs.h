// Dialogs for tests: each question is answered from a queue the test fills,
// and every call is recorded with its prompt, title, icon and buttons.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "platform/dialogs.h"

namespace platform {

class ScriptedDialogs : public Dialogs {
 public:
  enum class Kind { Msg, Input, Open, Save, Modal, Popup, End };
  struct Call {
    Kind kind;
    std::string prompt;  // message prompt or input prompt, as single-byte text
    std::string title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    std::string defaultText;  // input box
    std::string filter;       // file dialogs
    int exitCode = 0;         // end of program
    std::string startFolder;  // file dialogs: the folder they opened in
    QString shown;            // message: the text as the user reads it
  };

  // Answers, taken in order. A Yes/No box without a queued answer says No,
  // an input box "" (cancel), a file dialog cancels, a modal window closes
  // untouched; each such call is counted in `unscripted`.
  void QueueMsg(MsgResult answer) { msgAnswers_.push_back(answer); }
  void QueueInput(std::string answer) { inputAnswers_.push_back(std::move(answer)); }
  void QueueOpen(std::optional<FileChoice> choice) { openAnswers_.push_back(std::move(choice)); }
  void QueueSave(std::optional<FileChoice> choice) { saveAnswers_.push_back(std::move(choice)); }
  // Runs with the window while it is "shown"; it should close the window
  // the way a user would (a button, the close box).
  void QueueModal(std::function<void(QDialog&)> action) { modalActions_.push_back(std::move(action)); }
  // Runs with the open pop-up menu, typically triggering one of its actions.
  void QueuePopup(std::function<void(QMenu&)> action) { popupActions_.push_back(std::move(action)); }

  // Records the shown text, and as `prompt` its single-byte form (exact for
  // a text that came as bytes).
  MsgResult MsgBoxShown(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                        std::string_view title) override;
  std::string InputBox(std::string_view prompt, std::string_view title,
                       std::string_view defaultText) override;
  std::optional<FileChoice> ShowOpen(std::string_view filter, std::string_view title,
                                     const std::string& startFolder = {}) override;
  std::optional<FileChoice> ShowSave(std::string_view filter, std::string_view title,
                                     const std::string& startFolder = {}) override;
  void ShowModal(QDialog& window) override;
  void ShowPopup(QMenu& menu) override;
  void EndProgram(int exitCode) override;

  // Runs as each message box shows, before it is answered: a test looks
  // at what the user could look at then.
  std::function<void(const Call&)> whileMessageShows;

  std::vector<Call> calls;
  int unscripted = 0;
  bool ended = false;
  int exitCode = 0;

  // The message boxes shown, in order.
  std::vector<Call> Messages() const;

 private:
  std::deque<MsgResult> msgAnswers_;
  std::deque<std::string> inputAnswers_;
  std::deque<std::optional<FileChoice>> openAnswers_;
  std::deque<std::optional<FileChoice>> saveAnswers_;
  std::deque<std::function<void(QDialog&)>> modalActions_;
  std::deque<std::function<void(QMenu&)>> popupActions_;
};

// Installs a ScriptedDialogs for the lifetime of the object.
class ScopedScriptedDialogs {
 public:
  ScopedScriptedDialogs();
  ~ScopedScriptedDialogs();
  ScriptedDialogs* operator->() { return &dialogs_; }
  ScriptedDialogs& operator*() { return dialogs_; }

 private:
  ScriptedDialogs dialogs_;
  Dialogs* previous_;
};

}  // namespace platform
