// Loading a SCRIPT.DAT: the edition dialog, the header, the level file
// names, every level's stream and the language list into the model; then
// the language files that lie beside the script, each level's object list,
// and the main window's level page switched for the edition.
#pragma once

#include <string>

#include "windows/edition_controls.h"
#include "script/model.h"

class QWidget;

namespace platform {
class ComboBox;
class ListBox;
}  // namespace platform

namespace qm {

struct AppState;

enum class LoadResult {
  Loaded,
  Refused,       // the header's reserved word is not 0; nothing else was read
  Failed,        // unreadable, cut short, or beyond a capacity of the model
  ProgramEnded,  // a level stream lacked its end-of-data byte: stop at once
};

// The main window's controls a load touches.
struct ScriptLoadTargets {
  platform::ListBox* lstFileNames = nullptr;
  platform::ComboBox* cmbFN = nullptr;
  QWidget* Frame3 = nullptr;
  EditionControls edition;
};

// On a failure what was read so far stays in the model and the names
// appended so far stay in the lists; the script file is closed.
LoadResult LoadScript(AppState& app, const std::string& path, ScriptLoadTargets& targets);

// Each level's object list from its seven item categories, in the order
// Puzzle, Key, Pickup, PuzzleCombo, KeyCombo, PickupCombo, Examine.
void BuildObjectList(LevelRecord& level);

}  // namespace qm
