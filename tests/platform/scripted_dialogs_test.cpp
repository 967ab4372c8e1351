// What the scripted dialogs record of a message: the text the user reads,
// and its single-byte form, which is the program's bytes exactly when the
// text came as bytes.
#include <gtest/gtest.h>

#include <string>

#include <QString>

#include "platform/cp1252.h"
#include "platform/scripted_dialogs.h"

namespace {

using platform::MsgButtons;
using platform::MsgIcon;

TEST(ScriptedDialogsTest, ABytesMessageKeepsEveryByteAndShowsItsWindows1252Reading) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  platform::ScriptedDialogs dialogs;
  dialogs.MsgBox(bytes, MsgButtons::OK, MsgIcon::Critical, "T");
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].prompt, bytes);
  EXPECT_EQ(dialogs.Messages()[0].shown, platform::ToQString(bytes));
}

TEST(ScriptedDialogsTest, AShownMessageKeepsWhatNoSingleByteCodes) {
  const QString shown = "'" + platform::ShownPath("/home/日本/SCRIPT.DAT") + "' \u20AC";
  platform::ScriptedDialogs dialogs;
  dialogs.MsgBoxShown(shown, MsgButtons::OK, MsgIcon::Information, "T");
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].shown.toStdString(), "'/home/日本/SCRIPT.DAT' \u20AC");
  EXPECT_EQ(dialogs.Messages()[0].prompt, "'/home/?" "?/SCRIPT.DAT' \x80");  // split: "??/" would be a trigraph
}

}  // namespace
