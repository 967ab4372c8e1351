// Committing a written slot: the file is replaced whole through a temporary
// file, written through a link (a scratch file replaces the link), and never
// replaced when write-protected; a set of held commits is replaced all
// together or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "core/file_slots.h"
#include "commit_bytes.h"
#include "support/file_owners.h"
#include "support/temp_folder.h"
#include "system_calls/system_calls.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testsupport::ReadBytes;
using testsupport::TempFolder;
using testsupport::WriteBytes;
using testsupport::AccessList;
using testsupport::AccessListOf;
using testsupport::AsUser;
using testsupport::GiveTo;
using testsupport::kNeedsSuperuser;
using testsupport::kNobody;
using testsupport::kRoot;
using testsupport::ModeOf;
using testsupport::NamesIn;
using testsupport::CommitBytes;
using testsupport::Owner;
using testsupport::OwnerOf;
using testsupport::Superuser;

const Bytes kOld(300, 0x11);
const Bytes kNew{1, 2, 3};



// A scratch file is replaced the same way; it only does not wait for the disk.
TEST(FileSlotsCommit, ReplacesTheFileWholeAndKeepsItsPermissions) {
  for (const bool scratch : {false, true}) {
    SCOPED_TRACE(scratch ? "scratch" : "user's file");
    TempFolder folder;
    const std::string path = folder.File("SCRIPT.DAT");
    WriteBytes(path, kOld);
    fs::permissions(path, fs::perms(0640));

    ASSERT_TRUE(CommitBytes(path, kNew, scratch));
    EXPECT_EQ(ReadBytes(path), kNew);  // no trace of the longer file
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"SCRIPT.DAT"});

    ASSERT_TRUE(CommitBytes(folder.File("NEW.DAT"), kNew, scratch));
    EXPECT_EQ(ReadBytes(folder.File("NEW.DAT")), kNew);
  }
}

TEST(FileSlotsCommit, AnUncommittedWriteTouchesNothing) {
  TempFolder folder;
  const std::string path = folder.File("SCRIPT.DAT");
  WriteBytes(path, kOld);
  {
    qm::FileSlots files;
    ASSERT_TRUE(files.OpenWrite(1, path));
    files.Writer(1).WriteBytes(std::span<const std::uint8_t>(kNew));
    files.Close(1);
  }
  EXPECT_EQ(ReadBytes(path), kOld);
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"SCRIPT.DAT"});
}

// A file that carries no write permission is left as it was, whoever runs
// the program (the tests may run as the superuser, whom the permission bits
// alone do not stop), and so is the file behind a link to it.
TEST(FileSlotsCommit, AWriteProtectedFileIsNotReplaced) {
  for (const bool throughLink : {false, true}) {
    SCOPED_TRACE(throughLink ? "through a link" : "the file itself");
    TempFolder folder;
    const std::string file = folder.File("ENGLISH.DAT");
    WriteBytes(file, kOld);
    fs::permissions(file, fs::perms(0444));
    std::string path = file;
    if (throughLink) {
      path = folder.File("LINK.DAT");
      fs::create_symlink("ENGLISH.DAT", path);
    }

    EXPECT_FALSE(CommitBytes(path, kNew));
    EXPECT_EQ(ReadBytes(file), kOld);
    EXPECT_EQ(ModeOf(file), 0444u);
    EXPECT_EQ(fs::is_symlink(path), throughLink);
    EXPECT_EQ(NamesIn(folder.path()).size(), throughLink ? 2u : 1u);  // no temporary file left
  }
}

