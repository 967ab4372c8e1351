// The main options and extensions dialogs, opened by the main window's
// buttons on a loaded script: what they show, what OK stores, what a
// refused number leaves, and that Annulla stores nothing.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/editor_fixture.h"
#include "support/level_bytes.h"

namespace {

using platform::CheckBox;
using platform::CommandButton;
using platform::MsgIcon;
using platform::TextBox;
using qm::ExtensionField;
using testsupport::LevelBytes;

using Strings = std::vector<std::string>;

template <class T>
T& Child(QDialog& dialog, const QString& name) {
  T* control = dialog.findChild<T*>(name);
  if (!control) {
    ADD_FAILURE() << "no control " << name.toStdString();
    std::abort();
  }
  return *control;
}

// The object name of element `index` of a control array: "chkFlags(2)".
QString Element(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Replaces the box's text by typing, as a user would.
void Type(TextBox& box, const std::string& text) {
  box.selectAll();
  QTest::keyClick(&box, Qt::Key_Delete);
  QTest::keyClicks(&box, QString::fromLatin1(text));
}

// Five bytes as the header holds them.
ExtensionField Field(std::string_view bytes) {
  ExtensionField field{};
  std::copy(bytes.begin(), bytes.end(), field.begin());
  return field;
}

struct Header {
  std::int16_t flags = 0;
  std::int32_t frameRate = 30;
  std::uint8_t security = 7;
  // PSX level, FMV, cutscene, spare, PC level, FMV, cutscene, spare.
  std::array<std::string, 8> extensions = {".PSX", ".STR", ".CUT", "", ".LEV", ".VID", ".CUT", ""};
};

class HeaderDialogTest : public testsupport::EditorTest {
 protected:
  void LoadHeader(const Header& header) {
    auto fields = testsupport::WellFormedScript({"DATA\\TITLE"}, {LevelBytes().Title(0, 0, 0).End().bytes()});
    fields.ScriptFlags = header.flags;
    fields.FrameRate = header.frameRate;
    fields.Security = header.security;
    fields.Extensions = header.extensions;
    LoadSet(fields, testsupport::WellFormedLanguage({"Title"}), qm::Edition::VD4);
    ASSERT_EQ(TakeMessages(), Strings{});
  }

  // Clicks the button that opens the dialog; `act` works in it while it is
  // open and closes it as a user would.
  void InOptions(std::function<void(QDialog&)> act) {
    dialogs->QueueModal(std::move(act));
    Editor().Command11->click();
  }
  void InExtensions(std::function<void(QDialog&)> act) {
    dialogs->QueueModal(std::move(act));
    Editor().Command13->click();
  }

  const platform::ScriptedDialogs::Call& LastCall() { return dialogs->calls.back(); }

  std::array<ExtensionField, 6> Extensions() {
    const qm::VDScript& s = app->script;
    return {s.PsxLevelExt, s.PsxFmvExt, s.PsxCutExt, s.PcLevelExt, s.PcFmvExt, s.PcCutExt};
  }

  qm::VDScript& Script() { return app->script; }
};

// ---- frmOptions

TEST_F(HeaderDialogTest, OptionsOpenFilledWithTheirCaptions) {
  LoadHeader({.flags = 0, .frameRate = -30, .security = 255});
  InOptions([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "L117");
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(Child<CheckBox>(d, Element("chkFlags", k)).text(), QString("L%1").arg(118 + k));
    }
    EXPECT_EQ(Child<CommandButton>(d, "Command2").text(), "L109");
    EXPECT_EQ(Child<CommandButton>(d, "Command1").text(), "L110");
    EXPECT_EQ(Child<TextBox>(d, "txtFrameRate").Text(), "-30");
    EXPECT_EQ(Child<TextBox>(d, "txtSec").Text(), "255");
    Child<CommandButton>(d, "Command1").click();
  });
  EXPECT_EQ(dialogs->unscripted, 0);
}

struct FlagsCase {
  const char* name;
  std::uint16_t loaded;
  std::array<int, 8> shown;  // the value of each switch as the dialog opens
  std::vector<int> clicked;  // the switches the user then clicks
  bool ok;                   // OK, or else Annulla
  std::uint16_t stored;
};

