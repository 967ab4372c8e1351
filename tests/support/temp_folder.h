// A fresh temporary folder for one test, removed afterwards; it also stands
// in as the program folder while the test runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

// Makes the temporary folder the program folder for its lifetime.
class ProgramFolderScope {
 public:
  ProgramFolderScope();
  ~ProgramFolderScope();
  const TempFolder& folder() const { return folder_; }
  std::string File(std::string_view name) const { return folder_.File(name); }

 private:
  TempFolder folder_;
};

// The names in a folder, in order.
std::vector<std::string> NamesIn(const std::string& folder);

// The text with every `mark` in it replaced by `folder`: a message that
// names a file of a test's own folder.
std::string InFolder(std::string text, std::string_view mark, std::string_view folder);

std::vector<std::uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace testsupport
