// The script set's files as the main window reads and writes them: the
// format readers and writers, with the window's own steps between reads
// (the edition dialog, the lists it fills) and each failure shown with its
// own message.
#pragma once

#include <optional>
#include <string>

#include "script/load_script.h"
#include "strings/language_file.h"
#include "windows/app_state.h"
#include "windows/edition_controls.h"
#include "windows/string_lists.h"

class QWidget;

namespace platform {
class ComboBox;
class ListBox;
}  // namespace platform

namespace qm {

// The main window's controls a script load fills or switches.
struct ScriptLoadTargets {
  platform::ListBox* lstFileNames = nullptr;
  platform::ComboBox* cmbFN = nullptr;
  QWidget* Frame3 = nullptr;
  EditionControls edition;
};

// LoadScript for the main window: the edition dialog before the file is
// read; each level file name appended to lstFileNames and cmbFN as soon as
// it is read, so a failure leaves the names read so far; the language
// files beside the script read quietly, each failure with its language's
// message. After a complete read it enables Frame3 and switches the
// edition controls. A level stream without its end-of-data byte shows its
// message and ends the program (ProgramEnded).
LoadResult LoadScriptIntoWindow(AppState& app, const std::string& path, ScriptLoadTargets& targets);

// Reads one language file; a failure shows the language's read message.
// Quiet unless the table is current. The current read rebuilds lstLevels,
// one entry per level, and fills the three string lists and GameStrings
// from the table (FillStringLists); one that fails on a level's name
// leaves the lists as far as it got. True only for a complete current
// read.
bool ReadLanguageFile(AppState& app, GameLanguage language, const std::string& path, StringListControls& lists);

// Where a save into `dir` writes a loaded language: back to the very file
// it was read from when it was read from that folder, whatever else the
// folder holds; elsewhere over the folder's own file of that language,
// whatever its letter case, so the folder never holds two of them; where
// there is none, under the name in capitals.
std::string LanguageSavePath(const std::string& dir, GameLanguage language, const LanguageTable& table);

// Whether a file saved at `path` would land in a language file other than
// its own (`own`; none for the script): the name chosen, or the file a link
// there names, is that of such a language file.
bool LandsInALanguageFile(const std::string& path, std::optional<GameLanguage> own = std::nullopt);

// Writes one language file; a failure shows the language's write message.
// A link there that names another language's file is such a failure.
bool WriteLanguageFile(AppState& app, GameLanguage language, const std::string& path);

}  // namespace qm