// In a shared folder that keeps each user's files (the sticky bit), only a
// file's owner, the folder's owner and the superuser may rename over it.
// Another user's file that the user may write is written in place, as
// anywhere else: it stays its owner's, and nothing is left behind.
TEST(FileSlotsCommit, AnotherUsersFileInAStickyFolderIsWrittenInPlace) {
  if (!Superuser()) GTEST_SKIP() << kNeedsSuperuser;
  struct Case {
    const char* what;
    Owner folder, file, savedBy;
  };
  const std::vector<Case> cases{
      {"another user's file", kRoot, kRoot, kNobody},
      {"the user's own file", kRoot, kNobody, kNobody},
      {"the folder's owner", kNobody, kRoot, kNobody},
      {"the superuser", kNobody, kNobody, kRoot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder root;
    fs::permissions(root.path(), fs::perms(0755));
    const std::string shared = root.File("shared");
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01777));
    GiveTo(shared, c.folder);
    const std::string english = shared + "/ENGLISH.DAT";
    WriteBytes(english, kOld);
    fs::permissions(english, fs::perms(0666));
    GiveTo(english, c.file);

    std::optional<std::size_t> failed;
    bool committed = false;
    {
      AsUser as(c.savedBy);
      qm::FileSlots files;
      qm::HeldCommits set(files);
      ASSERT_TRUE(CommitBytes(files, shared + "/SCRIPT.DAT", kNew));
      committed = CommitBytes(files, english, kNew);
      failed = set.ReplaceAll();
    }
    EXPECT_TRUE(committed);
    EXPECT_EQ(failed, std::nullopt);
    EXPECT_EQ(ReadBytes(english), kNew);
    EXPECT_EQ(OwnerOf(english), c.file);
    EXPECT_EQ(NamesIn(shared), (std::vector<std::string>{"ENGLISH.DAT", "SCRIPT.DAT"}));  // nothing kept behind
  }
}

// A saved file keeps its owner, group, permissions and access list: the
// superuser's new file takes them over, so a user's files stay theirs; a
// user who may write another's file but not give a new file away writes
// that file in place.
TEST(FileSlotsCommit, ASavedFileKeepsItsOwnerAndAccessList) {
  if (!Superuser()) GTEST_SKIP() << kNeedsSuperuser;
  using namespace testsupport::acl;
  // Read for a named user besides the owner; read and write for others, so
  // that any user may write the file.
  const std::vector<char> list = AccessList(
      {{kUserObj, 6, kNoId}, {kUser, 4, 12345}, {kGroupObj, 4, kNoId}, {kMask, 4, kNoId}, {kOther, 6, kNoId}});
  struct Case {
    const char* what;
    Owner old, savedBy, expected;
    std::optional<int> withheld = std::nullopt;  // a right the saver lacks
  };
  const std::vector<Case> cases{
      {"the superuser saves a user's file", kNobody, kRoot, kNobody},
      {"a user saves another's file", kRoot, kNobody, kRoot},
      // It may give a new file away, but could not then set its
      // permissions or access list.
      {"the superuser without the right to set others' permissions saves a user's file", kNobody, kRoot, kNobody,
       CAP_FOWNER},
  };
  for (const bool held : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(held ? "held" : "replaced at once");
      TempFolder folder;
      fs::permissions(folder.path(), fs::perms(0777));
      const std::string path = folder.File("ENGLISH.DAT");
      WriteBytes(path, kOld);
      fs::permissions(path, fs::perms(0646));
      GiveTo(path, c.old);
      // Where the file system keeps no access lists, the rest still holds.
      const bool lists = ::setxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) == 0;
      const std::vector<char> oldList = AccessListOf(path);
      const mode_t oldMode = ModeOf(path);

      {
        const std::optional<testsupport::WithoutRight> withheld =
            c.withheld ? std::make_optional<testsupport::WithoutRight>(*c.withheld) : std::nullopt;
        AsUser as(c.savedBy);
        qm::FileSlots files;
        if (held) {
          qm::HeldCommits set(files);
          ASSERT_TRUE(CommitBytes(files, path, kNew));
          EXPECT_EQ(set.ReplaceAll(), std::nullopt);
        } else {
          ASSERT_TRUE(CommitBytes(files, path, kNew));
        }
      }
      EXPECT_EQ(ReadBytes(path), kNew);
      EXPECT_EQ(OwnerOf(path), c.expected);
      EXPECT_EQ(ModeOf(path), oldMode);
      if (lists) {
        EXPECT_FALSE(oldList.empty());
        EXPECT_EQ(AccessListOf(path), oldList);
      }
      EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"ENGLISH.DAT"});
    }
  }
}

// File systems that keep no permissions (a FAT driver, some network and
// FUSE file systems) refuse to set them; the save goes through all the
// same. Any other failure stops it, with the old file as it was.
TEST(FileSlotsCommit, PermissionsTheFileSystemCannotKeepDoNotStopTheSave) {
  struct Case {
    int error;
    bool saved;
  };
  for (const Case& c : {Case{ENOSYS, true}, Case{EPERM, true}, Case{EOPNOTSUPP, true}, Case{EIO, false}}) {
    SCOPED_TRACE(c.error);
    TempFolder folder;
    const std::string path = folder.File("ENGLISH.DAT");
    WriteBytes(path, kOld);
    bool saved = false;
    {
      const testsupport::ScopedCallHook hook(
          [&c](const testsupport::CallArgs& call) { return call.call == testsupport::Call::Chmod ? c.error : 0; });
      saved = CommitBytes(path, kNew);
    }
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(ReadBytes(path), c.saved ? kNew : kOld);
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"ENGLISH.DAT"});
  }
}

