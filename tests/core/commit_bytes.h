// Writes bytes into a slot and commits them: as a user's file, or as a
// scratch file. Header-only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/file_slots.h"

namespace testsupport {

inline bool CommitBytes(qm::FileSlots& files, const std::string& path, const std::vector<std::uint8_t>& bytes,
                        bool scratch = false) {
  if (!files.OpenWrite(1, path)) return false;
  files.Writer(1).WriteBytes(std::span<const std::uint8_t>(bytes));
  return scratch ? files.CommitScratch(1) : files.Commit(1);
}

inline bool CommitBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, bool scratch = false) {
  qm::FileSlots files;
  return CommitBytes(files, path, bytes, scratch);
}

}  // namespace testsupport
