// Which file a path names: the names its links pass through, the file
// behind them, and whether two paths name one file. A save writes through
// links, so two files of one set can be a single file on the disk, reached
// by two names or two spellings of one name (a file system that ignores
// letter case).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The path itself, then each path its links lead to in turn, the last
// being the file behind them all. A link to a missing file leads to the
// file to create there.
std::vector<std::string> NamesAlongLinks(const std::string& path);

// The last of NamesAlongLinks: the path once every link on the way is
// followed.
std::string FileBehindLinks(const std::string& path);

// A file on the disk, whatever its names: its device and inode.
struct DiskId {
  std::uint64_t device = 0, inode = 0;
  bool operator==(const DiskId&) const = default;
};

// Of the file behind the links at `path`; nullopt where there is none.
std::optional<DiskId> DiskIdOf(const std::string& path);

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

// Whether two UTF-8 names or paths are the same but for letter case, as
// file systems that ignore case see them (exFAT, NTFS): every letter that
// has a case, accented and non-Latin ones too, compared by Unicode's simple
// case folding, which is the same in every locale. Bytes that are not
// UTF-8 compare as they stand.
bool SameNameFoldingCase(std::string_view a, std::string_view b);

// Whether two files are one: one file on the disk under one name, the same
// folder and the same name but for letter case (as a file system that
// ignores case shows it); or two paths, links resolved, that are equal but
// for letter case, whatever the disk says (some drivers give each spelling
// of a name an inode of its own). Two names of one file (hard links) that
// differ by more than letter case stay two files, each replaced on its own.
bool AreOneFile(const FileIdentity& a, const FileIdentity& b);

}  // namespace qm
