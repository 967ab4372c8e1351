// The interface-language editor frmLangEditor, opened by the main window's
// Command28 after start-up: its rows from interface.h, editing in the rows,
// the save into the file the settings name (and into language.bin, which
// changes the captions at once), the refused names and writes, and a
// missing interface.h.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "dialog_closes.h"
#include "platform/controls.h"
#include "support/failing_writes.h"
#include "support/file_owners.h"
#include "support/program_files.h"
#include "support/readme_steps.h"
#include "support/startup_fixture.h"
#include "support/temp_folder.h"
#include "support/user_input.h"
#include "system_calls/system_calls.h"

namespace {

using testsupport::Numbered;
using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

// One description per line, "Description 0" onwards.
std::string Descriptions(int count) {
  // For a count of 2 the text is "Description 0\nDescription 1\n"; a count of 0 gives an empty
  // text, so interface.h would hold no lines.
  std::string text;
  for (int n = 0; n < count; ++n) text += "Description " + std::to_string(n) + "\n";
  return text;
}

// The editor's controls, found by their names.
struct LangEditor {
  // findChild returns nullptr when no child has that name and type, so a name that does not match
  // the editor leaves its pointer null and the first use of it crashes the test.
  explicit LangEditor(QDialog& window) : dialog(window) {
    Text1 = window.findChild<platform::TextBox*>("Text1");
    Command1 = window.findChild<platform::CommandButton*>("Command1");
    l = window.findChild<platform::ListView*>("l");
    txtString = window.findChild<platform::TextBox*>("txtString");
    Command2 = window.findChild<platform::CommandButton*>("Command2");
    Command3 = window.findChild<platform::CommandButton*>("Command3");
  }

  // Reads the column of every row from the top, through Count and Text; column 0 holds the
  // descriptions from interface.h and column 1 the texts being edited.
  Texts Column(int column) const {
    Texts texts;
    for (int row = 0; row < l->Count(); ++row) texts.push_back(l->Text(row, column));
    return texts;
  }

  // Clicks the row and types its new text over the selected old one.
  void Edit(int row, const char* text) {
    // An empty text has no keys to type, so a single Backspace deletes the old text instead; this
    // works only because the click leaves the whole text selected, as the test of the highlighted
    // row checks.
    testsupport::ClickRow(*l, row);
    if (*text == '\0') QTest::keyClick(txtString, Qt::Key_Backspace);
    else testsupport::Type(*txtString, QString::fromLatin1(text));
  }

  // A reference to the window passed in, so a LangEditor must not outlive it; OpenEditor builds
  // each one inside the modal callback, while the window exists.
  QDialog& dialog;
  platform::TextBox* Text1 = nullptr;
  platform::CommandButton* Command1 = nullptr;
  platform::ListView* l = nullptr;
  platform::TextBox* txtString = nullptr;
  platform::CommandButton* Command2 = nullptr;
  platform::CommandButton* Command3 = nullptr;
};

class LangEditorTest : public testsupport::StartupTest {
 protected:
  // The bytes go in exactly as given, with no line end added, so the last description may end
  // without one.
  void WriteInterfaceH(const std::string& text) {
    testsupport::WriteBytes(folder.File("interface.h"), Bytes(text.begin(), text.end()));
  }

  // Starts the program with interface.h holding `descriptions`.
  void Start(const std::string& descriptions) {
    // interface.h is written before Load, because the rows come from what start-up reads.
    WriteInterfaceH(descriptions);
    ASSERT_TRUE(Load());
    // Later tests read Messages().back(), so start-up must leave the message list empty.
    ASSERT_TRUE(dialogs->Messages().empty());
  }

  // LangFile is a fixed field: it is first blanked and then the name is copied over its start.
  // "ENGLISH.BIN" therefore leaves 245 trailing blanks, as the first test shows, and an empty name
  // leaves only blanks, which is the "blanks only" case.
  void SetLangFile(std::string_view name) {
    app->Settings.LangFile.fill(' ');
    std::copy(name.begin(), name.end(), app->Settings.LangFile.begin());
  }

