/*
 * Shares small helpers: a path's folder part, a digits-only test, and closing every file slot
 * except the log's.
 */
#include "core/helpers.h"

#include <algorithm>

namespace qm {

std::string GetPath(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  // For "a/b/c" the slash at 3 gives "a/b"; "/x" gives "", as a path with no slash does.
  return std::string(path.substr(0, slash));
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void CloseAllFiles(FileSlots& files) {
  for (int slot = FileSlots::kFirst; slot <= FileSlots::kLast; ++slot) {
    if (slot != FileSlots::kLogSlot) files.Close(slot);
  }
}

}  // namespace qm
