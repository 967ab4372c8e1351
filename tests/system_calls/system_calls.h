// The system calls that writing and replacing files are made of, seen by a
// test before the code under test makes them (the test programs that link
// qm_system_calls define them, so every call of the program's code comes
// here first). A test fails a call
// with an error of its choice, or ends the process there as a kill would.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace testsupport {

enum class Call { Chmod, Chown, SetAccessList, Link, Rename, Unlink, Write, Fsync, Truncate };

struct CallArgs {
  Call call;
  const char* path = nullptr;  // the file named, the first of two; none for a call on an open file
  int fd = -1;                 // the open file, where the call takes one
  const void* data = nullptr;  // what a write writes
  std::size_t size = 0;         // how much it writes, or the length a file is cut to
  const char* to = nullptr;     // the second file a rename or link names
};

// Answers each call before it is made: 0 lets it go ahead, an error number
// fails it with that error.
using CallHook = std::function<int(const CallArgs&)>;

// Puts the hook in place while it lives.
class ScopedCallHook {
 public:
  explicit ScopedCallHook(CallHook hook);
  ~ScopedCallHook();
  ScopedCallHook(const ScopedCallHook&) = delete;
  ScopedCallHook& operator=(const ScopedCallHook&) = delete;
};

// Writes past the hook: what a hook that cuts a write short writes.
ssize_t WriteAroundHook(int fd, const void* data, std::size_t size);
// Renames past the hook: what a hook for a drive that makes a rename and
// answers a failure makes. True where the rename was made.
bool RenameAroundHook(const CallArgs& rename);

// The path of the file open as `fd`, for a hook that fails the calls made
// on one file.
std::string PathOfOpenFile(int fd);

// Whether the call names a file of this name (its last part), as either of
// its two files, or is made on one.
bool IsOn(const CallArgs& call, std::string_view name);

}  // namespace testsupport