  // Opens the editor with Command28, shown, and hands it to `act`; a window
  // that `act` leaves open is then closed.
  void OpenEditor(const std::function<void(LangEditor&)>& act) {
    // The callback runs only if the click opens a modal window, so `ran` still false means
    // Command28 opened none.
    bool ran = false;
    dialogs->QueueModal([&](QDialog& window) {
      ran = true;
      // Shown so that the focus and isVisible checks in `act` see a real window.
      window.show();
      LangEditor editor(window);
      act(editor);
      window.close();
    });
    // The callback is queued before the click, so the window the click opens finds it waiting.
    Editor().Command28->click();
    ASSERT_TRUE(ran) << "Command28 opened no window";
  }

  // Only regular files are read, so the sub folder is left out and is checked separately with
  // is_empty; two snapshots compare equal only if no file appeared, vanished or changed.
  std::map<std::string, Bytes> ProgramFiles() {
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.folder().path())) {
      if (entry.is_regular_file()) files[entry.path().filename().string()] = testsupport::ReadBytes(entry.path().string());
    }
    return files;
  }
};

TEST_F(LangEditorTest, ListsEveryDescriptionBesideItsText) {
  // Traced: the quoted first line keeps its comma; "First, Second" splits at the comma into two
  // rows; the blank line gives an empty description; the leading blanks, the quotes and the text
  // after "Fourth" are dropped. Five lines give six rows.
  Start("\"Title, of error boxes\"\nFirst, Second\n\n  \"Fourth\" and more\nLast");
  OpenEditor([this](LangEditor& e) {
    const Texts descriptions = {"Title, of error boxes", "First", "Second", "", "Fourth", "Last"};
    EXPECT_EQ(e.Column(0), descriptions);
    EXPECT_EQ(e.Column(1), (Texts{"L0", "L1", "L2", "L3", "L4", "L5"}));
    for (std::size_t i = 0; i < descriptions.size(); ++i) EXPECT_EQ(app->language.IfaceNames[i], descriptions[i]);

    EXPECT_EQ(platform::Caption(e.dialog), Numbered(116));
    EXPECT_EQ(platform::Caption(*e.Command2), Numbered(99));
    EXPECT_EQ(platform::Caption(*e.Command3), Numbered(110));
    EXPECT_EQ(e.l->ColumnHeader(0), Numbered(127));
    EXPECT_EQ(e.l->ColumnHeader(1), Numbered(128));
    // Column 0 takes half the list's width, held in twips.
    EXPECT_EQ(e.l->ColumnWidthTwips(0), platform::PixelsToTwips(e.l->width() / 2));

    // 11 characters of name plus 245 blanks fill the 256-character field.
    EXPECT_EQ(e.Text1->Text(), "ENGLISH.BIN" + std::string(245, ' ')) << "the whole field, blanks and all";
    EXPECT_FALSE(e.Text1->isEnabled());
    EXPECT_FALSE(e.Command1->isEnabled());
    EXPECT_TRUE(e.txtString->isEnabled());
    EXPECT_EQ(e.txtString->Text(), "L0") << "the highlighted first row";
  });
}

TEST_F(LangEditorTest, EditsLiveInTheRowsUntilSavedAndAnnullaDropsThem) {
  Start(Descriptions(10));
  OpenEditor([](LangEditor& e) {
    testsupport::ClickRow(*e.l, 3);
    EXPECT_TRUE(e.txtString->isEnabled());
    EXPECT_EQ(e.txtString->Text(), "L3");
    EXPECT_EQ(e.txtString->selectedText(), "L3") << "typing replaces the whole text";
    EXPECT_EQ(e.dialog.focusWidget(), e.txtString);
    for (const char* typed : {"T", "Tr"}) {
      // Types only the last character of each step, "T" and then "r", so the row must read "T" and
      // then "Tr", one check after each key.
      testsupport::Type(*e.txtString, QString(QChar::fromLatin1(typed[std::strlen(typed) - 1])));
      EXPECT_EQ(e.l->Text(3, 1), typed) << "at every change";
    }
    e.Command3->click();
    EXPECT_FALSE(e.dialog.isVisible());
  });
  // After Annulla, Lang is unchanged and a reopened editor shows "L3" again: the edits lived only
  // in the rows.
  EXPECT_EQ(app->language.Lang[3], "L3");
  OpenEditor([](LangEditor& e) { EXPECT_EQ(e.l->Text(3, 1), "L3"); });
}

