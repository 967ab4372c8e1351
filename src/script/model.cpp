/*
 * Two helpers on a LevelRecord: a bounded view of its object list, and a whole-record copy that
 * keeps the destination's clipboard flag.
 */
#include "script/model.h"

#include <algorithm>

namespace qm {

std::span<const ObjectEntry> ObjectList(const LevelRecord& level) {
  const auto count = static_cast<std::size_t>(std::clamp<int>(level.ObjCount, 0, kObjCapacity));
  return std::span(level.Obj).first(count);
}

void CopyLevel(const LevelRecord& source, LevelRecord& destination) {
  const Flag keep = destination.LevelClipboardFull;
  destination = source;
  destination.LevelClipboardFull = keep;
}

}  // namespace qm
