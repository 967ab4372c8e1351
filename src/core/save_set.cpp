#include "core/save_set.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace fs = std::filesystem;

bool WrittenInPlace(const Owner& owner) {
  const uid_t user = ::geteuid();
  if (user == 0) return false;
  if (owner.user != user) return true;
  if (owner.group == ::getegid()) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  groups.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
  return std::ranges::find(groups, owner.group) == groups.end();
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

FileFault WriteHeld(const PlannedFile& file, std::span<const std::uint8_t> bytes, HeldFile& held) {
  if (FileFault fault = MayWrite(file.target, Links::Follow)) return fault;
  // A file written in place keeps all it has: its new bytes beside it are
  // only read back, and stay the user's alone.
  std::string temporary;
  if (FileFault fault =
          WriteBeside(file.target, bytes, Flush::ToDisk, Links::Follow, file.mode == WriteMode::Replace, temporary))
    return fault;
  held = {file, std::move(temporary)};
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
  if (std::rename(held.temporary.c_str(), held.file.target.c_str()) != 0) return FileFault::System(errno);
  touched = true;
  return {};
}

// Brings back the old file of a held file that was put in place, and
// lists what is then to be removed. A kept file that cannot come back
// stays where it is: no old file is ever lost.
void Restore(const HeldFile& held, const std::string& kept, std::vector<std::string>& leftovers) {
  const std::string& target = held.file.target;
  if (kept.empty()) {
    leftovers.push_back(target);  // it had no old file: the new one goes
    return;
  }
  if (held.file.mode == WriteMode::InPlace) {
    bool touched = false;
    if (CopyInto(kept, target, touched)) return;
  } else if (std::rename(kept.c_str(), target.c_str()) != 0) {
    return;
  }
  // A rename between two names of one file leaves both names.
  leftovers.push_back(kept);
}

void FlushFolders(std::span<const HeldFile> held) {
  std::vector<fs::path> folders;
  for (const HeldFile& file : held) {
    fs::path folder = FolderOf(file.file.target);
    if (std::ranges::find(folders, folder) == folders.end()) folders.push_back(std::move(folder));
  }
  for (const fs::path& folder : folders) FlushFolder(folder);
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
  std::vector<std::string> leftovers;           // removed once the rest is done

  // Brings back the old files of the first `placed`, the last first, and
  // removes every file the save made.
  const auto takeBack = [&](std::size_t placed) {
    for (std::size_t i = placed; i-- > 0;) Restore(held[i], kept[i], leftovers);
    for (std::size_t i = 0; i < held.size(); ++i) {
      if (i >= placed || held[i].file.mode == WriteMode::InPlace) leftovers.push_back(held[i].temporary);
      if (i >= placed && !kept[i].empty()) leftovers.push_back(kept[i]);
    }
    FlushFolders(held);
    RemoveFiles(std::move(leftovers));
  };

  for (std::size_t i = 0; i < held.size(); ++i) {
    if (FileFault fault = KeepOld(held[i], keepByCopy, kept[i])) {
      takeBack(0);
      return SetFailure{i, fault};
    }
  }
  for (std::size_t i = 0; i < held.size(); ++i) {
    bool touched = false;
    if (FileFault fault = PutInPlace(held[i], touched)) {
      takeBack(touched ? i + 1 : i);
      return SetFailure{i, fault};
    }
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
