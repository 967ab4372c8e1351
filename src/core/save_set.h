// A set of files saved together (a script and its language files): each
// file resolved once before anything is written, then the set put in place
// whole or not at all.
//
// The plan records, for every file, the path it was given, every name its
// links pass through, the file behind them, whose file that is and how it
// will be written. A file is replaced (a new file renamed over it) unless
// the user saving could not give the new file its owner and group: only a
// user with the right to give files away may give one to another owner,
// and only where both ids mean something in the user's namespace; anyone
// else may give it only a group of their own. Such a file is written in
// place, so it stays its owner's, with its permissions, access list and
// other names (hard links). Where only the write can tell (a share that
// takes the superuser for nobody), the file turns to being written in
// place at its write, before anything is replaced.
//
// Putting the set in place first makes one empty ".NAME.XXXXXX" in each
// folder it writes (the sign) and keeps every old file beside itself under
// ".NAME.XXXXXX.old" (a hard link, or a copy where the file system makes
// none or where the file is written in place), then puts the new files in
// place one after another, each new file being ".NAME.XXXXXX" until then.
// A failure part-way brings every old file back. A kill can leave those
// hidden files: a ".NAME.XXXXXX" left means that the set was not all in
// place, and every ".old" still holds its old file; only ".old" files left
// mean that the new set is whole. The signs stand from before the first
// file is put in place until every file is, and once it is, no ".old"
// goes while a ".NAME.XXXXXX" of the save is left; where the set is taken
// back, an ".old" goes only once its file is back or never changed, and
// the signs stand until the last ".old" is gone. So the hidden files read
// the same way at every moment, whatever a drive answers, and where an
// old file cannot come back, its ".old" and the signs stay for the user.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <sys/types.h>

#include "core/file_access.h"
#include "core/file_identity.h"

namespace qm {

enum class WriteMode { Replace, InPlace };

struct Owner {
  uid_t user = 0;
  gid_t group = 0;
  bool operator==(const Owner&) const = default;
};

struct PlannedFile {
  std::string chosen;              // the path the save was given
  std::vector<std::string> names;  // `chosen`, then each name its links lead to
  std::string target;              // the last of them: the file that takes the bytes
  FileIdentity identity;           // of `target`
  std::optional<Owner> owner;      // of a plain file there
  WriteMode mode = WriteMode::Replace;
};

PlannedFile PlanFile(const std::string& path);

// Whether the user saving must write a file of this owner in place: the
// user could not give a new file that owner and group, or, having given
// it away, could no longer give it the old file's permissions and access
// list.
bool WrittenInPlace(const Owner& owner);

// AreOneFile of their identities; and, where either is written in place,
// one file on the disk under any names, since writing into it changes
// every name it has.
bool AreOneFile(const PlannedFile& a, const PlannedFile& b);

// The files of one save, in the order they are planned.
struct SavePlan {
  std::vector<PlannedFile> files;

  const PlannedFile& Add(const std::string& path);
  // The file planned for the path given; nullptr where none is.
  const PlannedFile* Find(const std::string& chosen) const;
  PlannedFile* Find(const std::string& chosen);
};

// A file of the set whose new bytes wait beside it, on the disk.
struct HeldFile {
  PlannedFile file;
  std::string temporary;
};

// Writes the new bytes of a planned file beside it, flushed to the disk,
// once nothing that could stop them taking its place stands in the way.
// A file to be replaced whose new file cannot be given its owner, group,
// permissions and access list is written in place instead:
// `held.file.mode` tells how it is written. A file it made beside the
// target and could not remove again is added to `left`.
FileFault WriteHeld(const PlannedFile& file, std::span<const std::uint8_t> bytes, HeldFile& held,
                    std::vector<std::string>& left);

// A file of the set that a failed save could not put back as it was.
struct FileNotBack {
  std::string file;  // the target, holding what the save put there
  std::string kept;  // its old bytes, beside it; "" where no file stood there before
  bool operator==(const FileNotBack&) const = default;
};

struct SetFailure {
  std::size_t index;  // of the file that could not be kept aside or put in place
  FileFault fault;
  std::vector<FileNotBack> notBack;  // empty where every file is as it was
};

// How putting a set in place ended.
struct SetOutcome {
  std::optional<SetFailure> failure;  // none: every file is in place
  // Hidden files of the save that it could not remove. Where the set is
  // whole, new or old, every one it left, signs included, since a later
  // save would read them as its own; where it is mixed, those besides the
  // ones it leaves on purpose (the kept files of `notBack` and the signs).
  std::vector<std::string> left;
};

// Puts the held files in place in their order. On a failure every old file
// is brought back, a file that had none is removed again, and no kept or
// temporary file is left, but where a file cannot be brought back: it is
// named in `notBack`, its kept file stays, and so do the signs, which say
// that the set is not all in place. `keepByCopy` keeps every old file by a
// copy, as on a file system that makes no hard links.
SetOutcome PutSetInPlace(std::span<const HeldFile> held, bool keepByCopy);

// Removes the held files' new bytes: every old file stays as it was.
// Returns the files that could not be removed.
std::vector<std::string> DropHeld(std::span<const HeldFile> held);

}  // namespace qm
