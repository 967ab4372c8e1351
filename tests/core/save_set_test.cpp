// A save set: each file planned once, with every name on its way; another
// user's file written in place, so it stays theirs; a new file made as any
// program makes one; removals tried again; and a save stopped at any step
// leaves a set that the README's steps make whole again, old or new.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "commit_bytes.h"
#include "core/file_slots.h"
#include "core/save_set.h"
#include "support/file_owners.h"
#include "support/readme_steps.h"
#include "support/temp_folder.h"
#include "system_calls/system_calls.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using qm::WriteMode;
using testsupport::AccessList;
using testsupport::AccessListOf;
using testsupport::Files;
using testsupport::FollowTheReadme;
using testsupport::LeftBehind;
using testsupport::VisibleFiles;
using testsupport::AsUser;
using testsupport::Call;
using testsupport::CallArgs;
using testsupport::CommitBytes;
using testsupport::GiveTo;
using testsupport::InodeOf;
using testsupport::kNeedsSuperuser;
using testsupport::kNobody;
using testsupport::kRoot;
using testsupport::ModeOf;
using testsupport::NamesIn;
using testsupport::Owner;
using testsupport::OwnerOf;
using testsupport::ReadBytes;
using testsupport::ScopedCallHook;
using testsupport::Superuser;
using testsupport::TempFolder;
using testsupport::WriteBytes;

const Bytes kOld(300, 0x11);
const Bytes kNew{1, 2, 3};

// A folder that any user may write, in a folder any user may pass through.
class SharedFolder {
 public:
  SharedFolder() {
    fs::permissions(root_.path(), fs::perms(0755));
    fs::create_directory(path_);
    fs::permissions(path_, fs::perms(0777));
  }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  TempFolder root_;
  std::string path_ = root_.File("set");
};

TEST(SaveSetPlan, RecordsEveryNameOnTheWayAndTheFileBehindThem) {
  TempFolder folder;
  fs::create_directory(folder.File("real"));
  WriteBytes(folder.File("real/SCRIPT.DAT"), kOld);
  fs::create_symlink("MIDDLE.DAT", folder.File("SCRIPT.DAT"));
  fs::create_symlink("real/SCRIPT.DAT", folder.File("MIDDLE.DAT"));

  const qm::PlannedFile file = qm::PlanFile(folder.File("SCRIPT.DAT"));
  EXPECT_EQ(file.chosen, folder.File("SCRIPT.DAT"));
  EXPECT_EQ(file.names, (std::vector<std::string>{folder.File("SCRIPT.DAT"), folder.File("MIDDLE.DAT"),
                                                  folder.File("real/SCRIPT.DAT")}));
  EXPECT_EQ(file.target, folder.File("real/SCRIPT.DAT"));
  EXPECT_TRUE(file.identity.exists);
  EXPECT_EQ(file.owner, OwnerOf(folder.File("real/SCRIPT.DAT")));
  EXPECT_EQ(file.mode, WriteMode::Replace);  // the user's own file

  const qm::PlannedFile missing = qm::PlanFile(folder.File("NEW.DAT"));
  EXPECT_EQ(missing.names, std::vector<std::string>{folder.File("NEW.DAT")});
  EXPECT_FALSE(missing.identity.exists);
  EXPECT_EQ(missing.owner, std::nullopt);
  EXPECT_EQ(missing.mode, WriteMode::Replace);
}

