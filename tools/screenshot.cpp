// Renders the main window with a script set loaded into a PNG, for the
// documentation:
//
//   QT_QPA_PLATFORM=offscreen build/bin/quillmark_screenshot docs/main-window.png
//
// The set is made here from the formats' fields: a VD4 script of a title
// and three levels, the second holding objects (a combination object with a
// long name among them) and cutscenes, and its English string file. It is
// written with the program's own writers and opened through the load
// command, the dialogs answered as a user would. Everything happens in a
// scratch program folder, so no settings.dat, log.txt or scriptdata.tmp
// lands beside the build.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPixmap>

#include "core/file_slots.h"
#include "platform/program.h"
#include "platform/scripted_dialogs.h"
#include "script/save_script.h"
#include "strings/language_format.h"
#include "windows/app_state.h"
#include "windows/dialogs/frmSelScript.h"
#include "windows/editor/frmEditor.h"

namespace fs = std::filesystem;

namespace {

// The English strings: level names, then the names of the objects.
const std::vector<std::string> kStrings{
    "Quillmark",                       // 0
    "The Valley Gate",                 // 1
    "Catacombs of the North Wind",     // 2
    "The Last Lighthouse",             // 3
    "Bronze Key",                      // 4
    "Map Fragment of the Old Harbor",  // 5: thirty characters
    "Oil Lantern",                     // 6
    "Sealed Letter",                   // 7
    "Small Medipack",                  // 8
    "Mosaic of the Sun",               // 9
};

qm::ExtensionField Extension(const char* text) {
  qm::ExtensionField field{};
  for (std::size_t i = 0; i < field.size() && text[i]; ++i) field[i] = text[i];
  return field;
}

std::string Stored(const std::string& text) { return text + '\0'; }

qm::ObjectEntry Object(qm::ObjectType type, int number, int name, int piece = 0) {
  qm::ObjectEntry object;
  object.Type = type;
  object.Number = static_cast<std::uint8_t>(number);
  object.StringIndex = static_cast<std::int16_t>(name);
  object.Piece = static_cast<std::uint8_t>(piece);
  object.Params = {0, 0, 0, 0, 0, 0x0A00};
  return object;
}

qm::VDScript DemoScript() {
  qm::VDScript s;
  s.ScriptVariant = 4;
  s.FrameRate = 30;
  s.NumLevels = 4;
  s.PsxLevelExt = Extension(".PSX");
  s.PsxFmvExt = Extension(".STR");
  s.PsxCutExt = Extension(".CUT");
  s.PcLevelExt = Extension(".LEV");
  s.PcFmvExt = Extension(".VID");
  s.PcCutExt = Extension(".CUT");
  s.FileNames = {Stored("DATA\\TITLE"), Stored("DATA\\VALLEY"), Stored("DATA\\CATACOMB"),
                 Stored("DATA\\LIGHTHOUSE")};
  s.NumFiles = static_cast<std::uint8_t>(s.FileNames.size());
  const char* languages[] = {"ENGLISH.DAT", "FRENCH.DAT", "GERMAN.DAT", "ITALIAN.DAT",
                             "SPANISH.DAT", "US.DAT",     "JAPAN.DAT",  "DUTCH.DAT"};
  for (std::size_t i = 0; i < 8; ++i) s.LangFileNames[i] = Stored(languages[i]);

  s.Levels.resize(s.NumLevels + 1);  // the last one is the blank spare
  for (int k = 1; k < s.NumLevels; ++k) {
    qm::LevelRecord& level = s.Levels[k];
    level.NameIndex = static_cast<std::uint8_t>(k);
    level.FileIndex = static_cast<std::uint8_t>(k);
    level.AudioTrack = static_cast<std::uint8_t>(100 + k);
  }
  qm::LevelRecord& shown = s.Levels[2];
  shown.Cut = 4;
  shown.FMV = 12;
  shown.LevelOptionBits = qm::kHorizon | qm::kLightning;
  shown.Cuts[0] = {1, 7};
  shown.Cuts[1] = {2, 9};
  shown.Cuts[2] = {3, 15};
  shown.CutCount = 3;
  const qm::ObjectEntry objects[] = {
      Object(qm::kKey, 1, 4),          Object(qm::kPuzzleCombo, 3, 5, 1), Object(qm::kPuzzleCombo, 3, 5, 2),
      Object(qm::kPuzzle, 3, 9),       Object(qm::kPickup, 1, 6),         Object(qm::kExamine, 1, 7),
      Object(qm::kPickupCombo, 2, 8, 1),
  };
  for (const qm::ObjectEntry& object : objects) shown.Obj[shown.ObjCount++] = object;
  return s;
}

bool WriteEnglish(const std::string& path) {
  qm::LanguageTable table;
  table.Count1 = static_cast<std::int16_t>(kStrings.size());
  table.Total = table.Count1;
  for (const std::string& text : kStrings) table.Strings.push_back(Stored(text));
  table.Strings.emplace_back();
  std::vector<std::uint8_t> bytes;
  return qm::EncodeLanguageFile(table, bytes) && qm::WriteFileReplacing(path, bytes);
}

bool WriteSet(const fs::path& folder) {
  qm::VDScript script = DemoScript();
  qm::FileSlots files;
  return qm::SaveScript(script, files, (folder / "SCRIPT.DAT").string()).stop == qm::SaveStop::None &&
         WriteEnglish((folder / "ENGLISH.DAT").string());
}

// Opens the set through the load command: SCRIPT.DAT, ENGLISH.DAT, VD4.
void LoadSet(platform::ScriptedDialogs& dialogs, qm::frmEditor& editor, const fs::path& folder) {
  for (const char* name : {"SCRIPT.DAT", "ENGLISH.DAT"}) {
    dialogs.QueueOpen(platform::FileChoice{(folder / name).string(), name});
  }
  dialogs.QueueModal([](QDialog& window) {
    auto& dialog = dynamic_cast<qm::frmSelScript&>(window);
    dialog.Option1->click();
    dialog.Command1->click();
  });
  editor.Command7_Click();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: quillmark_screenshot <out.png>\n";
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const fs::path shipped = platform::ProgramFolder();
  std::string scratch = (fs::temp_directory_path() / "quillmark-shot-XXXXXX").string();
  if (!::mkdtemp(scratch.data())) return 1;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(shipped, ec)) {
    const std::string ext = entry.path().extension().string();
    const std::string name = entry.path().filename().string();
    if (ext == ".png" || name == "language.bin" || name == "interface.h") {
      fs::copy_file(entry.path(), fs::path(scratch) / name, ec);
    }
  }
  platform::SetProgramFolder(scratch);
  const fs::path set = fs::path(scratch) / "Demo";
  fs::create_directory(set, ec);

  bool ok = false;
  {
    platform::ScopedScriptedDialogs dialogs;
    auto state = std::make_unique<qm::AppState>();
    qm::frmEditor editor(*state);
    if (editor.Form_Load() && WriteSet(set)) {
      LoadSet(*dialogs, editor, set);
      editor.lstLevels->SetListIndex(2);
      editor.show();
      QApplication::processEvents();
      ok = editor.grab().save(QString::fromLocal8Bit(argv[1]), "PNG");
      std::cout << "main window " << editor.width() << " x " << editor.height() << "\n";
    }
    for (const auto& call : dialogs->calls) {
      if (call.kind == platform::ScriptedDialogs::Kind::Msg) std::cerr << "message: " << call.prompt << "\n";
    }
  }
  fs::remove_all(scratch, ec);
  if (!ok) std::cerr << "could not render the main window\n";
  return ok ? 0 : 1;
}
