#include "core/file_access.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace qm {

namespace fs = std::filesystem;

namespace {

int StatOf(const std::string& path, Links links, struct stat& info) {
  return links == Links::Follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
}

constexpr const char* kAccessList = "system.posix_acl_access";

// What a new file takes over from the old file it replaces: its
// permissions, its owner and group, and its access list.
struct Access {
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  std::vector<char> accessList;  // empty where the old file has none
};

Access AccessOf(const std::string& file, const struct stat& old) {
  Access access{old.st_mode & 07777, old.st_uid, old.st_gid, {}};
  const ssize_t size = ::getxattr(file.c_str(), kAccessList, nullptr, 0);
  if (size > 0) {
    access.accessList.resize(static_cast<std::size_t>(size));
    const ssize_t read = ::getxattr(file.c_str(), kAccessList, access.accessList.data(), access.accessList.size());
    access.accessList.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  }
  return access;
}

// File systems that keep no permissions (FAT, some network and FUSE
// drivers) refuse to set them in one of these ways; the file then has
// what the file system gives every file. EPERM says so only to a user who
// may set the file's permissions (its owner, or one with the right to set
// anyone's); to anyone else it means just that: not allowed.
bool KeepsNoPermissions(int error, int fd) {
  if (error == ENOSYS || error == EOPNOTSUPP) return true;
  if (error != EPERM) return false;
  struct stat file {};
  return (::fstat(fd, &file) == 0 && file.st_uid == ::geteuid()) || HoldsRight(CAP_FOWNER);
}

// An access list the file system keeps none of: none to take away.
bool NoAccessList(int error) { return error == ENODATA || error == ENOTSUP || error == EOPNOTSUPP; }

// Gives the new file the old one's owner and group where it has others.
// Only a user with the right to (the superuser, in a namespace where both
// ids mean something) may give a file to another owner, and anyone else
// only a group of their own: `whole` asks for both or nothing; otherwise
// an owner that cannot be given is left as the system made it, and so is
// the group where it cannot be given either. Nor is the owner given where
// the user could not then set the file's permissions: a copy given away
// while still the user's alone could no longer be read back.
FileFault GiveOwner(int fd, const Access& access, bool whole) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return FileFault::System(errno);
  if (made.st_uid == access.owner && made.st_gid == access.group) return {};
  const bool mayStillSetMode = access.owner == made.st_uid || HoldsRight(CAP_FOWNER);
  if ((whole || mayStillSetMode) && ::fchown(fd, access.owner, access.group) == 0) return {};
  if (whole) return FileFault::AccessOfNewFile(errno);
  ::fchown(fd, static_cast<uid_t>(-1), access.group);
  return {};
}

// Gives the new file what it takes over: its owner and group first, since
// setting them clears the set-id bits, then the permissions, then an access
// list the file system keeps. Everything means all of it, on a file system
// that keeps it: what cannot be given is a FileFault::AccessNotKept;
// otherwise it is left as the system made it.
FileFault GiveAccess(int fd, const Access& access, TakeOver takeOver) {
  const bool whole = takeOver == TakeOver::Everything;
  if (FileFault fault = GiveOwner(fd, access, whole)) return fault;
  if (::fchmod(fd, access.mode) != 0) {
    const int error = errno;
    if (!KeepsNoPermissions(error, fd)) {
      if (error != EPERM) return FileFault::System(error);
      // Not allowed: a scratch file or kept copy takes only what may be set.
      if (whole) return FileFault::AccessOfNewFile(error);
    }
  }
  // Nor does it take one from the folder's default list, which the old
  // file did not have.
  const bool listed = access.accessList.empty()
                          ? ::fremovexattr(fd, kAccessList) == 0 || NoAccessList(errno)
                          : ::fsetxattr(fd, kAccessList, access.accessList.data(), access.accessList.size(), 0) == 0;
  if (listed || !whole) return {};
  // Not allowed, or not kept by the drive the old one had it on: only the
  // old file itself keeps it. Anything else (a full drive) is a failure.
  if (errno == EPERM || errno == EACCES || errno == ENOTSUP || errno == EOPNOTSUPP)
    return FileFault::AccessOfNewFile(errno);
  return FileFault::System(errno);
}

