// The shared helpers and the start-up log.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp1252.h"
#include "core/helpers.h"
#include "core/log.h"
#include "support/file_owners.h"
#include "support/temp_folder.h"

namespace {

TEST(GetPathTest, GivesTheFolderPart) {
  struct Case {
    const char* path;
    const char* folder;
  };
  constexpr Case cases[] = {
      {"/games/data/SCRIPT.DAT", "/games/data"},
      {"/SCRIPT.DAT", ""},  // the caller adds "/" + name, giving /ITALIAN.DAT
      {"SCRIPT.DAT", ""},
      {"/games/data/", "/games/data"},
      {"data/SCRIPT.DAT", "data"},
      {"", ""},
      // A backslash is part of a name here, not a separator.
      {"/games/DATA\\LEVEL.LEV", "/games"},
  };
  for (const Case& c : cases) EXPECT_EQ(qm::GetPath(c.path), c.folder) << c.path;
}

TEST(IsDigitsTest, AcceptsOnlyNonEmptyDecimalDigits) {
  struct Case {
    const char* text;
    bool digits;
  };
  constexpr Case cases[] = {
      {"0", true},    {"007", true},  {"255", true}, {"0123456789", true},
      {"", false},    {"-1", false},  {"1.5", false}, {"1A", false},
      {" 1", false},  {"1 ", false},  {"+1", false}, {"\xB2", false},  // superscript two
  };
  for (const Case& c : cases) EXPECT_EQ(qm::IsDigits(c.text), c.digits) << '"' << c.text << '"';
}

TEST(CloseAllFilesTest, FreesEverySlotButTheLog) {
  testsupport::TempFolder folder;
  const std::string path = folder.File("a.bin");
  testsupport::WriteBytes(path, {1, 2, 3});
  qm::FileSlots files;
  for (int slot = qm::FileSlots::kFirst; slot <= qm::FileSlots::kLast; ++slot) {
    ASSERT_TRUE(slot % 2 ? files.OpenRead(slot, path) : files.OpenWrite(slot, folder.File("w")));
  }

  qm::CloseAllFiles(files);

  for (int slot = qm::FileSlots::kFirst; slot <= qm::FileSlots::kLast; ++slot) {
    EXPECT_EQ(files.IsOpen(slot), slot == qm::FileSlots::kLogSlot) << "slot " << slot;
  }
  EXPECT_TRUE(files.OpenRead(1, path));
  EXPECT_FALSE(testsupport::ReadBytes(folder.File("w")).size());  // uncommitted writes are dropped
  qm::CloseAllFiles(files);  // closing free slots is harmless
  EXPECT_FALSE(files.IsOpen(1));
}

std::string Stamp(const QDateTime& when) {
  return platform::FromQStringLossy(QLocale::system().toString(when, QLocale::ShortFormat));
}

// Every start leaves log.txt a plain file holding its one start line,
// whatever stood there: an old log, or a link, which is replaced and never
// written through (the file it names keeps its bytes; a missing one stays
// missing).
TEST(OpenLogTest, SecondStartLeavesOneStartLine) {
  enum class Before { OldLog, LinkToAFile, DanglingLink };
  const std::pair<Before, const char*> cases[] = {
      {Before::OldLog, "a longer old log"},
      {Before::LinkToAFile, "a link to a user's file"},
      {Before::DanglingLink, "a link to a missing file"},
  };
  for (const auto& [before, name] : cases) {
    SCOPED_TRACE(name);
    testsupport::ProgramFolderScope folder;
    testsupport::TempFolder elsewhere;
    const std::string path = folder.File("log.txt");
    const std::string named = elsewhere.File("notes.txt");
    const std::vector<std::uint8_t> notes(300, 'x');
    if (before == Before::OldLog) testsupport::WriteBytes(path, notes);
    if (before == Before::LinkToAFile) testsupport::WriteBytes(named, notes);
    if (before != Before::OldLog) std::filesystem::create_symlink(named, path);
    const QDateTime started = QDateTime::currentDateTime();
    {
      qm::FileSlots firstRun;
      qm::OpenLog(firstRun);
      EXPECT_TRUE(firstRun.IsOpen(qm::FileSlots::kLogSlot));
    }
    qm::FileSlots secondRun;
    qm::OpenLog(secondRun);
    qm::WriteLog("Parsing VD4 script data for level #1");
    const QDateTime ended = QDateTime::currentDateTime();

    const auto bytes = testsupport::ReadBytes(path);
    const std::string text(bytes.begin(), bytes.end());
    const std::string tail = "] Quillmark begins loading\r\n";
    EXPECT_TRUE(text == "[" + Stamp(started) + tail || text == "[" + Stamp(ended) + tail) << text;
    EXPECT_TRUE(secondRun.IsOpen(qm::FileSlots::kLogSlot));
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    if (before == Before::LinkToAFile) {
      EXPECT_EQ(testsupport::ReadBytes(named), notes);
    }
    if (before == Before::DanglingLink) {
      EXPECT_FALSE(std::filesystem::exists(named));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.folder().path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left beside the log";
  }
}

TEST(OpenLogTest, CarriesOnWhenTheLogCannotBeCreated) {
  testsupport::ProgramFolderScope folder;
  std::filesystem::create_directory(folder.File("log.txt"));
  qm::FileSlots files;
  qm::OpenLog(files);
  EXPECT_FALSE(files.IsOpen(qm::FileSlots::kLogSlot));
}

// In a program folder the user may not write, no new log can be made: a
// log.txt the user may write is emptied and holds the start line alone; a
// link there is still never written through, and there is no log then.
TEST(OpenLogTest, InAProgramFolderThatCannotBeWrittenEmptiesTheOldLog) {
  if (!testsupport::Superuser()) GTEST_SKIP() << testsupport::kNeedsSuperuser;
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link to a user's file" : "an old log");
    testsupport::ProgramFolderScope folder;
    testsupport::TempFolder elsewhere;
    std::filesystem::permissions(folder.folder().path(), std::filesystem::perms(0755));
    const std::string path = folder.File("log.txt");
    const std::string named = elsewhere.File("notes.txt");
    const std::vector<std::uint8_t> notes(300, 'x');
    testsupport::WriteBytes(link ? named : path, notes);
    std::filesystem::permissions(link ? named : path, std::filesystem::perms(0666));
    if (link) std::filesystem::create_symlink(named, path);

    qm::FileSlots files;
    {
      testsupport::AsUser as(testsupport::kNobody);
      qm::OpenLog(files);
    }
    EXPECT_EQ(files.IsOpen(qm::FileSlots::kLogSlot), !link);
    const auto bytes = testsupport::ReadBytes(path);
    const std::string text(bytes.begin(), bytes.end());
    if (link) {
      EXPECT_EQ(testsupport::ReadBytes(named), notes);
    } else {
      EXPECT_TRUE(text.starts_with("[") && text.ends_with("] Quillmark begins loading\r\n")) << text;
    }
    EXPECT_EQ(std::filesystem::is_symlink(path), link);
  }
}

}  // namespace
