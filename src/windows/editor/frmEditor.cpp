// The main window: its handlers connected in one place, its start-up, its
// size lock and its end. The controls are built in frmEditor_controls.cpp;
// the editing handlers live in the other frmEditor_*.cpp files by topic.
#include "windows/editor/frmEditor.h"

#include <initializer_list>
#include <string>

#include <QCloseEvent>

#include "core/helpers.h"
#include "interface_language/language_bin.h"
#include "platform/dialogs.h"
#include "platform/window_ops.h"
#include "windows/build_interface.h"
#include "windows/settings_file.h"

namespace qm {

frmEditor::frmEditor(AppState& app, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      app_(app) {
  BuildControls();
  Wire();
}

void frmEditor::Wire() {
  // The helper stores a member-function pointer in each button's Click, so a press calls the
  // matching handler on this window.
  auto click = [this](platform::CommandButton* button, void (frmEditor::*handler)()) {
    button->Click = [this, handler] { (this->*handler)(); };
  };
  click(Command7, &frmEditor::Command7_Click);
  click(Command15, &frmEditor::Command15_Click);
  click(Command8, &frmEditor::Command8_Click);
  click(Command6, &frmEditor::Command6_Click);
  click(Command11, &frmEditor::Command11_Click);
  click(Command13, &frmEditor::Command13_Click);
  click(Command28, &frmEditor::Command28_Click);
  click(cmdAddLevel, &frmEditor::cmdAddLevel_Click);
  click(cmdLevelDelete, &frmEditor::cmdLevelDelete_Click);
  click(Command19, &frmEditor::Command19_Click);
  click(Command20, &frmEditor::Command20_Click);
  click(Command21, &frmEditor::Command21_Click);
  click(Command25, &frmEditor::Command25_Click);
  click(Command26, &frmEditor::Command26_Click);

  lstLevels->Click = [this] { lstLevels_Click(); };
  lstLevels->KeyDown = [this](int keyCode, int shift) { lstLevels_KeyDown(keyCode, shift); };
  lstLevels->MouseDown = [this](int button, int shift, int x, int y) {
    lstLevels_MouseDown(button, shift, x, y);
  };
  connect(mnuEraseAll, &QAction::triggered, this, [this] { mnuEraseAll_Click(); });

  cmbName->Click = [this] { cmbName_Click(); };
  cmbFN->Click = [this] { cmbFN_Click(); };
  cmbCut->Click = [this] { cmbCut_Click(); };
  cmbFMV->Click = [this] { cmbFMV_Click(); };
  // Every other control is connected by these topic-specific Wire functions.
  WireFileNames();
  WireCuts();
  WireHeader();
  WireSwitches();
  WireValues();
  WireObjects();
}

bool frmEditor::Form_Load() {
  // When the language cannot be loaded, nothing further is built, sized or read.
  if (!LoadInterfaceLanguage(app_.language, app_.files)) return false;
  BuildInterface(*this);
  setWindowTitle(QStringLiteral("Quillmark 2.0 BETA"));
  // These entries follow the 0 to 30 that the control was built with, so the list runs 0 to 127 in
  // order.
  for (int n = 31; n <= 127; ++n) cmbFMV->AddItem(std::to_string(n));

  // The window takes the size its controls ask for with the captions just
  // assigned, and keeps it from here on.
  ensurePolished();
  // At this point EditorWidth is still 0, so the resize handler this sets off returns at once and
  // does not lock the window too early.
  resize(sizeHint());
  platform::CenterForm(*this);
  StringsMod& strings = app_.strings;
  for (LanguageTable* table : {&strings.LangEnglish, &strings.LangItalian, &strings.LangGerman,
                               &strings.LangUS, &strings.LangFrench, &strings.LangSpanish,
                               &strings.LangJapan}) {
    // Each table gets kMaxGameStrings + 1 zeroed offsets; assign drops whatever the table held
    // before.
    table->Offsets.assign(kMaxGameStrings + 1, 0);
  }
  // From here on Form_Resize holds the window at this size, measured after the resize above.
  EditorHeight = platform::PixelsToTwips(height());
  EditorWidth = platform::PixelsToTwips(width());
  // 1500 twips is the first column's load-time width, which SizeObjectList leaves to the load.
  lstObj->SetColumnWidthTwips(0, 1500);
  CheckSettings(app_.Settings, app_.files, app_.language);
  // Check2 shows the CreateBackup setting as read or set up by CheckSettings just before.
  Check2->SetValue(IsSet(app_.Settings.CreateBackup) ? 1 : 0);
  CloseAllFiles(app_.files);
  return true;
}

void frmEditor::Form_Resize() {
  // Runs before Form_Load stores the size, for example while the window is still being built.
  if (EditorWidth <= 0 || EditorHeight <= 0) return;  // not loaded yet
  // A minimised, maximised or full-screen window is left alone; the lock applies only in the
  // normal state.
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QSize locked(platform::TwipsToPixels(EditorWidth), platform::TwipsToPixels(EditorHeight));
  // The size check stops the loop: the resizeEvent this sets off finds the size already matching
  // and does nothing.
  if (size() != locked) resize(locked);
}

void frmEditor::Form_Unload() {
  // Settings are written before the files are closed and the program ends.
  WriteSettings(app_.Settings, app_.files);
  CloseAllFiles(app_.files);
  platform::CurrentDialogs().EndProgram(0);
}

// Copies the window's control pointers into the plain-widget struct the edition switch uses; the
// arrays have the same lengths (7, 6 and 3), so each copy fills its target exactly.
EditionControls frmEditor::Edition() {
  EditionControls controls;
  std::copy(txtCamera.begin(), txtCamera.end(), controls.txtCamera.begin());
  controls.chkTimer = chkTimer;
  controls.chkWe = chkWe;
  controls.chkPulse = chkPulse;
  controls.chkStar = chkStar;
  controls.chkHorus = chkHorus;
  controls.chkLens = chkLens;
  controls.check1 = check1;
  controls.chkFog = chkFog;
  controls.chkMirror = chkMirror;
  std::copy(txtL.begin(), txtL.end(), controls.txtL.begin());
  std::copy(txtFog.begin(), txtFog.end(), controls.txtFog.begin());
  controls.Label10 = Label10;
  controls.cmbLegend = cmbLegend;
  controls.chkTrain = chkTrain;
  return controls;
}

StringListControls frmEditor::StringLists() { return {cmbName, cmbLegend, cmbString, lstLevels}; }

void frmEditor::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

// A change of window state, such as restoring from maximised, may not arrive as a resize, so the
// lock is checked here as well.
void frmEditor::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void frmEditor::closeEvent(QCloseEvent* event) {
  // Form_Unload ends the program through the platform layer, so nothing after the window's close
  // is left to run.
  Form_Unload();
  event->accept();
}

}  // namespace qm
