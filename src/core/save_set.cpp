#include "core/save_set.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qm {

namespace fs = std::filesystem;

namespace {

bool InOwnGroups(gid_t group) {
  if (group == ::getegid()) return true;
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  groups.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
  return std::ranges::find(groups, group) != groups.end();
}

// Whether the user may give a file to any owner and group: the right to,
// whatever the user's id (the superuser of a container may lack it).
bool MayGiveFilesAway() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> data{};
  if (::syscall(SYS_capget, &header, data.data()) != 0) return ::geteuid() == 0;
  return (data[CAP_TO_INDEX(CAP_CHOWN)].effective & CAP_TO_MASK(CAP_CHOWN)) != 0;
}

// Whether an id means something in the user's namespace: outside the
// ranges of its map (/proc/self/uid_map or gid_map) it shows as the
// overflow id, which no file can be given. Without the map, every id does.
bool Mapped(const char* map, std::uint32_t id) {
  std::ifstream ranges(map);
  if (!ranges) return true;
  std::uint64_t inside = 0, outside = 0, count = 0;
  while (ranges >> inside >> outside >> count) {
    if (id >= inside && id - inside < count) return true;
  }
  return false;
}

}  // namespace

bool WrittenInPlace(const Owner& owner) {
  // A new file is the user's, and the user may give it any group of theirs.
  if (owner.user == ::geteuid() && InOwnGroups(owner.group)) return false;
  return !(MayGiveFilesAway() && Mapped("/proc/self/uid_map", owner.user) && Mapped("/proc/self/gid_map", owner.group));
}

