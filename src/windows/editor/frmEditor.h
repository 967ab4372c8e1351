// The main window: the level list and file names on one side, the level
// page with its value boxes, switches, objects and film frames on the
// other. It lives for the whole run. It builds its controls in one place
// (frmEditor_controls.cpp) and connects them in one place (Wire, in
// frmEditor.cpp); its handlers are split by topic over frmEditor_*.cpp.
#pragma once

#include <array>
#include <string>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "platform/controls.h"
#include "windows/edition_controls.h"
#include "windows/string_lists.h"
#include "windows/app_state.h"

namespace qm {

class fss;
struct SetSave;

class frmEditor : public QWidget {
  Q_OBJECT
 public:
  explicit frmEditor(AppState& app, QWidget* parent = nullptr);

  AppState& app() { return app_; }

  // ---- start-up, size lock and shut-down
  // The load handler. Ends the program (through the platform layer) when
  // language.bin is missing or damaged; returns false then.
  bool Form_Load();
  void Form_Resize();
  void Form_Unload();
  // The window's outer size in twips, taken once by Form_Load; the resize
  // handler keeps the window at it.
  int EditorHeight = 0;
  int EditorWidth = 0;

  // ---- dialog openers
  void Command6_Click();
  void Command11_Click();
  void Command13_Click();
  void Command28_Click();

  // ---- header dialogs (Command11_Click, Command13_Click) and raw data view
  void Command29_Click();

  // ---- load and save commands
  void Command7_Click();
  void Command15_Click();
  void SaveScriptProc();
  void Command8_Click();

  // ---- level list
  void lstLevels_Click();
  void cmbName_Click();
  void cmdAddLevel_Click();
  void cmdLevelDelete_Click();
  void Command19_Click();
  void Command20_Click();
  void Command21_Click();
  void Command25_Click();
  void Command26_Click();
  void lstLevels_KeyDown(int keyCode, int shift);
  void lstLevels_MouseDown(int button, int shift, int x, int y);
  void mnuEraseAll_Click();

  // ---- level page display and the handlers it sets off
  void Update3();
  void cmbFN_Click();

  // ---- level option switches
  // The switch of a box of the switch table; runs on the user's own change
  // of the box.
  void Switch_Click(platform::CheckBox* box);
  void cmbLegend_Click();

  // ---- level value boxes (index: the box of a control array)
  void txtTrack_KeyUp();
  void txtCamera_KeyUp(int index);
  void txtLayer1_KeyUp(int index);
  void txtLayer2_KeyUp(int index);
  void txtL_KeyUp(int index);
  void txtFog_KeyUp(int index);
  void txtUV_KeyUp();
  void txtResetHUB_KeyUp();
  void txtMirrorRoom_KeyUp();
  void txtMirrorValue_Change();
  void txtMirrorValue_KeyUp();
  void Command10_Click();

  // ---- file-name list
  void Command1_Click();
  void Command16_Click();
  void Command2_Click();
  void lstFileNames_KeyDown(int keyCode, int shift);
  void lstFileNames_MouseDown(int button, int shift, int x, int y);
  void mnuEraseAllFiles_Click();

  // ---- cutscenes and FMV
  void cmbCut_Click();
  void cmbFMV_Click();
  void Command3_Click();
  void Command4_Click();

  // ---- inventory objects
  void cmbType_Click();
  void lstObj_Click();
  void lstObj_MouseDown(int button, int shift, int x, int y);
  void Command5_Click();
  void Command12_Click();
  void Command14_Click();
  void Command17_Click();
  void Command18_Click();
  void txtFind_Change();
  void Command32_Click();

  // The controls a load switches for the edition, and the string lists.
  EditionControls Edition();
  StringListControls StringLists();

  // ---- controls directly on the window
  platform::CommandButton* Command7 = nullptr;   // load
  platform::CommandButton* Command15 = nullptr;  // save
  platform::CommandButton* Command24 = nullptr;  // new: never enabled
  platform::CommandButton* Command6 = nullptr;   // string editor
  platform::CommandButton* Command13 = nullptr;  // extensions
  platform::CommandButton* Command11 = nullptr;  // main options
  platform::CommandButton* Command28 = nullptr;  // interface-language editor
  platform::CommandButton* Command23 = nullptr;  // help: does nothing
  platform::CommandButton* Command8 = nullptr;   // exit
  platform::CheckBox* Check2 = nullptr;          // backup flag, no effect
  platform::CommandButton* Command27 = nullptr;  // never shown
  QLabel* Label7 = nullptr;                      // never shown
  platform::ImageList il;                        // object row images
  QGroupBox* Frame1 = nullptr;

