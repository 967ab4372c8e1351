/*
 * Tests what the editor window and its splash form do at start-up. The checks cover each control's
 * enabled and visible state, list and text defaults, how the settings file is created, refused or
 * written back, the window's fixed size, the picture buttons, and the splash timer's hand-off to
 * the main window. The shared fixture supplies Load, Editor, a temporary program folder and the
 * scripted dialogs recorder. The tests read dialogs->calls to see which messages and End calls
 * were made, rather than showing real boxes. SplashTest adds a Form1 built on first use and bound
 * to the same app state and editor.
 */
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/program.h"
#include "platform/window_ops.h"
#include "support/program_files.h"
#include "support/startup_fixture.h"
#include "windows/Form1.h"
#include "windows/editor/frmEditor.h"

namespace {

using platform::ScriptedDialogs;
using testsupport::Numbered;
using testsupport::SettingsFields;

// An empty subclass gives these tests their own suite name while reusing the shared fixture
// unchanged.
class StartupTest : public testsupport::StartupTest {};

// One expected row: the name printed on failure, the widget, its own enabled flag and whether it
// is visible relative to the editor.
struct ControlState {
  const char* name;
  QWidget* control;
  bool enabled;  // its own state; Frame3 still blocks what lies inside it
  bool shown;
};

// Each control's own enabled flag is compared rather than isEnabled, so controls inside the
// disabled Frame3 are judged by their own setting.
TEST_F(StartupTest, EveryControlStartsInItsInitialState) {
  ASSERT_TRUE(Load());
  qm::frmEditor& e = Editor();
  e.show();
  std::vector<ControlState> table = {
      {"Command7", e.Command7, true, true},        {"Command15", e.Command15, false, true},
      {"Command24", e.Command24, false, true},     {"Command6", e.Command6, false, true},
      {"Command13", e.Command13, false, true},     {"Command11", e.Command11, false, true},
      {"Command28", e.Command28, true, true},      {"Command23", e.Command23, true, true},
      {"Command8", e.Command8, true, true},        {"Check2", e.Check2, true, true},
      {"Command27", e.Command27, true, false},     {"Label7", e.Label7, true, false},
      {"Frame1", e.Frame1, true, true},            {"lstFileNames", e.lstFileNames, true, true},
      {"Command1", e.Command1, false, true},      {"Command16", e.Command16, false, true},
      {"Command2", e.Command2, false, true},       {"lstLevels", e.lstLevels, true, true},
      {"cmdAddLevel", e.cmdAddLevel, false, true}, {"cmdLevelDelete", e.cmdLevelDelete, false, true},
      {"Command19", e.Command19, false, true},     {"Command20", e.Command20, false, true},
      {"Command21", e.Command21, false, true},     {"Command25", e.Command25, false, true},
      {"Command26", e.Command26, false, true},     {"Frame3", e.Frame3, false, true},
      {"cmbName", e.cmbName, true, true},          {"cmbFN", e.cmbFN, true, true},
      {"txtTrack", e.txtTrack, true, true},        {"cmbLegend", e.cmbLegend, true, true},
      {"chkNo", e.chkNo, false, true},             {"chkHorizon", e.chkHorizon, true, true},
      {"chkTrain", e.chkTrain, true, true},        {"chkWe", e.chkWe, true, true},
      {"txtMirrorRoom", e.txtMirrorRoom, true, true}, {"Command10", e.Command10, false, true},
      {"Command29", e.Command29, true, true},      {"Command30", e.Command30, true, false},
      {"Command22", e.Command22, true, false},     {"cmdS", e.cmdS, true, false},
      {"Frame7", e.Frame7, true, true},            {"Frame6", e.Frame6, true, true},
      {"cmbCut", e.cmbCut, true, true},            {"cmbFMV", e.cmbFMV, true, true},
      {"lstCuts", e.lstCuts, true, true},          {"Command3", e.Command3, false, true},
      {"Command4", e.Command4, false, true},       {"lstObj", e.lstObj, true, true},
      {"cmbType", e.cmbType, true, true},          {"cmbID", e.cmbID, true, true},
      {"cmbCombo", e.cmbCombo, false, true},       {"cmbString", e.cmbString, true, true},
      {"txtFind", e.txtFind, true, true},          {"Command32", e.Command32, true, true},
      {"Command5", e.Command5, false, true},       {"Command12", e.Command12, false, true},
      {"Command14", e.Command14, false, true},     {"Command17", e.Command17, false, true},
      {"Command18", e.Command18, false, true},     {"Command9", e.Command9, true, false},
      {"lstObj2", e.lstObj2, true, false},
  };
  // The fourteen switches are all expected enabled and shown; they share the label "switch", so a
  // failure among them is told apart only by the loop order.
  for (auto* box : {e.chkCol, e.chkTimer, e.chkY, e.chkLight, e.chkStar, e.chkHorus, e.chkLayer1,
                    e.chkLayer2, e.chkLens, e.check1, e.chkMirror, e.chkUV, e.chkFog, e.chkPulse}) {
    table.push_back({"switch", box, true, true});
  }
  for (const ControlState& c : table) {
    // Qt sets WA_ForceDisabled only when setEnabled(false) is called on the widget itself, so
    // negating it gives the control's own flag whatever its parents are.
    EXPECT_EQ(!c.control->testAttribute(Qt::WA_ForceDisabled), c.enabled) << c.name;
    // isVisibleTo(&e) is false for a control hidden by its own state and true for one that would
    // show while the editor shows.
    EXPECT_EQ(c.control->isVisibleTo(&e), c.shown) << c.name;
  }

  // Expected start texts: txtTrack holds three zeros and txtFind is empty.
  std::vector<std::pair<platform::TextBox*, std::string>> texts = {
      {e.txtTrack, "000"}, {e.txtResetHUB, "0"}, {e.txtMirrorRoom, "0"},
      {e.txtMirrorValue, "0"}, {e.txtUV, "0"}, {e.txtFind, ""}};
  // Each control array is copied into a vector so the five groups share one element type in the
  // braced list.
  for (const auto& group : {std::vector<platform::TextBox*>(e.txtCamera.begin(), e.txtCamera.end()),
                            std::vector<platform::TextBox*>(e.txtLayer1.begin(), e.txtLayer1.end()),
                            std::vector<platform::TextBox*>(e.txtLayer2.begin(), e.txtLayer2.end()),
                            std::vector<platform::TextBox*>(e.txtL.begin(), e.txtL.end()),
                            std::vector<platform::TextBox*>(e.txtFog.begin(), e.txtFog.end())}) {
    for (auto* box : group) texts.push_back({box, "0"});
  }
  // Object boxes start at four zeros, the same width as the maxLength of 4 checked below.
  for (auto* box : e.txtObj) texts.push_back({box, "0000"});
  for (const auto& [box, text] : texts) {
    // The pairs carry no name, so the box's accessibleName identifies a failure.
    EXPECT_EQ(box->Text(), text) << box->accessibleName().toStdString();
  }
  for (auto* box : e.txtObj) EXPECT_EQ(box->maxLength(), 4);
  EXPECT_EQ(e.txtMirrorRoom->maxLength(), 4);
  EXPECT_EQ(e.Label8->text(), "");
}

// The expected entries of one drop-down list, in order.
struct ListState {
  const char* name;
  platform::ComboBox* list;
  std::vector<std::string> entries;
};

// Inclusive decimal range: Numbers(1, 3) gives "1", "2", "3", and first greater than last gives an
// empty vector.
std::vector<std::string> Numbers(int first, int last) {
  std::vector<std::string> out;
  for (int n = first; n <= last; ++n) out.push_back(std::to_string(n));
  return out;
}

// A list filled at load must still have no selection.
TEST_F(StartupTest, TheDropDownListsHoldTheirEntriesWithNothingSelected) {
  ASSERT_TRUE(Load());
  qm::frmEditor& e = Editor();
  const std::vector<ListState> lists = {
      {"cmbName", e.cmbName, {}},
      {"cmbFN", e.cmbFN, {}},
      {"cmbString", e.cmbString, {}},
      {"cmbLegend", e.cmbLegend, {"Nessuna"}},
      {"cmbCut", e.cmbCut, Numbers(0, 35)},
      {"cmbFMV: 0 to 30 stored, 31 to 127 added at load", e.cmbFMV, Numbers(0, 127)},
      {"cmbType", e.cmbType,
       {"Puzzle", "Key", "Pickup", "PuzzleCombo", "KeyCombo", "PickupCombo", "Examine"}},
      {"cmbID", e.cmbID, Numbers(1, 12)},
      {"cmbCombo", e.cmbCombo, Numbers(1, 2)},
  };
  // SCOPED_TRACE labels both expectations with the list name; for cmbFMV the label records that
  // its 128 entries come from two sources.
  for (const ListState& l : lists) {
    SCOPED_TRACE(l.name);
    std::vector<std::string> entries;
    for (int i = 0; i < l.list->ListCount(); ++i) entries.push_back(l.list->List(i));
    EXPECT_EQ(entries, l.entries);
    // ListIndex -1 means no entry is selected.
    EXPECT_EQ(l.list->ListIndex(), -1);
  }
  EXPECT_EQ(e.lstLevels->ListCount(), 0);
  EXPECT_EQ(e.lstFileNames->ListCount(), 0);
  EXPECT_EQ(e.lstObj->columnCount(), 5);
  EXPECT_GE(e.lstObj->ColumnWidthTwips(0), 1500);  // wider where this font needs it
  EXPECT_EQ(e.lstCuts->columnCount(), 2);
  EXPECT_EQ(e.lstCuts->ColumnHeader(0), "n\xB0");
  EXPECT_EQ(e.lstCuts->ColumnHeader(1), "ID Cutscene");
  // The image lists hold three row pictures and one cut picture, the indices the picture test
  // below reads.
  EXPECT_EQ(e.il.Count(), 3);
  EXPECT_EQ(e.ilCut.Count(), 1);
}

// Before a script is loaded the user reaches only the file commands, the
// language editor, help, the backup box and the two empty lists.
TEST_F(StartupTest, BeforeALoadOnlyTheStartControlsCanBeUsed) {
  ASSERT_TRUE(Load());
  qm::frmEditor& e = Editor();
  e.show();
  const std::set<QWidget*> usable = {e.Command7,  e.Command8, e.Command28,   e.Command23,
                                     e.Check2,    e.lstLevels, e.lstFileNames};
  int checked = 0;
  // Every descendant widget is walked rather than a fixed list, so a newly added control is
  // checked too.
  for (QWidget* w : e.findChildren<QWidget*>()) {
    // Widgets that take no focus, or are hidden, are not things the user can reach.
    if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(&e)) continue;
    // Only buttons, combo boxes, line edits and item views count as usable controls.
    if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w) &&
        !qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractItemView*>(w)) {
      continue;
    }
    if (w->parentWidget() && qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget())) {
      continue;  // a list's own inner widgets
    }
    ++checked;
    // isEnabled here includes the parents' state, unlike the first test, so controls inside a
    // disabled frame count as unusable.
    EXPECT_EQ(w->isEnabled(), usable.count(w) == 1)
        << w->metaObject()->className() << " " << w->accessibleName().toStdString()
        << platform::Caption(*w);
  }
  // Guards against the filters skipping nearly everything: at least 81 widgets must have been
  // checked.
  EXPECT_GT(checked, 80);
}