// Only a user with the right to give files away (the superuser, unless a
// container withholds the right) gives a new file to another user, and a
// user gives it only a group of their own; and a file given to another
// user takes the old one's permissions and access list only from a user
// with the right to set them on anyone's file. Any other file is written
// in place.
TEST(SaveSetPlan, AFileWhoseOwnerOrGroupTheSaverCannotKeepIsWrittenInPlace) {
  if (!Superuser()) GTEST_SKIP() << kNeedsSuperuser;
  struct Case {
    const char* what;
    Owner file, savedBy;
    WriteMode mode;
    std::optional<int> withheld = std::nullopt;  // a right the saver lacks
  };
  const std::vector<Case> cases{
      {"the saver's own file", kNobody, kNobody, WriteMode::Replace},
      {"another user's file", kRoot, kNobody, WriteMode::InPlace},
      {"the saver's file of another group", {kNobody.user, kRoot.group}, kNobody, WriteMode::InPlace},
      {"the superuser saves a user's file", kNobody, kRoot, WriteMode::Replace},
      {"the superuser without the right to give files away saves a user's file", kNobody, kRoot, WriteMode::InPlace,
       CAP_CHOWN},
      {"the superuser without the right to give files away saves its own file", kRoot, kRoot, WriteMode::Replace,
       CAP_CHOWN},
      {"the superuser without the right to set others' permissions saves a user's file", kNobody, kRoot,
       WriteMode::InPlace, CAP_FOWNER},
      // The new file stays the saver's, who sets its permissions.
      {"the superuser without the right to set others' permissions saves its file of a user's group",
       {kRoot.user, kNobody.group}, kRoot, WriteMode::Replace, CAP_FOWNER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SharedFolder folder;
    WriteBytes(folder.File("ENGLISH.DAT"), kOld);
    GiveTo(folder.File("ENGLISH.DAT"), c.file);
    const std::optional<testsupport::WithoutRight> withheld =
        c.withheld ? std::make_optional<testsupport::WithoutRight>(*c.withheld) : std::nullopt;
    AsUser as(c.savedBy);
    EXPECT_EQ(qm::PlanFile(folder.File("ENGLISH.DAT")).mode, c.mode);
  }
}

// The superuser of a user namespace (a rootless container) sees another
// user's files under the overflow id, which it cannot give a file: it
// writes them in place, so they stay that user's, while its own are
// replaced.
TEST(SaveSetPlan, TheSuperuserOfAUserNamespaceWritesFilesOfUsersOutsideItInPlace) {
  if (!Superuser()) GTEST_SKIP() << kNeedsSuperuser;
  constexpr int kNoNamespace = 2;
  SharedFolder folder;
  for (const char* name : {"SCRIPT.DAT", "ENGLISH.DAT"}) {
    WriteBytes(folder.File(name), kOld);
    fs::permissions(folder.File(name), fs::perms(0666));
  }
  GiveTo(folder.File("ENGLISH.DAT"), kNobody);
  const ino_t inode = InodeOf(folder.File("ENGLISH.DAT"));
  const ino_t scriptInode = InodeOf(folder.File("SCRIPT.DAT"));

  const pid_t pid = ::fork();
  if (pid == 0) {
    // The superuser alone maps into the namespace, as `unshare -r` maps it.
    const auto write = [](const char* file, const char* text) {
      const int fd = ::open(file, O_WRONLY);
      const bool ok = fd >= 0 && ::write(fd, text, std::strlen(text)) == static_cast<ssize_t>(std::strlen(text));
      if (fd >= 0) ::close(fd);
      return ok;
    };
    if (::unshare(CLONE_NEWUSER) != 0 || !write("/proc/self/setgroups", "deny") ||
        !write("/proc/self/uid_map", "0 0 1") || !write("/proc/self/gid_map", "0 0 1"))
      ::_exit(kNoNamespace);
    qm::SavePlan plan;
    plan.Add(folder.File("SCRIPT.DAT"));
    plan.Add(folder.File("ENGLISH.DAT"));
    if (plan.files[0].mode != WriteMode::Replace || plan.files[1].mode != WriteMode::InPlace) ::_exit(1);
    qm::FileSlots files;
    qm::HeldCommits set(files, &plan);
    const bool saved = CommitBytes(files, folder.File("SCRIPT.DAT"), kNew) &&
                       CommitBytes(files, folder.File("ENGLISH.DAT"), kNew) && !set.ReplaceAll();
    ::_exit(saved ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "this machine makes no user namespaces";
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(folder.File("ENGLISH.DAT")), kNew);
  EXPECT_EQ(OwnerOf(folder.File("ENGLISH.DAT")), kNobody);
  EXPECT_EQ(InodeOf(folder.File("ENGLISH.DAT")), inode);
  EXPECT_EQ(ReadBytes(folder.File("SCRIPT.DAT")), kNew);
  EXPECT_NE(InodeOf(folder.File("SCRIPT.DAT")), scriptInode);
  EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"ENGLISH.DAT", "SCRIPT.DAT"}));
}