// A save through a link replaces the file the link names, in that file's
// folder; the link stays a link to it.
TEST(FileSlotsCommit, ALinkIsWrittenThrough) {
  struct Case {
    const char* what;
    // Each link and what it holds; a leading / starts at the test's folder.
    std::vector<std::pair<std::string, std::string>> links;
    std::string saved;   // the path the save is given
    std::string target;  // the file that must receive the bytes
    bool existed;
  };
  const std::vector<Case> cases{
      {"absolute link into another folder", {{"set/SCRIPT.DAT", "/real/SCRIPT.DAT"}}, "set/SCRIPT.DAT",
       "real/SCRIPT.DAT", true},
      {"relative link", {{"set/SCRIPT.DAT", "../real/SCRIPT.DAT"}}, "set/SCRIPT.DAT", "real/SCRIPT.DAT", true},
      {"link to a link", {{"set/SCRIPT.DAT", "MIDDLE.DAT"}, {"set/MIDDLE.DAT", "../real/SCRIPT.DAT"}},
       "set/SCRIPT.DAT", "real/SCRIPT.DAT", true},
      {"link to a missing file", {{"set/SCRIPT.DAT", "../real/NEW.DAT"}}, "set/SCRIPT.DAT", "real/NEW.DAT",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder root;
    fs::create_directory(root.File("set"));
    fs::create_directory(root.File("real"));
    if (c.existed) {
      WriteBytes(root.File(c.target), kOld);
      fs::permissions(root.File(c.target), fs::perms(0604));
    }
    for (const auto& [link, to] : c.links) {
      fs::create_symlink(to.starts_with('/') ? root.path() + to : to, root.File(link));
    }
    const auto linkFolder = NamesIn(root.File("set"));

    ASSERT_TRUE(CommitBytes(root.File(c.saved), kNew));
    EXPECT_EQ(ReadBytes(root.File(c.target)), kNew);
    if (c.existed) {
      EXPECT_EQ(ModeOf(root.File(c.target)), 0604u);
    }
    EXPECT_EQ(NamesIn(root.File("set")), linkFolder);  // links only, none replaced
    for (const auto& [link, to] : c.links) EXPECT_TRUE(fs::is_symlink(root.File(link))) << link;
    EXPECT_EQ(NamesIn(root.File("real")), std::vector<std::string>{fs::path(c.target).filename().string()});
  }
}

// A scratch file replaces a link at its path, dangling or not; what the
// link names is neither written nor created.
TEST(FileSlotsCommit, AScratchFileReplacesALink) {
  for (const bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
    TempFolder folder;
    if (!dangling) WriteBytes(folder.File("THEIRS.DAT"), kOld);
    fs::create_symlink("THEIRS.DAT", folder.File("scratch.tmp"));

    ASSERT_TRUE(CommitBytes(folder.File("scratch.tmp"), kNew, true));
    EXPECT_FALSE(fs::is_symlink(folder.File("scratch.tmp")));
    EXPECT_EQ(ReadBytes(folder.File("scratch.tmp")), kNew);
    EXPECT_EQ(fs::exists(folder.File("THEIRS.DAT")), !dangling);
    if (!dangling) {
      EXPECT_EQ(ReadBytes(folder.File("THEIRS.DAT")), kOld);
    }
  }
}

// Held commits write each file beside its old one; the old files give way
// only when the set is replaced, and stay as they were when it is dropped.
// A scratch file is still written at once: it is read straight back.
TEST(FileSlotsHeldCommits, ReplaceTheSetTogetherOrLeaveEveryOldFile) {
  for (const bool byCopy : {false, true}) {
    for (const bool replace : {true, false}) {
      SCOPED_TRACE(replace ? "replaced" : "dropped");
      SCOPED_TRACE(byCopy ? "old files copied aside" : "old files linked aside");
      TempFolder folder;
      WriteBytes(folder.File("SCRIPT.DAT"), kOld);
      qm::FileSlots files;
      files.KeepOldFilesByCopy(byCopy);
      {
        qm::HeldCommits set(files);
        ASSERT_TRUE(CommitBytes(files, folder.File("SCRIPT.DAT"), kNew));
        ASSERT_TRUE(CommitBytes(files, folder.File("ENGLISH.DAT"), kNew));
        ASSERT_TRUE(CommitBytes(files, folder.File("scratch.tmp"), kNew, true));
        EXPECT_EQ(ReadBytes(folder.File("SCRIPT.DAT")), kOld);
        EXPECT_FALSE(fs::exists(folder.File("ENGLISH.DAT")));
        EXPECT_EQ(ReadBytes(folder.File("scratch.tmp")), kNew);
        if (replace) {
          EXPECT_EQ(set.ReplaceAll(), std::nullopt);
        }
      }
      EXPECT_EQ(ReadBytes(folder.File("SCRIPT.DAT")), replace ? kNew : kOld);
      EXPECT_EQ(fs::exists(folder.File("ENGLISH.DAT")), replace);
      const std::vector<std::string> left =
          replace ? std::vector<std::string>{"ENGLISH.DAT", "SCRIPT.DAT", "scratch.tmp"}
                  : std::vector<std::string>{"SCRIPT.DAT", "scratch.tmp"};
      EXPECT_EQ(NamesIn(folder.path()), left);  // no temporary or kept file left
      // Holding ended with the set: the next commit replaces its file at once.
      ASSERT_TRUE(CommitBytes(files, folder.File("US.DAT"), kNew));
      EXPECT_EQ(ReadBytes(folder.File("US.DAT")), kNew);
    }
  }
}

// Two names of one file (hard links) are two files of the set: each is
// written, and the save splits them.
TEST(FileSlotsHeldCommits, TwoNamesOfOneFileAreEachWritten) {
  TempFolder folder;
  WriteBytes(folder.File("ENGLISH.DAT"), kOld);
  fs::create_hard_link(folder.File("ENGLISH.DAT"), folder.File("US.DAT"));
  const Bytes us{9, 9};
  qm::FileSlots files;
  qm::HeldCommits set(files);
  ASSERT_TRUE(CommitBytes(files, folder.File("ENGLISH.DAT"), kNew));
  ASSERT_TRUE(CommitBytes(files, folder.File("US.DAT"), us));
  EXPECT_EQ(set.ReplaceAll(), std::nullopt);
  EXPECT_EQ(ReadBytes(folder.File("ENGLISH.DAT")), kNew);
  EXPECT_EQ(ReadBytes(folder.File("US.DAT")), us);
}

// What would stop the final rename is found at the commit, before anything
// is written: the commit fails and the files held before it are kept.
TEST(FileSlotsHeldCommits, ACommitThatCouldNotReplaceItsFileFailsAtOnce) {
  using Kind = qm::FileFault::Kind;
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> obstacle;
    std::string target;
    Kind kind;  // why, as the commit reports it
    int error = 0;
    std::string other = {};  // the file of the set it would be one with
  };
  const std::vector<Case> cases{
      {"write-protected file",
       [](const TempFolder& f) {
         WriteBytes(f.File("FRENCH.DAT"), kOld);
         fs::permissions(f.File("FRENCH.DAT"), fs::perms(0444));
       },
       "FRENCH.DAT", Kind::WriteProtected},
      {"folder at the file's path", [](const TempFolder& f) { fs::create_directory(f.File("FRENCH.DAT")); },
       "FRENCH.DAT", Kind::NotAPlainFile},
      {"missing folder", [](const TempFolder&) {}, "NOWHERE/FRENCH.DAT", Kind::System, ENOENT},
      // Both would land in one file, and only the last would stay.
      {"link to a file of the set", [](const TempFolder& f) { fs::create_symlink("SCRIPT.DAT", f.File("FRENCH.DAT")); },
       "FRENCH.DAT", Kind::OneFile, 0, "SCRIPT.DAT"},
      // Where letter case counts these are two files, but nowhere else.
      {"another spelling of a file of the set", [](const TempFolder&) {}, "script.dat", Kind::OneFile, 0,
       "SCRIPT.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    c.obstacle(folder);
    const auto before = NamesIn(folder.path());
    qm::FileSlots files;
    qm::HeldCommits set(files);
    ASSERT_TRUE(CommitBytes(files, folder.File("SCRIPT.DAT"), kNew));
    EXPECT_FALSE(CommitBytes(files, folder.File(c.target), kNew));
    EXPECT_EQ(files.LastFault().kind, c.kind);
    EXPECT_EQ(files.LastFault().error, c.error);
    EXPECT_EQ(files.LastFault().other, c.other.empty() ? "" : folder.File(c.other));
    EXPECT_EQ(set.ReplaceAll(), std::nullopt);
    EXPECT_EQ(ReadBytes(folder.File("SCRIPT.DAT")), kNew);
    auto expected = before;
    expected.push_back("SCRIPT.DAT");
    std::ranges::sort(expected);
    EXPECT_EQ(NamesIn(folder.path()), expected);
  }
}

// Every entry under the folder: a folder with a trailing /, a link with
// what it names.
std::vector<std::string> Tree(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string name = entry.path().lexically_relative(folder).string();
    if (entry.is_symlink()) {
      name += " -> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      name += "/";
    }
    names.push_back(name);
  }
  std::ranges::sort(names);
  return names;
}

