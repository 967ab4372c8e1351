// The program's own dialogs, drawn by Qt.
#pragma once

#include "platform/dialogs.h"

namespace platform {

// Each override opens a real Qt window and blocks until it closes, and texts cross the single-byte
// table as Dialogs describes.
class QtDialogs : public Dialogs {
 public:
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
  // It flushes C output streams and ends the process without running destructors, so control never
  // comes back to the caller.
  [[noreturn]] void EndProgram(int exitCode) override;
};

}  // namespace platform
