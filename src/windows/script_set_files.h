// The script set's files as the main window reads and writes them: the
// format readers and writers, with the window's own steps between reads
// (the edition dialog, the lists it fills) and each failure shown with its
// own message.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/save_set.h"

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

// The order in which a save writes the loaded languages, after the script.
inline constexpr std::array<GameLanguage, 7> kSaveOrder = {
    GameLanguage::Italian, GameLanguage::English, GameLanguage::Japan,  GameLanguage::French,
    GameLanguage::Spanish, GameLanguage::German,  GameLanguage::US,
};

// Where a save into `dir` writes a loaded language: into the file it was
// read from, under whatever name of that language the file has in `dir`
// now; else, in the folder it was read from, under the name it was read
// under (a file another program has since put there); elsewhere over the
// folder's own file of that language, whatever its letter case, so the
// folder never holds two of them; where there is none, under the name in
// capitals.
std::string LanguageSavePath(const std::string& dir, GameLanguage language, const LanguageTable& table);

// A save of the script set, resolved before anything is written: where the
// script and each loaded language land, and the target folder's language
// files that the save does not write, which nothing of the set may land in
// but a file of their own language.
struct SetSave {
  SavePlan plan;  // the script first, then the languages in kSaveOrder
  std::vector<std::pair<GameLanguage, std::string>> languages;  // each loaded language and where it is saved
  struct FolderFile {
    GameLanguage language;
    PlannedFile file;
  };
  std::vector<FolderFile> folderFiles;
};

SetSave PlanSetSave(const StringsMod& strings, const std::string& scriptPath);

// Two names that lead to one file.
struct SharedFile {
  std::string script, language;
};

// Whether the script would land in a language file: a name its links pass
// through is a language file's name, or a language file of the target
// folder, the set's own or another, leads to the same file. The name
// chosen itself is not looked at here.
std::optional<SharedFile> ScriptLandsInALanguageFile(const SetSave& save);

// Lang(169) with the two names.
void ShowScriptInALanguageFile(const Language& language, const SharedFile& shared);

// Shows Lang(169) with the two names where the script would land in a
// language file; true where it would.
bool RefuseScriptInALanguageFile(const Language& language, const SetSave& save);

// The name of another language's file that a language file would land in:
// a name its links pass through is another language's name, or (in a
// set's save) the target folder's file of another language leads to the
// same file.
std::optional<std::string> LanguageLandsInAnotherFile(GameLanguage language, const std::string& path,
                                                      const SetSave* save = nullptr);

// Writes one language file and shows nothing. Nothing where it was
// written; otherwise why not, which says nothing where no file step failed
// (strings beyond what the file can hold). A file that would land in
// another language's file (LanguageLandsInAnotherFile) is such a fault,
// naming it.
std::optional<FileFault> WriteLanguageFileQuietly(AppState& app, GameLanguage language, const std::string& path,
                                                  const SetSave* save = nullptr);

// Writes one language file; a failure shows the language's write message
// and why.
bool WriteLanguageFile(AppState& app, GameLanguage language, const std::string& path,
                       const SetSave* save = nullptr);

}  // namespace qm
