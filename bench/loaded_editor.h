// A started main window with a script set of the title entry and two
// levels loaded through its own load command, the current language holding
// the strings given: the setting for the benchmarks of the level page.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "platform/scripted_dialogs.h"
#include "support/level_bytes.h"
#include "support/program_files.h"
#include "support/script_bytes.h"
#include "support/temp_folder.h"
#include "windows/app_state.h"
#include "windows/dialogs/frmSelScript.h"
#include "windows/editor/frmEditor.h"

namespace benchsupport {

// editor_ is declared last, so it is destroyed first, before app_, which it was built from, and
// before the dialog scripting and folders the load used.
class LoadedEditor {
 public:
  explicit LoadedEditor(const std::vector<std::string>& strings) {
    using testsupport::LevelBytes;
    // language.bin is in place in the program folder before the editor is built and Form_Load
    // runs; a failed start aborts.
    testsupport::WriteBytes(folder_.File("language.bin"),
                            testsupport::LanguageBin(testsupport::NumberedEntries()));
    editor_ = std::make_unique<qm::frmEditor>(app_);
    if (!editor_->Form_Load()) std::abort();

    const auto title = LevelBytes().Title(0, 0, 0).End().bytes();
    const auto one = LevelBytes().Level(1, 0, 1, 0).End().bytes();
    const auto two = LevelBytes().Level(2, 0, 1, 0).End().bytes();
    const std::string script = set_.File("SCRIPT.DAT");
    const std::string english = set_.File("ENGLISH.DAT");
    // File names pair with streams in order: DATA\TITLE with the title entry, then the two levels,
    // giving the three levels checked below.
    testsupport::WriteBytes(script, testsupport::ScriptFileBytes(testsupport::WellFormedScript(
                                        {"DATA\\TITLE", "DATA\\ONE", "DATA\\TWO"}, {title, one, two})));
    testsupport::WriteBytes(english, testsupport::LanguageFileBytes(testsupport::WellFormedLanguage(strings)));
    // Answers are queued before the load runs: the script file, the language file, then
    // frmSelScript with Option1 (the script set benchmark's VD4 choice) confirmed by Command1.
    dialogs_->QueueOpen(platform::FileChoice{script, "SCRIPT.DAT"});
    dialogs_->QueueOpen(platform::FileChoice{english, "ENGLISH.DAT"});
    dialogs_->QueueModal([](QDialog& window) {
      // A reference dynamic_cast throws std::bad_cast if any other dialog comes up modal here.
      auto& dialog = dynamic_cast<qm::frmSelScript&>(window);
      dialog.Option1->click();
      dialog.Command1->click();
    });
    editor_->Command7_Click();
    // Any message the load showed counts as a failure, even with all three levels read.
    if (app_.script.NumLevels != 3 || !dialogs_->Messages().empty()) std::abort();
  }

  qm::frmEditor& editor() { return *editor_; }
  qm::AppState& app() { return app_; }

 private:
  testsupport::ProgramFolderScope folder_;
  testsupport::TempFolder set_;
  platform::ScopedScriptedDialogs dialogs_;
  qm::AppState app_;
  std::unique_ptr<qm::frmEditor> editor_;
};

}  // namespace benchsupport
