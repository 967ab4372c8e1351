/*
 * Tests how qm::CheckSettings and qm::WriteSettings treat settings.dat in a scoped program folder,
 * with scripted dialogs recording every message shown. The fixture fills the language strings with
 * numbered entries, so each message can be compared to Numbered(n) by its string index. A missing
 * file is written silently with the defaults. A refused file is reported and then rebuilt with the
 * defaults, and that rebuilt file passes the next check. A valid file is kept as it is, the file
 * name is matched without regard to case, and writes go through a link but leave a write-protected
 * file untouched.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interface_language/lang.h"
#include "platform/scripted_dialogs.h"
#include "core/file_slots.h"
#include "support/program_files.h"
#include "support/temp_folder.h"
#include "support/turkish_locale.h"
#include "windows/settings_file.h"

namespace {

using testsupport::Numbered;

using testsupport::SettingsFields;

class SettingsFileTest : public ::testing::Test {
 protected:
  // Only the string index can then be seen in a prompt or title, so the tests do not depend on any
  // shipped wording.
  SettingsFileTest() {
    const auto entries = testsupport::NumberedEntries();
    std::copy(entries.begin(), entries.end(), language->Lang.begin());
  }

  void Check() { qm::CheckSettings(settings, files, *language); }
  std::string Path() const { return folder.File("settings.dat"); }
  std::vector<std::uint8_t> OnDisk() const { return testsupport::ReadBytes(Path()); }

  testsupport::ProgramFolderScope folder;
  platform::ScopedScriptedDialogs dialogs;
  std::unique_ptr<qm::Language> language = std::make_unique<qm::Language>();
  qm::SettingsRecord settings;
  qm::FileSlots files;
};

TEST_F(SettingsFileTest, AMissingFileIsCreatedSilentlyWithTheDefaults) {
  Check();
  EXPECT_TRUE(dialogs->calls.empty());
  EXPECT_EQ(OnDisk(), SettingsFields{}.Bytes());
  // The default record is 284 bytes, so the refused cases of 283 and 285 bytes each miss it by one
  // byte.
  EXPECT_EQ(OnDisk().size(), 284u);
  EXPECT_TRUE(qm::IsSet(settings.CreateBackup));
  EXPECT_EQ(std::string(settings.LangFile.data(), 11), "ENGLISH.BIN");
  for (int slot = qm::FileSlots::kFirst; slot <= qm::FileSlots::kLast; ++slot) {
    EXPECT_FALSE(files.IsOpen(slot)) << "slot " << slot;
  }
}

struct RefusedCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::vector<int> messages;
};

TEST_F(SettingsFileTest, ARefusedFileIsReportedAndRebuiltWithTheDefaults) {
  // Pads with zero bytes or truncates the default bytes, so a case built here differs from a valid
  // file only in its length.
  auto withSize = [](std::size_t size) {
    std::vector<std::uint8_t> b = SettingsFields{}.Bytes();
    b.resize(size, 0);
    return b;
  };
  // Starts from values unlike the defaults, so a rebuild that kept any of them would fail the
  // checks that follow Check.
  auto with = [](auto change) {
    SettingsFields f;
    f.createBackup = 0;  // a value of its own, which the rebuild must not keep
    f.langFile = "KEPT.BIN";
    change(f);
    return f.Bytes();
  };
  // Messages are listed in the order shown: a size fault (63) or a version fault (64) comes before
  // 65, while a magic or marker fault shows 65 alone. A minor number of 5 is refused even with
  // major 1, although 1.0.0 is accepted below.
  const std::vector<RefusedCase> cases = {
      {"283 bytes", withSize(283), {63, 65}},
      {"285 bytes", withSize(285), {63, 65}},
      {"version 2.1.0", with([](SettingsFields& f) { f.minor = 1; }), {64, 65}},
      {"version 1.5.0: the minor number alone is greater",
       with([](SettingsFields& f) { f.major = 1; f.minor = 5; }), {64, 65}},
      {"version 2.0.1", with([](SettingsFields& f) { f.revision = 1; }), {64, 65}},
      {"magic differing in case", with([](SettingsFields& f) { f.magic = "QuillMark"; }), {65}},
      {"Marker1", with([](SettingsFields& f) { f.marker1 = 0xCD0000CC; }), {65}},
      {"Marker3 1", with([](SettingsFields& f) { f.marker3 = 1; }), {65}},
      {"Marker4", with([](SettingsFields& f) { f.marker4 = 0; }), {65}},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both resets are needed, or messages and field values from the previous case would carry into
    // this one.
    dialogs->calls.clear();
    settings = {};
    testsupport::WriteBytes(Path(), c.bytes);

    Check();

    const auto messages = dialogs->Messages();
    ASSERT_EQ(messages.size(), c.messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
      EXPECT_EQ(messages[i].prompt, Numbered(c.messages[i]));
      EXPECT_EQ(messages[i].title, Numbered(0));
      EXPECT_EQ(messages[i].icon, platform::MsgIcon::Critical);
      EXPECT_EQ(messages[i].buttons, platform::MsgButtons::OK);
    }
    EXPECT_EQ(OnDisk(), SettingsFields{}.Bytes());
    EXPECT_TRUE(qm::IsSet(settings.CreateBackup));
    EXPECT_EQ(std::string(settings.LangFile.data(), 11), "ENGLISH.BIN");
  }
}

TEST_F(SettingsFileTest, AValidFileIsKeptAndWrittenBackWithTheBackupFlagSet) {
  SettingsFields valid;
  valid.createBackup = 0;
  valid.langFile = "DEUTSCH.BIN";
  valid.major = 1;  // an older version is accepted
  valid.minor = 0;
  testsupport::WriteBytes(Path(), valid.Bytes());

  Check();
  EXPECT_TRUE(dialogs->calls.empty());
  EXPECT_EQ(settings.CreateBackup, 0);
  // LangFile is space-padded, so 12 characters include one trailing space after the 11-character
  // name.
  EXPECT_EQ(std::string(settings.LangFile.data(), 12), "DEUTSCH.BIN ");
  EXPECT_EQ(OnDisk(), valid.Bytes()) << "the check leaves a valid file alone";

  // The written file matches the defaults apart from langFile, so the write sets CreateBackup even
  // though the check kept it at 0.
  ASSERT_TRUE(qm::WriteSettings(settings, files));
  SettingsFields written;
  written.langFile = "DEUTSCH.BIN";
  EXPECT_EQ(OnDisk(), written.Bytes());
}

TEST_F(SettingsFileTest, ARebuiltFileIsAcceptedAtTheNextStart) {
  // Three bytes fail the size check and give two messages, 63 then 65.
  testsupport::WriteBytes(Path(), {1, 2, 3});
  Check();
  ASSERT_EQ(dialogs->Messages().size(), 2u);
  dialogs->calls.clear();
  settings = {};
  // The rebuilt file must pass this second check with no dialog at all.
  Check();
  EXPECT_TRUE(dialogs->calls.empty());
  EXPECT_TRUE(qm::IsSet(settings.CreateBackup));
}

// In every locale: under Turkish, tolower('I') is not 'i'.
TEST_F(SettingsFileTest, TheFileNameIsMatchedWithoutRegardToCase) {
  const testsupport::TurkishLocale turkish;
  // Without this locale, a lookup that folds case with tolower would still pass and the test would
  // prove nothing.
  ASSERT_TRUE(turkish.InForce());
  SettingsFields valid;
  valid.createBackup = 0;
  testsupport::WriteBytes(folder.File("SETTINGS.DAT"), valid.Bytes());
  Check();
  EXPECT_TRUE(dialogs->calls.empty());
  EXPECT_EQ(settings.CreateBackup, 0);
  EXPECT_FALSE(qm::FileExists(Path())) << "no second settings file beside it";
}

// settings.dat as a link is written through, at exit and when a refused
// file is rebuilt; a write-protected one is left as it is.
TEST_F(SettingsFileTest, ALinkIsWrittenThroughAndAWriteProtectedFileIsLeftAlone) {
  SettingsFields kept;
  kept.langFile = "DEUTSCH.BIN";
  testsupport::TempFolder elsewhere;
  const std::string real = elsewhere.File("settings.dat");
  testsupport::WriteBytes(real, kept.Bytes());
  std::filesystem::create_symlink(real, Path());

  Check();
  ASSERT_TRUE(dialogs->calls.empty());
  ASSERT_TRUE(qm::WriteSettings(settings, files));
  EXPECT_TRUE(std::filesystem::is_symlink(Path()));
  // The write goes to the link's target, and the link itself stays in place.
  EXPECT_EQ(testsupport::ReadBytes(real), kept.Bytes());

  testsupport::WriteBytes(real, {1, 2, 3});
  Check();
  EXPECT_EQ(dialogs->Messages().size(), 2u);
  EXPECT_TRUE(std::filesystem::is_symlink(Path()));
  EXPECT_EQ(testsupport::ReadBytes(real), SettingsFields{}.Bytes());

  std::filesystem::remove(Path());
  testsupport::WriteBytes(Path(), kept.Bytes());
  // Mode 0444 clears every write bit, so WriteSettings returns false and the bytes stay unchanged.
  std::filesystem::permissions(Path(), std::filesystem::perms(0444));
  EXPECT_FALSE(qm::WriteSettings(settings, files));
  EXPECT_EQ(OnDisk(), kept.Bytes());
}

}  // namespace