// The file written in place keeps its inode, so its owner, group,
// permissions, access list and every other name it has: a hard link made
// elsewhere (a snapshot) sees the new bytes. Nothing is left beside it.
TEST(SaveSetInPlace, KeepsTheFileItsOwnersWithEverythingItHas) {
  if (!Superuser()) GTEST_SKIP() << kNeedsSuperuser;
  using namespace testsupport::acl;
  struct Case {
    const char* what;
    Owner file;
    fs::perms mode;
    // Read and write for nobody through an entry of its own.
    bool listEntry;
  };
  const std::vector<Case> cases{
      {"another user's file, written through an access list entry", kRoot, fs::perms(0644), true},
      {"the saver's file of a group the saver is not in", {kNobody.user, kRoot.group}, fs::perms(0660), false},
  };
  for (const bool held : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(held ? "in a set" : "alone");
      SharedFolder folder;
      TempFolder snapshot;
      const std::string english = folder.File("ENGLISH.DAT");
      WriteBytes(english, kOld);
      fs::permissions(english, c.mode);
      GiveTo(english, c.file);
      if (c.listEntry) {
        const std::vector<char> list = AccessList(
            {{kUserObj, 6, kNoId}, {kUser, 6, kNobody.user}, {kGroupObj, 4, kNoId}, {kMask, 6, kNoId}, {kOther, 4, kNoId}});
        if (::setxattr(english.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0) {
          std::printf("this file system keeps no access lists: the row is passed over\n");
          continue;
        }
      }
      fs::create_hard_link(english, snapshot.File("ENGLISH.DAT"));
      const ino_t inode = InodeOf(english);
      const mode_t mode = ModeOf(english);
      const std::vector<char> list = AccessListOf(english);

      {
        AsUser as(kNobody);
        qm::FileSlots files;
        if (held) {
          qm::HeldCommits set(files);
          ASSERT_TRUE(CommitBytes(files, folder.File("SCRIPT.DAT"), kNew));
          ASSERT_TRUE(CommitBytes(files, english, kNew));
          EXPECT_EQ(set.ReplaceAll(), std::nullopt);
        } else {
          ASSERT_TRUE(CommitBytes(files, english, kNew));
        }
      }
      EXPECT_EQ(ReadBytes(english), kNew);
      EXPECT_EQ(InodeOf(english), inode);
      EXPECT_EQ(OwnerOf(english), c.file);
      EXPECT_EQ(ModeOf(english), mode);
      EXPECT_EQ(AccessListOf(english), list);
      EXPECT_EQ(ReadBytes(snapshot.File("ENGLISH.DAT")), kNew);
      const std::vector<std::string> left =
          held ? std::vector<std::string>{"ENGLISH.DAT", "SCRIPT.DAT"} : std::vector<std::string>{"ENGLISH.DAT"};
      EXPECT_EQ(NamesIn(folder.path()), left);
    }
  }
}

// Whatever stops the set once a file written in place has taken its new
// bytes, or while it takes them, puts its old bytes back into it, and the
// rest of the set as it was.
TEST(SaveSetInPlace, AFailureBringsTheOldBytesBackIntoTheFile) {
  if (!Superuser()) GTEST_SKIP() << kNeedsSuperuser;
  struct Case {
    const char* what;
    Call call;
    const char* path;  // part of the name of the file the call is made on; none for an open file
    std::size_t failed;
  };
  const std::vector<Case> cases{
      {"the write in place", Call::Truncate, nullptr, 1},
      {"the file after it", Call::Rename, ".FRENCH.DAT.", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SharedFolder folder;
    WriteBytes(folder.File("SCRIPT.DAT"), kOld);
    GiveTo(folder.File("SCRIPT.DAT"), kNobody);
    WriteBytes(folder.File("ENGLISH.DAT"), kOld);
    fs::permissions(folder.File("ENGLISH.DAT"), fs::perms(0666));
    const ino_t inode = InodeOf(folder.File("ENGLISH.DAT"));

    std::optional<std::size_t> failed;
    qm::FileFault fault;
    {
      AsUser as(kNobody);
      qm::FileSlots files;
      qm::HeldCommits set(files);
      for (const char* name : {"SCRIPT.DAT", "ENGLISH.DAT", "FRENCH.DAT"})
        ASSERT_TRUE(CommitBytes(files, folder.File(name), kNew)) << name;
      bool refused = false;
      const ScopedCallHook hook([&](const CallArgs& call) {
        if (refused || call.call != c.call) return 0;
        if (c.path && std::string_view(call.path).find(c.path) == std::string_view::npos) return 0;
        refused = true;
        return ENOSPC;
      });
      failed = set.ReplaceAll();
      fault = files.LastFault();
    }
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(fault.kind, qm::FileFault::Kind::System);
    EXPECT_EQ(fault.error, ENOSPC);
    EXPECT_EQ(ReadBytes(folder.File("SCRIPT.DAT")), kOld);
    EXPECT_EQ(ReadBytes(folder.File("ENGLISH.DAT")), kOld);
    EXPECT_EQ(InodeOf(folder.File("ENGLISH.DAT")), inode);
    EXPECT_EQ(OwnerOf(folder.File("ENGLISH.DAT")), kRoot);
    EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"ENGLISH.DAT", "SCRIPT.DAT"}));
  }
}

