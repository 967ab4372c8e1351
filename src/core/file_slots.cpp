#include "core/file_slots.h"

#include <cassert>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace fs = std::filesystem;

struct FileSlots::OpenFile {
  enum class Kind { Read, Write, Held } kind;
  std::string path;
  std::vector<std::uint8_t> data;  // what a read slot reads from
  ByteReader reader;
  ByteWriter writer;
};

FileSlots::FileSlots() = default;
FileSlots::~FileSlots() = default;

static bool ValidSlot(int slot) { return slot >= FileSlots::kFirst && slot <= FileSlots::kLast; }

bool FileSlots::OpenRead(int slot, const std::string& path) {
  if (!ValidSlot(slot) || slots_[slot]) return false;
  std::vector<std::uint8_t> data;
  if (!ReadWholeFile(path, data)) return false;
  auto file = std::make_unique<OpenFile>(OpenFile{OpenFile::Kind::Read, path, std::move(data), {}, {}});
  file->reader = ByteReader(file->data);
  slots_[slot] = std::move(file);
  return true;
}

bool FileSlots::OpenWrite(int slot, const std::string& path) {
  if (!ValidSlot(slot) || slots_[slot]) return false;
  slots_[slot] = std::make_unique<OpenFile>(OpenFile{OpenFile::Kind::Write, path, {}, {}, {}});
  return true;
}

bool FileSlots::Hold(int slot, const std::string& path) {
  if (!ValidSlot(slot) || slots_[slot]) return false;
  slots_[slot] = std::make_unique<OpenFile>(OpenFile{OpenFile::Kind::Held, path, {}, {}, {}});
  return true;
}

bool FileSlots::IsOpen(int slot) const { return ValidSlot(slot) && slots_[slot] != nullptr; }

ByteReader& FileSlots::Reader(int slot) {
  assert(IsOpen(slot) && slots_[slot]->kind == OpenFile::Kind::Read);
  return slots_[slot]->reader;
}

ByteWriter& FileSlots::Writer(int slot) {
  assert(IsOpen(slot) && slots_[slot]->kind == OpenFile::Kind::Write);
  return slots_[slot]->writer;
}

bool FileSlots::Commit(int slot) {
  if (!IsOpen(slot)) return false;
  std::unique_ptr<OpenFile> file = std::move(slots_[slot]);
  if (file->kind != OpenFile::Kind::Write) return false;
  return WriteFileReplacing(file->path, file->writer.Data());
}

void FileSlots::Close(int slot) {
  if (ValidSlot(slot)) slots_[slot].reset();
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(out.data()), size);
  return in.gcount() == size;
}

bool WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes) {
  const fs::path target(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  // The new file takes the old one's permissions, or the usual ones for a
  // new file, rather than mkstemp's 0600.
  if (ok) {
    struct stat old {};
    mode_t mode;
    if (::stat(path.c_str(), &old) == 0) {
      mode = old.st_mode & 07777;
    } else {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      mode = 0666 & ~mask;
    }
    ok = ::fchmod(fd, mode) == 0;
  }
  if (::close(fd) != 0) ok = false;
  if (ok) ok = std::rename(pattern.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(pattern.c_str());
  return ok;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::int64_t FileLength(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return -1;
  const auto size = fs::file_size(path, ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

bool DeleteFile(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec) && !ec;
}

}  // namespace qm
