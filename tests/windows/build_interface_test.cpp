#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "windows/build_interface.h"
#include "platform/controls.h"
#include "support/program_files.h"
#include "support/startup_fixture.h"

namespace {

using testsupport::Numbered;

class BuildInterfaceTest : public testsupport::StartupTest {
 protected:
  void SetUp() override {
    const auto entries = testsupport::NumberedEntries();
    std::copy(entries.begin(), entries.end(), app->language.Lang.begin());
  }
};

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
  const std::vector<std::string> columns = {Numbered(130), "ID", Numbered(131), Numbered(132),
                                            Numbered(133)};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(e.lstObj->ColumnHeader(c), columns[c]) << "column " << c;
  EXPECT_TRUE(e.Command30->isHidden()) << "Command30 takes its caption yet never shows";
  // Controls outside the table keep their stored captions.
  EXPECT_EQ(platform::Caption(*e.Command10), "...");
  EXPECT_EQ(platform::Caption(*e.Command32), "...");
}

TEST_F(BuildInterfaceTest, AnEmptyEntryGivesAnEmptyCaption) {
  app->language.Lang[70].clear();
  app->language.Lang[130].clear();
  qm::BuildInterface(Editor());
  EXPECT_EQ(Editor().Label3->text(), "");
  EXPECT_EQ(Editor().lstObj->ColumnHeader(0), "");
}

TEST_F(BuildInterfaceTest, CaptionsAreShownThroughTheSingleByteTable) {
  app->language.Lang[98] = "Carica \x80 \xE0";
  qm::BuildInterface(Editor());
  EXPECT_EQ(Editor().Command7->text(), QString::fromUtf8("Carica € à"));
}

TEST_F(BuildInterfaceTest, TheTrainSwitchTakesItsVD4CaptionWhateverItShowedBefore) {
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
  EXPECT_EQ(e.txtCamera[6]->accessibleName().toStdString(), Numbered(146) + " 7");
  EXPECT_EQ(e.txtLayer1[0]->accessibleName().toStdString(), Numbered(84) + " 1");
  EXPECT_EQ(e.txtUV->accessibleName().toStdString(), Numbered(89));
  EXPECT_EQ(e.lstLevels->accessibleName().toStdString(), Numbered(94));
  EXPECT_EQ(e.cmbID->accessibleName().toStdString(), "ID");
}

}  // namespace
