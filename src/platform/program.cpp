/*
 * Finds the executable's folder through the /proc/self/exe link, unless a test has set an
 * override, which is kept in a function-local static and takes precedence. ProgramFile builds its
 * paths from that folder.
 */
#include "platform/program.h"

#include <filesystem>
#include <optional>

namespace platform {

namespace {
std::optional<std::string>& Override() {
  static std::optional<std::string> folder;
  return folder;
}
}  // namespace

std::string ProgramFolder() {
  if (Override()) return *Override();
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // If the link can't be read, the current directory stands in.
  if (ec) return ".";
  return exe.parent_path().string();
}

void SetProgramFolder(std::string folder) {
  if (folder.empty()) Override().reset();
  else Override() = std::move(folder);
}

std::string ProgramFile(std::string_view name) {
  return ProgramFolder() + "/" + std::string(name);
}

}  // namespace platform
