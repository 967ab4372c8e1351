// Message boxes, input boxes, the open and save file dialogs, modal windows
// and the end of the program, behind one interface. The program installs
// QtDialogs; tests install ScriptedDialogs, which answers as the test says
// and records every prompt, so no test ever waits for a person.
//
// Texts are the program's single-byte (Windows-1252) bytes, except a
// message's shown text, which may hold a path. File paths are native paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class QDialog;
class QMenu;
class QString;

namespace platform {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { OK, YesNo };
enum class MsgResult { OK, Yes, No };

struct FileChoice {
  std::string path;      // full path
  std::string fileName;  // the name alone, without its folder
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // The text as the user reads it: a path in it keeps the characters that
  // no single byte codes.
  virtual MsgResult MsgBoxShown(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                                std::string_view title) = 0;
  // The program's single-byte text, shown through the Windows-1252 table.
  MsgResult MsgBox(std::string_view prompt, MsgButtons buttons, MsgIcon icon, std::string_view title);
  // An empty answer is also what cancelling gives.
  virtual std::string InputBox(std::string_view prompt, std::string_view title,
                               std::string_view defaultText) = 0;
  // filter: "description|pattern". The dialog opens in `startFolder`, or
  // where the platform chooses when it is empty. nullopt when the user
  // cancels.
  virtual std::optional<FileChoice> ShowOpen(std::string_view filter, std::string_view title,
                                             const std::string& startFolder = {}) = 0;
  virtual std::optional<FileChoice> ShowSave(std::string_view filter, std::string_view title,
                                             const std::string& startFolder = {}) = 0;
  // Shows the window modally and returns once it has closed.
  virtual void ShowModal(QDialog& window) = 0;
  // Opens a pop-up menu at the mouse pointer; returns once it has closed,
  // after the chosen item's action has run.
  virtual void ShowPopup(QMenu& menu) = 0;
  // Ends the program at once. The real one never returns; a scripted one
  // records the end and returns, and the caller then stops at once.
  virtual void EndProgram(int exitCode) = 0;
};

// The dialogs the program uses; set once at start-up (or by a test).
Dialogs& CurrentDialogs();
void SetDialogs(Dialogs* dialogs);

}  // namespace platform
