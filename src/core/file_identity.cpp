#include "core/file_identity.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

#include "core/ascii_case.h"

namespace qm {

namespace fs = std::filesystem;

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

FileIdentity IdentityOf(const std::string& path) {
  const fs::path file(FileBehindLinks(path));
  FileIdentity identity;
  identity.name = file.filename().string();
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(file, ec);
  identity.path = ec ? file.string() : resolved.string();

  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return identity;
  identity.exists = true;
  identity.device = info.st_dev;
  identity.inode = info.st_ino;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (::stat(folder.c_str(), &info) == 0) {
    identity.folderDevice = info.st_dev;
    identity.folderInode = info.st_ino;
  }
  return identity;
}

bool AreOneFile(const FileIdentity& a, const FileIdentity& b) {
  if (!a.exists && !b.exists) return a.path == b.path;
  if (!a.exists || !b.exists) return false;
  return a.device == b.device && a.inode == b.inode && a.folderDevice == b.folderDevice &&
         a.folderInode == b.folderInode && SameNameIgnoringCase(a.name, b.name);
}

}  // namespace qm
