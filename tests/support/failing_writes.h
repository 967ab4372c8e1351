// Makes writing into a folder fail while the object lives: the folder
// becomes read-only and, because the superuser writes regardless, the
// process's file-size limit drops to 0 as well, so any write of a byte
// fails. Both are restored afterwards.
#pragma once

#include <cstddef>
#include <string>

#include <sys/resource.h>

namespace testsupport {

class FailingWrites {
 public:
  explicit FailingWrites(std::string folder);
  ~FailingWrites();
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;

  // What the system answers a save into the folder: the superuser may make
  // a file there but not write a byte into it; anyone else may not make one.
  static int Error();
  // Why a save into the failing folder failed, as its message gives it
  // after its first line: the system's words; where no file may be made
  // there, then `folderMustBeWritable` (as the test's texts give Lang(181))
  // and the folder, a line each.
  static std::string Cause(const std::string& folder, const std::string& folderMustBeWritable);

 private:
  std::string folder_;
  rlimit previousLimit_{};
  void (*previousHandler_)(int) = nullptr;
};

// A disk that fills up part-way through a save: while the object lives, no
// file of the process grows past `bytes`; a write beyond fails (EFBIG),
// whoever runs the program. Restored afterwards.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previousLimit_{};
  void (*previousHandler_)(int) = nullptr;
};

// The system's own words for an error, as a failure message gives them on
// its last line.
std::string SystemWords(int error);

}  // namespace testsupport
