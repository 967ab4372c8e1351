#include "script/model.h"

namespace qm {

void CopyLevel(const LevelRecord& source, LevelRecord& destination) {
  const Flag keep = destination.LevelClipboardFull;
  destination = source;
  destination.LevelClipboardFull = keep;
}

}  // namespace qm
