// A save set: each file planned once, with every name on its way; another
// user's file written in place, so it stays theirs; a new file made as any
// program makes one; removals tried again; and a save stopped at any step
// leaves a set that the README's steps make whole again, old or new.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "commit_bytes.h"
#include "core/file_slots.h"
#include "core/save_set.h"
#include "support/file_owners.h"
#include "support/temp_folder.h"
#include "system_calls.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using qm::WriteMode;
using testsupport::AccessList;
using testsupport::AccessListOf;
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

// Only the superuser gives a new file to another user, and a user gives it
// only a group of their own: any other file is written in place.
TEST(SaveSetPlan, AFileWhoseOwnerOrGroupTheSaverCannotKeepIsWrittenInPlace) {
  if (!Superuser()) GTEST_SKIP() << kNeedsSuperuser;
  struct Case {
    const char* what;
    Owner file, savedBy;
    WriteMode mode;
  };
  const std::vector<Case> cases{
      {"the saver's own file", kNobody, kNobody, WriteMode::Replace},
      {"another user's file", kRoot, kNobody, WriteMode::InPlace},
      {"the saver's file of another group", {kNobody.user, kRoot.group}, kNobody, WriteMode::InPlace},
      {"the superuser saves a user's file", kNobody, kRoot, WriteMode::Replace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SharedFolder folder;
    WriteBytes(folder.File("ENGLISH.DAT"), kOld);
    GiveTo(folder.File("ENGLISH.DAT"), c.file);
    AsUser as(c.savedBy);
    EXPECT_EQ(qm::PlanFile(folder.File("ENGLISH.DAT")).mode, c.mode);
  }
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

// --- A save stopped at any step, then put right by the README's steps.

using Files = std::map<std::string, Bytes>;

// Every plain file of the folder that is not hidden, by name.
Files VisibleFiles(const std::string& folder) {
  Files files;
  for (const std::string& name : NamesIn(folder)) {
    if (!name.starts_with('.')) files[name] = ReadBytes(folder + "/" + name);
  }
  return files;
}

// Runs a shell command in `folder`; its exit status and what it printed.
std::pair<int, std::string> Run(const std::string& folder, const std::string& command) {
  const std::string line = "cd '" + folder + "' && " + command + " 2>&1";
  FILE* pipe = ::popen(line.c_str(), "r");
  std::string output;
  char chunk[256];
  while (pipe && std::fgets(chunk, sizeof chunk, pipe)) output += chunk;
  const int status = pipe ? ::pclose(pipe) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The README's steps for a save cut short. A ".NAME.XXXXXX" left means
// that the set was not all in place: each ".NAME.XXXXXX.old" is copied back
// into NAME and removed (or only removed, where cp finds the two one file),
// the ".NAME.XXXXXX" files are removed, and so is each NAME that has no kept
// file and that the set did not hold before. Only ".old" files left mean
// that the new set is whole: they are removed.
void FollowTheReadme(const std::string& folder, const std::set<std::string>& heldBefore) {
  std::vector<std::string> temporaries, kept;
  for (const std::string& name : NamesIn(folder)) {
    if (!name.starts_with('.')) continue;
    (name.ends_with(".old") ? kept : temporaries).push_back(name);
  }
  if (temporaries.empty()) {
    for (const std::string& old : kept) ASSERT_EQ(Run(folder, "rm " + old).first, 0);
    return;
  }
  constexpr std::size_t kSuffix = std::string_view(".XXXXXX.old").size();
  std::set<std::string> restored;
  for (const std::string& old : kept) {
    const std::string name = old.substr(1, old.size() - 1 - kSuffix);
    const auto [status, said] = Run(folder, "cp " + old + " " + name);
    if (status != 0) {
      EXPECT_NE(said.find("are the same file"), std::string::npos) << said;
    }
    ASSERT_EQ(Run(folder, "rm " + old).first, 0);
    restored.insert(name);
  }
  for (const std::string& temporary : temporaries) ASSERT_EQ(Run(folder, "rm " + temporary).first, 0);
  for (const auto& [name, bytes] : VisibleFiles(folder)) {
    if (!heldBefore.contains(name) && !restored.contains(name)) {
      ASSERT_EQ(Run(folder, "rm " + name).first, 0);
    }
  }
}

enum Exit { kSaved = 0, kNotSaved = 1, kStopped = 3 };

struct KillSetup {
  bool byCopy;   // as on a file system without hard links
  bool inPlace;  // ENGLISH.DAT is another user's, written in place
};

// Saves the set in a process of its own, which ends, as a kill would end
// it, at the `stopAt`th call of the keep and replace steps (counted from 0);
// a write there is cut in half first.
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
  int calls = 0;
  const ScopedCallHook hook([&](const CallArgs& call) {
    if (calls++ < stopAt) return 0;
    if (call.call == Call::Write) testsupport::WriteAroundHook(call.fd, call.data, call.size / 2);
    ::_exit(kStopped);
    return 0;
  });
  ::_exit(held.ReplaceAll() ? kNotSaved : kSaved);
}

TEST(SaveSetStopped, TheReadmeStepsLeaveTheWholeOldSetOrTheWholeNewOne) {
  const Files before{{"SCRIPT.DAT", kOld}, {"ENGLISH.DAT", Bytes(200, 0x22)}};
  // In the order saved: the file with an old file last, where a save cut
  // short has no new file of the others left to tell of it.
  const std::vector<std::pair<std::string, Bytes>> saved{
      {"SCRIPT.DAT", kNew}, {"FRENCH.DAT", Bytes(7, 0x44)}, {"ENGLISH.DAT", Bytes(5, 0x33)}};
  const Files after(saved.begin(), saved.end());
  std::set<std::string> heldBefore;
  for (const auto& [name, bytes] : before) heldBefore.insert(name);
  for (const KillSetup setup : {KillSetup{false, false}, KillSetup{true, false}, KillSetup{false, true}}) {
    SCOPED_TRACE(setup.inPlace ? "ENGLISH.DAT written in place" : setup.byCopy ? "no hard links" : "hard links");
    if (setup.inPlace && !Superuser()) {
      std::printf("writing in place %s: passed over\n", kNeedsSuperuser);
      continue;
    }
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
      ASSERT_TRUE(exit == kStopped || exit == kSaved) << exit;
      if (exit == kSaved) {
        EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"ENGLISH.DAT", "FRENCH.DAT", "SCRIPT.DAT"}));
      }
      FollowTheReadme(folder.path(), heldBefore);
      const Files left = VisibleFiles(folder.path());
      EXPECT_TRUE(left == before || left == after);
      oldSeen = oldSeen || left == before;
      newSeen = newSeen || left == after;
      EXPECT_EQ(NamesIn(folder.path()).size(), left.size()) << "a hidden file is left";
      if (setup.inPlace) {
        EXPECT_EQ(OwnerOf(folder.File("ENGLISH.DAT")), kRoot);
      }
      if (exit == kSaved) break;
    }
    EXPECT_TRUE(oldSeen && newSeen);
  }
}

}  // namespace
