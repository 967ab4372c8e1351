#include "core/file_identity.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <QChar>

#include <sys/stat.h>

namespace qm {

namespace fs = std::filesystem;

namespace {

// A byte that begins no well-formed UTF-8 sequence stands for itself, as a
// value beyond every code point, so it folds to nothing else.
constexpr char32_t kByteOutsideUnicode = 0x110000;

// How many bytes a UTF-8 sequence that begins with `lead` takes; 0 for a
// byte that begins none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// The code point of a UTF-8 name at `at`, which moves past it.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  static constexpr std::array<unsigned char, 5> kLeadBits{0, 0x7F, 0x1F, 0x0F, 0x07};
  static constexpr std::array<char32_t, 5> kShortest{0, 0, 0x80, 0x800, 0x10000};
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const std::size_t length = SequenceLength(byte(at));
  bool wellFormed = length != 0 && at + length <= text.size();
  char32_t code = wellFormed ? byte(at) & kLeadBits[length] : 0;
  for (std::size_t i = 1; wellFormed && i < length; ++i) {
    wellFormed = (byte(at + i) & 0xC0) == 0x80;
    code = (code << 6) | (byte(at + i) & 0x3Fu);
  }
  // Neither a longer form than needed, nor a surrogate, nor past Unicode.
  if (wellFormed && (code < kShortest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF))
    wellFormed = false;
  if (!wellFormed) return kByteOutsideUnicode + byte(at++);
  at += length;
  return code;
}

}  // namespace

bool SameNameFoldingCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, k = 0;
  while (i < a.size() && k < b.size()) {
    const char32_t x = NextCodePoint(a, i), y = NextCodePoint(b, k);
    if (x == y) continue;
    if (x >= kByteOutsideUnicode || y >= kByteOutsideUnicode) return false;
    if (QChar::toCaseFolded(x) != QChar::toCaseFolded(y)) return false;
  }
  return i == a.size() && k == b.size();
}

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
  if (SameNameFoldingCase(a.path, b.path)) return true;
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode && a.folderDevice == b.folderDevice &&
         a.folderInode == b.folderInode && SameNameFoldingCase(a.name, b.name);
}

}  // namespace qm
