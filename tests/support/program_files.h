// Builds the program's own start-up files for tests, from their fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// language.bin: the magic bytes CD 00 CD CD, then each entry's bytes
// followed by a 0 byte.
std::vector<std::uint8_t> LanguageBin(const std::vector<std::string>& entries);

// Entries 0 to count - 1 reading "L0", "L1", ..., so a test can tell
// which entry a caption or message came from.
std::vector<std::string> NumberedEntries(int count = 186);
std::string Numbered(int entry);

// The fields of settings.dat in file order; the defaults are what the
// program writes.
struct SettingsFields {
  std::string magic = "QUILLMARK";
  std::uint32_t marker1 = 0xCD0000CD;
  std::uint16_t marker2 = 0xCD00;
  std::uint16_t createBackup = 0xFFFF;
  std::uint32_t marker3 = 0;
  std::uint32_t marker4 = 0xCDCDCDCD;
  std::string langFile = "ENGLISH.BIN";  // blank-padded to 256 bytes
  std::uint8_t major = 2, minor = 0, revision = 0;

  std::vector<std::uint8_t> Bytes() const;
};

}  // namespace testsupport
