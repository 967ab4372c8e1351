/*
 * Replaces the libc file calls fchmod, link, rename, renameat2, unlink, write, fsync and ftruncate
 * with extern "C" definitions that first ask an optional test hook, then make the raw system call.
 * ScopedCallHook installs the hook, and Ask hands it a CallArgs naming the call. A nonzero answer
 * reaches the caller as -1 with that errno. A thread-local flag lets file calls made inside the
 * hook reach the kernel, and WriteAroundHook writes without asking at all.
 */
#include "system_calls.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {

// One hook shared by all threads; while it is empty, every call goes straight to the kernel.
CallHook gHook;
// A hook's own calls go straight through.
thread_local bool gInHook = false;

// Returns the errno the hook picks, or 0 to let the call run; it gives 0 without asking when no
// hook is set or when this thread is already inside the hook.
int Ask(const CallArgs& args) {
  if (!gHook || gInHook) return 0;
  gInHook = true;
  const int error = gHook(args);
  gInHook = false;
  return error;
}

// -1 with errno set, as the call would fail.
long Failed(int error) {
  errno = error;
  return -1;
}

}  // namespace

ScopedCallHook::ScopedCallHook(CallHook hook) { gHook = std::move(hook); }
// Clears the hook rather than restoring any earlier one.
ScopedCallHook::~ScopedCallHook() { gHook = nullptr; }

// Calls the kernel directly, so the hook is never consulted, even outside it.
ssize_t WriteAroundHook(int fd, const void* data, std::size_t size) { return ::syscall(SYS_write, fd, data, size); }

}  // namespace testsupport

using testsupport::Call;

extern "C" {

int fchmod(int fd, mode_t mode) noexcept {
  if (const int error = testsupport::Ask({Call::Chmod, nullptr, fd})) return static_cast<int>(testsupport::Failed(error));
  return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}

int link(const char* from, const char* to) noexcept {
  // The hook sees only the source path; linkat with AT_FDCWD on both sides and flags 0 behaves as
  // link.
  if (const int error = testsupport::Ask({Call::Link, from})) return static_cast<int>(testsupport::Failed(error));
  return static_cast<int>(::syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}

int rename(const char* from, const char* to) noexcept {
  if (const int error = testsupport::Ask({Call::Rename, from})) return static_cast<int>(testsupport::Failed(error));
  return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

// Shares Call::Rename with rename, so a hook cannot tell the two apart.
int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept {
  if (const int error = testsupport::Ask({Call::Rename, from})) return static_cast<int>(testsupport::Failed(error));
  return static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

int unlink(const char* path) noexcept {
  if (const int error = testsupport::Ask({Call::Unlink, path})) return static_cast<int>(testsupport::Failed(error));
  return static_cast<int>(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}

ssize_t write(int fd, const void* data, size_t size) {
  // The hook also receives the buffer and size, so it can fail a write by its content.
  if (const int error = testsupport::Ask({Call::Write, nullptr, fd, data, size})) return testsupport::Failed(error);
  return ::syscall(SYS_write, fd, data, size);
}

int fsync(int fd) {
  if (const int error = testsupport::Ask({Call::Fsync, nullptr, fd})) return static_cast<int>(testsupport::Failed(error));
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

int ftruncate(int fd, off_t length) noexcept {
  if (const int error = testsupport::Ask({Call::Truncate, nullptr, fd}))
    return static_cast<int>(testsupport::Failed(error));
  return static_cast<int>(::syscall(SYS_ftruncate, fd, length));
}

}  // extern "C"
