#include "support/failing_writes.h"

#include <csignal>
#include <filesystem>

namespace testsupport {

namespace fs = std::filesystem;

FailingWrites::FailingWrites(std::string folder) : folder_(std::move(folder)) {
  std::error_code ec;
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                  ec);
  // A write past the limit then fails with EFBIG instead of killing us.
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  ::getrlimit(RLIMIT_FSIZE, &previousLimit_);
  rlimit none = previousLimit_;
  none.rlim_cur = 0;
  ::setrlimit(RLIMIT_FSIZE, &none);
}

FailingWrites::~FailingWrites() {
  ::setrlimit(RLIMIT_FSIZE, &previousLimit_);
  std::signal(SIGXFSZ, previousHandler_);
  std::error_code ec;
  fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
}

}  // namespace testsupport