TEST_F(LangEditorTest, TheBoxShowsAndEditsTheHighlightedRowHoweverItWasChosen) {
  Start(Descriptions(10));
  // Each RowChoice is another way of picking a row; the editor is reopened for each choice, so no
  // edit carries over.
  for (const testsupport::RowChoice& c : testsupport::RowChoices()) {
    SCOPED_TRACE(c.name);
    OpenEditor([&c](LangEditor& e) {
      c.choose(*e.l);
      ASSERT_EQ(e.l->SelectedRow(), c.row);
      EXPECT_TRUE(e.txtString->isEnabled());
      EXPECT_EQ(e.txtString->Text(), Numbered(c.row));
      testsupport::Type(*e.txtString, QStringLiteral("!"));
      Texts expected = testsupport::NumberedEntries(10);
      expected[static_cast<std::size_t>(c.row)] = e.txtString->Text();
      EXPECT_EQ(e.Column(1), expected);
      EXPECT_NE(e.txtString->Text().find('!'), std::string::npos);
    });
  }
}

TEST_F(LangEditorTest, SaveWritesEveryRowIntoTheNamedFileAndClosesTheEditor) {
  Start(Descriptions(150));
  // Read before the save, to show that saving into ENGLISH.BIN leaves language.bin as it was.
  const Bytes languageBin = testsupport::ReadBytes(folder.File("language.bin"));
  // 5000 bytes, more than the save writes, so the byte-for-byte compare at 500 also shows that the
  // old tail is gone.
  testsupport::WriteBytes(folder.File("ENGLISH.BIN"), Bytes(5000, 'x'));
  OpenEditor([](LangEditor& e) {
    e.Edit(7, "");
    e.Edit(8, "Otto");
    e.Command2->click();
    EXPECT_FALSE(e.dialog.isVisible());
  });

  // A four-byte head as the save writes it, then each of the 150 texts followed by a NUL; the
  // emptied row 7 leaves a NUL alone.
  std::string expected = "\xCD";
  expected += std::string("\0\xCD\xCD", 3);
  for (int n = 0; n < 150; ++n) {
    expected += n == 7 ? "" : n == 8 ? "Otto" : Numbered(n);
    expected += '\0';
  }
  EXPECT_EQ(testsupport::ReadBytes(folder.File("ENGLISH.BIN")), Bytes(expected.begin(), expected.end()));
  EXPECT_EQ(testsupport::ReadBytes(folder.File("language.bin")), languageBin);
  // The file saved is not language.bin, so the live texts and the captions, such as entry 98 on
  // Command7, stay as they were.
  EXPECT_EQ(app->language.Lang[8], "L8") << "the interface keeps the texts of language.bin";
  EXPECT_EQ(platform::Caption(*Editor().Command7), Numbered(98));
  EXPECT_TRUE(dialogs->Messages().empty());
}

TEST_F(LangEditorTest, SaveIntoLanguageBinChangesEveryCaptionAtOnce) {
  // 186 rows reach every entry edited here: 98 is Command7's caption, 116 the editor's title and
  // 128 its second column header.
  Start(Descriptions(186));
  SetLangFile("language.bin");
  // Records each window closed while it lives, with its captions, in order.
  testsupport::DialogCloses closes;
  OpenEditor([](LangEditor& e) {
    e.Edit(98, "Open");
    e.Edit(111, "Strings");
    e.Edit(116, "Texts");
    e.Edit(128, "");
    e.Command2->click();
  });
  // The expected language.bin is the numbered entries with the four edits put in.
  auto entries = testsupport::NumberedEntries();
  entries[98] = "Open";
  entries[111] = "Strings";
  entries[116] = "Texts";
  entries[128] = "";
  EXPECT_EQ(testsupport::ReadBytes(folder.File("language.bin")), testsupport::LanguageBin(entries));
  EXPECT_EQ(app->language.Lang[98], "Open");
  EXPECT_EQ(platform::Caption(*Editor().Command7), "Open");

  // The pass loads the string editor and the extensions dialog hidden and
  // closes them, then closes the open language editor, each carrying the
  // new texts; the window's own close follows.
  ASSERT_GE(closes.closed.size(), 3u);
  EXPECT_EQ(closes.closed[0].window, "qm::Form2");
  EXPECT_EQ(closes.closed[0].captions[""], "Strings");
  EXPECT_EQ(closes.closed[1].window, "qm::frmEx");
  EXPECT_EQ(closes.closed[2].window, "qm::frmLangEditor");
  EXPECT_EQ(closes.closed[2].captions[""], "Texts");
  EXPECT_EQ(closes.closed[2].captions["l.1"], "") << "an empty entry gives an empty caption";
}