PlannedFile PlanFile(const std::string& path) {
  PlannedFile file;
  file.chosen = path;
  file.names = NamesAlongLinks(path);
  file.target = file.names.back();
  file.identity = IdentityOf(file.target);
  struct stat info {};
  if (::stat(file.target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    file.owner = Owner{info.st_uid, info.st_gid};
    if (WrittenInPlace(*file.owner)) file.mode = WriteMode::InPlace;
  }
  return file;
}

bool AreOneFile(const PlannedFile& a, const PlannedFile& b) {
  if (AreOneFile(a.identity, b.identity)) return true;
  const bool inPlace = a.mode == WriteMode::InPlace || b.mode == WriteMode::InPlace;
  return inPlace && a.identity.exists && b.identity.exists && a.identity.device == b.identity.device &&
         a.identity.inode == b.identity.inode;
}

const PlannedFile& SavePlan::Add(const std::string& path) { return files.emplace_back(PlanFile(path)); }

const PlannedFile* SavePlan::Find(const std::string& chosen) const {
  const auto found = std::ranges::find(files, chosen, &PlannedFile::chosen);
  return found == files.end() ? nullptr : &*found;
}

PlannedFile* SavePlan::Find(const std::string& chosen) {
  return const_cast<PlannedFile*>(std::as_const(*this).Find(chosen));
}

FileFault WriteHeld(const PlannedFile& file, std::span<const std::uint8_t> bytes, HeldFile& held) {
  if (FileFault fault = MayWrite(file.target, Links::Follow)) return fault;
  PlannedFile written = file;
  // A file written in place keeps all it has: its new bytes beside it are
  // only read back, and stay the user's alone.
  const auto writeBeside = [&](std::string& temporary) {
    const TakeOver takeOver = written.mode == WriteMode::Replace ? TakeOver::Everything : TakeOver::Nothing;
    return WriteBeside(written.target, bytes, Flush::ToDisk, Links::Follow, takeOver, temporary);
  };
  std::string temporary;
  FileFault fault = writeBeside(temporary);
  if (fault.kind == FileFault::Kind::OwnerNotKept) {
    // Only the write could tell that the owner cannot be kept.
    written.mode = WriteMode::InPlace;
    fault = writeBeside(temporary);
  }
  if (fault) return fault;
  held = {std::move(written), std::move(temporary)};
  return {};
}

namespace {

// Keeps the old file of a held file beside it, as ".NAME.XXXXXX.old"
// after its new file; `kept` stays "" where there is no old file.
FileFault KeepOld(const HeldFile& held, bool byCopy, std::string& kept) {
  const std::string& target = held.file.target;
  struct stat old {};
  if (::lstat(target.c_str(), &old) != 0) {
    if (errno == ENOENT && held.file.mode == WriteMode::Replace) return {};
    return FileFault::System(errno);
  }
  if (!S_ISREG(old.st_mode)) return FileFault::NoPlainFile();
  const std::string name = held.temporary + ".old";
  // A hard link costs no copy. A file written in place changes under every
  // name it has, so only a copy keeps its old bytes; and whatever refuses a
  // hard link (a file system without them, an append-only file, a mount)
  // gets a copy too.
  if (held.file.mode == WriteMode::Replace && !byCopy) {
    if (::link(target.c_str(), name.c_str()) == 0) {
      kept = name;
      return {};
    }
    if (errno == EEXIST) return FileFault::System(errno);
  }
  if (FileFault fault = KeepCopy(target, name)) return fault;
  kept = name;
  return {};
}

// Puts one held file in place: renamed over its target, or copied into
// it. `touched`: whether the target may have changed.
FileFault PutInPlace(const HeldFile& held, bool& touched) {
  if (held.file.mode == WriteMode::InPlace) return CopyInto(held.temporary, held.file.target, touched);
  touched = false;
  if (std::rename(held.temporary.c_str(), held.file.target.c_str()) == 0) {
    touched = true;
    return {};
  }
  const FileFault fault = FileFault::System(errno);
  // A drive that answers a failure for a rename it made (some network and
  // FUSE drives can): the new file is gone from beside the target.
  struct stat left {};
  touched = ::lstat(held.temporary.c_str(), &left) != 0 && errno == ENOENT;
  return fault;
}

void FlushFolders(std::span<const HeldFile> held) {
  std::vector<fs::path> folders;
  for (const HeldFile& file : held) {
    fs::path folder = FolderOf(file.file.target);
    if (std::ranges::find(folders, folder) == folders.end()) folders.push_back(std::move(folder));
  }
  for (const fs::path& folder : folders) FlushFolder(folder);
}

// The new file of a held file, emptied, to stand beside the set while it
// is taken back; made anew where a drive took it away with a rename that
// it reported as failed.
std::string SignBeside(const HeldFile& held) {
  struct stat sign {};
  if (OverwritePlainFile(held.temporary, {}) || ::lstat(held.temporary.c_str(), &sign) == 0) return held.temporary;
  std::string made;
  if (WriteBeside(held.file.target, {}, Flush::No, Links::Follow, TakeOver::Nothing, made)) return held.temporary;
  return made;
}

// Brings back the old files of the first `placed` held files after the
// file at `failed` stopped the set, and removes what the save made.
// `kept` holds each file's kept old file ("" where it had none),
// `leftovers` what is to be removed already. Returns the files that could
// not be brought back.
//
// The new file of the one that failed stays beside the set, emptied, until
// the last kept file is gone: as long as one ".NAME.XXXXXX" stands, the
// hidden files say that the set is not all in place and every ".old" is an
// old file to put back, which holds at every moment of the take-back.
std::vector<FileNotBack> TakeBack(std::span<const HeldFile> held, std::span<const std::string> kept,
                                  std::size_t placed, std::size_t failed, std::vector<std::string> leftovers) {
  const std::string sign = SignBeside(held[failed]);
  // First what the save made and needs no more: the new bytes and kept
  // files of those not put in place, whose old files still stand. A full
  // drive then has room to take old bytes back.
  for (std::size_t i = placed; i < held.size(); ++i) {
    if (i != failed) leftovers.push_back(held[i].temporary);
    if (!kept[i].empty()) leftovers.push_back(kept[i]);
  }
  bool allRemoved = RemoveFiles(std::move(leftovers));

  // Then the old files, the last put in place first.
  std::vector<FileNotBack> notBack;
  std::vector<std::string> restored;
  for (std::size_t i = placed; i-- > 0;) {
    const std::string& target = held[i].file.target;
    if (kept[i].empty()) {
      // No file stood there: the new one goes.
      if (!RemoveFiles({target})) notBack.push_back({target, ""});
      continue;
    }
    bool back = false;
    if (held[i].file.mode == WriteMode::InPlace) {
      bool touched = false;
      back = !CopyInto(kept[i], target, touched);
    } else {
      back = std::rename(kept[i].c_str(), target.c_str()) == 0;
    }
    if (!back) {
      notBack.push_back({target, kept[i]});
      continue;
    }
    // A copied-back file's kept file goes; so does a renamed one, since a
    // rename between two names of one file leaves both names.
    restored.push_back(kept[i]);
  }
  FlushFolders(held);
  allRemoved = RemoveFiles(std::move(restored)) && allRemoved;
  if (notBack.empty() && allRemoved) RemoveFiles({sign});
  return notBack;
}

}  // namespace

// Every check was made when the files were written beside their targets,
// so a step fails here only when a folder changed since, or for what no
// check foresees (an append-only file can be written but not replaced, a
// mount covers a file, a full disk). The new files go in place one after
// another with no flush between them: only inside that short step can a
// kill leave a mixed set, and the kept files then bring the old one back.
std::optional<SetFailure> PutSetInPlace(std::span<const HeldFile> held, bool keepByCopy) {
  std::vector<std::string> kept(held.size());  // beside each target, "" where there was no old file
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (FileFault fault = KeepOld(held[i], keepByCopy, kept[i]))
      return SetFailure{i, fault, TakeBack(held, kept, 0, i, {})};
  }
  // Every kept file is on the disk before the first new file takes a name,
  // so a power cut cannot leave a new file in place without the old one
  // kept.
  FlushFolders(held);

  std::vector<std::string> leftovers;  // removed once the rest is done
  for (std::size_t i = 0; i < held.size(); ++i) {
    bool touched = false;
    if (FileFault fault = PutInPlace(held[i], touched))
      return SetFailure{i, fault, TakeBack(held, kept, touched ? i + 1 : i, i, std::move(leftovers))};
    // Only once the file holds its new bytes on the disk: a new file left
    // beside its target tells that the set is not all in place.
    if (held[i].file.mode == WriteMode::InPlace && ::unlink(held[i].temporary.c_str()) != 0)
      leftovers.push_back(held[i].temporary);
  }
  FlushFolders(held);
  for (const std::string& old : kept) {
    if (!old.empty()) leftovers.push_back(old);
  }
  RemoveFiles(std::move(leftovers));
  return std::nullopt;
}

void DropHeld(std::span<const HeldFile> held) {
  std::vector<std::string> temporaries;
  for (const HeldFile& file : held) temporaries.push_back(file.temporary);
  RemoveFiles(std::move(temporaries));
}

}  // namespace qm