TEST_F(HeaderDialogTest, OptionFlagsShowAndStoreOnlyTheirFourBits) {
  const std::vector<FlagsCase> cases = {
      {"0x000B OK", 0x000B, {1, 0, 1, 1, 0, 0, 0, 0}, {}, true, 0x000B},
      // Bit 0x10 has no switch: an OK keeps it.
      {"0x0013 OK", 0x0013, {0, 0, 1, 1, 0, 0, 0, 0}, {}, true, 0x0013},
      {"0x0013 Annulla after changes", 0x0013, {0, 0, 1, 1, 0, 0, 0, 0}, {0, 1, 3, 4}, false, 0x0013},
      {"each switch its own bit", 0x0013, {0, 0, 1, 1, 0, 0, 0, 0}, {1, 3, 4, 5, 6, 7}, true, 0x0016},
      {"all four cleared", 0xFFFF, {1, 1, 1, 1, 0, 0, 0, 0}, {0, 1, 2, 3}, true, 0xFFF0},
      {"all four set", 0x8000, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3}, true, 0x800F},
  };
  for (const FlagsCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadHeader({.flags = static_cast<std::int16_t>(c.loaded)});
    InOptions([&](QDialog& d) {
      for (int k = 0; k < 8; ++k) EXPECT_EQ(Child<CheckBox>(d, Element("chkFlags", k)).Value(), c.shown[k]) << k;
      for (int k : c.clicked) Child<CheckBox>(d, Element("chkFlags", k)).click();
      Child<CommandButton>(d, c.ok ? "Command2" : "Command1").click();
    });
    EXPECT_EQ(static_cast<std::uint16_t>(Script().ScriptFlags), c.stored);
    EXPECT_EQ(TakeMessages(), Strings{});
  }
}

struct NumberCase {
  const char* frameRate;
  const char* security;
  Strings messages;
  std::int32_t storedFrameRate;  // loaded: 30
  std::uint8_t storedSecurity;   // loaded: 7
};

// OK with the two boxes as typed. A refused OK leaves the dialog open; the
// user then leaves it with Annulla.
TEST_F(HeaderDialogTest, OptionNumbersAreCheckedInOrderAndRounded) {
  const std::vector<NumberCase> cases = {
      {"", "9", {"L15"}, 30, 7},
      {"abc", "9", {"L15"}, 30, 7},
      {"1e3", "9", {"L15"}, 30, 7},
      {"1 000", "9", {"L15"}, 30, 7},
      {"- 5", "9", {"L15"}, 30, 7},
      {".", "9", {"L15"}, 30, 7},
      {"2147483647.5", "9", {"L15"}, 30, 7},
      {"99999999999999999999", "9", {"L15"}, 30, 7},
      // The frame rate is stored before the security value is checked.
      {"25", "", {"L16"}, 25, 7},
      {"25", "ab", {"L16"}, 25, 7},
      {"25", "256", {"L16"}, 25, 7},
      {"25", "255.5", {"L16"}, 25, 7},
      {"25", "-1", {"L16"}, 25, 7},
      {"25", "0x10", {"L16"}, 25, 7},
      {"25", "255", {}, 25, 255},
      {"25", "255.49", {}, 25, 255},
      {" +25.5 ", " 2.5", {}, 26, 2},
      {"-24.5", "3.5", {}, -24, 4},
      {"-0.5", "-0.4", {}, 0, 0},
      {"5.", ".5", {}, 5, 0},
      {"2147483647", "0", {}, 2147483647, 0},
      {"-2147483648.5", "000000000000000000000012", {}, -2147483648, 12},
  };
  LoadHeader({});
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string(c.frameRate) + " / " + c.security);
    Script().FrameRate = 30;
    Script().Security = 7;
    bool closedByOk = false;
    InOptions([&](QDialog& d) {
      QSignalSpy finished(&d, &QDialog::finished);
      Type(Child<TextBox>(d, "txtFrameRate"), c.frameRate);
      Type(Child<TextBox>(d, "txtSec"), c.security);
      Child<CommandButton>(d, "Command2").click();
      closedByOk = finished.count() == 1;
      if (!closedByOk) Child<CommandButton>(d, "Command1").click();
    });
    EXPECT_EQ(closedByOk, c.messages.empty());
    EXPECT_EQ(TakeMessages(), c.messages);
    if (!c.messages.empty()) {
      EXPECT_EQ(LastCall().title, "L0");
      EXPECT_EQ(LastCall().icon, MsgIcon::Critical);
    }
    EXPECT_EQ(Script().FrameRate, c.storedFrameRate);
    EXPECT_EQ(Script().Security, c.storedSecurity);
  }
}