  // ---- Frame5: level file names
  QGroupBox* Frame5 = nullptr;
  platform::ListBox* lstFileNames = nullptr;
  platform::CommandButton* Command1 = nullptr;   // add a name
  platform::CommandButton* Command16 = nullptr;  // change the selected name
  platform::CommandButton* Command2 = nullptr;   // delete the selected name
  QMenu* popu2 = nullptr;
  QAction* mnuEraseAllFiles = nullptr;

  // ---- Frame4: level list
  QGroupBox* Frame4 = nullptr;
  platform::ListBox* lstLevels = nullptr;
  platform::CommandButton* cmdAddLevel = nullptr;
  platform::CommandButton* cmdLevelDelete = nullptr;
  platform::CommandButton* Command19 = nullptr;  // insert
  platform::CommandButton* Command20 = nullptr;  // move up
  platform::CommandButton* Command21 = nullptr;  // move down
  platform::CommandButton* Command25 = nullptr;  // copy level
  platform::CommandButton* Command26 = nullptr;  // paste level
  QLabel* Label8 = nullptr;                      // number of levels
  QMenu* popup1 = nullptr;
  QAction* mnuEraseAll = nullptr;

  // ---- Frame3: the level page
  QGroupBox* Frame3 = nullptr;
  QLabel* Label3 = nullptr;
  platform::ComboBox* cmbName = nullptr;
  QLabel* Label1 = nullptr;
  platform::ComboBox* cmbFN = nullptr;
  QLabel* Label2 = nullptr;
  platform::TextBox* txtTrack = nullptr;
  QLabel* Label4 = nullptr;
  std::array<platform::TextBox*, 7> txtCamera{};
  QLabel* Label10 = nullptr;
  platform::ComboBox* cmbLegend = nullptr;
  platform::CheckBox* chkNo = nullptr;
  platform::CheckBox* chkHorizon = nullptr;
  platform::CheckBox* chkCol = nullptr;
  platform::CheckBox* chkTrain = nullptr;
  platform::CheckBox* chkTimer = nullptr;
  platform::CheckBox* chkY = nullptr;
  platform::CheckBox* chkLight = nullptr;
  platform::CheckBox* chkStar = nullptr;
  platform::CheckBox* chkHorus = nullptr;
  platform::CheckBox* chkLayer1 = nullptr;
  platform::CheckBox* chkLayer2 = nullptr;
  platform::CheckBox* chkLens = nullptr;
  platform::CheckBox* check1 = nullptr;
  platform::CheckBox* chkMirror = nullptr;
  platform::CheckBox* chkUV = nullptr;
  platform::CheckBox* chkFog = nullptr;
  platform::CheckBox* chkPulse = nullptr;
  platform::CheckBox* chkWe = nullptr;
  std::array<platform::TextBox*, 4> txtLayer1{};
  std::array<platform::TextBox*, 4> txtLayer2{};
  std::array<platform::TextBox*, 6> txtL{};
  platform::TextBox* txtResetHUB = nullptr;
  platform::TextBox* txtMirrorRoom = nullptr;
  platform::TextBox* txtMirrorValue = nullptr;
  platform::TextBox* txtUV = nullptr;
  std::array<platform::TextBox*, 3> txtFog{};
  platform::CommandButton* Command10 = nullptr;  // mirror dialog "..."
  platform::CommandButton* Command29 = nullptr;  // raw data view
  platform::CommandButton* Command30 = nullptr;  // never shown
  platform::CommandButton* Command22 = nullptr;  // never shown
  platform::CommandButton* cmdS = nullptr;       // never shown

