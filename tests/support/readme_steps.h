// The README's steps for a save cut short, as a user follows them with cp
// and rm in the folder the save left; and the visible files of a folder,
// to compare with the set before and after.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// `text` with each mark {new:NAME} and {kept:NAME} replaced by the path of
// the hidden ".NAME.XXXXXX" and ".NAME.XXXXXX.old" that stand in `folder`.
std::string WithHiddenFiles(std::string text, const std::string& folder);

// Every plain file of the folder that is not hidden, by name.
Files VisibleFiles(const std::string& folder);

// Runs a shell command in `folder`; its exit status and what it printed.
std::pair<int, std::string> RunIn(const std::string& folder, const std::string& command);

// What the hidden files a save left beside a set say.
enum class LeftBehind {
  Nothing,
  NotAllInPlace,  // a ".NAME.XXXXXX" is left: the old set is to be put back
  NewSetWhole,    // only ".NAME.XXXXXX.old" files are left: they are to be removed
};

// The README's steps: a ".NAME.XXXXXX" left means that the set was not all
// in place: each ".NAME.XXXXXX.old" is copied back into NAME and removed
// (or only removed, where cp finds the two one file), the ".NAME.XXXXXX"
// files are removed, and so is each NAME that has no kept file and that the
// set did not hold before. Only ".old" files left mean that the new set is
// whole: they are removed. Returns what the hidden files said.
LeftBehind FollowTheReadme(const std::string& folder, const std::set<std::string>& heldBefore);

}  // namespace testsupport