// A saver who may give files away but not set the permissions of
// another's file (an ambient CAP_CHOWN) writes a user's file in place, and
// keeps its old bytes in a copy that stays the saver's, with the file's
// permissions: the copy can be read back, and a failure brings them back.
TEST(SaveSetInPlace, AKeptCopyStaysTheSaversWhereItCouldNotTakeItsPermissionsOtherwise) {
  if (!Superuser()) GTEST_SKIP() << kNeedsSuperuser;
  SharedFolder folder;
  const std::string english = folder.File("ENGLISH.DAT");
  WriteBytes(english, kOld);
  fs::permissions(english, fs::perms(0666));
  GiveTo(english, kNobody);
  std::optional<std::size_t> failed;
  qm::FileSlots files;
  {
    // Nor may it read or write a file its permissions do not let it.
    const testsupport::WithoutRight fowner(CAP_FOWNER), override(CAP_DAC_OVERRIDE), search(CAP_DAC_READ_SEARCH);
    qm::HeldCommits set(files);
    ASSERT_TRUE(CommitBytes(files, english, kNew));
    ASSERT_TRUE(CommitBytes(files, folder.File("FRENCH.DAT"), kNew));
    const ScopedCallHook hook([](const CallArgs& call) {
      return call.call == Call::Rename && testsupport::IsOn(call, "FRENCH.DAT") ? EIO : 0;
    });
    failed = set.ReplaceAll();
  }
  EXPECT_EQ(failed, 1u);
  EXPECT_TRUE(files.NotBack().empty());
  EXPECT_TRUE(files.Left().empty());
  EXPECT_EQ(ReadBytes(english), kOld);
  EXPECT_EQ(OwnerOf(english), kNobody);
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"ENGLISH.DAT"});
}

// Two names of one file are two files of a set, each replaced on its own,
// but not where one of them is written in place: that would change both.
TEST(SaveSetInPlace, HardLinksAreOneFileWhereEitherIsWrittenInPlace) {
  if (!Superuser()) GTEST_SKIP() << kNeedsSuperuser;
  for (const Owner owner : {kNobody, kRoot}) {
    const bool inPlace = owner == kRoot;
    SCOPED_TRACE(inPlace ? "another user's file" : "the saver's own file");
    SharedFolder folder;
    WriteBytes(folder.File("ENGLISH.DAT"), kOld);
    fs::permissions(folder.File("ENGLISH.DAT"), fs::perms(0666));
    GiveTo(folder.File("ENGLISH.DAT"), owner);
    fs::create_hard_link(folder.File("ENGLISH.DAT"), folder.File("US.DAT"));

    AsUser as(kNobody);
    qm::FileSlots files;
    qm::HeldCommits set(files);
    ASSERT_TRUE(CommitBytes(files, folder.File("ENGLISH.DAT"), kNew));
    EXPECT_EQ(CommitBytes(files, folder.File("US.DAT"), Bytes{9}), !inPlace);
    if (inPlace) {
      EXPECT_EQ(files.LastFault().kind, qm::FileFault::Kind::OneFile);
      EXPECT_EQ(files.LastFault().other, folder.File("ENGLISH.DAT"));
    }
    EXPECT_EQ(set.ReplaceAll(), std::nullopt);
    EXPECT_EQ(ReadBytes(folder.File("ENGLISH.DAT")), kNew);
    EXPECT_EQ(ReadBytes(folder.File("US.DAT")), inPlace ? kNew : Bytes{9});
  }
}

