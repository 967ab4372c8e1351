// Numbered file slots 1 to 10, one open file per slot at a time, as every
// procedure of the program opens its files. A file opened for reading is
// taken into memory whole and read with a cursor that refuses to go past
// its end. A file opened for writing collects its bytes in memory; Commit
// writes them to a temporary file in the target's folder, flushes it to the
// disk and renames it over the target, so a failure or a power cut never
// leaves a cut or empty file. A target that is a link is written through:
// the file it names is replaced; a scratch file instead replaces the link
// itself. A write-protected target (no write bit set, whoever runs the
// program) is never replaced, nor is another user's file in a shared folder
// that keeps each user's files (the sticky bit). The new file takes the old
// one's permissions, and its owner, group and access list where the user
// may set them.
// Closing a written slot without Commit discards what was written.
// A set of files that belong together (a script and its language files) is
// replaced whole or not at all: while the slots hold their commits, each
// Commit only writes its file beside the old one, and the old files give
// way once every file of the set has been written. They are kept beside
// themselves until every new file is in place, so a set that cannot be put
// in place whole gets its old files back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/byte_io.h"

namespace qm {

// Whether a write waits until its bytes are on the disk before it replaces
// the old file (a user's file), or not (a scratch file).
enum class Flush { ToDisk, No };

class FileSlots {
 public:
  static constexpr int kFirst = 1;
  static constexpr int kLast = 10;
  static constexpr int kLogSlot = 6;

  // False when the slot is in use or the file cannot be read.
  bool OpenRead(int slot, const std::string& path);
  // False when the slot is in use. Nothing touches the disk until Commit.
  bool OpenWrite(int slot, const std::string& path);
  // Holds the slot for a file that was written directly (the log).
  bool Hold(int slot, const std::string& path);

  bool IsOpen(int slot) const;
  ByteReader& Reader(int slot);
  ByteWriter& Writer(int slot);

  // Writes the slot's bytes over its target through a temporary file and a
  // rename (held back while commits are held), then frees the slot. False,
  // with the target untouched, when the target is write-protected or not a
  // plain file, or may not be replaced in its folder, or its folder cannot
  // be written, or (while commits are held) when a file already held is
  // the same file (AreOneFile); the slot is freed either way.
  bool Commit(int slot);
  // As Commit, without waiting for the disk and never held: for a scratch
  // file that the program reads straight back and no one keeps. A link at
  // the path is replaced by the file, never written through.
  bool CommitScratch(int slot);
  // Frees the slot. A write that was not committed is dropped.
  void Close(int slot);

  // From here until ReplaceHeld or DiscardHeld, Commit leaves the old file
  // in place: it refuses a target that could not be replaced, writes the
  // new bytes to a temporary file beside it, flushes them to the disk and
  // holds that file. A scratch commit still replaces its file at once.
  void HoldCommits();
  // Puts the held files in place in the order they were committed and
  // stops holding. nullopt when every one is in place; otherwise the
  // position (0 for the first committed) of the one that could not be put
  // in place, or whose old file could not be kept aside first: every old
  // file is back as it was, a file that had none is gone again, and no kept
  // or temporary file is left.
  std::optional<std::size_t> ReplaceHeld();
  // Removes every held temporary file, so the old files stay as they were,
  // and stops holding.
  void DiscardHeld();
  // Keeps the old files aside by copying them, as on a file system that
  // makes no hard links; lets that path be tried anywhere.
  void KeepOldFilesByCopy(bool copy) { keepByCopy_ = copy; }

 private:
  struct OpenFile;
  struct HeldFile {
    std::string temporary;
    std::string target;
  };
  bool CommitWith(int slot, Flush flush);
  std::array<std::unique_ptr<OpenFile>, kLast + 1> slots_;
  bool holding_ = false;
  bool keepByCopy_ = false;
  std::vector<HeldFile> held_;

 public:
  FileSlots();
  ~FileSlots();
  FileSlots(const FileSlots&) = delete;
  FileSlots& operator=(const FileSlots&) = delete;
};

// Holds the commits of a set of files that are replaced together; what is
// still held when the guard ends, on any way out, is discarded.
class HeldCommits {
 public:
  explicit HeldCommits(FileSlots& files) : files_(files) { files_.HoldCommits(); }
  ~HeldCommits() { files_.DiscardHeld(); }
  HeldCommits(const HeldCommits&) = delete;
  HeldCommits& operator=(const HeldCommits&) = delete;

  // See FileSlots::ReplaceHeld.
  std::optional<std::size_t> ReplaceAll() { return files_.ReplaceHeld(); }

 private:
  FileSlots& files_;
};

// Whole-file helpers for the few places that need no slot.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out);
bool WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes,
                        Flush flush = Flush::ToDisk);
bool FileExists(const std::string& path);
std::int64_t FileLength(const std::string& path);  // -1 when missing
bool DeleteFile(const std::string& path);

}  // namespace qm