// Writes every byte; `done` tells how many went in, a failure part-way
// included.
FileFault WriteAll(int fd, std::span<const std::uint8_t> bytes, std::size_t& done) {
  done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FileFault::System(errno);
    if (n == 0) return FileFault::System(EIO);
    done += static_cast<std::size_t>(n);
  }
  return {};
}

FileFault WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  return WriteAll(fd, bytes, done);
}

// Makes a new file of its own at `path`, whose last six characters are
// replaced until the name is free, asking for `mode`; the umask and the
// folder's default access list then decide. -1, with errno set, when none
// could be made.
int CreateFree(std::string& path, mode_t mode) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr int kTries = 100;
  constexpr std::size_t kFree = 6;
  for (int i = 0; i < kTries; ++i) {
    std::array<unsigned char, kFree> random{};
    if (::getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size())) return -1;
    for (std::size_t k = 0; k < kFree; ++k) path[path.size() - kFree + k] = kLetters[random[k] % kLetters.size()];
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

std::string HiddenNameBeside(const std::string& target) {
  return (FolderOf(target) / ("." + fs::path(target).filename().string() + ".XXXXXX")).string();
}

// Fills the file just made at `path` and closes it; a file that could not
// be filled whole is removed.
FileFault FillNewFile(int fd, const std::string& path, std::span<const std::uint8_t> bytes, const Access* access,
                      TakeOver takeOver, Flush flush) {
  FileFault fault = WriteAll(fd, bytes);
  if (!fault && access) fault = GiveAccess(fd, *access, takeOver);
  if (!fault && flush == Flush::ToDisk && ::fsync(fd) != 0) fault = FileFault::System(errno);
  if (::close(fd) != 0 && !fault) fault = FileFault::System(errno);
  if (fault && !RemoveFiles({path}).empty()) fault.left = path;
  return fault;
}

// Opens the plain file at `path` (a pipe would not even let a plain open
// return). Anything else is closed again and refused.
FileFault OpenPlainFile(const std::string& path, int flags, int& fd) {
  fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FileFault::System(errno);
  struct stat info {};
  FileFault fault;
  if (::fstat(fd, &info) != 0) {
    fault = FileFault::System(errno);
  } else if (!S_ISREG(info.st_mode)) {
    fault = FileFault::NoPlainFile();
  }
  if (fault) {
    ::close(fd);
    fd = -1;
  }
  return fault;
}

}  // namespace

bool HoldsRight(int right) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> data{};
  if (::syscall(SYS_capget, &header, data.data()) != 0) return ::geteuid() == 0;
  return (data[CAP_TO_INDEX(right)].effective & CAP_TO_MASK(right)) != 0;
}

fs::path FolderOf(const std::string& target) {
  const fs::path folder = fs::path(target).parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

FileFault FaultInFolderOf(const std::string& target, int error) {
  return error == EACCES ? FileFault::InFolder(error, FolderOf(target).string()) : FileFault::System(error);
}

FileFault ReadFile(const std::string& path, std::vector<std::uint8_t>& out) {
  int fd = -1;
  if (FileFault fault = OpenPlainFile(path, O_RDONLY, fd)) return fault;
  out.clear();
  FileFault fault;
  std::array<std::uint8_t, 1 << 16> chunk{};
  for (;;) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fault = FileFault::System(errno);
    if (n <= 0) break;
    out.insert(out.end(), chunk.begin(), chunk.begin() + n);
  }
  ::close(fd);
  return fault;
}

FileFault MayWrite(const std::string& path, Links links) {
  struct stat info {};
  if (StatOf(path, links, info) != 0) return errno == ENOENT ? FileFault{} : FileFault::System(errno);
  if (S_ISLNK(info.st_mode)) return {};
  if (!S_ISREG(info.st_mode)) return FileFault::NoPlainFile();
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return FileFault::WriteProtectedFile();
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return FileFault::System(errno);
  return {};
}

