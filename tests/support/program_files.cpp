/*
 * Serialises the language list and the settings file as plain byte vectors.
 */
#include "support/program_files.h"

namespace testsupport {

std::vector<std::uint8_t> LanguageBin(const std::vector<std::string>& entries) {
  // The four magic bytes come first; an empty entry still adds its 0 byte, so each entry adds one
  // byte more than its text.
  std::vector<std::uint8_t> bytes = {0xCD, 0x00, 0xCD, 0xCD};
  for (const std::string& entry : entries) {
    bytes.insert(bytes.end(), entry.begin(), entry.end());
    bytes.push_back(0);
  }
  return bytes;
}

std::string Numbered(int entry) { return "L" + std::to_string(entry); }

std::vector<std::string> NumberedEntries(int count) {
  std::vector<std::string> entries;
  for (int n = 0; n < count; ++n) entries.push_back(Numbered(n));
  return entries;
}

std::vector<std::uint8_t> SettingsFields::Bytes() const {
  std::vector<std::uint8_t> b(magic.begin(), magic.end());
  // Appends the low size bytes of value, least significant first: le(0xCD00, 2) pushes 00 then CD.
  auto le = [&b](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) b.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  le(marker1, 4);
  le(marker2, 2);
  le(createBackup, 2);
  le(marker3, 4);
  le(marker4, 4);
  std::string name = langFile;
  // Pads with spaces or cuts to exactly 256 bytes, so with the defaults the output is the magic's
  // bytes plus 275.
  name.resize(256, ' ');
  b.insert(b.end(), name.begin(), name.end());
  b.insert(b.end(), {major, minor, revision});
  return b;
}

}  // namespace testsupport