// Loading with no settings file present creates it with default fields and raises no message.
TEST_F(StartupTest, LoadingCaptionsTheWindowAndCreatesTheSettingsSilently) {
  ASSERT_TRUE(Load());
  EXPECT_EQ(Editor().windowTitle(), "Quillmark 2.0 BETA");
  EXPECT_EQ(platform::Caption(*Editor().Command7), Numbered(98));
  EXPECT_TRUE(dialogs->calls.empty());
  EXPECT_EQ(testsupport::ReadBytes(folder.File("settings.dat")), SettingsFields{}.Bytes());
  EXPECT_EQ(Editor().Check2->Value(), 1);
  // Both language tables start with every offset zero.
  for (qm::LanguageTable* table : {&app->strings.LangEnglish, &app->strings.LangJapan}) {
    EXPECT_EQ(table->Offsets, std::vector<std::int16_t>(2049, 0));
  }
}

TEST_F(StartupTest, ARefusedSettingsFileIsReportedInTheInterfaceTexts) {
  // A settings file of 283 zero bytes is refused at load.
  testsupport::WriteBytes(folder.File("settings.dat"), std::vector<std::uint8_t>(283, 0));
  ASSERT_TRUE(Load());
  const auto messages = dialogs->Messages();
  // Refusal shows exactly two messages, whose texts come from interface strings 63 and 65; the
  // second is titled with string 0.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].prompt, Numbered(63));
  EXPECT_EQ(messages[1].prompt, Numbered(65));
  EXPECT_EQ(messages[1].title, Numbered(0));
  // After refusal the backup box falls back to ticked.
  EXPECT_EQ(Editor().Check2->Value(), 1);
}

