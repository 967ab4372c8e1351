/*
 * Carries out the README's recovery steps in a test folder with shell cp and rm, with a gtest
 * expectation on each command. A hidden name ending in .old is read as a kept file and any other
 * hidden name as a new one. WithHiddenFiles and FollowTheReadme both strip the leading dot and
 * that suffix to get the set member's name.
 */
#include "support/readme_steps.h"

#include <cstdio>
#include <string_view>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace testsupport {

std::string WithHiddenFiles(std::string text, const std::string& folder) {
  for (const std::string& name : NamesIn(folder)) {
    if (!name.starts_with('.')) continue;
    const bool kept = name.ends_with(".old");
    // ".NAME.XXXXXX" or ".NAME.XXXXXX.old"
    const std::size_t end = name.size() - std::string_view(kept ? ".XXXXXX.old" : ".XXXXXX").size();
    const std::string mark = (kept ? "{kept:" : "{new:") + name.substr(1, end - 1) + "}";
    text = InFolder(std::move(text), mark, folder + "/" + name);
  }
  return text;
}

Files VisibleFiles(const std::string& folder) {
  Files files;
  for (const std::string& name : NamesIn(folder)) {
    if (!name.starts_with('.')) files[name] = ReadBytes(folder + "/" + name);
  }
  return files;
}

std::pair<int, std::string> RunIn(const std::string& folder, const std::string& command) {
  // stderr is merged into the captured output.
  const std::string line = "cd '" + folder + "' && " + command + " 2>&1";
  FILE* pipe = ::popen(line.c_str(), "r");
  std::string output;
  char chunk[256];
  while (pipe && std::fgets(chunk, sizeof chunk, pipe)) output += chunk;
  const int status = pipe ? ::pclose(pipe) : -1;
  // A failed popen or a command that did not exit normally gives status -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

LeftBehind FollowTheReadme(const std::string& folder, const std::set<std::string>& heldBefore) {
  std::vector<std::string> temporaries, kept;
  for (const std::string& name : NamesIn(folder)) {
    if (!name.starts_with('.')) continue;
    (name.ends_with(".old") ? kept : temporaries).push_back(name);
  }
  // With no temporaries the set is whole, and only the .old files are removed.
  if (temporaries.empty()) {
    for (const std::string& old : kept) EXPECT_EQ(RunIn(folder, "rm " + old).first, 0) << old;
    return kept.empty() ? LeftBehind::Nothing : LeftBehind::NewSetWhole;
  }
  constexpr std::size_t kSuffix = std::string_view(".XXXXXX.old").size();
  std::set<std::string> restored;
  for (const std::string& old : kept) {
    const std::string name = old.substr(1, old.size() - 1 - kSuffix);
    const auto [status, said] = RunIn(folder, "cp " + old + " " + name);
    // A failed cp passes only when it reports that both names are the same file.
    if (status != 0) {
      EXPECT_NE(said.find("are the same file"), std::string::npos) << said;
    }
    EXPECT_EQ(RunIn(folder, "rm " + old).first, 0) << old;
    restored.insert(name);
  }
  for (const std::string& temporary : temporaries) EXPECT_EQ(RunIn(folder, "rm " + temporary).first, 0);
  // This runs after restoring, so restored names stay even if the set did not hold them before.
  for (const auto& [name, bytes] : VisibleFiles(folder)) {
    if (!heldBefore.contains(name) && !restored.contains(name)) {
      EXPECT_EQ(RunIn(folder, "rm " + name).first, 0) << name;
    }
  }
  return LeftBehind::NotAllInPlace;
}

}  // namespace testsupport
