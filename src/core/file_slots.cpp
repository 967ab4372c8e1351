#include "core/file_slots.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>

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
FileSlots::~FileSlots() { DiscardHeld(); }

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
  fault_ = {};
  notBack_.clear();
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

std::unique_ptr<FileSlots::OpenFile> FileSlots::TakeWritten(int slot) {
  fault_ = {};
  notBack_.clear();
  if (!IsOpen(slot) || slots_[slot]->kind != OpenFile::Kind::Write) return nullptr;
  return std::move(slots_[slot]);
}

bool FileSlots::Commit(int slot) {
  const std::unique_ptr<OpenFile> file = TakeWritten(slot);
  if (!file) return false;
  if (holding_) {
    fault_ = CommitHeld(file->path, file->writer.Data());
    return !fault_;
  }
  // One file alone is a set of one, put in place the same way.
  HoldCommits();
  fault_ = CommitHeld(file->path, file->writer.Data());
  if (fault_) {
    DiscardHeld();
    return false;
  }
  return !ReplaceHeld();
}

// Two files of one set that are one file (a link to another of them, or
// another spelling of its name) would leave only the last written: the
// later one is refused, also where a file turns out at its write to need
// writing in place, which makes its hard links one file with it.
FileFault FileSlots::CommitHeld(const std::string& path, std::span<const std::uint8_t> bytes) {
  PlannedFile* planned = plan_ ? plan_->Find(path) : nullptr;
  const PlannedFile file = planned ? *planned : PlanFile(path);
  const auto oneFileWith = [this](const PlannedFile& file) -> FileFault {
    for (const HeldFile& other : held_) {
      if (AreOneFile(other.file, file)) return FileFault::OneFileWith(other.file.chosen);
    }
    return {};
  };
  if (FileFault fault = oneFileWith(file)) return fault;
  HeldFile held;
  if (FileFault fault = WriteHeld(file, bytes, held, left_)) return fault;
  if (held.file.mode != file.mode) {
    if (FileFault fault = oneFileWith(held.file)) {
      std::ranges::move(DropHeld({&held, 1}), std::back_inserter(left_));
      return fault;
    }
    if (planned) planned->mode = held.file.mode;
  }
  held_.push_back(std::move(held));
  return {};
}

bool FileSlots::ClearScratch(const std::string& path) {
  fault_ = {};
  struct stat standing {};
  if (::lstat(path.c_str(), &standing) != 0 || S_ISDIR(standing.st_mode)) return true;
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  // As where no file can be made beside it: the folder is named.
  fault_ = FaultInFolderOf(path, errno);
  return false;
}

// A scratch file is read straight back, so it is never held nor waits for
// the disk; and it replaces whatever stands at its path, a link included,
// rather than writing wherever the link points.
bool FileSlots::CommitScratch(int slot) {
  const std::unique_ptr<OpenFile> file = TakeWritten(slot);
  if (!file) return false;
  fault_ = MayWrite(file->path, Links::Replace);
  std::string temporary;
  if (!fault_)
    fault_ = WriteBeside(file->path, file->writer.Data(), Flush::No, Links::Replace, TakeOver::WhatMayBeSet, temporary);
  if (!fault_ && std::rename(temporary.c_str(), file->path.c_str()) != 0) {
    fault_ = FileFault::System(errno);
    if (!RemoveFiles({temporary}).empty()) fault_.left = temporary;
  }
  // A save writes its scratch files too: one it leaves is named with the
  // set's.
  if (!fault_.left.empty()) left_.push_back(fault_.left);
  return !fault_;
}

void FileSlots::Close(int slot) {
  if (ValidSlot(slot)) slots_[slot].reset();
}

void FileSlots::HoldCommits(SavePlan* plan) {
  fault_ = {};
  notBack_.clear();
  left_.clear();
  holding_ = true;
  plan_ = plan;
}

std::optional<std::size_t> FileSlots::ReplaceHeld() {
  const std::vector<HeldFile> held = std::exchange(held_, {});
  holding_ = false;
  plan_ = nullptr;
  fault_ = {};
  notBack_.clear();
  SetOutcome outcome = PutSetInPlace(held, keepByCopy_);
  std::ranges::move(outcome.left, std::back_inserter(left_));
  if (!outcome.failure) return std::nullopt;
  fault_ = outcome.failure->fault;
  notBack_ = std::move(outcome.failure->notBack);
  return outcome.failure->index;
}

void FileSlots::DiscardHeld() {
  std::ranges::move(DropHeld(held_), std::back_inserter(left_));
  held_.clear();
  holding_ = false;
  plan_ = nullptr;
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) { return !ReadFile(path, out); }

bool WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes) {
  FileSlots files;
  constexpr int kSlot = FileSlots::kFirst;
  files.OpenWrite(kSlot, path);
  files.Writer(kSlot).WriteBytes(bytes);
  return files.Commit(kSlot);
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
