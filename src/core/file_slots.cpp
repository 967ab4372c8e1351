#include "core/file_slots.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "core/file_identity.h"

namespace qm {

namespace fs = std::filesystem;

struct FileSlots::OpenFile {
  enum class Kind { Read, Write, Held } kind;
  std::string path;
  std::vector<std::uint8_t> data;  // what a read slot reads from
  ByteReader reader;
  ByteWriter writer;
};

FileSlots::FileSlots() = default;
FileSlots::~FileSlots() { DiscardHeld(); }

static bool ValidSlot(int slot) { return slot >= FileSlots::kFirst && slot <= FileSlots::kLast; }

bool FileSlots::OpenRead(int slot, const std::string& path) {
  if (!ValidSlot(slot) || slots_[slot]) return false;
  std::vector<std::uint8_t> data;
  if (!ReadWholeFile(path, data)) return false;
  auto file = std::make_unique<OpenFile>(OpenFile{OpenFile::Kind::Read, path, std::move(data), {}, {}});
  file->reader = ByteReader(file->data);
  slots_[slot] = std::move(file);
  return true;
}

bool FileSlots::OpenWrite(int slot, const std::string& path) {
  if (!ValidSlot(slot) || slots_[slot]) return false;
  slots_[slot] = std::make_unique<OpenFile>(OpenFile{OpenFile::Kind::Write, path, {}, {}, {}});
  return true;
}

bool FileSlots::Hold(int slot, const std::string& path) {
  if (!ValidSlot(slot) || slots_[slot]) return false;
  slots_[slot] = std::make_unique<OpenFile>(OpenFile{OpenFile::Kind::Held, path, {}, {}, {}});
  return true;
}

bool FileSlots::IsOpen(int slot) const { return ValidSlot(slot) && slots_[slot] != nullptr; }

ByteReader& FileSlots::Reader(int slot) {
  assert(IsOpen(slot) && slots_[slot]->kind == OpenFile::Kind::Read);
  return slots_[slot]->reader;
}

ByteWriter& FileSlots::Writer(int slot) {
  assert(IsOpen(slot) && slots_[slot]->kind == OpenFile::Kind::Write);
  return slots_[slot]->writer;
}

bool FileSlots::Commit(int slot) { return CommitWith(slot, Flush::ToDisk); }

bool FileSlots::CommitScratch(int slot) { return CommitWith(slot, Flush::No); }

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(out.data()), size);
  return in.gcount() == size;
}

