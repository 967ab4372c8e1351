/*
 * Makes writes fail for tests. The folder loses write permission, and the process file-size limit
 * drops to 0 with SIGXFSZ ignored, so a write fails with EFBIG instead of ending the process; the
 * destructor undoes both. FileSizeLimit applies only the size limit, at a chosen byte count.
 */
#include "support/failing_writes.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <unistd.h>
#include <filesystem>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// A write past the limit then fails with EFBIG instead of killing us.
void LimitFileSize(rlim_t bytes, rlimit& previousLimit, void (*&previousHandler)(int)) {
  // Ignoring SIGXFSZ is what turns an over-limit write into an EFBIG error; the old handler is
  // kept for the restore.
  previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ::getrlimit(RLIMIT_FSIZE, &previousLimit);
  rlimit limit = previousLimit;
  // Only the soft limit changes, so the hard limit still allows raising it back later.
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

void RestoreFileSize(const rlimit& previousLimit, void (*previousHandler)(int)) {
  ::setrlimit(RLIMIT_FSIZE, &previousLimit);
  std::signal(SIGXFSZ, previousHandler);
}

}  // namespace

FailingWrites::FailingWrites(std::string folder) : folder_(std::move(folder)) {
  std::error_code ec;
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                  ec);
  LimitFileSize(0, previousLimit_, previousHandler_);
}

FailingWrites::~FailingWrites() {
  RestoreFileSize(previousLimit_, previousHandler_);
  std::error_code ec;
  // Adds the owner's rights back rather than restoring the old mode; errors are ignored.
  fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
}

// The superuser passes the permission check and then meets the 0-byte limit (EFBIG); anyone else
// is stopped by permissions (EACCES).
int FailingWrites::Error() { return ::geteuid() == 0 ? EFBIG : EACCES; }

std::string FailingWrites::Cause(const std::string& folder, const std::string& folderMustBeWritable) {
  if (Error() != EACCES) return SystemWords(Error());
  return SystemWords(EACCES) + "\n" + folderMustBeWritable + "\n" + folder;
}

std::string SystemWords(int error) { return std::strerror(error); }

FileSizeLimit::FileSizeLimit(std::size_t bytes) { LimitFileSize(bytes, previousLimit_, previousHandler_); }

FileSizeLimit::~FileSizeLimit() { RestoreFileSize(previousLimit_, previousHandler_); }

}  // namespace testsupport