TEST_F(LangEditorTest, ANameOutsideTheProgramFolderIsRefusedAndNothingIsWritten) {
  struct Case {
    const char* name;
    std::string langFile;
  };
  // Each name is something other than a plain file name in the program folder, and each must bring
  // message 176 and leave the folder untouched.
  const std::vector<Case> cases = {
      {"blanks only", ""},
      {"a folder", "sub/ENGLISH.BIN"},
      {"a folder the other way", "sub\\ENGLISH.BIN"},
      {"a drive", "C:ENGLISH.BIN"},
      {"the folder above", ".."},
      {"dots inside", "ENGLISH..BIN"},
      {"a control character", "ENG\tLISH.BIN"},
      {"an inner 0", std::string("ENGLISH.BIN\0.x", 14)},
  };
  Start(Descriptions(5));
  // With sub in place, "sub/ENGLISH.BIN" names a real folder, so a write into it would show up in
  // is_empty.
  std::filesystem::create_directory(folder.File("sub"));
  const auto before = ProgramFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLangFile(c.langFile);
    OpenEditor([](LangEditor& e) {
      e.Edit(0, "changed");
      e.Command2->click();
      EXPECT_TRUE(e.dialog.isVisible()) << "the editor stays open with its edits";
      EXPECT_EQ(e.l->Text(0, 1), "changed");
    });
    EXPECT_EQ(dialogs->Messages().back().prompt, Numbered(176));
    EXPECT_EQ(ProgramFiles(), before);
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("sub")));
    EXPECT_EQ(app->language.Lang[0], "L0");
  }
}

// The save would write through a link into the file it names: a link in
// the program folder is refused as a name outside it is, also one that
// names no file yet.
TEST_F(LangEditorTest, ALinkNamedByTheSettingsIsRefusedAndWhatItNamesIsUntouched) {
  // The link's target either exists or does not; both cases must be refused.
  const std::vector<std::pair<const char*, bool>> cases = {{"a file outside", true}, {"no file", false}};
  WriteInterfaceH(Descriptions(5));
  const QDir shipped(QCoreApplication::applicationDirPath());
  // language.bin comes from the folder of the running test program and the form is loaded
  // directly, so the refusal at the end appears in the shipped English wording rather than as a
  // numbered entry.
  testsupport::WriteBytes(folder.File("language.bin"),
                          testsupport::ReadBytes(shipped.filePath("language.bin").toStdString()));
  ASSERT_TRUE(Editor().Form_Load());
  testsupport::TempFolder outside;
  const std::string target = outside.File("ELSEWHERE.BIN");
  for (const auto& [name, targetExists] : cases) {
    SCOPED_TRACE(name);
    // Each case starts from no target and no ENGLISH.BIN, since create_symlink fails when the name
    // already exists.
    std::filesystem::remove(target);
    if (targetExists) testsupport::WriteBytes(target, Bytes{'o', 'l', 'd'});
    std::filesystem::remove(folder.File("ENGLISH.BIN"));
    std::filesystem::create_symlink(target, folder.File("ENGLISH.BIN"));
    const auto before = ProgramFiles();
    OpenEditor([](LangEditor& e) {
      e.Edit(0, "changed");
      e.Command2->click();
      EXPECT_TRUE(e.dialog.isVisible()) << "the editor stays open with its edits";
    });
    ASSERT_FALSE(dialogs->Messages().empty());
    EXPECT_EQ(dialogs->Messages().back().prompt,
              "The language file named in the settings is not a plain file name in the program folder. "
              "Nothing was saved.");
    // The target is neither created nor changed, and the link itself stays a link.
    ASSERT_EQ(std::filesystem::exists(target), targetExists);
    if (targetExists) {
      EXPECT_EQ(testsupport::ReadBytes(target), (Bytes{'o', 'l', 'd'}));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("ENGLISH.BIN")));
    EXPECT_EQ(ProgramFiles(), before);
  }
}

