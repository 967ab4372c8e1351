// The multi-language string editor Form2, opened by the main window's
// Command6 on a loaded set of four languages: what it shows, that showing
// a row never changes a table, that the boxes always show and edit the
// highlighted row, that a typed edit changes its own language alone, the
// refused character, and the three ways of closing it, after each of which
// the main window shows its level again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QTest>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "level_fixture.h"
#include "platform/controls.h"
#include "strings/language_file.h"
#include "support/temp_folder.h"
#include "support/user_input.h"

namespace {

using qm::GameLanguage;
using qm::LanguageTable;
using testsupport::Held;
using testsupport::Numbered;
using testsupport::Type;
using Texts = std::vector<std::string>;

// Box k edits the language of column k + 1.
enum Box { kItalian, kEnglish, kUS, kGerman, kFrench, kSpanish, kJapan };

// This overloads the interface-text Numbered(int) brought in above, and calls pick it by argument
// type: Numbered("De", 5) gives De0 to De4.
Texts Numbered(const std::string& prefix, int count) {
  Texts texts;
  for (int i = 0; i < count; ++i) texts.push_back(prefix + std::to_string(i));
  return texts;
}

// The strings of the set: English is current with twelve strings, so the
// editor shows twelve rows. Italian's string 2 holds an inner 0; German is
// shorter and Japanese longer than the row count.
const Texts& ItalianStrings() {
  // Built in a lambda so the std::string with an inner 0 can be given its explicit length of 12; a
  // bare literal would stop at the 0.
  static const Texts texts = [] {
    Texts t = Numbered("It", 12);
    t[2] = std::string("Tre\0nascosto", 12);
    return t;
  }();
  return texts;
}
// Five German strings and fourteen Japanese strings, set against twelve rows.
const Texts kGermanStrings = Numbered("De", 5);
const Texts kJapanStrings = Numbered("Ja", 14);

// Replaces a box's whole text by typing over it.
void Retype(platform::TextBox& box, const char* text) {
  // Selecting all and then typing replaces the text through the box's normal key handling, so
  // every character is edited as user input.
  box.selectAll();
  Type(box, QString::fromLatin1(text));
}

// Ties every field into a tuple, so a change to any count, length, offset, string or flag makes
// the tables differ.
bool SameTable(const LanguageTable& a, const LanguageTable& b) {
  auto fields = [](const LanguageTable& t) {
    return std::tie(t.Count1, t.Count2, t.Count3, t.Len1, t.Len2, t.Len3, t.Total, t.Offsets, t.Strings,
                    t.Loaded, t.IsCurrent, t.TrailingBytes);
  };
  return fields(a) == fields(b);
}

// Form2's controls, found by their names.
struct StringEditor {
  // Controls are found by objectName, and txtString(k) lands at index k, matching the Box enum.
  explicit StringEditor(QDialog& window) : dialog(window) {
    list = window.findChild<platform::ListView*>("ListView1");
    for (int k = 0; k < 7; ++k) boxes[k] = window.findChild<platform::TextBox*>(QStringLiteral("txtString(%1)").arg(k));
    ok = window.findChild<platform::CommandButton*>("Command1");
    cancel = window.findChild<platform::CommandButton*>("Command2");
  }

  void ClickRow(int row) { testsupport::ClickRow(*list, row); }

  // Converts a Box value into its array index.
  platform::TextBox* box(Box k) { return boxes[static_cast<std::size_t>(k)]; }

  QDialog& dialog;
  platform::ListView* list = nullptr;
  std::array<platform::TextBox*, 7> boxes{};
  platform::CommandButton* ok = nullptr;
  platform::CommandButton* cancel = nullptr;
};

class StringEditorTest : public testsupport::LevelTest {
 protected:
  // ENGLISH.DAT current, with ITALIAN, GERMAN and JAPAN.DAT beside it.
  void LoadFourLanguages() {
    // The three files are written before LoadLevels so the load finds them beside the script.
    WriteLanguageFile("ITALIAN.DAT", ItalianStrings());
    WriteLanguageFile("GERMAN.DAT", kGermanStrings);
    WriteLanguageFile("JAPAN.DAT", kJapanStrings);
    LoadLevels(3);
  }

