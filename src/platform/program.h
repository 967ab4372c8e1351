// What the program knows about itself: its folder, its version and title.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct Version {
  int Major;
  int Minor;
  int Revision;
};

inline constexpr Version kVersion{2, 0, 0};
inline constexpr std::string_view kAppTitle = "Quillmark";

// The folder of the executable, without a trailing separator, unless a
// test has set another one.
std::string ProgramFolder();
// An empty folder returns to the executable's folder.
void SetProgramFolder(std::string folder);
// ProgramFolder() + "/" + name.
std::string ProgramFile(std::string_view name);

}  // namespace platform