  // ---- Frame7: cutscenes and FMV
  QGroupBox* Frame7 = nullptr;
  std::array<QLabel*, 2> Label5{};
  platform::ComboBox* cmbCut = nullptr;
  platform::ComboBox* cmbFMV = nullptr;
  QLabel* Label6 = nullptr;
  platform::ListView* lstCuts = nullptr;
  platform::ImageList ilCut;
  platform::CommandButton* Command3 = nullptr;  // add cutscene
  platform::CommandButton* Command4 = nullptr;  // delete cutscene

  // ---- Frame6: inventory objects
  QGroupBox* Frame6 = nullptr;
  platform::ListView* lstObj = nullptr;
  platform::ComboBox* cmbType = nullptr;
  platform::ComboBox* cmbID = nullptr;
  platform::ComboBox* cmbCombo = nullptr;
  platform::ComboBox* cmbString = nullptr;
  std::array<platform::TextBox*, 6> txtObj{};
  platform::TextBox* txtFind = nullptr;
  platform::CommandButton* Command32 = nullptr;  // find palette "..."
  platform::CommandButton* Command5 = nullptr;   // add object
  platform::CommandButton* Command12 = nullptr;  // apply
  platform::CommandButton* Command14 = nullptr;  // delete object
  platform::CommandButton* Command17 = nullptr;  // copy object
  platform::CommandButton* Command18 = nullptr;  // paste object
  platform::CommandButton* Command9 = nullptr;   // never shown
  platform::ListView* lstObj2 = nullptr;         // never shown

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void Wire();
  // The save command once the set is planned: writes it, puts it in place
  // and says how that ended.
  void SaveSet(const std::string& path, SetSave& save);
  void WireHeader();
  void WireSwitches();
  void WireValues();
  // The window as before the first load: the commands that act on a
  // script off, the level page off and showing no level. A load puts it
  // so once it starts to change the model, and only a complete load undoes
  // it.
  void ShowNoScript();
  // What the level display fills (boxes, switches and lists) as the
  // start-up leaves it. Runs with no level selected, so the handlers it
  // sets off store nothing.
  void ClearLevelPage();
  // The boxes of the level page that only the user fills: the object
  // editor's parameters and search text, and chkWe. A complete load leaves
  // them as the user left them; a failed one empties them with the rest of
  // the page. Runs with no level selected, as ClearLevelPage.
  void ClearUserBoxes();
  // The record of the level list's selected entry; nullptr when none is
  // selected, and every handler that needs a level then does nothing.
  LevelRecord* SelectedLevel();
  // Empties the level list and fills it with the title entry and the
  // names of levels 1 to NumLevels - 1.
  void RebuildLevelList();
  bool ConfirmLevelDelete();
  bool DeleteSelectedLevel();
  // Exchanges two levels whole; nothing else changes, the level clipboard
  // included.
  void ExchangeLevels(int taken, int other);

  // File names and cutscenes.
  void WireFileNames();
  void WireCuts();
  void ReselectLevelFile();
  // The selected index of lstFileNames; -1, after telling the user, when
  // no name is selected.
  int SelectedFileName();
  // The delete of the button and of the Delete key.
  void DeleteFileName();
  // Appends the row that shows one in-level cutscene to lstCuts.
  void AddCutRow(const CutEntry& cut);
  // lstCuts shows the level's entries, and the delete is usable while
  // there are any.
  void ShowCuts(const LevelRecord& level);
  // Inventory objects.
  void WireObjects();
  // The position in Obj of the object list's selected row; -1 without a
  // selected level, a selected row or an object behind it.
  int SelectedObject();
  // Reads the editor fields over `object` (the piece only for the
  // combination types unless `alwaysPiece`); refuses, with a message and
  // leaving `object` alone, fields that name no item the script can hold.
  bool ReadObjectFields(ObjectEntry& object, bool alwaysPiece);
  // The find palette while it is open; it deletes itself when closed.
  QPointer<fss> fss_;

  AppState& app_;
  // The folder of the script last chosen to load or to save in this run,
  // where the file dialogs open; empty before the first.
  std::string lastFolder_;
  // Whether the model holds a completely loaded script. A load that fails
  // part-way leaves a partial one, which the lists' own keys and menus,
  // like every command, then leave alone.
  bool scriptLoaded_ = false;
};

}  // namespace qm
