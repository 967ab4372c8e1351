// Numbered file slots 1 to 10, one open file per slot at a time, as every
// procedure of the program opens its files. A file opened for reading is
// taken into memory whole and read with a cursor that refuses to go past
// its end. A file opened for writing collects its bytes in memory; Commit
// puts them on the disk as a save set of one file (save_set.h), so a
// failure or a power cut never leaves a cut or empty file. A target that
// is a link is written through: the file it names is written; a scratch
// file instead replaces the link itself. A write-protected target (no
// write bit set, whoever runs the program) is never written.
// Closing a written slot without Commit discards what was written.
// A set of files that belong together (a script and its language files) is
// put in place whole or not at all: while the slots hold their commits,
// each Commit only writes its file beside the old one, and the old files
// give way once every file of the set has been written.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/byte_io.h"
#include "core/file_access.h"
#include "core/save_set.h"

namespace qm {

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

  // Writes the slot's bytes over its target as a save set of one file (held
  // back while commits are held), then frees the slot. False, with the
  // target untouched and LastFault saying why, when the target is
  // write-protected or not a plain file, or its folder cannot be written,
  // or the disk refuses the bytes, or (while commits are held) when a file
  // already held is the same file (AreOneFile); the slot is freed either
  // way.
  bool Commit(int slot);
  // As Commit, without waiting for the disk and never held: for a scratch
  // file that the program reads straight back and no one keeps. A link at
  // the path is replaced by the file, never written through.
  bool CommitScratch(int slot);
  // Clears a scratch file's path before it is written: whatever stands
  // there goes, a link (dangling or not) included, so the new file never
  // lands where a link points; a folder is left for the commit to refuse.
  // False, with LastFault saying why, where it cannot go.
  bool ClearScratch(const std::string& path);
  // Frees the slot. A write that was not committed is dropped.
  void Close(int slot);

  // Why the last commit or ReplaceHeld failed.
  const FileFault& LastFault() const { return fault_; }
  // The files that the last failed commit or ReplaceHeld could not put back
  // as they were, each with its old bytes kept beside it; empty where every
  // file is as it was.
  const std::vector<FileNotBack>& NotBack() const { return notBack_; }
  // The hidden files that the last save (a set, from HoldCommits on, or a
  // commit of one file) made beside its files and could not remove: see
  // SetOutcome::left. Its end does not remove them later either.
  const std::vector<std::string>& Left() const { return left_; }

  // From here until ReplaceHeld or DiscardHeld, Commit leaves the old file
  // in place: it refuses a target that could not be written, writes the
  // new bytes to a temporary file beside it, flushes them to the disk and
  // holds that file. A file the plan holds is written as planned, and the
  // plan learns when it turns out at its write to need writing in place;
  // any other is planned at its commit. A scratch commit still replaces
  // its file at once.
  void HoldCommits(SavePlan* plan = nullptr);
  // Puts the held files in place in the order they were committed
  // (PutSetInPlace) and stops holding. nullopt when every one is in place;
  // otherwise the position (0 for the first committed) of the one that
  // could not be put in place, or whose old file could not be kept aside
  // first: every old file is back as it was, a file that had none is gone
  // again, and no kept or temporary file is left; but for the files
  // NotBack names, whose kept files stay beside them with the save's signs,
  // and for those Left() names, which could not be removed.
  std::optional<std::size_t> ReplaceHeld();
  // Removes every held temporary file, so the old files stay as they were,
  // and stops holding. Those that cannot be removed are added to Left().
  void DiscardHeld();
  // Keeps the old files aside by copying them, as on a file system that
  // makes no hard links; lets that path be tried anywhere.
  void KeepOldFilesByCopy(bool copy) { keepByCopy_ = copy; }

 private:
  struct OpenFile;
  // Frees a slot written to and hands over what it holds; nullptr where it
  // holds no write.
  std::unique_ptr<OpenFile> TakeWritten(int slot);
  FileFault CommitHeld(const std::string& path, std::span<const std::uint8_t> bytes);
  std::array<std::unique_ptr<OpenFile>, kLast + 1> slots_;
  bool holding_ = false;
  SavePlan* plan_ = nullptr;
  bool keepByCopy_ = false;
  std::vector<HeldFile> held_;
  FileFault fault_;
  std::vector<FileNotBack> notBack_;
  std::vector<std::string> left_;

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
  explicit HeldCommits(FileSlots& files, SavePlan* plan = nullptr) : files_(files) {
    files_.HoldCommits(plan);
  }
  ~HeldCommits() { files_.DiscardHeld(); }
  HeldCommits(const HeldCommits&) = delete;
  HeldCommits& operator=(const HeldCommits&) = delete;

  // See FileSlots::ReplaceHeld.
  std::optional<std::size_t> ReplaceAll() { return files_.ReplaceHeld(); }
  // Drops what is held now, as the guard's end would: a save that fails
  // before its set is put in place removes its new files before it says so.
  void Drop() { files_.DiscardHeld(); }

 private:
  FileSlots& files_;
};

// Whole-file helpers for the few places that need no slot.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out);
// As a commit: a save set of one file.
bool WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes);
bool FileExists(const std::string& path);
std::int64_t FileLength(const std::string& path);  // -1 when missing
bool DeleteFile(const std::string& path);

}  // namespace qm
