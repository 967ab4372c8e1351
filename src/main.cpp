#include <memory>

#include <QApplication>

#include "windows/Form1.h"
#include "windows/app_state.h"
#include "windows/editor/frmEditor.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The program ends through the main window's unload handler, never
  // because the splash, the last window for a moment, has closed.
  QApplication::setQuitOnLastWindowClosed(false);

  auto state = std::make_unique<qm::AppState>();
  qm::frmEditor editor(*state);
  qm::Form1 splash(*state, editor);
  splash.Form_Load();
  splash.show();
  return QApplication::exec();
}
