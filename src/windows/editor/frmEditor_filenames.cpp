// The level file names: add, change and delete a name of FileNames, erase
// all but the first, and keep lstFileNames and cmbFN showing the table with
// the selected level's file picked in cmbFN. A level's FileIndex is never
// moved by these edits: it names whatever name stands at its index.
#include <algorithm>
#include <string>
#include <string_view>

#include <QAction>

#include "core/ascii_case.h"
#include "interface_language/lang.h"
#include "interface_language/messages.h"
#include "platform/dialogs.h"
#include "windows/editor/frmEditor.h"

namespace qm {

namespace {

constexpr int kFileListFull = 18;
constexpr int kAddFilePrompt = 22;
constexpr int kAddFileTitle = 23;
constexpr int kNameWithFolder = 24;
constexpr int kNoFileSelected = 42;
constexpr int kDeleteFileQuestion = 43;
constexpr int kFirstFileKept = 45;
constexpr int kAsManyFilesAsLevels = 46;

// The game's own folder of level files, stored in every name the editor
// makes; a backslash whatever platform the editor runs on.
constexpr std::string_view kDataFolder = "DATA\\";

constexpr std::string_view kInvalidName = "Nome file non valido";
constexpr std::string_view kNameFormat = "Devi usare il seguente formato: DATA\\<nome file>";

bool BeginsWithDataFolder(std::string_view name) {
  return SameNameIgnoringCase(kDataFolder, name.substr(0, kDataFolder.size()));
}

// A stored name as the lists show it: up to its terminating NUL.
std::string_view Shown(std::string_view stored) { return stored.substr(0, stored.find('\0')); }

// Empties a list and appends names 0 to NumFiles - 1.
template <class List>
void Refill(List& list, const VDScript& script) {
  list.Clear();
  const std::size_t count = std::min<std::size_t>(script.NumFiles, script.FileNames.size());
  for (std::size_t i = 0; i < count; ++i) list.AddItem(script.FileNames[i]);
}

}  // namespace

void frmEditor::WireFileNames() {
  Command1->Click = [this] { Command1_Click(); };
  Command16->Click = [this] { Command16_Click(); };
  Command2->Click = [this] { Command2_Click(); };
  lstFileNames->KeyDown = [this](int keyCode, int shift) { lstFileNames_KeyDown(keyCode, shift); };
  lstFileNames->MouseDown = [this](int button, int shift, int x, int y) {
    lstFileNames_MouseDown(button, shift, x, y);
  };
  connect(mnuEraseAllFiles, &QAction::triggered, this, [this] { mnuEraseAllFiles_Click(); });
}

// Picks the selected level's file in cmbFN, which runs cmbFN_Click and so
// stores the same index back. An index past the names leaves cmbFN without
// a selection and the record as it was.
void frmEditor::ReselectLevelFile() {
  const LevelRecord* level = SelectedLevel();
  if (!level) return;
  const int index = level->FileIndex;
  cmbFN->SetListIndex(index < cmbFN->ListCount() ? index : -1);
}

void frmEditor::Command1_Click() {
  VDScript& script = app_.script;
  const Language& language = app_.language;
  if (script.NumFiles == kMaxFiles) {
    ShowError(language, kFileListFull);
    return;
  }
  const std::string answer =
      platform::CurrentDialogs().InputBox(language.Lang[kAddFilePrompt], language.Lang[kAddFileTitle], "");
  if (answer.empty()) return;
  // The user types the bare name; the folder is the program's to add.
  if (BeginsWithDataFolder(answer)) {
    ShowError(language, kNameWithFolder);
    return;
  }
  const std::string name = std::string(kDataFolder) + answer;
  lstFileNames->AddItem(name);
  ++script.NumFiles;
  script.FileNames.resize(script.NumFiles + 1u);
  script.FileNames[script.NumFiles - 1u] = name + '\0';
  Refill(*cmbFN, script);
  ReselectLevelFile();
}

int frmEditor::SelectedFileName() {
  const int selected = lstFileNames->ListIndex();
  if (selected >= 0 && selected < static_cast<int>(app_.script.FileNames.size())) return selected;
  ShowError(app_.language, kNoFileSelected);
  return -1;
}

void frmEditor::Command16_Click() {
  VDScript& script = app_.script;
  const Language& language = app_.language;
  const int selected = SelectedFileName();
  if (selected < 0) return;
  std::string& stored = script.FileNames[static_cast<std::size_t>(selected)];
  const std::string answer =
      platform::CurrentDialogs().InputBox("Inserire nome:", "Aggiungi nome file", Shown(stored));
  if (answer.empty()) return;
  // Here the user types the whole name, folder included, and it must
  // name a file inside that folder.
  if (answer.size() == kDataFolder.size() && BeginsWithDataFolder(answer)) {
    ShowErrorText(language, kInvalidName);
    return;
  }
  if (!BeginsWithDataFolder(answer)) {
    ShowErrorText(language, std::string(kInvalidName) + "\n\n" + std::string(kNameFormat));
    return;
  }
  stored = answer + '\0';
  Refill(*cmbFN, script);
  Refill(*lstFileNames, script);
  ReselectLevelFile();
}

void frmEditor::DeleteFileName() {
  VDScript& script = app_.script;
  const Language& language = app_.language;
  const int selected = SelectedFileName();
  if (selected < 0) return;
  const std::string_view name = Shown(script.FileNames[static_cast<std::size_t>(selected)]);
  if (!Confirm(language, language.Lang[kDeleteFileQuestion] + std::string(name) + "'?")) return;
  if (script.NumFiles == script.NumLevels) {
    ShowError(language, kAsManyFilesAsLevels);
    return;
  }
  if (selected == 0) {
    ShowError(language, kFirstFileKept);
    return;
  }
  // The later names move up one place; the last place takes the spare.
  const int count = lstFileNames->ListCount();
  script.FileNames.resize(std::max<std::size_t>(script.FileNames.size(), count + 1u));
  for (int i = selected; i < count; ++i) {
    script.FileNames[static_cast<std::size_t>(i)] = script.FileNames[static_cast<std::size_t>(i) + 1];
  }
  --script.NumFiles;
  Refill(*lstFileNames, script);
  Refill(*cmbFN, script);
  ReselectLevelFile();
}

void frmEditor::Command2_Click() { DeleteFileName(); }

void frmEditor::lstFileNames_KeyDown(int keyCode, int) {
  if (keyCode != platform::kKeyDelete) return;
  // The names a failed load left in the list belong to no script. With
  // none selected the key asks for one, as before the first load.
  if (!scriptLoaded_ && lstFileNames->ListIndex() >= 0) return;
  DeleteFileName();
}

void frmEditor::lstFileNames_MouseDown(int button, int, int, int) {
  if (scriptLoaded_ && button == platform::kRightButton && app_.script.NumFiles != 0) {
    platform::CurrentDialogs().ShowPopup(*popu2);
  }
}

void frmEditor::mnuEraseAllFiles_Click() {
  VDScript& script = app_.script;
  const auto answer = platform::CurrentDialogs().MsgBox("Eliminare tutti i nomi file?", platform::MsgButtons::YesNo,
                                                        platform::MsgIcon::Question, "Eliminazione nomi file");
  if (answer != platform::MsgResult::Yes || script.FileNames.empty()) return;
  // The first name stays; the others stay in the table but no longer count.
  script.NumFiles = 1;
  Refill(*lstFileNames, script);
  Refill(*cmbFN, script);
  ReselectLevelFile();
}

}  // namespace qm
