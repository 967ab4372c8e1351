#include "core/save_set.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include <linux/capability.h>
#include <sys/stat.h>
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
  // Giving files away is a right, whatever the user's id (the superuser of
  // a container may lack it).
  if (!HoldsRight(CAP_CHOWN) || !Mapped("/proc/self/uid_map", owner.user) ||
      !Mapped("/proc/self/gid_map", owner.group))
    return true;
  // A file given to another user is no longer the saver's: only the right
  // to set the permissions of anyone's files gives it the old ones.
  return owner.user != ::geteuid() && !HoldsRight(CAP_FOWNER);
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

FileFault WriteHeld(const PlannedFile& file, std::span<const std::uint8_t> bytes, HeldFile& held,
                    std::vector<std::string>& left) {
  if (FileFault fault = MayWrite(file.target, Links::Follow)) return fault;
  PlannedFile written = file;
  // A file written in place keeps all it has: its new bytes beside it are
  // only read back, and stay the user's alone.
  const auto writeBeside = [&](std::string& temporary) {
    const TakeOver takeOver = written.mode == WriteMode::Replace ? TakeOver::Everything : TakeOver::Nothing;
    FileFault fault = WriteBeside(written.target, bytes, Flush::ToDisk, Links::Follow, takeOver, temporary);
    if (!fault.left.empty()) left.push_back(fault.left);
    return fault;
  };
  std::string temporary;
  FileFault fault = writeBeside(temporary);
  if (fault.kind == FileFault::Kind::AccessNotKept) {
    // Only the write could tell that the owner, permissions or access list
    // cannot be kept.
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
    const bool linked = ::link(target.c_str(), name.c_str()) == 0;
    const int error = errno;
    // The name is this save's own: the old file standing there is the
    // link, made whatever the drive answered.
    struct stat link {};
    if (linked || (::lstat(name.c_str(), &link) == 0 && link.st_ino == old.st_ino && link.st_dev == old.st_dev)) {
      kept = name;
      return {};
    }
    if (error == EEXIST) return FileFault::System(error);
  }
  if (FileFault fault = KeepCopy(target, name)) return fault;
  kept = name;
  return {};
}

// Puts one held file in place: renamed over its target, or copied into
// it. `touched`: whether the target may have changed.
FileFault PutInPlace(const HeldFile& held, bool& touched) {
  if (held.file.mode == WriteMode::InPlace) return CopyInto(held.temporary, held.file.target, touched);
  touched = std::rename(held.temporary.c_str(), held.file.target.c_str()) == 0;
  if (touched) return {};
  const FileFault fault = FileFault::System(errno);
  touched = RenameMadeAnyway(held.temporary);
  return fault;
}

// Brings the old file of a held file back from where it was kept.
bool BringBack(const HeldFile& held, const std::string& kept) {
  const std::string& target = held.file.target;
  if (held.file.mode == WriteMode::InPlace) {
    bool touched = false;
    return !CopyInto(kept, target, touched);
  }
  return std::rename(kept.c_str(), target.c_str()) == 0 || RenameMadeAnyway(kept);
}

// Whether two files hold the same bytes; false where either cannot be read.
bool SameBytes(const std::string& a, const std::string& b) {
  std::vector<std::uint8_t> first, second;
  return !ReadFile(a, first) && !ReadFile(b, second) && first == second;
}

// The position of the first held file of each folder the set is written
// into.
std::vector<std::size_t> FirstOfEachFolder(std::span<const HeldFile> held) {
  std::vector<fs::path> folders;
  std::vector<std::size_t> first;
  for (std::size_t i = 0; i < held.size(); ++i) {
    fs::path folder = FolderOf(held[i].file.target);
    if (std::ranges::find(folders, folder) != folders.end()) continue;
    folders.push_back(std::move(folder));
    first.push_back(i);
  }
  return first;
}

void FlushFolders(std::span<const HeldFile> held) {
  for (const std::size_t i : FirstOfEachFolder(held)) FlushFolder(FolderOf(held[i].file.target));
}

// Makes the signs: one new, empty ".NAME.XXXXXX" in each folder of the
// set, beside the first file saved there. `failed` names the file beside
// which one could not be made.
FileFault MakeSigns(std::span<const HeldFile> held, std::vector<std::string>& signs, std::size_t& failed) {
  for (const std::size_t i : FirstOfEachFolder(held)) {
    std::string sign;
    if (FileFault fault = WriteBeside(held[i].file.target, {}, Flush::No, Links::Follow, TakeOver::Nothing, sign)) {
      failed = i;
      return fault;
    }
    signs.push_back(std::move(sign));
  }
  return {};
}