TEST_F(HeaderDialogTest, OptionsAnnullaStoresNothing) {
  LoadHeader({.flags = 0x0105, .frameRate = 30, .security = 7});
  InOptions([](QDialog& d) {
    for (int k = 0; k < 8; ++k) Child<CheckBox>(d, Element("chkFlags", k)).click();
    Type(Child<TextBox>(d, "txtFrameRate"), "60");
    Type(Child<TextBox>(d, "txtSec"), "8");
    Child<CommandButton>(d, "Command1").click();
  });
  EXPECT_EQ(Script().ScriptFlags, 0x0105);
  EXPECT_EQ(Script().FrameRate, 30);
  EXPECT_EQ(Script().Security, 7);
  EXPECT_EQ(TakeMessages(), Strings{});
}

// ---- frmEx

TEST_F(HeaderDialogTest, ExtensionsShowTheCharactersAfterTheDotUpToANul) {
  using namespace std::string_literals;
  LoadHeader({.extensions = {".LVP", ".fm\0 "s, ".\0   "s, "", ".ABCD", ".x\0yz"s, ".CUT", ""}});
  InExtensions([](QDialog& d) {
    const Strings shown = {"LVP", "fm", "", "ABC", "x", "CUT"};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Child<TextBox>(d, Element("txtExtensions", k)).Text(), shown[k]) << k;
    EXPECT_EQ(d.windowTitle(), "L112");
    EXPECT_EQ(Child<CommandButton>(d, "Command1").text(), "L109");
    EXPECT_EQ(Child<CommandButton>(d, "Command2").text(), "L110");
    for (int f = 0; f < 2; ++f) {
      SCOPED_TRACE(f);
      EXPECT_EQ(Child<QGroupBox>(d, Element("Frame1", f)).title(), f == 0 ? "PSX" : "PC");
      EXPECT_EQ(Child<QLabel>(d, Element("Label1", f)).text(), "L113");
      EXPECT_EQ(Child<QLabel>(d, Element("Label2", f)).text(), "L114");
      EXPECT_EQ(Child<QLabel>(d, Element("Label3", f)).text(), "L115");
    }
    EXPECT_EQ(Child<TextBox>(d, Element("txtExtensions", 4)).accessibleName(), "PC L114");
    Child<CommandButton>(d, "Command2").click();
  });
  EXPECT_EQ(dialogs->unscripted, 0);
}

// OK stores a box the user changed by the rule: ".", the text, a NUL,
// blank-padded to five. A box whose text is as it opened keeps its field's
// bytes, however the file stored them.
TEST_F(HeaderDialogTest, ExtensionsOkStoresOnlyTheChangedBoxes) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string loaded;
    std::vector<std::string> typed;  // in turn; none: the box is left alone
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"padded with zeros, untouched", ".ST", {}, ".ST\0\0"s},
      {"empty, untouched", "", {}, "\0\0\0\0\0"s},
      {"four letters, untouched", ".ABCD", {}, ".ABCD"},
      {"four letters, changed and changed back", ".ABCD", {"AB", "ABC"}, ".ABCD"},
      {"two letters", ".ST", {"ab"}, ".ab\0 "s},
      {"three letters", "", {"abc"}, ".abc\0"s},
      {"emptied", ".ST", {""}, ".\0   "s},
      {"four typed", ".ABCD", {"wxyz"}, ".wxy\0"s},  // the box takes three
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each field in turn: the other five stay as loaded.
    for (int box = 0; box < 6; ++box) {
      Header header;
      header.extensions[static_cast<std::size_t>(box < 3 ? box : box + 1)] = c.loaded;
      LoadHeader(header);
      auto expected = Extensions();
      expected[static_cast<std::size_t>(box)] = Field(c.stored);
      InExtensions([&](QDialog& d) {
        for (const std::string& text : c.typed) Type(Child<TextBox>(d, Element("txtExtensions", box)), text);
        Child<CommandButton>(d, "Command1").click();
      });
      EXPECT_EQ(Extensions(), expected) << "box " << box;
    }
  }
  EXPECT_EQ(TakeMessages(), Strings{});
}

TEST_F(HeaderDialogTest, ExtensionsAnnullaAfterChangingEveryBoxStoresNothing) {
  LoadHeader({});
  const auto before = Extensions();
  InExtensions([](QDialog& d) {
    for (int k = 0; k < 6; ++k) Type(Child<TextBox>(d, Element("txtExtensions", k)), "Q" + std::to_string(k));
    Child<CommandButton>(d, "Command2").click();
  });
  EXPECT_EQ(Extensions(), before);
}

}  // namespace
