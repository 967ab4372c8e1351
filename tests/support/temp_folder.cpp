/*
 * Gives a test its own folder under the system temporary directory, removed with its contents
 * afterwards, and makes it the program folder while a ProgramFolderScope lives. The helpers read
 * and write whole files as bytes, list a folder's names in sorted order and put a folder path into
 * expected text.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/program.h"

namespace testsupport {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quillmark-test-XXXXXX").string();
  // mkdtemp fills in the trailing XXXXXX in place, so pattern then names the folder it created.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Owner rights are added first so that a folder a test made read-only can still be removed; the
  // error code keeps a failure from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

ProgramFolderScope::ProgramFolderScope() { platform::SetProgramFolder(folder_.path()); }
ProgramFolderScope::~ProgramFolderScope() { platform::SetProgramFolder({}); }

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string InFolder(std::string text, std::string_view mark, std::string_view folder) {
  // The search resumes past the inserted folder, so a folder that itself contains mark is not
  // rewritten: "@a" with mark "@" and folder "/t@" gives "/t@a".
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + folder.size()))
    text.replace(at, mark.size(), folder);
  return text;
}

}  // namespace testsupport
