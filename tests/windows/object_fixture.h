// The main window shown with a script of the title entry and three levels,
// level 1 holding the objects a test gives, for the object editor and find
// palette tests: rows are clicked and boxes typed into as a user does.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <QTest>

#include "level_fixture.h"
#include "support/user_input.h"

namespace testsupport {

// Every field of an object, the piece included, in the order of its rows.
inline qm::ObjectEntry Object(std::int32_t type, std::uint8_t number, std::int16_t name, std::uint8_t piece = 0,
                              std::array<std::int16_t, 6> params = {}) {
  return {type, number, name, piece, params};
}

class ObjectTest : public LevelTest {
 protected:
  // Level 1 of three gets the objects and is shown.
  void LoadObjects(const std::vector<qm::ObjectEntry>& objects,
                   const std::vector<std::string>& strings = LevelNames(),
                   qm::Edition edition = qm::Edition::VD4) {
    LoadLevels(3, edition, strings);
    PutObjects(1, objects);
    Editor().show();
    Editor().lstLevels->SetListIndex(1);
  }

  void PutObjects(int level, const std::vector<qm::ObjectEntry>& objects) {
    std::copy(objects.begin(), objects.end(), Level(level).Obj.begin());
    Level(level).ObjCount = static_cast<std::int16_t>(objects.size());
  }

  std::vector<qm::ObjectEntry> LevelObjects(int level) {
    const qm::LevelRecord& r = Level(level);
    return {r.Obj.begin(), r.Obj.begin() + r.ObjCount};
  }

  // Picks the fields as a user does: type, item number, piece, name.
  void Pick(int type, int number, int piece, int name) {
    Editor().cmbType->SetListIndex(type);
    Editor().cmbID->SetListIndex(number - 1);
    Editor().cmbCombo->SetListIndex(piece - 1);
    Editor().cmbString->SetListIndex(name);
  }

  // A click on a row of the object list, with the keys held.
  void ClickRow(int row, Qt::KeyboardModifiers keys = {}) {
    ASSERT_NE(Editor().lstObj->topLevelItem(row), nullptr) << "row " << row;
    testsupport::ClickRow(*Editor().lstObj, row, keys);
  }

  // Empties a box and types the text into it key by key, accented
  // letters included.
  static void Type(platform::TextBox& box, const QString& text) {
    box.clear();
    for (const QChar c : text) {
      const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
      QTest::sendKeyEvent(QTest::Click, &box, key, QString(c), Qt::NoModifier);
    }
  }

  // The five columns of a row, then its image as a sixth text.
  std::vector<std::string> Row(int row) {
    const platform::ListView& list = *Editor().lstObj;
    std::vector<std::string> texts;
    for (int column = 0; column < 5; ++column) texts.push_back(list.Text(row, column));
    texts.push_back(std::to_string(list.SmallIcon(row)));
    return texts;
  }
};

}  // namespace testsupport