// What only the write tells: a share that takes the superuser for nobody
// lets it make files but not give them away; a right to set the
// permissions of another's file withheld once the set was planned; an
// access list the drive will not set. That file is written in place, it
// stays its owner's with its permissions and access list, the plan learns
// it, and its hard links are one file with it from then on.
TEST(SaveSetInPlace, AFileWhoseNewFileCannotTakeWhatTheOldOneHasIsWrittenInPlace) {
  if (!Superuser()) GTEST_SKIP() << kNeedsSuperuser;
  using namespace testsupport::acl;
  struct Case {
    const char* what;
    Call refused;                  // answered EPERM
    std::optional<int> withheld;   // a right the saver loses after the plan
  };
  const std::vector<Case> cases{
      {"the owner", Call::Chown, std::nullopt},
      {"the permissions", Call::Chmod, CAP_FOWNER},
      {"the access list", Call::SetAccessList, std::nullopt},
  };
  // Read and write for a named user besides the owner.
  const std::vector<char> list = AccessList(
      {{kUserObj, 6, kNoId}, {kUser, 6, 12345}, {kGroupObj, 4, kNoId}, {kMask, 6, kNoId}, {kOther, 4, kNoId}});
  for (const Case& c : cases) {
    for (const bool linked : {false, true}) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(linked ? "with a hard link in the set" : "alone in the set");
      SharedFolder folder;
      const std::string english = folder.File("ENGLISH.DAT");
      WriteBytes(english, kOld);
      fs::permissions(english, fs::perms(0664));
      GiveTo(english, kNobody);
      if (::setxattr(english.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0) {
        std::printf("this file system keeps no access lists: the row is passed over\n");
        continue;
      }
      if (linked) fs::create_hard_link(english, folder.File("US.DAT"));
      const ino_t inode = InodeOf(english);
      const mode_t mode = ModeOf(english);
      const std::vector<char> oldList = AccessListOf(english);
      qm::SavePlan plan;
      plan.Add(english);
      plan.Add(folder.File("US.DAT"));
      ASSERT_EQ(plan.files[0].mode, WriteMode::Replace);

      const std::optional<testsupport::WithoutRight> withheld =
          c.withheld ? std::make_optional<testsupport::WithoutRight>(*c.withheld) : std::nullopt;
      const ScopedCallHook hook([&c](const CallArgs& call) { return call.call == c.refused ? EPERM : 0; });
      qm::FileSlots files;
      qm::HeldCommits set(files, &plan);
      ASSERT_TRUE(CommitBytes(files, english, kNew));
      EXPECT_EQ(plan.files[0].mode, WriteMode::InPlace);
      EXPECT_EQ(CommitBytes(files, folder.File("US.DAT"), Bytes{9}), !linked);
      if (linked) {
        EXPECT_EQ(files.LastFault().kind, qm::FileFault::Kind::OneFile);
        EXPECT_EQ(files.LastFault().other, english);
      }
      EXPECT_EQ(set.ReplaceAll(), std::nullopt);
      EXPECT_EQ(ReadBytes(english), kNew);
      EXPECT_EQ(InodeOf(english), inode);
      EXPECT_EQ(OwnerOf(english), kNobody);
      EXPECT_EQ(ModeOf(english), mode);
      EXPECT_EQ(AccessListOf(english), oldList);
      EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"ENGLISH.DAT", "US.DAT"}));
    }
  }
}

// fusefat refuses to cut a file to its own size or beyond: bytes copied
// into a file are cut only where the file gets shorter.
TEST(SaveSetInPlace, AFileIsCutOnlyWhereItGetsShorter) {
  for (const std::size_t size : {kOld.size() - 1, kOld.size(), kOld.size() + 1}) {
    SCOPED_TRACE(size);
    TempFolder folder;
    WriteBytes(folder.File("ENGLISH.DAT"), kOld);
    const Bytes bytes(size, 0x5A);
    WriteBytes(folder.File("new"), bytes);
    const ScopedCallHook hook([](const CallArgs& call) {
      struct stat file {};
      if (call.call != Call::Truncate || ::fstat(call.fd, &file) != 0) return 0;
      return static_cast<off_t>(call.size) >= file.st_size ? EPERM : 0;
    });
    bool touched = false;
    EXPECT_FALSE(qm::CopyInto(folder.File("new"), folder.File("ENGLISH.DAT"), touched));
    EXPECT_EQ(ReadBytes(folder.File("ENGLISH.DAT")), bytes);
  }
}

