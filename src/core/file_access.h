// What a save may do to a file, and the small steps every write of a file
// is made of: the checks made before anything is written, what a new file
// takes over from the old one it replaces, new files made beside their
// target, copies into a file in place, and removals. Each step that fails
// says why, so the user can be told.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qm {

// Why a file could not be written or put in place.
struct FileFault {
  enum class Kind {
    None,
    System,          // a call failed: `error` is what the system answered
    WriteProtected,  // the file carries no write permission at all
    NotAPlainFile,   // a folder, or anything else that is not a plain file
    OneFile,         // it is one file with `other`, another file of the save
    FolderNotWritable,  // no file can be made in `other`, the file's folder: `error` says why
    AccessNotKept,      // a new file could not be given the old one's owner, group, permissions or
                        // access list: `error` says why
  };
  Kind kind = Kind::None;
  int error = 0;
  std::string other;
  // A file that the failing step made beside its target and could not
  // remove again; empty where it left none.
  std::string left;

  static FileFault System(int error) { return {Kind::System, error, {}, {}}; }
  static FileFault WriteProtectedFile() { return {Kind::WriteProtected, 0, {}, {}}; }
  static FileFault NoPlainFile() { return {Kind::NotAPlainFile, 0, {}, {}}; }
  static FileFault OneFileWith(std::string path) { return {Kind::OneFile, 0, std::move(path), {}}; }
  static FileFault InFolder(int error, std::string folder) {
    return {Kind::FolderNotWritable, error, std::move(folder), {}};
  }
  static FileFault AccessOfNewFile(int error) { return {Kind::AccessNotKept, error, {}, {}}; }
  explicit operator bool() const { return kind != Kind::None; }
};

// Whether a write waits until its bytes are on the disk before it replaces
// the old file (a user's file), or not (a scratch file).
enum class Flush { ToDisk, No };

// How a write meets a link at its path: a user's file is written through it
// (the path given is already the file it names); a scratch file replaces
// the link itself, so it never lands wherever the link points.
enum class Links { Follow, Replace };

// Reads the whole plain file at `path`, links followed.
FileFault ReadFile(const std::string& path, std::vector<std::uint8_t>& out);

// Whether the file at `path` may be written: a missing file may be
// created; a folder or anything else that is not a plain file (but for a
// link that the write replaces) is never written; nor is a file without
// any write permission bit, whoever runs the program, the superuser
// included, whom the bits alone would never stop. Otherwise the system
// decides as it would for any write.
FileFault MayWrite(const std::string& path, Links links);

std::filesystem::path FolderOf(const std::string& target);

// Why a file could not be made or removed beside `target`: where the
// folder may not be written (EACCES), a FileFault::FolderNotWritable naming
// it; otherwise what the system answered.
FileFault FaultInFolderOf(const std::string& target, int error);

// What a new file made beside a plain file takes over from it.
enum class TakeOver {
  // Nothing: it stays the user's alone (new bytes that are only read back).
  Nothing,
  // Its permissions and access list, and its owner and group where the
  // user may give them (a scratch file, a kept copy).
  WhatMayBeSet,
  // All of that, or the new file is not made: a user's file that it
  // replaces never changes owner, group, permissions or access list on a
  // file system that keeps them (FileFault::AccessNotKept).
  Everything,
};

// Whether the user saving holds a right (a capability: CAP_CHOWN to give
// files away, CAP_FOWNER to set the permissions of files of others), in
// effect now. Where the system cannot tell, only the superuser does.
bool HoldsRight(int right);

// Writes `bytes` into a new file beside `target`, named ".NAME.XXXXXX"
// after it, flushed to the disk when asked, and sets `created` to its
// path. Where a plain file stands at the target, the new file is made for
// the user alone until it takes over what `takeOver` says; where none
// stands, it is made as any program makes a file, and the umask or the
// folder's default access list decides what it gets. A file that could not
// be written whole is removed again (where it cannot be, the fault names it
// in `left`). A folder where no file may be made is a
// FileFault::FolderNotWritable naming it.
FileFault WriteBeside(const std::string& target, std::span<const std::uint8_t> bytes, Flush flush, Links links,
                      TakeOver takeOver, std::string& created);

// Keeps a flushed copy of the plain file at `file` under the free name
// `kept` beside it. The copy is written under a temporary name and takes
// `kept` only once it is whole on the disk, so a kill never leaves a cut
// copy under that name; a copy that cannot be removed again is named in
// the fault's `left`.
FileFault KeepCopy(const std::string& file, const std::string& kept);

// Writes the bytes of the file at `from` into the plain file at `into`
// itself, which keeps its inode and so its owner, group, permissions,
// access list and other names, and flushes it. The file is cut only where
// it gets shorter (some FAT drivers refuse to "cut" a file to its own size
// or beyond). `touched` tells whether any byte of `into` may have changed:
// once a write has put a byte into it, or a cut was asked for.
FileFault CopyInto(const std::string& from, const std::string& into, bool& touched);

// Renames `from` to `to` unless something stands at `to` already.
FileFault RenameWithoutReplacing(const std::string& from, const std::string& to);

// Whether a rename from `from` that answered a failure was made all the
// same, as some network and FUSE drives can: the file renamed is gone from
// its name.
bool RenameMadeAnyway(const std::string& from);

// Flushes a folder's entries to the disk; some file systems refuse, which
// is no reason to report a failure.
void FlushFolder(const std::filesystem::path& folder);

// Removes every file of the list. A removal that fails is tried again once
// the others are gone (a full drive may refuse one now and take it later);
// a file that is already gone counts as removed. Returns the files left.
std::vector<std::string> RemoveFiles(std::vector<std::string> paths);

// Empties the plain file at `path` and writes `bytes` into it, without
// making a new file and without following a link there. False when there
// is no plain file at `path` or it cannot be written.
bool OverwritePlainFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace qm