  void WriteLanguageFile(const std::string& name, const Texts& strings) {
    WriteSetFile(name, testsupport::LanguageFileBytes(testsupport::WellFormedLanguage(strings)));
  }

  // The pointer-to-member from the language's file descriptor picks its table out of app->strings.
  LanguageTable& Table(GameLanguage language) { return app->strings.*qm::LanguageFile(language).Table; }

  // Copies all seven tables by value, as a snapshot for later comparison.
  std::array<LanguageTable, 7> Tables() {
    std::array<LanguageTable, 7> tables;
    for (std::size_t i = 0; i < tables.size(); ++i) tables[i] = app->strings.*qm::kLanguageFiles[i].Table;
    return tables;
  }

  // Opens the editor with Command6, shown, and hands it to `act`, which
  // closes it as a user would.
  void OpenEditor(const std::function<void(StringEditor&)>& act) {
    // ran shows that the queued callback was actually handed a window when Command6 was clicked.
    bool ran = false;
    // The scripted dialogs pass the next modal window to this callback, which plays the user's
    // part before the window is closed.
    dialogs->QueueModal([&](QDialog& window) {
      ran = true;
      window.show();
      StringEditor editor(window);
      act(editor);
      // Closing after act covers acts that leave the window open.
      window.close();
    });
    Editor().Command6->click();
    // An ASSERT in a void helper returns from OpenEditor only; the calling test carries on.
    ASSERT_TRUE(ran) << "Command6 opened no window";
  }
};

TEST_F(StringEditorTest, OneLoadedLanguageShowsOneColumnAndOneBox) {
  LoadLevels(3);
  OpenEditor([](StringEditor& e) {
    EXPECT_FALSE(e.list->isColumnHidden(0));
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(k);
      // Column 0 holds row numbers, so box k pairs with column k + 1; only English is loaded.
      EXPECT_EQ(e.list->isColumnHidden(k + 1), k != kEnglish);
      EXPECT_EQ(e.boxes[k]->isEnabled(), k == kEnglish);
    }
    // The width is expected after a round trip through whole pixels, because rounding can move
    // 2200 slightly.
    EXPECT_EQ(e.list->ColumnWidthTwips(kEnglish + 1), platform::PixelsToTwips(platform::TwipsToPixels(2200)));
    EXPECT_EQ(e.list->Count(), 12);
    EXPECT_EQ(e.list->Text(11, 0), "11");
    EXPECT_EQ(e.list->Text(11, kEnglish + 1), "Kilo");
  });
}

TEST_F(StringEditorTest, CaptionsComeFromTheInterfaceTexts) {
  LoadLevels(1);
  OpenEditor([](StringEditor& e) {
    EXPECT_EQ(platform::Caption(e.dialog), Numbered(111));
    EXPECT_EQ(platform::Caption(*e.ok), Numbered(109));
    EXPECT_EQ(platform::Caption(*e.cancel), Numbered(110));
    EXPECT_EQ(e.list->ColumnHeader(0), "n\xB0");
    for (int k = 0; k < 7; ++k) EXPECT_EQ(e.list->ColumnHeader(k + 1), Numbered(134 + k)) << k;
    EXPECT_EQ(e.box(kGerman)->accessibleName().toStdString(), Numbered(137));
  });
}

TEST_F(StringEditorTest, RowsFollowTheStringCountAndShorterTablesLeaveTheirCellsEmpty) {
  LoadFourLanguages();
  OpenEditor([](StringEditor& e) {
    ASSERT_EQ(e.list->Count(), 12) << "the count of the language read last";
    EXPECT_EQ(e.list->Text(4, kGerman + 1), "De4");
    // Rows beyond German's five strings show empty German cells.
    EXPECT_EQ(e.list->Text(5, kGerman + 1), "");
    EXPECT_EQ(e.list->Text(11, kJapan + 1), "Ja11");
    EXPECT_EQ(e.list->Text(2, kItalian + 1), "Tre") << "a cell shows its string up to the inner 0";
  });
}