// A file that replaces none asks for read and write for everyone; the umask,
// or a default access list of the folder, then decides, as for a file that
// touch makes there. Nothing cuts it down afterwards.
TEST(SaveSetNewFile, IsMadeAsAnyProgramMakesOne) {
  using namespace testsupport::acl;
  struct Case {
    const char* what;
    mode_t umask;
    bool defaultList;
  };
  const std::vector<Case> cases{
      {"umask 022", 022, false},
      {"umask 077", 077, false},
      // Read and write for nobody: the mask of the new file must keep them.
      {"a folder with a default access list", 022, true},
  };
  for (const bool held : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(held ? "in a set" : "alone");
      TempFolder folder;
      if (c.defaultList) {
        const std::vector<char> list = AccessList(
            {{kUserObj, 7, kNoId}, {kUser, 6, kNobody.user}, {kGroupObj, 5, kNoId}, {kMask, 7, kNoId}, {kOther, 5, kNoId}});
        if (::setxattr(folder.path().c_str(), "system.posix_acl_default", list.data(), list.size(), 0) != 0) {
          std::printf("this file system keeps no access lists: the row is passed over\n");
          continue;
        }
      }
      const mode_t previous = ::umask(c.umask);
      const int touched = ::open(folder.File("touched").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
      ::close(touched);
      qm::FileSlots files;
      bool saved = false;
      if (held) {
        qm::HeldCommits set(files);
        saved = CommitBytes(files, folder.File("ENGLISH.DAT"), kNew) && !set.ReplaceAll();
      } else {
        saved = CommitBytes(files, folder.File("ENGLISH.DAT"), kNew);
      }
      ::umask(previous);
      ASSERT_GE(touched, 0);
      ASSERT_TRUE(saved);
      EXPECT_EQ(ModeOf(folder.File("ENGLISH.DAT")), ModeOf(folder.File("touched")));
      EXPECT_EQ(AccessListOf(folder.File("ENGLISH.DAT")), AccessListOf(folder.File("touched")));
      if (c.defaultList) {
        EXPECT_FALSE(AccessListOf(folder.File("ENGLISH.DAT")).empty());
      }
    }
  }
}

// A full drive may refuse to remove a file now and take it later: every
// temporary or kept file that a removal leaves is removed again, whether
// the set was put in place, could not be, or was dropped.
TEST(SaveSetRemoval, AFileThatWouldNotGoIsRemovedAgain) {
  enum class End { Saved, NotPutInPlace, Dropped };
  for (const bool byCopy : {false, true}) {
    for (const End end : {End::Saved, End::NotPutInPlace, End::Dropped}) {
      SCOPED_TRACE(byCopy ? "old files copied aside" : "old files linked aside");
      SCOPED_TRACE(static_cast<int>(end));
      TempFolder folder;
      WriteBytes(folder.File("SCRIPT.DAT"), kOld);
      WriteBytes(folder.File("ENGLISH.DAT"), kOld);
      std::set<std::string> refused;
      // Each hidden file of the save refuses its first removal; the last
      // file's rename fails where the set is not to be put in place.
      const ScopedCallHook hook([&](const CallArgs& call) {
        const std::string name = fs::path(call.path ? call.path : "").filename().string();
        if (call.call == Call::Unlink && name.starts_with('.') && refused.insert(name).second) return ENOSPC;
        if (call.call == Call::Rename && end == End::NotPutInPlace && name.starts_with(".FRENCH.DAT.")) return EIO;
        return 0;
      });
      qm::FileSlots files;
      files.KeepOldFilesByCopy(byCopy);
      {
        qm::HeldCommits set(files);
        for (const char* name : {"SCRIPT.DAT", "ENGLISH.DAT", "FRENCH.DAT"})
          ASSERT_TRUE(CommitBytes(files, folder.File(name), kNew)) << name;
        if (end != End::Dropped) {
          EXPECT_EQ(set.ReplaceAll(), end == End::Saved ? std::nullopt : std::optional<std::size_t>(2));
        }
      }
      EXPECT_FALSE(refused.empty());
      const std::vector<std::string> left = end == End::Saved
                                                ? std::vector<std::string>{"ENGLISH.DAT", "FRENCH.DAT", "SCRIPT.DAT"}
                                                : std::vector<std::string>{"ENGLISH.DAT", "SCRIPT.DAT"};
      EXPECT_EQ(NamesIn(folder.path()), left);
      EXPECT_EQ(ReadBytes(folder.File("SCRIPT.DAT")), end == End::Saved ? kNew : kOld);
    }
  }
}