void Append(std::vector<std::string>& to, std::vector<std::string> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// Brings back the old files of the first `placed` held files after the
// fault of the file at `failed` stopped the set, and removes what the save
// made. `kept` holds each file's kept old file ("" where it had none).
//
// The signs stay until the last kept file is gone: as long as one
// ".NAME.XXXXXX" stands, the hidden files say that the set is not all in
// place and every ".old" is an old file to put back, which holds at every
// moment of the take-back.
SetOutcome TakeBack(std::span<const HeldFile> held, std::span<const std::string> kept, std::size_t placed,
                    std::span<const std::string> signs, std::size_t failed, const FileFault& fault) {
  std::vector<std::string> leftovers;
  if (!fault.left.empty()) leftovers.push_back(fault.left);
  // First what the save made and needs no more: the new bytes of every file
  // not renamed into place, and the kept files of those not put in place,
  // whose old files still stand. A full drive then has room to take old
  // bytes back.
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (i >= placed || held[i].file.mode == WriteMode::InPlace) leftovers.push_back(held[i].temporary);
    if (i >= placed && !kept[i].empty()) leftovers.push_back(kept[i]);
  }
  std::vector<std::string> left = RemoveFiles(std::move(leftovers));

  // Then the old files, the last put in place first.
  std::vector<FileNotBack> notBack;
  std::vector<std::string> restored;
  for (std::size_t i = placed; i-- > 0;) {
    const std::string& target = held[i].file.target;
    if (kept[i].empty()) {
      // No file stood there: the new one goes.
      if (!RemoveFiles({target}).empty()) notBack.push_back({target, ""});
    } else if (BringBack(held[i], kept[i])) {
      // A copied-back file's kept file goes; so does a renamed one, since a
      // rename between two names of one file leaves both names.
      restored.push_back(kept[i]);
    } else {
      notBack.push_back({target, kept[i]});
    }
  }
  FlushFolders(held);
  Append(left, RemoveFiles(std::move(restored)));
  SetOutcome outcome{SetFailure{failed, fault, std::move(notBack)}, {}};
  if (!outcome.failure->notBack.empty()) {
    outcome.left = std::move(left);
    return outcome;
  }
  // Every file is back: the signs go once no kept file is left on the disk.
  FlushFolders(held);
  if (left.empty()) {
    outcome.left = RemoveFiles({signs.begin(), signs.end()});
  } else {
    Append(left, {signs.begin(), signs.end()});
    outcome.left = std::move(left);
  }
  return outcome;
}

}  // namespace

// Every check was made when the files were written beside their targets,
// so a step fails here only when a folder changed since, or for what no
// check foresees (an append-only file can be written but not replaced, a
// mount covers a file, a full disk). The new files go in place one after
// another with no flush between them: only inside that short step can a
// kill leave a mixed set, and the kept files then bring the old one back.
SetOutcome PutSetInPlace(std::span<const HeldFile> held, bool keepByCopy) {
  std::vector<std::string> kept(held.size());  // beside each target, "" where there was no old file
  std::vector<std::string> signs;
  if (std::size_t failed = 0; FileFault fault = MakeSigns(held, signs, failed))
    return TakeBack(held, kept, 0, signs, failed, fault);
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (FileFault fault = KeepOld(held[i], keepByCopy, kept[i])) return TakeBack(held, kept, 0, signs, i, fault);
  }
  // Every kept file and sign is on the disk before the first new file
  // takes a name, so a power cut cannot leave a new file in place without
  // the old one kept.
  FlushFolders(held);

  for (std::size_t i = 0; i < held.size(); ++i) {
    bool touched = false;
    if (FileFault fault = PutInPlace(held[i], touched)) {
      // A write that failed has written nothing, but a drive may answer a
      // failure for bytes it took: a file written in place is judged by
      // its bytes, against those kept.
      if (!touched && held[i].file.mode == WriteMode::InPlace && !kept[i].empty())
        touched = !SameBytes(held[i].file.target, kept[i]);
      return TakeBack(held, kept, touched ? i + 1 : i, signs, i, fault);
    }
  }
  // Every file is in place. The new bytes copied into files and the signs
  // go first, and reach the disk gone: while a ".NAME.XXXXXX" of the save
  // stands, the kept files are an old set to put back, so none of them may
  // go before. A power cut before the flush leaves a new file beside its
  // target wherever a rename did not reach the disk.
  std::vector<std::string> leftovers = signs;
  for (const HeldFile& file : held) {
    if (file.file.mode == WriteMode::InPlace) leftovers.push_back(file.temporary);
  }
  std::vector<std::string> left = RemoveFiles(std::move(leftovers));
  FlushFolders(held);
  std::vector<std::string> old;
  for (const std::string& file : kept) {
    if (!file.empty()) old.push_back(file);
  }
  if (!left.empty()) {
    // One is left: every kept file stays, and the user is told of them all.
    Append(left, std::move(old));
    return {std::nullopt, std::move(left)};
  }
  return {std::nullopt, RemoveFiles(std::move(old))};
}

std::vector<std::string> DropHeld(std::span<const HeldFile> held) {
  std::vector<std::string> temporaries;
  for (const HeldFile& file : held) temporaries.push_back(file.temporary);
  return RemoveFiles(std::move(temporaries));
}

}  // namespace qm
