// When two files of a set are one file: one file on the disk under one
// name, which a file system that ignores letter case gives in any case;
// or two paths that differ only in letter case, accented letters included,
// whatever the disk says.
// Two names of one file that differ by more stay two files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/file_identity.h"
#include "support/temp_folder.h"

namespace {

using qm::AreOneFile;
using qm::FileIdentity;

FileIdentity Existing(std::uint64_t inode, std::uint64_t folder, std::string name, std::uint64_t device = 1,
                      std::string folderPath = "/set/") {
  return {true, device, inode, 1, folder, name, folderPath + name};
}

FileIdentity Missing(std::string path) {
  return {false, 0, 0, 0, 0, std::filesystem::path(path).filename().string(), path};
}

TEST(FileIdentity, TwoFilesAreOneOnlyAsOneFileUnderOneName) {
  struct Case {
    const char* what;
    FileIdentity a, b;
    bool one;
  };
  const std::vector<Case> cases{
      {"the same file", Existing(7, 2, "ENGLISH.DAT"), Existing(7, 2, "ENGLISH.DAT"), true},
      // english.dat, and a link to ENGLISH.DAT, where case is ignored; or
      // two hard links in one folder whose names differ in case alone.
      {"one name in two spellings", Existing(7, 2, "english.dat"), Existing(7, 2, "ENGLISH.DAT"), true},
      // Drivers that give each spelling of a name an inode of its own.
      {"two spellings, an inode each", Existing(3, 2, "script.dat"), Existing(4, 2, "SCRIPT.DAT"), true},
      {"two spellings of the folder", Existing(3, 2, "A.DAT"), Existing(4, 5, "A.DAT", 1, "/SET/"), true},
      // Where case counts, english.dat and ENGLISH.DAT are two files; a set
      // that wrote both would read otherwise wherever case is ignored.
      {"two files, names alike", Existing(7, 2, "english.dat"), Existing(8, 2, "ENGLISH.DAT"), true},
      {"hard links under two names", Existing(7, 2, "ENGLISH.DAT"), Existing(7, 2, "US.DAT"), false},
      {"hard links in two folders", Existing(7, 2, "ENGLISH.DAT"), Existing(7, 3, "ENGLISH.DAT", 1, "/other/"), false},
      {"same inode on two devices", Existing(7, 2, "ENGLISH.DAT", 1),
       Existing(7, 2, "ENGLISH.DAT", 2, "/mnt/"), false},
      {"no file yet, one path", Missing("/set/ENGLISH.DAT"), Missing("/set/ENGLISH.DAT"), true},
      {"no file yet, two spellings", Missing("/set/ENGLISH.DAT"), Missing("/set/english.dat"), true},
      {"no file yet, two paths", Missing("/set/ENGLISH.DAT"), Missing("/set/US.DAT"), false},
      {"a file and another spelling not there", Existing(7, 2, "ENGLISH.DAT"), Missing("/set/english.dat"), true},
      {"a file and another missing file", Existing(7, 2, "ENGLISH.DAT"), Missing("/set/US.DAT"), false},
      // exFAT and NTFS ignore the case of every letter that has one, and
      // exfat-fuse gives each spelling an inode of its own.
      {"an accented folder in two cases", Missing("/ex/\xC3\x89/de.bin"), Missing("/ex/\xC3\xA9/de.bin"), true},
      {"an accented name in two cases", Existing(3, 2, "\xC3\x89T\xC3\x89.DAT"),
       Existing(4, 2, "\xC3\xA9t\xC3\xA9.dat"), true},
      {"Greek and Cyrillic names in two cases", Missing("/set/\xCE\xA3\xD0\x96"), Missing("/set/\xCF\x83\xD0\xB6"),
       true},
      // Simple folding: capital sharp s is sharp s, never "ss".
      {"capital and small sharp s", Missing("/set/\xE1\xBA\x9E"), Missing("/set/\xC3\x9F"), true},
      {"sharp s and ss", Missing("/set/\xC3\x9F"), Missing("/set/ss"), false},
      {"two accented letters", Missing("/set/\xC3\xA9"), Missing("/set/\xC3\xA8"), false},
      // Names that are not UTF-8 compare byte for byte.
      {"Latin-1 bytes in two cases", Missing("/set/\xC9"), Missing("/set/\xE9"), false},
      {"one Latin-1 name", Missing("/set/\xC9"), Missing("/set/\xC9"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AreOneFile(c.a, c.b), c.one);
    EXPECT_EQ(AreOneFile(c.b, c.a), c.one);
  }
}

// What the disk gives: a link leads to the file it names, a hard link is
// a name of its own.
TEST(FileIdentity, IsTakenFromTheFileBehindTheLinks) {
  namespace fs = std::filesystem;
  testsupport::TempFolder folder;
  testsupport::WriteBytes(folder.File("ENGLISH.DAT"), {1, 2});
  fs::create_symlink("ENGLISH.DAT", folder.File("LINK.DAT"));
  fs::create_hard_link(folder.File("ENGLISH.DAT"), folder.File("US.DAT"));

  const FileIdentity file = qm::IdentityOf(folder.File("ENGLISH.DAT"));
  EXPECT_TRUE(file.exists);
  EXPECT_TRUE(AreOneFile(qm::IdentityOf(folder.File("LINK.DAT")), file));
  EXPECT_FALSE(AreOneFile(qm::IdentityOf(folder.File("US.DAT")), file));
  EXPECT_EQ(qm::FileBehindLinks(folder.File("LINK.DAT")), folder.File("ENGLISH.DAT"));
}

}  // namespace