// Some network and FUSE drives make a step and answer a failure. The save
// judges such a step by what stands on the disk: an old file kept aside,
// by a hard link or a copy renamed to its name, is kept, and the save goes
// on, leaving nothing behind.
TEST(SaveSetDrive, AStepMadeButSaidToFailIsTakenAsMade) {
  struct Case {
    const char* what;
    bool byCopy;
    Call call;
  };
  const std::vector<Case> cases{
      {"the hard link that keeps an old file", false, Call::Link},
      {"the rename of a kept copy to its name", true, Call::Rename},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    WriteBytes(folder.File("SCRIPT.DAT"), kOld);
    WriteBytes(folder.File("ENGLISH.DAT"), kOld);
    int made = 0;
    const ScopedCallHook hook([&](const CallArgs& call) {
      if (call.call != c.call || !call.to || !std::string_view(call.to).ends_with(".old")) return 0;
      const bool done = c.call == Call::Link ? ::linkat(AT_FDCWD, call.path, AT_FDCWD, call.to, 0) == 0
                                             : testsupport::RenameAroundHook(call);
      made += done ? 1 : 0;
      return EIO;
    });
    qm::FileSlots files;
    files.KeepOldFilesByCopy(c.byCopy);
    {
      qm::HeldCommits set(files);
      ASSERT_TRUE(CommitBytes(files, folder.File("SCRIPT.DAT"), kNew));
      ASSERT_TRUE(CommitBytes(files, folder.File("ENGLISH.DAT"), Bytes{7}));
      EXPECT_EQ(set.ReplaceAll(), std::nullopt);
    }
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(files.Left().empty());
    EXPECT_EQ(ReadBytes(folder.File("SCRIPT.DAT")), kNew);
    EXPECT_EQ(ReadBytes(folder.File("ENGLISH.DAT")), Bytes{7});
    EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"ENGLISH.DAT", "SCRIPT.DAT"}));
  }
}

// --- A save stopped at any step, then put right by the README's steps.

enum Exit { kSaved = 0, kNotSaved = 1, kStopped = 3 };

struct KillSetup {
  bool byCopy;     // as on a file system without hard links
  bool inPlace;    // ENGLISH.DAT is another user's, written in place
  bool takenBack;  // ENGLISH.DAT, put in place last, fails there, and the set is taken back
  // Each new file (".NAME.XXXXXX", not ".old") refuses its first two
  // removals, as a full drive may.
  bool removalsRefused = false;
  // ENGLISH.DAT's failing rename is made all the same.
  bool renameMade = false;

  std::string Name() const {
    std::string name = inPlace ? "ENGLISH.DAT written in place" : byCopy ? "no hard links" : "hard links";
    if (removalsRefused) name += ", removals of new files refused twice";
    if (renameMade) name += ", the failing rename made";
    return name + (takenBack ? ", taken back" : ", put in place");
  }
};

