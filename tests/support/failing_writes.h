// Makes writing into a folder fail while the object lives: the folder
// becomes read-only and, because the superuser writes regardless, the
// process's file-size limit drops to 0 as well, so any write of a byte
// fails. Both are restored afterwards.
#pragma once

#include <string>

#include <sys/resource.h>

namespace testsupport {

class FailingWrites {
 public:
  explicit FailingWrites(std::string folder);
  ~FailingWrites();
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;

 private:
  std::string folder_;
  rlimit previousLimit_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace testsupport
