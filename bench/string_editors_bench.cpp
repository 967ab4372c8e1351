// Opening the two string editors at their fullest: Form2 with seven loaded
// languages of 2048 strings each, and frmLangEditor with 4097 descriptions
// in interface.h. Each figure covers building the window and its load
// handler; the "/shown" variant also shows it and lets it paint once.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>

#include "platform/scripted_dialogs.h"
#include "strings/language_file.h"
#include "support/program_files.h"
#include "support/temp_folder.h"
#include "windows/app_state.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/frmLangEditor.h"
#include "windows/editor/frmEditor.h"

namespace {

constexpr int kStrings = 2048;

// The offscreen platform remarks at every show that it cannot raise or
// size a window; that says nothing about the figures.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void Show(QDialog& dialog, bool shown) {
  if (!shown) return;
  const QtMessageHandler previous = qInstallMessageHandler(Quiet);
  dialog.show();
  QApplication::processEvents();
  qInstallMessageHandler(previous);
}

void BM_OpenForm2_SevenLanguages(benchmark::State& state) {
  const bool shown = state.range(0) != 0;
  platform::ScopedScriptedDialogs dialogs;
  auto app = std::make_unique<qm::AppState>();
  for (const qm::LanguageFileInfo& file : qm::kLanguageFiles) {
    qm::LanguageTable& table = app->strings.*file.Table;
    table.Count1 = table.Total = kStrings;
    table.Loaded = qm::kTrue;
    for (int i = 0; i < kStrings; ++i) {
      table.Strings.push_back(std::string(file.FileName.substr(0, 2)) + " string " + std::to_string(i) + '\0');
    }
    table.Strings.emplace_back();
  }
  app->strings.NumStrings = kStrings;
  qm::frmEditor editor(*app);
  for (auto _ : state) {
    qm::Form2 dialog(app->strings, app->language, editor, &editor);
    dialog.Form_Load();
    Show(dialog, shown);
  }
}
BENCHMARK(BM_OpenForm2_SevenLanguages)->ArgName("shown")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenLangEditor_4097Descriptions(benchmark::State& state) {
  const bool shown = state.range(0) != 0;
  testsupport::ProgramFolderScope folder;
  platform::ScopedScriptedDialogs dialogs;
  std::string descriptions;
  auto app = std::make_unique<qm::AppState>();
  for (int n = 0; n < qm::kLangEntries; ++n) {
    descriptions += "Window " + std::to_string(n % 40) + ": the role of entry " + std::to_string(n) + "\n";
    app->language.Lang[static_cast<std::size_t>(n)] = "Interface text " + std::to_string(n);
  }
  testsupport::WriteBytes(folder.File("interface.h"), {descriptions.begin(), descriptions.end()});
  qm::frmEditor editor(*app);
  for (auto _ : state) {
    qm::frmLangEditor dialog(app->language, app->Settings, app->files, editor, &editor);
    if (!dialog.Form_Load()) std::abort();
    Show(dialog, shown);
  }
}
BENCHMARK(BM_OpenLangEditor_4097Descriptions)->ArgName("shown")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
