// Loading a SCRIPT.DAT into the script model: the header, the level file
// names, every level's stream and the language list; then each level's
// object list. The steps that belong to the window around a load (the
// edition dialog, the file-name lists, the language files beside the
// script) are asked of ScriptLoadSteps at the moments the load reaches
// them, so the loader itself shows nothing.
#pragma once

#include <string>

#include "core/file_slots.h"
#include "script/model.h"

namespace qm {

enum class LoadResult {
  Loaded,
  Refused,       // the header's reserved word is not 0; nothing else was read
  Failed,        // unreadable, no levels, a read past the end, or beyond a capacity of the model
  NoEndOfData,   // a level's closing record is not followed by its end-of-data byte
  ProgramEnded,  // the window has shown that and ended the program: stop at once
};

// What a load asks of the window around it.
class ScriptLoadSteps {
 public:
  // Before the file is opened: asks for the edition, into
  // script.ScriptVariant (left as it was when the user declines).
  virtual void ChooseEdition(VDScript& script) = 0;
  // A level file name, terminator included, as soon as it has been read.
  virtual void FileNameRead(const std::string& name) = 0;
  // Once the script file is closed: reads the language files that lie in
  // the script's folder.
  virtual void ReadLanguagesBeside(const std::string& folder) = 0;

 protected:
  ~ScriptLoadSteps() = default;
};

// Reads the file at `path` into `script`. On a failure what was read so far
// stays in the model (and the names reported so far stay reported); the
// script file is closed. A file that announces more bytes than it holds
// fails only where a read actually passes its end.
LoadResult LoadScript(VDScript& script, FileSlots& files, const std::string& path, ScriptLoadSteps& steps);

// Each level's object list from its seven item categories, in the order
// Puzzle, Key, Pickup, PuzzleCombo, KeyCombo, PickupCombo, Examine.
void BuildObjectList(LevelRecord& level);

}  // namespace qm
