/*
 * Defines the libc names of file-changing calls with C linkage, so that in a program linked with
 * it they replace the library's own. Each one builds a CallArgs and asks the hook set by
 * ScopedCallHook. A nonzero answer becomes errno and the call returns -1; otherwise the real
 * system call is made through syscall(), which does not come back here. While a hook runs, a
 * thread-local flag lets the hook's own calls through unasked. WriteAroundHook and
 * RenameAroundHook go straight to the kernel.
 */
#include "system_calls/system_calls.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {

// There is one hook for all threads, and when a ScopedCallHook ends no hook is left in place, not
// even one set before it.
CallHook gHook;
// A hook's own calls go straight through.
thread_local bool gInHook = false;

// With no hook, or for a call made from inside the hook, the answer is 0 and the call goes ahead.
int Ask(const CallArgs& args) {
  if (!gHook || gInHook) return 0;
  gInHook = true;
  const int error = gHook(args);
  gInHook = false;
  return error;
}

// Whether the hook fails the call: errno is then set, as the call would
// fail.
bool Refused(const CallArgs& args) {
  const int error = Ask(args);
  if (error != 0) errno = error;
  return error != 0;
}

}  // namespace

ScopedCallHook::ScopedCallHook(CallHook hook) { gHook = std::move(hook); }
ScopedCallHook::~ScopedCallHook() { gHook = nullptr; }

ssize_t WriteAroundHook(int fd, const void* data, std::size_t size) { return ::syscall(SYS_write, fd, data, size); }

bool RenameAroundHook(const CallArgs& rename) {
  return ::syscall(SYS_renameat2, AT_FDCWD, rename.path, AT_FDCWD, rename.to, 0) == 0;
}

// Reads the /proc/self/fd link; on failure the error code is swallowed and the path is empty.
std::string PathOfOpenFile(int fd) {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
}

bool IsOn(const CallArgs& call, std::string_view name) {
  const auto named = [name](const std::string& path) { return std::filesystem::path(path).filename() == name; };
  // A call on an open file carries no path, so its name comes from the descriptor.
  if (!call.path) return named(PathOfOpenFile(call.fd));
  return named(call.path) || (call.to && named(call.to));
}

}  // namespace testsupport

using testsupport::Call;

extern "C" {

int fchmod(int fd, mode_t mode) noexcept {
  if (testsupport::Refused({Call::Chmod, nullptr, fd})) return -1;
  return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}

int fchown(int fd, uid_t owner, gid_t group) noexcept {
  if (testsupport::Refused({Call::Chown, nullptr, fd})) return -1;
  return static_cast<int>(::syscall(SYS_fchown, fd, owner, group));
}

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) noexcept {
  if (testsupport::Refused({Call::SetAccessList, nullptr, fd})) return -1;
  return static_cast<int>(::syscall(SYS_fsetxattr, fd, name, value, size, flags));
}

int link(const char* from, const char* to) noexcept {
  if (testsupport::Refused({Call::Link, from, -1, nullptr, 0, to})) return -1;
  // linkat and unlinkat with AT_FDCWD resolve relative paths from the current folder, as link and
  // unlink do.
  return static_cast<int>(::syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}

int rename(const char* from, const char* to) noexcept {
  if (testsupport::Refused({Call::Rename, from, -1, nullptr, 0, to})) return -1;
  return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept {
  if (testsupport::Refused({Call::Rename, from, -1, nullptr, 0, to})) return -1;
  return static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

int unlink(const char* path) noexcept {
  if (testsupport::Refused({Call::Unlink, path})) return -1;
  return static_cast<int>(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}

ssize_t write(int fd, const void* data, size_t size) {
  if (testsupport::Refused({Call::Write, nullptr, fd, data, size})) return -1;
  return ::syscall(SYS_write, fd, data, size);
}

int fsync(int fd) {
  if (testsupport::Refused({Call::Fsync, nullptr, fd})) return -1;
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

int ftruncate(int fd, off_t length) noexcept {
  // The cut length travels in the size field, so a hook sees it as an unsigned count.
  if (testsupport::Refused({Call::Truncate, nullptr, fd, nullptr, static_cast<std::size_t>(length)})) return -1;
  return static_cast<int>(::syscall(SYS_ftruncate, fd, length));
}

}  // extern "C"