// A set that cannot be put in place whole, whether its last check fails
// before any file is replaced or a rename fails part-way, leaves every old
// file as it was (a file reached through a link is restored as the file
// the link names), a file that had no old one gone again, and nothing else
// behind. The folder changes after the commits, which all succeeded.
TEST(FileSlotsHeldCommits, ASetThatCannotBePutInPlaceWholeKeepsEveryOldFile) {
  struct Case {
    const char* what;
    std::vector<std::string> folders;                         // made before the save
    std::vector<std::string> old;                             // files there before, holding kOld
    std::vector<std::pair<std::string, std::string>> links;   // link, what it names
    std::vector<std::string> set;                             // committed in this order
    std::function<void(const TempFolder&)> change;            // after the commits
    std::size_t failed;
    std::vector<std::string> left;
  };
  const auto removeSub = [](const TempFolder& f) { fs::remove_all(f.File("sub")); };
  const std::vector<Case> cases{
      {"a folder stands where a new file goes",
       {},
       {"SCRIPT.DAT", "GERMAN.DAT"},
       {},
       {"SCRIPT.DAT", "ITALIAN.DAT", "ENGLISH.DAT", "GERMAN.DAT", "US.DAT"},
       [](const TempFolder& f) { fs::create_directory(f.File("ENGLISH.DAT")); },
       2,
       {"ENGLISH.DAT/", "GERMAN.DAT", "SCRIPT.DAT"}},
      {"the folder of one file went away",
       {"sub"},
       {"SCRIPT.DAT", "GERMAN.DAT"},
       {},
       {"SCRIPT.DAT", "ITALIAN.DAT", "sub/ENGLISH.DAT", "GERMAN.DAT", "US.DAT"},
       removeSub,
       2,
       {"GERMAN.DAT", "SCRIPT.DAT"}},
      {"files reached through links",
       {"real", "sub"},
       {"real/SCRIPT.DAT"},
       {{"SCRIPT.DAT", "real/SCRIPT.DAT"}, {"US.DAT", "real/US.DAT"}},
       {"SCRIPT.DAT", "US.DAT", "ITALIAN.DAT", "sub/ENGLISH.DAT"},
       removeSub,
       3,
       {"SCRIPT.DAT -> real/SCRIPT.DAT", "US.DAT -> real/US.DAT", "real/", "real/SCRIPT.DAT"}},
  };
  for (const bool byCopy : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(byCopy ? "old files copied aside" : "old files linked aside");
      TempFolder folder;
      for (const std::string& name : c.folders) fs::create_directory(folder.File(name));
      for (const std::string& name : c.old) {
        WriteBytes(folder.File(name), kOld);
        fs::permissions(folder.File(name), fs::perms(0604));
        if (Superuser()) GiveTo(folder.File(name), kNobody);
      }
      for (const auto& [link, to] : c.links) fs::create_symlink(to, folder.File(link));
      qm::FileSlots files;
      files.KeepOldFilesByCopy(byCopy);
      qm::HeldCommits set(files);
      for (const std::string& name : c.set) ASSERT_TRUE(CommitBytes(files, folder.File(name), kNew)) << name;
      c.change(folder);

      EXPECT_EQ(set.ReplaceAll(), std::optional<std::size_t>(c.failed));
      for (const std::string& name : c.old) {
        EXPECT_EQ(ReadBytes(folder.File(name)), kOld) << name;
        EXPECT_EQ(ModeOf(folder.File(name)), 0604u) << name;
        if (Superuser()) {
          EXPECT_EQ(OwnerOf(folder.File(name)), kNobody) << name;
        }
      }
      EXPECT_EQ(Tree(folder.path()), c.left);
    }
  }
}

}  // namespace
