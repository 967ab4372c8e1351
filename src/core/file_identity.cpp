#include "core/file_identity.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

#include "core/ascii_case.h"

namespace qm {

namespace fs = std::filesystem;

std::vector<std::string> NamesAlongLinks(const std::string& path) {
  constexpr int kMaxLinks = 40;  // the system's own limit on a chain of links
  std::vector<std::string> names{path};
  fs::path current(path);
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) break;
    const fs::path target = fs::read_symlink(current, ec);
    if (ec) break;
    // Not normalised: a ".." after a linked folder leaves the folder the
    // link names, not the one its path shows.
    current = target.is_absolute() ? target : current.parent_path() / target;
    names.push_back(current.string());
  }
  return names;
}

std::string FileBehindLinks(const std::string& path) { return NamesAlongLinks(path).back(); }

std::optional<DiskId> DiskIdOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return DiskId{info.st_dev, info.st_ino};
}

FileIdentity IdentityOf(const std::string& path) {
  const fs::path file(FileBehindLinks(path));
  FileIdentity identity;
  identity.name = file.filename().string();
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(file, ec);
  identity.path = ec ? file.string() : resolved.string();

  const auto id = DiskIdOf(file.string());
  if (!id) return identity;
  identity.exists = true;
  identity.device = id->device;
  identity.inode = id->inode;
  const auto folder = DiskIdOf(file.has_parent_path() ? file.parent_path().string() : ".");
  if (folder) {
    identity.folderDevice = folder->device;
    identity.folderInode = folder->inode;
  }
  return identity;
}

bool AreOneFile(const FileIdentity& a, const FileIdentity& b) {
  if (SameNameIgnoringCase(a.path, b.path)) return true;
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode && a.folderDevice == b.folderDevice &&
         a.folderInode == b.folderInode && SameNameIgnoringCase(a.name, b.name);
}

}  // namespace qm