TEST_F(LangEditorTest, AWriteThatFailsKeepsTheOldFileAndTheEditorOpen) {
  Start(Descriptions(5));
  testsupport::WriteBytes(folder.File("ENGLISH.BIN"), Bytes{'o', 'l', 'd'});
  OpenEditor([this](LangEditor& e) {
    e.Edit(0, "changed");
    // Set up after the edit and scoped to the click, so only the save's writes fail.
    testsupport::FailingWrites failing(folder.folder().path());
    e.Command2->click();
    EXPECT_TRUE(e.dialog.isVisible());
  });
  EXPECT_EQ(dialogs->Messages().back().prompt,
            Numbered(177) + "\n" + testsupport::FailingWrites::Cause(folder.folder().path(), Numbered(181)));
  EXPECT_EQ(testsupport::ReadBytes(folder.File("ENGLISH.BIN")), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(app->language.Lang[0], "L0");
}

// Another user's file, written in place, whose write fails. Where bytes
// went into it before the failure (a drive may take some and still answer
// a failure) and its old bytes then fail to go back in, the editor names
// it and the kept file that holds them, never that nothing was saved, and
// the README's steps put it back. Where the first write fails before a
// byte went in, the file was never touched: nothing was saved, and
// nothing is left to put back.
TEST_F(LangEditorTest, AFileWhoseOldBytesCannotGoBackIsNamedWithItsKeptFile) {
  // Switching to another user with AsUser needs superuser rights.
  if (!testsupport::Superuser()) GTEST_SKIP() << testsupport::kNeedsSuperuser;
  using testsupport::Call;
  struct Case {
    const char* what;
    Call fails;  // the first call on ENGLISH.BIN to fail; every write into it fails afterwards
    bool writesFirst;  // it makes a write half before it answers the failure
    bool named;
  };
  const std::vector<Case> cases{
      {"the flush of the bytes copied in fails", Call::Fsync, false, true},
      {"the first write fails", Call::Write, false, false},
      {"the first write puts bytes in and answers a failure", Call::Write, true, true},
  };
  Start(Descriptions(5));
  const std::string file = folder.File("ENGLISH.BIN");
  const Bytes old(50, 'o');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::WriteBytes(file, old);
    // Opened to everyone so that the user nobody can write the file in place and create the save's
    // hidden files in the folder.
    std::filesystem::permissions(file, std::filesystem::perms(0666));
    std::filesystem::permissions(folder.folder().path(), std::filesystem::perms(0777));
    // Taken before the save and compared at 682 once the README steps have run: every hidden file
    // must then be gone.
    const std::vector<std::string> names = testsupport::NamesIn(folder.folder().path());
    OpenEditor([&c](LangEditor& e) {
      e.Edit(0, "changed");
      bool failed = false;
      const testsupport::ScopedCallHook hook([&](const testsupport::CallArgs& call) {
        // Calls on other files pass with 0. The first call of the chosen kind on ENGLISH.BIN fails
        // with EIO, and after that every write into it fails too, so its old bytes cannot go back.
        if (!testsupport::IsOn(call, "ENGLISH.BIN")) return 0;
        if (!failed && call.call == c.fails) {
          failed = true;
          // Half the write goes in first; for a 40-byte write, 20 bytes land before the EIO.
          if (c.writesFirst) testsupport::WriteAroundHook(call.fd, call.data, call.size / 2);
          return EIO;
        }
        return failed && call.call == Call::Write ? EIO : 0;
      });
      // The save runs as nobody, so ENGLISH.BIN belongs to another user.
      const testsupport::AsUser another(testsupport::kNobody);
      e.Command2->click();
      EXPECT_TRUE(failed);
      EXPECT_TRUE(e.dialog.isVisible());
    });
    std::string kept;
    for (const std::string& name : testsupport::NamesIn(folder.folder().path())) {
      // The kept file is found by its name, ".ENGLISH.BIN." through ".old"; if none exists, `kept`
      // stays empty.
      if (name.starts_with(".ENGLISH.BIN.") && name.ends_with(".old")) kept = folder.File(name);
    }
    const std::string eio = testsupport::SystemWords(EIO);
    EXPECT_EQ(dialogs->Messages().back().prompt,
              c.named ? Numbered(182) + "\n" + file + "\n" + kept + "\n" + eio : Numbered(177) + "\n" + eio);
    EXPECT_EQ(testsupport::FollowTheReadme(folder.folder().path(), {names.begin(), names.end()}),
              c.named ? testsupport::LeftBehind::NotAllInPlace : testsupport::LeftBehind::Nothing);
    EXPECT_EQ(testsupport::ReadBytes(file), old);
    EXPECT_EQ(testsupport::NamesIn(folder.folder().path()), names);
  }
}

