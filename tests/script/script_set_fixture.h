// What the script loading and saving tests share: a temporary program
// folder (for scriptdata.tmp), a folder for the script set, scripted
// dialogs, fresh program state and the main window's controls a load
// touches.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scripted_dialogs.h"
#include "windows/dialogs/frmSelScript.h"
#include "script/level_stream.h"
#include "support/edition_answer.h"
#include "support/load_controls.h"
#include "support/temp_folder.h"
#include "windows/app_state.h"
#include "windows/script_set_files.h"

namespace testsupport {

class ScriptSetTest : public ::testing::Test {
 protected:
  ScriptSetTest() {
    for (int n = 0; n < 150; ++n) app.language.Lang[n] = "Lang(" + std::to_string(n) + ")";
  }

  std::string WriteScript(const std::vector<std::uint8_t>& bytes, const std::string& name = "SCRIPT.DAT") {
    const std::string path = scripts.File(name);
    WriteBytes(path, bytes);
    return path;
  }

  qm::LoadResult Load(const std::string& path, std::optional<qm::Edition> edition) {
    QueueEdition(*dialogs, edition);
    return qm::LoadScriptIntoWindow(app, path, targets);
  }

  qm::LoadResult Load(const std::vector<std::uint8_t>& bytes, std::optional<qm::Edition> edition) {
    return Load(WriteScript(bytes), edition);
  }

  ProgramFolderScope program;
  TempFolder scripts;
  platform::ScopedScriptedDialogs dialogs;
  std::unique_ptr<qm::AppState> state = std::make_unique<qm::AppState>();
  qm::AppState& app = *state;
  LoadControls controls;
  qm::ScriptLoadTargets targets = controls.Targets();
};

}  // namespace testsupport
