#include <gtest/gtest.h>

#include "support/editor_fixture.h"
#include "support/level_bytes.h"

namespace {

using testsupport::LevelBytes;

class LoadSaveTest : public testsupport::EditorTest {};

TEST_F(LoadSaveTest, ALoadedSetShowsItsTitleEntry) {
  const auto title = LevelBytes().Title(0, 0, 0).End().bytes();
  const auto level = LevelBytes().Level(1, 0, 0, 3).End().bytes();
  LoadSet(testsupport::WellFormedScript({"DATA\\TITLE", "DATA\\ONE"}, {title, level}),
          testsupport::WellFormedLanguage({"Zero", "One"}), qm::Edition::VD4);
  qm::frmEditor& e = Editor();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(e.lstLevels->ListCount(), 2);
  EXPECT_EQ(e.lstLevels->ListIndex(), 0);
  EXPECT_EQ(e.lstLevels->List(0), "L17");
  EXPECT_EQ(e.lstLevels->List(1), "One");
  EXPECT_TRUE(e.Frame3->isEnabled());
}

}  // namespace
