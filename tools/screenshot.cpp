// Renders the main window as it stands after start-up into a PNG, for the
// documentation:
//
//   QT_QPA_PLATFORM=offscreen build/bin/quillmark_screenshot docs/main-window.png
//
// The program's shipped files are copied into a scratch program folder, so
// the start-up's settings.dat and log.txt never land beside the build.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <QApplication>
#include <QPixmap>

#include "platform/program.h"
#include "platform/scripted_dialogs.h"
#include "windows/app_state.h"
#include "windows/editor/frmEditor.h"

namespace fs = std::filesystem;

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

  bool ok = false;
  {
    platform::ScopedScriptedDialogs dialogs;
    auto state = std::make_unique<qm::AppState>();
    qm::frmEditor editor(*state);
    if (editor.Form_Load()) {
      editor.show();
      QApplication::processEvents();
      ok = editor.grab().save(QString::fromLocal8Bit(argv[1]), "PNG");
      std::cout << "main window " << editor.width() << " x " << editor.height() << "\n";
    }
    for (const auto& call : dialogs->calls) std::cerr << "dialog: " << call.prompt << "\n";
  }
  fs::remove_all(scratch, ec);
  if (!ok) std::cerr << "could not render the main window\n";
  return ok ? 0 : 1;
}