// Saves the set in a process of its own, which ends, as a kill would end
// it, at the `stopAt`th call of the keep and replace steps (counted from 0,
// from the failure where the set is taken back); a write there is cut in
// half first.
int SaveStoppedAt(const std::string& folder, const std::vector<std::pair<std::string, Bytes>>& set,
                  const KillSetup& setup, int stopAt) {
  const pid_t pid = ::fork();
  if (pid != 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  if (setup.inPlace && (::setgroups(0, nullptr) != 0 || ::setegid(kNobody.group) != 0 || ::seteuid(kNobody.user) != 0))
    ::_exit(kNotSaved);
  qm::FileSlots files;
  files.KeepOldFilesByCopy(setup.byCopy);
  qm::HeldCommits held(files);
  for (const auto& [name, bytes] : set) {
    if (!CommitBytes(files, folder + "/" + name, bytes)) ::_exit(kNotSaved);
  }
  // ENGLISH.DAT fails once it may have changed: its rename, or the flush
  // of the bytes copied into it.
  const Call failing = setup.inPlace ? Call::Fsync : Call::Rename;
  bool failed = !setup.takenBack;
  int calls = 0;
  std::map<std::string, int> removals;
  const ScopedCallHook hook([&](const CallArgs& call) {
    if (!failed) {
      failed = call.call == failing && testsupport::IsOn(call, "ENGLISH.DAT");
      if (failed && setup.renameMade) testsupport::RenameAroundHook(call);
      return failed ? EIO : 0;
    }
    if (calls++ < stopAt) {
      const std::string name = fs::path(call.path ? call.path : "").filename().string();
      const bool newFile = name.starts_with('.') && !name.ends_with(".old");
      return setup.removalsRefused && call.call == Call::Unlink && newFile && ++removals[name] <= 2 ? ENOSPC : 0;
    }
    if (call.call == Call::Write) testsupport::WriteAroundHook(call.fd, call.data, call.size / 2);
    ::_exit(kStopped);
    return 0;
  });
  ::_exit(held.ReplaceAll() ? kNotSaved : kSaved);
}

// Stopped anywhere, the set is whole, old or new, once the README's steps
// are followed; and while a failed save takes the set back, the hidden
// files never read as a new set.
TEST(SaveSetStopped, TheReadmeStepsLeaveTheWholeOldSetOrTheWholeNewOne) {
  const Files before{{"SCRIPT.DAT", kOld}, {"ENGLISH.DAT", Bytes(200, 0x22)}};
  // In the order saved: the file with an old file last, where a save cut
  // short has no new file of the others left to tell of it.
  const std::vector<std::pair<std::string, Bytes>> saved{
      {"SCRIPT.DAT", kNew}, {"FRENCH.DAT", Bytes(7, 0x44)}, {"ENGLISH.DAT", Bytes(5, 0x33)}};
  const Files after(saved.begin(), saved.end());
  std::set<std::string> heldBefore;
  for (const auto& [name, bytes] : before) heldBefore.insert(name);
  for (const bool takenBack : {false, true}) {
    for (const KillSetup setup :
         {KillSetup{false, false, takenBack}, KillSetup{true, false, takenBack}, KillSetup{false, true, takenBack},
          KillSetup{false, false, takenBack, true}, KillSetup{false, true, takenBack, true},
          KillSetup{false, false, takenBack, false, true}}) {
      SCOPED_TRACE(setup.Name());
      if (setup.inPlace && !Superuser()) {
        std::printf("writing in place %s: passed over\n", kNeedsSuperuser);
        continue;
      }
      const int ended = takenBack ? kNotSaved : kSaved;
      bool oldSeen = false, newSeen = false;
      for (int stopAt = 0;; ++stopAt) {
        SCOPED_TRACE("stopped at call " + std::to_string(stopAt));
        ASSERT_LT(stopAt, 500) << "the save never ends";
        SharedFolder folder;
        for (const auto& [name, bytes] : before) {
          WriteBytes(folder.File(name), bytes);
          fs::permissions(folder.File(name), fs::perms(0666));
          if (Superuser()) GiveTo(folder.File(name), setup.inPlace && name == "ENGLISH.DAT" ? kRoot : kNobody);
        }
        const int exit = SaveStoppedAt(folder.path(), saved, setup, stopAt);
        ASSERT_TRUE(exit == kStopped || exit == ended) << exit;
        if (exit == ended) {
          const Files& whole = takenBack ? before : after;
          std::vector<std::string> names;
          for (const auto& [name, bytes] : whole) names.push_back(name);
          EXPECT_EQ(NamesIn(folder.path()), names);
        }
        const LeftBehind said = FollowTheReadme(folder.path(), heldBefore);
        const Files left = VisibleFiles(folder.path());
        EXPECT_TRUE(left == before || left == after);
        if (said == LeftBehind::NewSetWhole) {
          EXPECT_EQ(left, after) << "only kept files are left, but the set is not the new one";
        }
        if (takenBack) {
          EXPECT_EQ(left, before);
        }
        oldSeen = oldSeen || left == before;
        newSeen = newSeen || left == after;
        EXPECT_EQ(NamesIn(folder.path()).size(), left.size()) << "a hidden file is left";
        if (setup.inPlace) {
          EXPECT_EQ(OwnerOf(folder.File("ENGLISH.DAT")), kRoot);
        }
        if (exit == ended) break;
      }
      EXPECT_TRUE(oldSeen);
      EXPECT_EQ(newSeen, !takenBack);
    }
  }
}

}  // namespace
