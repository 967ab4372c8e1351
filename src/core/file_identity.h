// Which file a path names: the file behind its links, and whether two paths
// name one file. A save writes through links, so two files of one set can
// be a single file on the disk, reached by two names or two spellings of
// one name (a file system that ignores letter case).
#pragma once

#include <cstdint>
#include <string>

namespace qm {

// The path a path names once every link on the way is followed. A link to
// a missing file names the file to create there.
std::string FileBehindLinks(const std::string& path);

// What tells two files apart. A missing file has no identity on the disk,
// only its path.
struct FileIdentity {
  bool exists = false;
  std::uint64_t device = 0, inode = 0;              // of the file
  std::uint64_t folderDevice = 0, folderInode = 0;  // of the folder its name stands in
  std::string name;                                 // its name in that folder
  std::string path;                                 // absolute, links and dots resolved
};

// The identity of the file at `path`, links followed.
FileIdentity IdentityOf(const std::string& path);

// Whether two files are one: one file on the disk under one name, the same
// folder and the same name but for letter case (as a file system that
// ignores case shows it). Two names of one file (hard links) stay two
// files, each replaced on its own. Where neither file exists yet, their
// paths decide.
bool AreOneFile(const FileIdentity& a, const FileIdentity& b);

}  // namespace qm