TEST_F(StringEditorTest, ShowingRowsLeavesEveryTableByteIdentical) {
  LoadFourLanguages();
  const auto before = Tables();
  OpenEditor([](StringEditor& e) {
    // Row 2 is clicked twice, once again at the end, so returning to a row must also leave the
    // tables untouched.
    for (int row : {2, 7, 4, 11, 2}) {
      SCOPED_TRACE(row);
      e.ClickRow(row);
      EXPECT_EQ(e.box(kItalian)->Text(), e.list->Text(row, kItalian + 1));
      EXPECT_EQ(e.box(kJapan)->Text(), e.list->Text(row, kJapan + 1));
      EXPECT_EQ(e.box(kEnglish)->Text(), testsupport::LevelNames()[static_cast<std::size_t>(row)]);
    }
  });
  const auto after = Tables();
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(SameTable(before[i], after[i])) << qm::kLanguageFiles[i].FileName;
  // The Italian string with its inner 0 must keep every one of its 12 bytes, although its cell
  // shows only "Tre".
  EXPECT_EQ(Table(GameLanguage::Italian).Strings[2], Held(std::string("Tre\0nascosto", 12)));
}

TEST_F(StringEditorTest, BeyondAShorterTableItsBoxIsDisabledAndNothingIsAdded) {
  LoadFourLanguages();
  OpenEditor([](StringEditor& e) {
    e.ClickRow(4);
    EXPECT_TRUE(e.box(kGerman)->isEnabled());
    // Row 8 lies beyond German's five strings, so its box is disabled and empty, and the typed x
    // must be ignored.
    e.ClickRow(8);
    EXPECT_FALSE(e.box(kGerman)->isEnabled());
    EXPECT_EQ(e.box(kGerman)->Text(), "");
    Type(*e.box(kGerman), QStringLiteral("x"));
    EXPECT_TRUE(e.box(kJapan)->isEnabled());
    EXPECT_FALSE(e.box(kUS)->isEnabled()) << "a language not loaded";
  });
  // The expected sizes are those after load, five strings plus one further element with Total
  // still 5, so the ignored typing added nothing.
  EXPECT_EQ(Table(GameLanguage::German).Strings.size(), kGermanStrings.size() + 1);
  EXPECT_EQ(Table(GameLanguage::German).Total, 5);
}

TEST_F(StringEditorTest, TypingChangesThatLanguageAloneOnEveryKeystroke) {
  LoadFourLanguages();
  const auto before = Tables();
  OpenEditor([this](StringEditor& e) {
    e.ClickRow(2);
    e.box(kGerman)->selectAll();
    // After Backspace the table already holds an empty string 2, before any other key.
    QTest::keyClick(e.box(kGerman), Qt::Key_Backspace);
    EXPECT_EQ(Table(GameLanguage::German).Strings[2], Held(""));
    for (const char* typed : {"Z", "Zw", "Zwe"}) {
      // Only the last character of each prefix is typed, appending to the box, so it reads Z, then
      // Zw, then Zwe, and each step is checked.
      Type(*e.box(kGerman), QString(QChar::fromLatin1(typed[std::strlen(typed) - 1])));
      EXPECT_EQ(Table(GameLanguage::German).Strings[2], Held(typed));
      EXPECT_EQ(e.list->Text(2, kGerman + 1), typed);
    }
  });
  auto after = Tables();
  const auto german = static_cast<std::size_t>(GameLanguage::German);
  // The one changed string is copied back into the snapshot, so any other difference in any table
  // fails.
  after[german].Strings[2] = before[german].Strings[2];
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_TRUE(SameTable(before[i], after[i])) << qm::kLanguageFiles[i].FileName;
  }
  EXPECT_EQ(Table(GameLanguage::Italian).Strings[2], Held(std::string("Tre\0nascosto", 12)))
      << "the inner 0 of another language's string of the edited row survives";
}

