// The main window after start-up with a script set loaded through its own
// load command: files written into a folder of their own, the open dialogs
// and the edition dialog answered by the scripted dialogs. Header-only, as
// the start-up fixture it builds on.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/edition_answer.h"
#include "support/script_bytes.h"
#include "support/startup_fixture.h"

namespace testsupport {

class EditorTest : public StartupTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Load()); }

  // Writes a file into the script-set folder and returns its path.
  std::string WriteSetFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = set.File(name);
    WriteBytes(path, bytes);
    return path;
  }

  // Answers the two open dialogs and the edition dialog, then runs the
  // main window's load command.
  void LoadThroughCommand(const std::string& scriptPath, const std::string& languagePath,
                          std::optional<qm::Edition> edition) {
    QueueOpen(scriptPath);
    QueueOpen(languagePath);
    QueueEdition(*dialogs, edition);
    Editor().Command7_Click();
  }

  // Writes SCRIPT.DAT and ENGLISH.DAT and loads them, English current.
  void LoadSet(const ScriptFields& script, const LanguageFields& english, qm::Edition edition) {
    const std::string scriptPath = WriteSetFile("SCRIPT.DAT", ScriptFileBytes(script));
    const std::string languagePath = WriteSetFile("ENGLISH.DAT", LanguageFileBytes(english));
    LoadThroughCommand(scriptPath, languagePath, edition);
  }

  void QueueOpen(const std::string& path) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    dialogs->QueueOpen(platform::FileChoice{path, name});
  }

  void QueueSave(const std::string& path) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    dialogs->QueueSave(platform::FileChoice{path, name});
  }

  // The texts of the message boxes shown since the last call.
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> texts;
    for (std::size_t i = seenCalls; i < dialogs->calls.size(); ++i) {
      if (dialogs->calls[i].kind == platform::ScriptedDialogs::Kind::Msg)
        texts.push_back(dialogs->calls[i].prompt);
    }
    seenCalls = dialogs->calls.size();
    return texts;
  }

  TempFolder set;
  std::size_t seenCalls = 0;
};

}  // namespace testsupport