TEST_F(StartupTest, AKeptSettingsFileShowsItsBackupFlagAndIsWrittenBackWhenTheWindowCloses) {
  // Only createBackup and langFile differ from the defaults, so the box state and the kept
  // language name can be traced separately.
  SettingsFields kept;
  kept.createBackup = 0;
  kept.langFile = "DEUTSCH.BIN";
  testsupport::WriteBytes(folder.File("settings.dat"), kept.Bytes());
  ASSERT_TRUE(Load());
  EXPECT_EQ(Editor().Check2->Value(), 0);

  Editor().show();
  Editor().Command8->click();  // Esci closes the window

  // Closing the window ends the program, which the recorder logs as an End call with exit code 0.
  ASSERT_FALSE(dialogs->calls.empty());
  EXPECT_EQ(dialogs->calls.back().kind, ScriptedDialogs::Kind::End);
  EXPECT_EQ(dialogs->calls.back().exitCode, 0);
  // The file written at close is expected to be the default fields with only langFile kept.
  SettingsFields written;
  written.langFile = "DEUTSCH.BIN";
  EXPECT_EQ(testsupport::ReadBytes(folder.File("settings.dat")), written.Bytes());
}

TEST_F(StartupTest, TheWindowSpringsBackToItsLoadedSize) {
  ASSERT_TRUE(Load());
  qm::frmEditor& e = Editor();
  e.show();
  // Events are processed so the shown window has settled its size before it is measured.
  QApplication::processEvents();
  const QSize loaded = e.size();
  // EditorWidth and EditorHeight hold fifteen per pixel of the loaded size; for example, an
  // 800-pixel width gives 12000.
  EXPECT_EQ(e.EditorWidth, loaded.width() * 15);
  EXPECT_EQ(e.EditorHeight, loaded.height() * 15);

  // An enlargement of 120 by 60 pixels is undone by the editor's own resize handling.
  e.resize(loaded + QSize(120, 60));
  QApplication::processEvents();
  EXPECT_EQ(e.size(), loaded);

  // Minimising and restoring must also end at the loaded size.
  e.showMinimized();
  QApplication::processEvents();
  e.showNormal();
  QApplication::processEvents();
  EXPECT_EQ(e.size(), loaded);
}

