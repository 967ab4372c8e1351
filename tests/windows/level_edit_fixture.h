// The level page edited as a user does it: boxes ticked with the mouse and
// the keyboard, values typed key by key or pasted without a key, and the
// set saved so the written level streams can be compared byte by byte.
#pragma once

#include <string>
#include <vector>

#include <QTest>

#include "level_fixture.h"
#include "support/temp_folder.h"

namespace testsupport {

class LevelEditTest : public LevelTest {
 protected:
  // Shows `record` as level `k` through a fresh selection of the level.
  void Show(const qm::LevelRecord& record, int k = 1) {
    Level(k) = record;
    Editor().lstLevels->SetListIndex(k == 0 ? 1 : 0);
    Editor().lstLevels->SetListIndex(k);
  }

  // A left click on the box's tick.
  static void Click(platform::CheckBox* box, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(box, button, {}, QPoint(6, box->height() / 2));
  }
  static void PressSpace(platform::CheckBox* box) { QTest::keyClick(box, Qt::Key_Space); }

  // Selects the box's text and types over it, one key press and release
  // per character.
  static void Type(platform::TextBox* box, const QString& keys) {
    box->selectAll();
    QTest::keyClicks(box, keys);
  }
  // Types after the box's text.
  static void Append(platform::TextBox* box, const QString& keys) {
    box->end(false);
    QTest::keyClicks(box, keys);
  }
  // Text that arrives without a key, as pasting with the mouse does.
  static void Paste(platform::TextBox* box, const QString& text) {
    box->selectAll();
    box->insert(text);
  }
  // Presses and releases a key that changes nothing in the text.
  static void Release(platform::TextBox* box, Qt::Key key = Qt::Key_End) { QTest::keyClick(box, key); }

  // Saves the set through the save command and returns the saved SCRIPT.DAT.
  std::vector<std::uint8_t> SaveScriptBytes() {
    TempFolder out;
    QueueSave(out.File("SCRIPT.DAT"));
    Editor().Command15->click();
    EXPECT_EQ(TakeMessages().size(), 1u);  // the report of the save
    return ReadBytes(out.File("SCRIPT.DAT"));
  }

  // SCRIPT.DAT as LoadLevels wrote it, with these level streams.
  static std::vector<std::uint8_t> ScriptWith(const std::vector<std::vector<std::uint8_t>>& streams) {
    return ScriptFileBytes(WellFormedScript({"DATA\\TITLE", "DATA\\ONE", "DATA\\TWO"}, streams));
  }
};

}  // namespace testsupport
