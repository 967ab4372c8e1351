// A temporary program folder, scripted dialogs, a script with a few blank
// levels and the file slots: what the level-stream tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted_dialogs.h"
#include "core/file_slots.h"
#include "script/model.h"
#include "support/temp_folder.h"

namespace testsupport {

class LevelStreamTest : public ::testing::Test {
 protected:
  LevelStreamTest() { script.Levels.resize(8); }

  // Puts the bytes in a file and opens it in slot 1, as the loader does.
  void OpenScript(const std::vector<std::uint8_t>& bytes) {
    const std::string path = folder.File("SCRIPT.DAT");
    WriteBytes(path, bytes);
    files.Close(1);
    ASSERT_TRUE(files.OpenRead(1, path));
  }
  std::string ScratchPath() const { return folder.File("scriptdata.tmp"); }

  ProgramFolderScope folder;
  platform::ScopedScriptedDialogs dialogs;
  qm::VDScript script;
  qm::FileSlots files;
};

}  // namespace testsupport