namespace {

// How a write meets a link at its path: a user's file is written through it
// (the path given is already the file it names); a scratch file replaces
// the link itself, so it never lands wherever the link points.
enum class Links { Follow, Replace };

int StatOf(const std::string& path, Links links, struct stat& info) {
  return links == Links::Follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
}

fs::path FolderOf(const std::string& target) {
  const fs::path folder = fs::path(target).parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// In a folder with the sticky bit (a shared folder, mode 1777), a file that
// another user owns may be written but not renamed over or removed: only
// its owner, the folder's owner and the superuser may.
bool StickyFolderKeeps(const std::string& path, const struct stat& file) {
  struct stat folder {};
  if (::stat(FolderOf(path).c_str(), &folder) != 0 || (folder.st_mode & S_ISVTX) == 0) return false;
  const uid_t user = ::geteuid();
  return user != 0 && user != file.st_uid && user != folder.st_uid;
}

// Whether a save may replace the file at `path`. A file without any write
// permission bit is write-protected for every user, the superuser included,
// whom the permission bits alone would never stop; otherwise the system
// decides as it would for any write, and for the rename that puts the new
// file in its place. A missing file may be created; a folder or anything
// else that is not a plain file is never replaced, but for a link that the
// write replaces itself.
bool MayReplace(const std::string& path, Links links) {
  struct stat info {};
  if (StatOf(path, links, info) != 0) return errno == ENOENT;
  if (StickyFolderKeeps(path, info)) return false;
  if (S_ISLNK(info.st_mode)) return true;
  if (!S_ISREG(info.st_mode)) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

constexpr const char* kAccessList = "system.posix_acl_access";

// What a new file takes over from the old file it replaces: its
// permissions, its owner and group, and its access list.
struct Access {
  mode_t mode = 0;
  std::optional<std::pair<uid_t, gid_t>> owner;
  std::vector<char> accessList;  // empty where the old file has none
};

// The old file's, or for a new file where there was none the usual
// permissions (rather than mkstemp's 0600) and whatever the folder gives a
// new file.
Access AccessOf(const std::string& path, Links links) {
  Access access;
  struct stat old {};
  if (StatOf(path, links, old) != 0 || !S_ISREG(old.st_mode)) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    access.mode = 0666 & ~mask;
    return access;
  }
  access.mode = old.st_mode & 07777;
  access.owner = std::pair(old.st_uid, old.st_gid);
  // The path names a plain file, so following a link here reads that file.
  const ssize_t size = ::getxattr(path.c_str(), kAccessList, nullptr, 0);
  if (size > 0) {
    access.accessList.resize(static_cast<std::size_t>(size));
    const ssize_t read = ::getxattr(path.c_str(), kAccessList, access.accessList.data(), access.accessList.size());
    access.accessList.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  }
  return access;
}

// File systems that keep no permissions (FAT, some network and FUSE
// drivers) refuse to set them in one of these ways; the file then has
// what the file system gives every file.
bool KeepsNoPermissions(int error) { return error == ENOSYS || error == EPERM || error == EOPNOTSUPP; }

// Gives the new file what it takes over. Only the superuser may give a file
// to another owner and a user may choose only a group of their own, so an
// owner or group that cannot be kept is left as the system made it, and so
// is an access list the file system does not keep. Setting the owner clears
// the set-id bits, so the permissions come after it. False only for a
// failure that stops the save.
bool GiveAccess(int fd, const Access& access) {
  if (access.owner && ::fchown(fd, access.owner->first, access.owner->second) != 0) {
    ::fchown(fd, static_cast<uid_t>(-1), access.owner->second);
  }
  if (::fchmod(fd, access.mode) != 0 && !KeepsNoPermissions(errno)) return false;
  if (!access.accessList.empty()) {
    ::fsetxattr(fd, kAccessList, access.accessList.data(), access.accessList.size(), 0);
  } else if (access.owner) {
    // Nor does it take one from the folder's default list, which the old
    // file did not have.
    ::fremovexattr(fd, kAccessList);
  }
  return true;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Fills the file just created at `path` and closes it; a file that could
// not be filled whole is removed.
bool FillNewFile(int fd, const std::string& path, std::span<const std::uint8_t> bytes, const Access& access,
                 Flush flush) {
  bool ok = WriteAll(fd, bytes) && GiveAccess(fd, access) && (flush == Flush::No || ::fsync(fd) == 0);
  if (::close(fd) != 0) ok = false;
  if (!ok) ::unlink(path.c_str());
  return ok;
}

// After the rename the new file is in place whatever this says; some file
// systems refuse to flush a folder, which is no reason to report a failure.
void FlushFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes the new bytes into a temporary file beside `target`, once nothing
// that could stop it replacing the target stands in the way. The temporary
// file's path; nullopt, with nothing left behind, when something does.
std::optional<std::string> WriteBeside(const std::string& target, std::span<const std::uint8_t> bytes, Flush flush,
                                       Links links) {
  if (!MayReplace(target, links)) return std::nullopt;
  std::string pattern = (FolderOf(target) / ("." + fs::path(target).filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return std::nullopt;
  // The new bytes reach the disk before they replace the old file, so a
  // power cut leaves the old file or the new one, never an empty one.
  if (!FillNewFile(fd, pattern, bytes, AccessOf(target, links), flush)) return std::nullopt;
  return pattern;
}

// Renames the temporary file over its target; on failure the temporary
// file goes and the target stays as it was.
bool PutInPlace(const std::string& temporary, const std::string& target) {
  if (std::rename(temporary.c_str(), target.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

bool ReplaceAt(const std::string& target, std::span<const std::uint8_t> bytes, Flush flush, Links links) {
  const auto temporary = WriteBeside(target, bytes, flush, links);
  if (!temporary || !PutInPlace(*temporary, target)) return false;
  if (flush == Flush::ToDisk) FlushFolder(FolderOf(target));
  return true;
}

// Keeps the old file at `target` under the free name `kept` beside it, so
// that a set which cannot be put in place whole can bring it back. A hard
// link costs no copy; whatever refuses one (a file system without them, an
// append-only file, a mount) gets a copy, on the disk before it is relied
// on. The kept file's path; "" when there is no old file; nullopt, with
// nothing left behind, when it could not be kept.
std::optional<std::string> KeepOld(const std::string& target, const std::string& kept, bool byCopy) {
  struct stat old {};
  if (::lstat(target.c_str(), &old) != 0) return errno == ENOENT ? std::optional<std::string>("") : std::nullopt;
  if (!S_ISREG(old.st_mode)) return std::nullopt;
  if (!byCopy) {
    if (::link(target.c_str(), kept.c_str()) == 0) return kept;
    if (errno == EEXIST) return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(target, bytes)) return std::nullopt;
  const int fd = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 || !FillNewFile(fd, kept, bytes, AccessOf(target, Links::Replace), Flush::ToDisk)) return std::nullopt;
  return kept;
}

}  // namespace

bool FileSlots::CommitWith(int slot, Flush flush) {
  if (!IsOpen(slot)) return false;
  std::unique_ptr<OpenFile> file = std::move(slots_[slot]);
  if (file->kind != OpenFile::Kind::Write) return false;
  const std::vector<std::uint8_t>& bytes = file->writer.Data();
  // A scratch file is read straight back, so it is never held; and it
  // replaces whatever stands at its path, a link included, rather than
  // writing wherever the link points.
  if (flush == Flush::No) return ReplaceAt(file->path, bytes, Flush::No, Links::Replace);
  if (!holding_) return WriteFileReplacing(file->path, bytes, flush);
  std::string target = FileBehindLinks(file->path);
  // Two files of one set that are one file (a link to another of them, or
  // another spelling of its name where letter case is ignored) would leave
  // only the last written: the second is refused.
  const FileIdentity identity = IdentityOf(target);
  if (std::ranges::any_of(
          held_, [&identity](const HeldFile& other) { return AreOneFile(IdentityOf(other.target), identity); }))
    return false;
  auto temporary = WriteBeside(target, bytes, flush, Links::Follow);
  if (!temporary) return false;
  held_.push_back({std::move(*temporary), std::move(target)});
  return true;
}

void FileSlots::Close(int slot) {
  if (ValidSlot(slot)) slots_[slot].reset();
}

void FileSlots::HoldCommits() { holding_ = true; }

// Every check was made at the commit, so a rename fails here only when the
// folder changed since, or for what no check foresees (an append-only file
// can be written but not replaced, a mount covers a file). Each old file is
// kept beside itself before the first rename, so a failure part-way puts
// the whole old set back. The renames follow one another with no flush
// between them: only inside that short step can a kill leave a mixed set.
std::optional<std::size_t> FileSlots::ReplaceHeld() {
  const std::vector<HeldFile> held = std::exchange(held_, {});
  holding_ = false;
  std::vector<std::string> kept;  // beside each target, "" where there was no old file

  const auto flushFolders = [&held] {
    std::vector<fs::path> folders;
    for (const HeldFile& file : held) {
      fs::path folder = FolderOf(file.target);
      if (std::ranges::find(folders, folder) == folders.end()) folders.push_back(std::move(folder));
    }
    for (const fs::path& folder : folders) FlushFolder(folder);
  };
  // Undoes the first `renamed` renames, the last first, and removes every
  // kept and temporary file that is left. A kept file that cannot go back
  // stays where it is, so no old file is ever lost.
  const auto takeBack = [&held, &kept](std::size_t renamed) {
    for (std::size_t i = renamed; i-- > 0;) {
      const char* target = held[i].target.c_str();
      if (kept[i].empty()) {
        ::unlink(target);
      } else if (::rename(kept[i].c_str(), target) == 0) {
        // A rename between two names of one file (a file held twice,
        // through a link) leaves both names.
        ::unlink(kept[i].c_str());
      }
    }
    for (std::size_t i = renamed; i < held.size(); ++i) {
      ::unlink(held[i].temporary.c_str());
      if (i < kept.size() && !kept[i].empty()) ::unlink(kept[i].c_str());
    }
  };

  for (std::size_t i = 0; i < held.size(); ++i) {
    auto old = KeepOld(held[i].target, held[i].temporary + ".old", keepByCopy_);
    if (!old) {
      takeBack(0);
      return i;
    }
    kept.push_back(std::move(*old));
  }
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (std::rename(held[i].temporary.c_str(), held[i].target.c_str()) != 0) {
      takeBack(i);
      flushFolders();
      return i;
    }
  }
  flushFolders();
  for (const std::string& old : kept) {
    if (!old.empty()) ::unlink(old.c_str());
  }
  return std::nullopt;
}

void FileSlots::DiscardHeld() {
  for (const HeldFile& file : held_) ::unlink(file.temporary.c_str());
  held_.clear();
  holding_ = false;
}

bool WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes, Flush flush) {
  return ReplaceAt(FileBehindLinks(path), bytes, flush, Links::Follow);
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::int64_t FileLength(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return -1;
  const auto size = fs::file_size(path, ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

bool DeleteFile(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec) && !ec;
}

}  // namespace qm