// The loaded window must fit within 1340 by 700 pixels.
TEST_F(StartupTest, TheWindowFitsAWideLaptopScreen) {
  ASSERT_TRUE(Load());
  EXPECT_LE(Editor().width(), 1340);
  EXPECT_LE(Editor().height(), 700);
}

// Load is not called, so this checks the buttons as the constructor leaves them; accessibleName
// repeats the tooltip for screen readers.
TEST_F(StartupTest, PictureButtonsSayWhatTheyDoInsteadOfACaption) {
  qm::frmEditor& e = Editor();
  for (platform::CommandButton* b :
       {e.cmdAddLevel, e.cmdLevelDelete, e.Command19, e.Command20, e.Command21, e.Command25,
        e.Command26, e.Command1, e.Command16, e.Command2, e.Command3, e.Command4, e.Command5,
        e.Command12, e.Command14, e.Command17, e.Command18}) {
    EXPECT_TRUE(b->text().isEmpty());
    EXPECT_FALSE(b->toolTip().isEmpty());
    EXPECT_EQ(b->accessibleName(), b->toolTip());
  }
}

// The pictures the build puts beside the program are all found there.
TEST(ShippedPicturesTest, EveryPictureButtonAndRowImageHasItsPicture) {
  auto app = std::make_unique<qm::AppState>();
  qm::frmEditor e(*app);
  for (platform::CommandButton* b :
       {e.cmdAddLevel, e.cmdLevelDelete, e.Command19, e.Command20, e.Command21, e.Command25,
        e.Command26, e.Command1, e.Command16, e.Command2, e.Command3, e.Command4, e.Command5,
        e.Command12, e.Command14, e.Command17, e.Command18}) {
    EXPECT_FALSE(b->icon().isNull()) << b->toolTip().toStdString();
  }
  // Image indices in il start at 1.
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(e.il.Image(i).isNull()) << "il " << i;
  EXPECT_FALSE(e.ilCut.Image(1).isNull());
  EXPECT_FALSE(QPixmap(QString::fromStdString(platform::ProgramFile("splash.png"))).isNull());
}