// A save whose own sign cannot be removed is saved, and keeps its kept
// file: the message that ends it names both, in the texts it was made
// with, and removed as it says they leave the new file alone.
TEST_F(LangEditorTest, HiddenFilesTheSaveCannotRemoveAreNamed) {
  Start(Descriptions(5));
  testsupport::WriteBytes(folder.File("ENGLISH.BIN"), Bytes{'o', 'l', 'd'});
  OpenEditor([](LangEditor& e) {
    e.Edit(0, "changed");
    const testsupport::ScopedCallHook hook([](const testsupport::CallArgs& call) {
      // The hook gets a null path for calls with no path; those count as an empty name, which
      // never matches.
      const std::string name = std::filesystem::path(call.path ? call.path : "").filename().string();
      // Only the hidden ".ENGLISH.BIN." file that does not end in ".old" has its unlink refused;
      // the kept file is removed as usual.
      const bool sign = name.starts_with(".ENGLISH.BIN.") && !name.ends_with(".old");
      return call.call == testsupport::Call::Unlink && sign ? EIO : 0;
    });
    e.Command2->click();
    EXPECT_FALSE(e.dialog.isVisible());
  });
  const std::string program = folder.folder().path();
  EXPECT_EQ(dialogs->Messages().back().prompt,
            testsupport::WithHiddenFiles(Numbered(184) + "\n{new:ENGLISH.BIN}\n{kept:ENGLISH.BIN}", program));
  // Removes every hidden file the message names, then checks that the saved file still holds the
  // new text.
  for (const std::string& name : testsupport::NamesIn(program)) {
    if (name.starts_with(".ENGLISH.BIN.")) {
      EXPECT_TRUE(std::filesystem::remove(folder.File(name))) << name;
    }
  }
  const Bytes saved = testsupport::ReadBytes(folder.File("ENGLISH.BIN"));
  // Entry 0, "changed", starts after the four-byte head and runs 7 bytes.
  EXPECT_EQ(std::string(saved.begin() + 4, saved.begin() + 11), "changed");
}

TEST_F(LangEditorTest, WithoutInterfaceHStartUpGoesOnAndTheEditorSaysWhyItDoesNotOpen) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const std::vector<Case> cases = {
      {"missing", [](const std::string&) {}},
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh program folder for each case, apart from the fixture's.
    testsupport::ProgramFolderScope program;
    platform::ScopedScriptedDialogs answers;
    c.make(program.File("interface.h"));
    // Only interface.h is missing or a folder; language.bin is present, so the captions still
    // load.
    testsupport::WriteBytes(program.File("language.bin"), testsupport::LanguageBin(testsupport::NumberedEntries()));
    qm::AppState state;
    state.language.IfaceNames[0] = "kept";
    qm::frmEditor editor(state);
    ASSERT_TRUE(editor.Form_Load());
    EXPECT_TRUE(answers->Messages().empty());
    EXPECT_EQ(platform::Caption(*editor.Command7), Numbered(98));

    editor.Command28->click();
    // Command28 gives exactly one message, 175 under title entry 0, and opens no window.
    ASSERT_EQ(answers->Messages().size(), 1u);
    EXPECT_EQ(answers->Messages()[0].prompt, Numbered(175));
    EXPECT_EQ(answers->Messages()[0].title, Numbered(0));
    EXPECT_EQ(answers->unscripted, 0) << "no window was shown";
    EXPECT_EQ(state.language.IfaceNames[0], "kept");
  }
}

}  // namespace
