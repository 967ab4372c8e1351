/*
 * Answers each Dialogs request from the test's queues in first-in order and records a Call before
 * answering, so the record stays in call order even when an answer opens further dialogs. A
 * request whose queue is empty is counted as unscripted and gets a cancel-like default.
 * ScopedScriptedDialogs installs its own instance on construction and puts the previous one back
 * on destruction, so scopes must nest.
 */
#include "platform/scripted_dialogs.h"

#include <QDialog>
#include <QMenu>

#include "platform/cp1252.h"

namespace platform {

MsgResult ScriptedDialogs::MsgBoxShown(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                                       std::string_view title) {
  // The prompt is kept both as lossy bytes and as the shown QString, so a path with characters
  // outside the table stays intact in `shown`.
  calls.push_back(
      {Kind::Msg, FromQStringLossy(prompt), std::string(title), icon, buttons, {}, {}, 0, {}, prompt});
  if (whileMessageShows) {
    // This is a copy because the callback may push more calls and reallocate the vector, which
    // would leave a reference into it dangling.
    const Call shown = calls.back();  // the look may show another box
    whileMessageShows(shown);
  }
  // A queued answer goes to the next box of either kind, OK boxes included.
  if (!msgAnswers_.empty()) {
    const MsgResult answer = msgAnswers_.front();
    msgAnswers_.pop_front();
    return answer;
  }
  // An OK box needs no script and is not counted, while an unanswered Yes/No box is counted and
  // says No.
  if (buttons == MsgButtons::OK) return MsgResult::OK;
  ++unscripted;
  return MsgResult::No;
}

std::string ScriptedDialogs::InputBox(std::string_view prompt, std::string_view title,
                                      std::string_view defaultText) {
  calls.push_back({Kind::Input, std::string(prompt), std::string(title), MsgIcon::None,
                   MsgButtons::OK, std::string(defaultText), {}, 0, {}, {}});
  if (inputAnswers_.empty()) {
    ++unscripted;
    return {};
  }
  std::string answer = std::move(inputAnswers_.front());
  inputAnswers_.pop_front();
  return answer;
}

std::optional<FileChoice> ScriptedDialogs::ShowOpen(std::string_view filter, std::string_view title,
                                                  const std::string& startFolder) {
  calls.push_back({Kind::Open, {}, std::string(title), MsgIcon::None, MsgButtons::OK, {},
                   std::string(filter), 0, startFolder, {}});
  if (openAnswers_.empty()) {
    ++unscripted;
    return std::nullopt;
  }
  auto answer = std::move(openAnswers_.front());
  openAnswers_.pop_front();
  return answer;
}

std::optional<FileChoice> ScriptedDialogs::ShowSave(std::string_view filter, std::string_view title,
                                                  const std::string& startFolder) {
  calls.push_back({Kind::Save, {}, std::string(title), MsgIcon::None, MsgButtons::OK, {},
                   std::string(filter), 0, startFolder, {}});
  if (saveAnswers_.empty()) {
    ++unscripted;
    return std::nullopt;
  }
  auto answer = std::move(saveAnswers_.front());
  saveAnswers_.pop_front();
  return answer;
}

void ScriptedDialogs::ShowModal(QDialog& window) {
  // The title is stored through toStdString, as UTF-8 bytes rather than single-byte text.
  calls.push_back({Kind::Modal, {}, window.windowTitle().toStdString(), MsgIcon::None,
                   MsgButtons::OK, {}, {}, 0, {}, {}});
  if (modalActions_.empty()) {
    ++unscripted;
    return;
  }
  auto action = std::move(modalActions_.front());
  modalActions_.pop_front();
  action(window);
}

void ScriptedDialogs::ShowPopup(QMenu& menu) {
  calls.push_back({Kind::Popup, {}, menu.title().toStdString(), MsgIcon::None, MsgButtons::OK, {},
                   {}, 0, {}, {}});
  if (popupActions_.empty()) {
    ++unscripted;
    return;
  }
  auto action = std::move(popupActions_.front());
  popupActions_.pop_front();
  action(menu);
}

void ScriptedDialogs::EndProgram(int code) {
  // It only records the end and returns, so the caller must stop on its own.
  calls.push_back({Kind::End, {}, {}, MsgIcon::None, MsgButtons::OK, {}, {}, code, {}, {}});
  ended = true;
  exitCode = code;
}

std::vector<ScriptedDialogs::Call> ScriptedDialogs::Messages() const {
  std::vector<Call> out;
  for (const Call& c : calls) {
    if (c.kind == Kind::Msg) out.push_back(c);
  }
  return out;
}

ScopedScriptedDialogs::ScopedScriptedDialogs() : previous_(&CurrentDialogs()) { SetDialogs(&dialogs_); }
ScopedScriptedDialogs::~ScopedScriptedDialogs() { SetDialogs(previous_); }

}  // namespace platform