// Splash() builds the Form1 on first call from the fixture's app and editor, so every call within
// a test reaches the same form.
class SplashTest : public testsupport::StartupTest {
 protected:
  qm::Form1& Splash() {
    if (!splash) splash = std::make_unique<qm::Form1>(*app, Editor());
    return *splash;
  }
  std::unique_ptr<qm::Form1> splash;
};

TEST_F(SplashTest, TheSplashShowsTheVersionWritesTheLogAndWaitsTwoSeconds) {
  // Form_Load alone arms the two-second timer and sets the wait cursor.
  Splash().Form_Load();
  EXPECT_EQ(Splash().Label1->text(), "Versione 2.0.0");
  EXPECT_EQ(Splash().Label2->text(), "Quillmark");
  EXPECT_TRUE(Splash().Timer1->isActive());
  EXPECT_EQ(Splash().Timer1->interval(), 2000);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

  // The log is read in binary so the CRLF line ending is compared byte for byte.
  std::ifstream log(folder.File("log.txt"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  // regex_match must cover the whole file, so the log holds exactly one line: a bracketed stamp
  // without ] or line breaks, then the fixed text.
  EXPECT_TRUE(std::regex_match(text, std::regex(R"(\[[^\]\r\n]+\] Quillmark begins loading\r\n)")))
      << text;
  // The busy pointer is cleared so the override cursor does not carry into later tests.
  platform::SetBusyPointer(false);
}

TEST_F(SplashTest, TheTimerGivesWayToTheLoadedMainWindow) {
  // The language file is written first so the timer's load of the main window succeeds.
  WriteLanguage();
  Splash().Form_Load();
  Splash().show();
  // Timer1_Timer is called directly, running the tick without the two-second wait.
  Splash().Timer1_Timer();
  EXPECT_FALSE(Splash().isVisible());
  EXPECT_FALSE(Splash().Timer1->isActive());
  EXPECT_TRUE(Editor().isVisible());
  EXPECT_EQ(Editor().windowTitle(), "Quillmark 2.0 BETA");
  // The hand-off also removes the wait cursor set by Form_Load.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// With no language file the tick shows one fixed error, then ends with exit code 1.
TEST_F(SplashTest, WithoutLanguageBinTheProgramEndsBeforeTheMainWindowShows) {
  Splash().Form_Load();
  Splash().show();
  Splash().Timer1_Timer();

  const auto messages = dialogs->Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].prompt, "Error during loading LANGUAGE.BIN . File may be corrupted");
  EXPECT_EQ(messages[0].title, "Error");
  ASSERT_EQ(dialogs->calls.back().kind, ScriptedDialogs::Kind::End);
  EXPECT_EQ(dialogs->calls.back().exitCode, 1);
  EXPECT_FALSE(Editor().isVisible());
  EXPECT_EQ(Editor().windowTitle(), "Quillmark");
  // The failed load leaves an empty language.bin behind and never creates settings.dat.
  EXPECT_EQ(qm::FileLength(folder.File("language.bin")), 0);
  EXPECT_FALSE(qm::FileExists(folder.File("settings.dat")));
}

}  // namespace
