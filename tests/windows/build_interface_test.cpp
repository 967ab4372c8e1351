/*
 * Tests qm::BuildInterface on a main window built by the startup fixture. Each control in the
 * table takes its language entry as its caption, and the list takes entries as its column headers.
 * Boxes are named after the captions beside them. Four dialogs are loaded hidden, captioned and
 * closed in one pass, with their load handlers run. Every entry holds its numbered text, so a
 * caption taken from the wrong entry shows the wrong number.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDialog>

#include "windows/build_interface.h"
#include "dialog_closes.h"
#include "platform/controls.h"
#include "strings/language_file.h"
#include "support/program_files.h"
#include "support/startup_fixture.h"

namespace {

using testsupport::Numbered;

class BuildInterfaceTest : public testsupport::StartupTest {
 protected:
  // Fills the table directly instead of loading language.bin, so entry n reads Numbered(n).
  // std::copy needs the numbered list to be no longer than the table.
  void SetUp() override {
    const auto entries = testsupport::NumberedEntries();
    std::copy(entries.begin(), entries.end(), app->language.Lang.begin());
  }
};

// One expected caption: the control's name for failure output, its widget and the entry number it
// must show.
struct Row {
  const char* control;
  QWidget* widget;
  int entry;
};

TEST_F(BuildInterfaceTest, EveryCaptionOfTheMainWindowTableTakesItsEntry) {
  qm::frmEditor& e = Editor();
  const std::vector<Row> rows = {
      {"Command30", e.Command30, 142}, {"Label1", e.Label1, 68},       {"Label2", e.Label2, 69},
      {"Label3", e.Label3, 70},        {"Label10", e.Label10, 71},     {"Label5(0)", e.Label5[0], 72},
      {"Label5(1)", e.Label5[1], 73},  {"Label6", e.Label6, 74},       {"Label4", e.Label4, 146},
      {"chkNo", e.chkNo, 75},          {"chkHorizon", e.chkHorizon, 76}, {"chkCol", e.chkCol, 77},
      {"chkTrain", e.chkTrain, 78},    {"chkTimer", e.chkTimer, 79},   {"chkY", e.chkY, 80},
      {"chkLight", e.chkLight, 81},    {"chkStar", e.chkStar, 82},     {"chkHorus", e.chkHorus, 83},
      {"chkLayer1", e.chkLayer1, 84},  {"chkLayer2", e.chkLayer2, 85}, {"chkLens", e.chkLens, 86},
      {"check1", e.check1, 87},        {"chkMirror", e.chkMirror, 88}, {"chkUV", e.chkUV, 89},
      {"chkFog", e.chkFog, 90},        {"chkPulse", e.chkPulse, 91},   {"chkWe", e.chkWe, 92},
      {"Frame6", e.Frame6, 93},        {"Frame4", e.Frame4, 94},       {"Frame5", e.Frame5, 95},
      {"Frame7", e.Frame7, 96},        {"Command24", e.Command24, 97}, {"Command7", e.Command7, 98},
      {"Command15", e.Command15, 99},  {"Command6", e.Command6, 100},  {"Command13", e.Command13, 101},
      {"Command11", e.Command11, 102}, {"Command28", e.Command28, 103}, {"Command27", e.Command27, 104},
      {"Command23", e.Command23, 105}, {"Command8", e.Command8, 106},  {"Command29", e.Command29, 107},
      {"Check2", e.Check2, 108},
  };
  qm::BuildInterface(e);
  for (const Row& row : rows) {
    EXPECT_EQ(platform::Caption(*row.widget), Numbered(row.entry)) << row.control;
  }
  EXPECT_EQ(e.mnuEraseAll->text().toStdString(), Numbered(126));
  EXPECT_EQ(e.mnuEraseAllFiles->text().toStdString(), Numbered(126));
  // Column 1 is the fixed text "ID"; the other four columns take entries 130 to 133.
  const std::vector<std::string> columns = {Numbered(130), "ID", Numbered(131), Numbered(132),
                                            Numbered(133)};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(e.lstObj->ColumnHeader(c), columns[c]) << "column " << c;
  EXPECT_TRUE(e.Command30->isHidden()) << "Command30 takes its caption yet never shows";
  // Controls outside the table keep their stored captions.
  EXPECT_EQ(platform::Caption(*e.Command10), "...");
  EXPECT_EQ(platform::Caption(*e.Command32), "...");
}

TEST_F(BuildInterfaceTest, AnEmptyEntryGivesAnEmptyCaption) {
  // Entry 70 captions Label3 and entry 130 the first column; once emptied, both must show empty
  // text.
  app->language.Lang[70].clear();
  app->language.Lang[130].clear();
  qm::BuildInterface(Editor());
  EXPECT_EQ(Editor().Label3->text(), "");
  EXPECT_EQ(Editor().lstObj->ColumnHeader(0), "");
}

TEST_F(BuildInterfaceTest, CaptionsAreShownThroughTheSingleByteTable) {
  // The bytes above 0x7F are expected to go through a single-byte table rather than be read as
  // UTF-8: 0x80 shows as € and 0xE0 as à.
  app->language.Lang[98] = "Carica \x80 \xE0";
  qm::BuildInterface(Editor());
  EXPECT_EQ(Editor().Command7->text(), QString::fromUtf8("Carica € à"));
}

TEST_F(BuildInterfaceTest, TheTrainSwitchTakesItsVD4CaptionWhateverItShowedBefore) {
  // A caption set beforehand must be replaced by entry 78.
  platform::SetCaption(*Editor().chkTrain, "edition caption");
  qm::BuildInterface(Editor());
  EXPECT_EQ(platform::Caption(*Editor().chkTrain), Numbered(78));
}

TEST_F(BuildInterfaceTest, TheColumnOfItemNumbersReadsIDInEveryLanguage) {
  for (int n = 130; n <= 133; ++n) app->language.Lang[n] = "ID?";
  qm::BuildInterface(Editor());
  EXPECT_EQ(Editor().lstObj->ColumnHeader(1), "ID");
}

TEST_F(BuildInterfaceTest, BoxesAreNamedAfterTheCaptionsBesideThem) {
  qm::BuildInterface(Editor());
  qm::frmEditor& e = Editor();
  EXPECT_EQ(e.cmbName->accessibleName().toStdString(), Numbered(70));
  EXPECT_EQ(e.cmbCut->accessibleName().toStdString(), Numbered(72));
  // A box in a control array gets its caption's entry plus its one-based index, so txtCamera[6]
  // ends in " 7".
  EXPECT_EQ(e.txtCamera[6]->accessibleName().toStdString(), Numbered(146) + " 7");
  EXPECT_EQ(e.txtLayer1[0]->accessibleName().toStdString(), Numbered(84) + " 1");
  EXPECT_EQ(e.txtUV->accessibleName().toStdString(), Numbered(89));
  EXPECT_EQ(e.lstLevels->accessibleName().toStdString(), Numbered(94));
  EXPECT_EQ(e.cmbID->accessibleName().toStdString(), "ID");
}

using Captions = std::map<std::string, std::string>;

// The captions Form2 must close with, where key "" is its title. Column 0 is fixed bytes; columns
// 1 to 7 take entries 134 to 140, so k=1 gives 134.
Captions Form2Captions(const std::array<std::string, qm::kLangEntries>& Lang) {
  Captions captions = {{"", Lang[111]}, {"Command1", Lang[109]}, {"Command2", Lang[110]}, {"ListView1.0", "n\xB0"}};
  for (int k = 1; k <= 7; ++k) captions["ListView1." + std::to_string(k)] = Lang[133 + k];
  return captions;
}

Captions LangEditorCaptions(const std::array<std::string, qm::kLangEntries>& Lang) {
  return {{"", Lang[116]}, {"Command1", "..."}, {"Command2", Lang[99]}, {"Command3", Lang[110]}, {"Label1", "File:"},
          {"l.0", Lang[127]}, {"l.1", Lang[128]}};
}

// Both members of each label array, (0) and (1), take the same entry, from 113 to 115.
Captions ExtensionsCaptions(const std::array<std::string, qm::kLangEntries>& Lang) {
  return {{"", Lang[112]},           {"Command1", Lang[109]},  {"Command2", Lang[110]},
          {"Label1(0)", Lang[113]},  {"Label2(0)", Lang[114]}, {"Label3(0)", Lang[115]},
          {"Label1(1)", Lang[113]},  {"Label2(1)", Lang[114]}, {"Label3(1)", Lang[115]}};
}

Captions OptionsCaptions(const std::array<std::string, qm::kLangEntries>& Lang) {
  Captions captions{{"", Lang[117]}, {"Command2", Lang[109]}, {"Command1", Lang[110]}};
  // chkFlags(0) to (7) take entries 118 to 125; Command2 takes 109 and Command1 takes 110, the
  // reverse of Form2.
  for (int k = 0; k <= 7; ++k) captions["chkFlags(" + std::to_string(k) + ")"] = Lang[118 + k];
  return captions;
}

// The dialogs of the pass, in its order, each closed with its rows
// assigned. An empty entry gives an empty caption there too.
TEST_F(BuildInterfaceTest, EachDialogIsLoadedHiddenGivenItsRowsAndClosedInTurn) {
  struct Case {
    const char* name;
    std::vector<int> emptied;
  };
  // Both cases use one fixture and one editor, so the pass runs twice. The emptied entries hit
  // each dialog's title and at least one other row of it.
  for (const Case& c : {Case{"numbered texts", {}}, Case{"empty entries", {109, 111, 112, 114, 116, 117, 120, 127, 140}}}) {
    SCOPED_TRACE(c.name);
    for (int n : c.emptied) app->language.Lang[static_cast<std::size_t>(n)].clear();
    testsupport::DialogCloses closes;
    qm::BuildInterface(Editor());
    EXPECT_EQ(closes.Windows(), (std::vector<std::string>{"qm::Form2", "qm::frmEx", "qm::frmLangEditor", "qm::frmOptions"}));
    ASSERT_EQ(closes.closed.size(), 4u);
    // The expected maps are built from Lang after the clearing, so emptied entries are expected as
    // empty captions.
    EXPECT_EQ(closes.closed[0].captions, Form2Captions(app->language.Lang));
    EXPECT_EQ(closes.closed[1].captions, ExtensionsCaptions(app->language.Lang));
    EXPECT_EQ(closes.closed[2].captions, LangEditorCaptions(app->language.Lang));
    EXPECT_EQ(closes.closed[3].captions, OptionsCaptions(app->language.Lang));
  }
  EXPECT_TRUE(Editor().findChildren<QDialog*>().isEmpty()) << "nothing of the pass stays loaded";
}

// Their load handlers run in the pass: the string editor backs up the
// tables, the language editor reads interface.h.
TEST_F(BuildInterfaceTest, TheDialogsLoadHandlersRunDuringThePass) {
  // interface.h goes in the temporary program folder; its two lines are expected as the first two
  // interface names.
  testsupport::WriteBytes(folder.File("interface.h"), {'O', 'n', 'e', '\n', 'T', 'w', 'o', '\n'});
  qm::LanguageTable& german = app->strings.LangGerman;
  german.Loaded = qm::kTrue;
  german.Total = german.Count1 = 1;
  // The first string holds a NUL and is five bytes long, so the backup must keep its full length.
  german.Strings = {std::string("Eins\0", 5), ""};
  qm::BuildInterface(Editor());
  EXPECT_EQ(app->strings.LangGermanBackup.Strings, german.Strings);
  EXPECT_TRUE(qm::IsSet(app->strings.LangGermanBackup.Loaded));
  EXPECT_EQ(app->language.IfaceNames[0], "One");
  EXPECT_EQ(app->language.IfaceNames[1], "Two");
  EXPECT_TRUE(dialogs->Messages().empty());
}

}  // namespace