FileFault WriteBeside(const std::string& target, std::span<const std::uint8_t> bytes, Flush flush, Links links,
                      TakeOver takeOver, std::string& created) {
  struct stat old {};
  const bool replacesAFile = StatOf(target, links, old) == 0 && S_ISREG(old.st_mode);
  std::optional<Access> access;
  if (replacesAFile && takeOver != TakeOver::Nothing) access = AccessOf(target, old);
  std::string path = HiddenNameBeside(target);
  // Until it takes the old file's permissions, the new file is the user's
  // alone; a file that replaces none is made as any program makes one.
  const int fd = CreateFree(path, replacesAFile ? 0600 : 0666);
  // Written in place or not, a save needs its folder: say which.
  if (fd < 0) return FaultInFolderOf(target, errno);
  // The new bytes reach the disk before they replace the old file, so a
  // power cut leaves the old file or the new one, never an empty one.
  if (FileFault fault = FillNewFile(fd, path, bytes, access ? &*access : nullptr, takeOver, flush)) return fault;
  created = std::move(path);
  return {};
}

FileFault KeepCopy(const std::string& file, const std::string& kept) {
  struct stat old {};
  if (::stat(file.c_str(), &old) != 0) return FileFault::System(errno);
  std::vector<std::uint8_t> bytes;
  if (FileFault fault = ReadFile(file, bytes)) return fault;
  std::string copy = HiddenNameBeside(file);
  const int fd = CreateFree(copy, 0600);
  if (fd < 0) return FileFault::System(errno);
  const Access access = AccessOf(file, old);
  if (FileFault fault = FillNewFile(fd, copy, bytes, &access, TakeOver::WhatMayBeSet, Flush::ToDisk)) return fault;
  if (FileFault fault = RenameWithoutReplacing(copy, kept); fault && !RenameMadeAnyway(copy)) {
    if (!RemoveFiles({copy}).empty()) fault.left = copy;
    return fault;
  }
  return {};
}

FileFault CopyInto(const std::string& from, const std::string& into, bool& touched) {
  touched = false;
  std::vector<std::uint8_t> bytes;
  if (FileFault fault = ReadFile(from, bytes)) return fault;
  // Never through a link.
  int fd = -1;
  if (FileFault fault = OpenPlainFile(into, O_WRONLY | O_NOFOLLOW, fd)) return fault;
  // Over the old bytes first, then cut what is left of a longer file: a
  // full disk meets the new bytes while the old blocks are still held. A
  // write that fails has written nothing, so the file is untouched until a
  // write puts a byte in or a cut is asked for.
  std::size_t done = 0;
  FileFault fault = WriteAll(fd, bytes, done);
  touched = done > 0;
  struct stat written {};
  if (!fault && ::fstat(fd, &written) != 0) fault = FileFault::System(errno);
  if (!fault && written.st_size > static_cast<off_t>(bytes.size())) {
    touched = true;
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) fault = FileFault::System(errno);
  }
  if (!fault && ::fsync(fd) != 0) fault = FileFault::System(errno);
  if (::close(fd) != 0 && !fault) fault = FileFault::System(errno);
  return fault;
}

FileFault RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return FileFault::System(errno);
  // A file system that cannot promise it: look first.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return FileFault::System(EEXIST);
  if (std::rename(from.c_str(), to.c_str()) != 0) return FileFault::System(errno);
  return {};
}

bool RenameMadeAnyway(const std::string& from) {
  struct stat left {};
  return ::lstat(from.c_str(), &left) != 0 && errno == ENOENT;
}

void FlushFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::vector<std::string> RemoveFiles(std::vector<std::string> paths) {
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds && !paths.empty(); ++round) {
    std::erase_if(paths, [](const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; });
  }
  return paths;
}

bool OverwritePlainFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  int fd = -1;
  if (OpenPlainFile(path, O_WRONLY | O_NOFOLLOW, fd)) return false;
  bool ok = ::ftruncate(fd, 0) == 0 && !WriteAll(fd, bytes);
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace qm
