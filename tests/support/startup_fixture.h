// A program start in a temporary program folder: scripted dialogs, a fresh
// AppState and a main window, with language.bin written from numbered
// entries unless the test says otherwise. Header-only, since it needs the
// program's library, which the support library does not link.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scripted_dialogs.h"
#include "support/program_files.h"
#include "support/temp_folder.h"
#include "windows/app_state.h"
#include "windows/editor/frmEditor.h"

namespace testsupport {

class StartupTest : public ::testing::Test {
 protected:
  void WriteLanguage(const std::vector<std::string>& entries = NumberedEntries()) {
    WriteBytes(folder.File("language.bin"), LanguageBin(entries));
  }

  // The main window, built on first use.
  qm::frmEditor& Editor() {
    if (!editor) editor = std::make_unique<qm::frmEditor>(*app);
    return *editor;
  }

  // Writes the numbered language.bin and runs the main window's load.
  bool Load() {
    WriteLanguage();
    return Editor().Form_Load();
  }

  ProgramFolderScope folder;
  platform::ScopedScriptedDialogs dialogs;
  std::unique_ptr<qm::AppState> app = std::make_unique<qm::AppState>();
  std::unique_ptr<qm::frmEditor> editor;
};

}  // namespace testsupport