TEST_F(StringEditorTest, TheBoxesShowAndEditTheHighlightedRowHoweverItWasChosen) {
  LoadFourLanguages();
  const auto loaded = Tables();
  // Each way of choosing a row from RowChoices is tested on a freshly opened editor.
  for (const testsupport::RowChoice& c : testsupport::RowChoices()) {
    SCOPED_TRACE(c.name);
    OpenEditor([&c](StringEditor& e) {
      c.choose(*e.list);
      ASSERT_EQ(e.list->SelectedRow(), c.row);
      for (Box k : {kItalian, kEnglish, kGerman, kJapan}) {
        EXPECT_EQ(e.box(k)->Text(), e.list->Text(c.row, k + 1)) << "box " << k;
      }
      Type(*e.box(kEnglish), QStringLiteral("!"));
      EXPECT_EQ(e.list->Text(c.row, kEnglish + 1), testsupport::LevelNames()[static_cast<std::size_t>(c.row)] + "!");
    });
    // The expectation is the loaded set with only the English string of the chosen row changed.
    auto expected = loaded;
    expected[static_cast<std::size_t>(GameLanguage::English)].Strings[static_cast<std::size_t>(c.row)] =
        Held(testsupport::LevelNames()[static_cast<std::size_t>(c.row)] + "!");
    const auto after = Tables();
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_TRUE(SameTable(expected[i], after[i])) << qm::kLanguageFiles[i].FileName;
    }
    // The English table is put back so the next choice starts from the loaded set.
    Table(GameLanguage::English) = loaded[static_cast<std::size_t>(GameLanguage::English)];
  }
}

TEST_F(StringEditorTest, GraveVowelsTakeTheGameCodesAndTheSavedFileHoldsThem) {
  LoadLevels(1);
  OpenEditor([](StringEditor& e) {
    e.ClickRow(0);
    e.box(kEnglish)->clear();
    Type(*e.box(kEnglish), QString::fromUtf8("àèìòùÀÈ"));
    e.ok->click();
  });
  const std::string stored = "\x85\x8A\x8D\x95\x97\xC0\xC8";
  EXPECT_EQ(Table(GameLanguage::English).Strings[0], Held(stored)) << "capitals stay as typed";

  testsupport::TempFolder out;
  // Saving the script with Command15 also writes ENGLISH.DAT beside it in the output folder.
  QueueSave(out.File("SCRIPT.DAT"));
  Editor().Command15->click();
  Texts strings = testsupport::LevelNames();
  strings[0] = stored;
  const auto written = testsupport::ReadBytes(out.File("ENGLISH.DAT"));
  EXPECT_EQ(written, testsupport::LanguageFileBytes(testsupport::WellFormedLanguage(strings)));
  // The strings follow 12 header bytes and two bytes per string; for twelve strings the first
  // string starts at byte 36.
  const std::size_t firstString = 12 + 2 * strings.size();
  EXPECT_EQ(written.at(firstString), 0x20) << "à: 133 XOR 0xA5";
}

TEST_F(StringEditorTest, TheCharacterStoredAsAZeroByteIsRefusedTypedOrPasted) {
  LoadLevels(1);
  OpenEditor([](StringEditor& e) {
    e.ClickRow(1);
    // The box held "Alpha", and typing drops only the refused character, keeping a and b.
    Type(*e.box(kEnglish), QString::fromUtf8("a¥b"));
    EXPECT_EQ(e.box(kEnglish)->Text(), "Alphaab");
    QApplication::clipboard()->setText(QString::fromUtf8("c¥d"));
    // A paste containing the refused character is rejected whole.
    e.box(kEnglish)->paste();
    EXPECT_EQ(e.box(kEnglish)->Text(), "Alphaab");
    QApplication::clipboard()->setText(QStringLiteral("cd"));
    e.box(kEnglish)->paste();
    EXPECT_EQ(e.box(kEnglish)->Text(), "Alphaabcd");
  });
  EXPECT_EQ(Table(GameLanguage::English).Strings[1], Held("Alphaabcd"));
}

// Level 2 is named by string 2, "Bravo", in the current language.
struct EndingCase {
  const char* name;
  // The close action, whether table edits survive it, and whether the main window's lists show the
  // new name afterwards.
  std::function<void(StringEditor&)> close;
  bool editsKept;
  bool listsRefreshed;
};

