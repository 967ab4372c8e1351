#include "core/file_slots.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The file a path names, links followed: a save writes through a link into
// the file it points to, so the link stays a link. A link to a missing file
// names the file to create.
std::string FileBehindLinks(const std::string& path) {
  constexpr int kMaxLinks = 40;  // the system's own limit on a chain of links
  fs::path current(path);
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) break;
    const fs::path target = fs::read_symlink(current, ec);
    if (ec) break;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return current.string();
}

// Whether a save may replace the file at `path`. A file without any write
// permission bit is write-protected for every user, the superuser included,
// whom the permission bits alone would never stop; otherwise the system
// decides as it would for any write. A missing file may be created; a
// folder or anything else that is not a plain file is never replaced.
bool MayReplace(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
  if (!S_ISREG(info.st_mode)) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// The new file takes the old one's permissions, or the usual ones for a new
// file, rather than mkstemp's 0600.
mode_t ModeFor(const std::string& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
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

// After the rename the new file is in place whatever this says; some file
// systems refuse to flush a folder, which is no reason to report a failure.
void FlushFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

fs::path FolderOf(const std::string& target) {
  const fs::path folder = fs::path(target).parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// Writes the new bytes into a temporary file beside `target` (links
// already followed), once nothing that could stop it replacing the target
// stands in the way. The temporary file's path; nullopt, with nothing left
// behind, when something does.
std::optional<std::string> WriteBeside(const std::string& target, std::span<const std::uint8_t> bytes,
                                       Flush flush) {
  if (!MayReplace(target)) return std::nullopt;
  std::string pattern = (FolderOf(target) / ("." + fs::path(target).filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return std::nullopt;
  // The new bytes reach the disk before they replace the old file, so a
  // power cut leaves the old file or the new one, never an empty one.
  bool ok = WriteAll(fd, bytes) && ::fchmod(fd, ModeFor(target)) == 0 &&
            (flush == Flush::No || ::fsync(fd) == 0);
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(pattern.c_str());
    return std::nullopt;
  }
  return pattern;
}

// Renames the temporary file over its target; on failure the temporary
// file goes and the target stays as it was.
bool PutInPlace(const std::string& temporary, const std::string& target) {
  if (std::rename(temporary.c_str(), target.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace

bool FileSlots::CommitWith(int slot, Flush flush) {
  if (!IsOpen(slot)) return false;
  std::unique_ptr<OpenFile> file = std::move(slots_[slot]);
  if (file->kind != OpenFile::Kind::Write) return false;
  if (!holding_ || flush == Flush::No) return WriteFileReplacing(file->path, file->writer.Data(), flush);
  std::string target = FileBehindLinks(file->path);
  auto temporary = WriteBeside(target, file->writer.Data(), flush);
  if (!temporary) return false;
  held_.push_back({std::move(*temporary), std::move(target)});
  return true;
}

void FileSlots::Close(int slot) {
  if (ValidSlot(slot)) slots_[slot].reset();
}

void FileSlots::HoldCommits() { holding_ = true; }

// Every check was made at the commit, so a rename fails here only when the
// folder changed since. The files already renamed cannot be taken back: the
// rest are dropped, and the caller reports the one that failed.
std::optional<std::size_t> FileSlots::ReplaceHeld() {
  const std::vector<HeldFile> held = std::exchange(held_, {});
  holding_ = false;
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (!PutInPlace(held[i].temporary, held[i].target)) {
      for (const HeldFile& rest : std::span(held).subspan(i + 1)) ::unlink(rest.temporary.c_str());
      return i;
    }
    FlushFolder(FolderOf(held[i].target));
  }
  return std::nullopt;
}

void FileSlots::DiscardHeld() {
  for (const HeldFile& file : held_) ::unlink(file.temporary.c_str());
  held_.clear();
  holding_ = false;
}

bool WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes, Flush flush) {
  const std::string target = FileBehindLinks(path);
  const auto temporary = WriteBeside(target, bytes, flush);
  if (!temporary || !PutInPlace(*temporary, target)) return false;
  if (flush == Flush::ToDisk) FlushFolder(FolderOf(target));
  return true;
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