TEST_F(StringEditorTest, OkKeepsAndShowsTheEditsAnnullaRestoresEveryTableTheCloseBoxKeepsThem) {
  const std::vector<EndingCase> cases = {
      {"OK", [](StringEditor& e) { e.ok->click(); }, true, true},
      {"Annulla", [](StringEditor& e) { e.cancel->click(); }, false, false},
      {"close box", [](StringEditor& e) { e.dialog.close(); }, true, false},
  };
  LoadFourLanguages();
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Level 3 is selected so the test can check that the same selection is restored after closing.
    Editor().lstLevels->SetListIndex(3);
    const auto before = Tables();
    // The recorder's count before opening; it must grow, showing the editor passed through the
    // scripted dialogs.
    const int form2Opened = static_cast<int>(dialogs->calls.size());
    OpenEditor([&c](StringEditor& e) {
      e.ClickRow(2);
      Retype(*e.box(kEnglish), "Bravissimo");
      e.ClickRow(1);
      Retype(*e.box(kGerman), "Eins");
      Retype(*e.box(kItalian), "Uno");
      c.close(e);
    });
    ASSERT_GT(static_cast<int>(dialogs->calls.size()), form2Opened);

    const std::string name = c.editsKept ? "Bravissimo" : "Bravo";
    EXPECT_EQ(Table(GameLanguage::English).Strings[2], Held(name));
    EXPECT_EQ(Table(GameLanguage::German).Strings[1], Held(c.editsKept ? "Eins" : "De1"));
    if (!c.editsKept) {
      const auto after = Tables();
      for (std::size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(SameTable(before[i], after[i])) << qm::kLanguageFiles[i].FileName;
    }
    const std::string shown = c.listsRefreshed ? "Bravissimo" : "Bravo";
    EXPECT_EQ(Editor().cmbName->List(2), shown);
    // cmbLegend starts with "Nessuna", so level names sit one index later there.
    EXPECT_EQ(Editor().cmbLegend->List(3), shown);
    EXPECT_EQ(Editor().cmbString->List(2), shown);
    EXPECT_EQ(Editor().lstLevels->List(2), shown);
    EXPECT_EQ(app->strings.GameStrings[2], Held(shown));
    EXPECT_EQ(Editor().lstLevels->ListIndex(), 3) << "the level list's selection comes back";
    EXPECT_EQ(Editor().txtTrack->Text(), "3");

    // Back to the set as loaded for the next case.
    OpenEditor([](StringEditor& e) {
      e.ClickRow(2);
      Retype(*e.box(kEnglish), "Bravo");
      e.ClickRow(1);
      Retype(*e.box(kGerman), "De1");
      Retype(*e.box(kItalian), "It1");
      e.ok->click();
    });
  }
  // None of the opens or closings raised a message.
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(StringEditorTest, HoweverTheEditorClosesTheKeptLevelIsShownAgain) {
  const std::vector<std::pair<const char*, std::function<void(StringEditor&)>>> closings = {
      {"OK", [](StringEditor& e) { e.ok->click(); }},
      {"Annulla", [](StringEditor& e) { e.cancel->click(); }},
      {"close box", [](StringEditor& e) { e.dialog.close(); }},
  };
  LoadLevels(3);
  // Three objects are placed in level 2 so its object list has rows to click.
  Level(2).Obj[0] = qm::ObjectEntry{0, 1, 1, 0, {}};
  Level(2).Obj[1] = qm::ObjectEntry{1, 2, 2, 0, {}};
  Level(2).Obj[2] = qm::ObjectEntry{2, 3, 3, 0, {}};
  Level(2).ObjCount = 3;
  Editor().show();
  qm::frmEditor& frm = Editor();
  for (const auto& closing : closings) {
    SCOPED_TRACE(closing.first);
    // Level 1 is selected before level 2 so the change to level 2 fills the page afresh.
    frm.lstLevels->SetListIndex(1);
    frm.lstLevels->SetListIndex(2);
    testsupport::ClickRow(*frm.lstObj, 2);
    ASSERT_EQ(frm.cmbType->ListIndex(), 2) << "the clicked pickup row fills the object fields";
    OpenEditor([this, &closing](StringEditor& e) {
      Level(2).AudioTrack = 42;  // shows only when the page is filled again
      closing.second(e);
    });
    EXPECT_EQ(frm.lstLevels->ListIndex(), 2);
    // Refilling the page resets the object selection to row 0 and shows the changed track, proving
    // the level was shown again.
    EXPECT_EQ(frm.lstObj->SelectedRow(), 0);
    EXPECT_EQ(frm.cmbType->ListIndex(), 0);
    EXPECT_EQ(frm.txtTrack->Text(), "42");
    // The track is restored so the next closing starts from the same level.
    Level(2).AudioTrack = 2;
  }
}

}  // namespace
