/*
 * Loads the interface text table from language.bin in the program folder. The file holds a 4-byte
 * magic value, then each entry's text ended by a zero byte, filled into Lang in order.
 * LoadInterfaceLanguage reads the whole file through slot 1, then closes every slot except the
 * log's. When the file cannot be opened or its magic is wrong, it shows a fixed-text message and
 * ends the program. InterfaceLanguageBytes writes the same layout back, and
 * InterfaceLanguageFileName screens a chosen name so it stays inside the folder.
 */
#include "interface_language/language_bin.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "interface_language/lang.h"
#include "platform/dialogs.h"
#include "platform/program.h"
#include "core/file_slots.h"
#include "core/helpers.h"

namespace qm {

namespace {

constexpr int kLanguageSlot = 1;

// The table is not available yet, so this message has fixed texts.
void ReportDamagedFile() {
  platform::CurrentDialogs().MsgBox("Error during loading LANGUAGE.BIN . File may be corrupted",
                                    platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                    "Error");
}

}  // namespace

bool ReadLanguageBytes(std::span<const std::uint8_t> bytes, Language& language) {
  std::uint32_t magic = 0;
  if (!ByteReader(bytes).ReadU32(magic) || magic != kLanguageMagic) return false;
  // k is the entry being filled. Each zero byte moves on to the next entry, so two zeros in a row
  // leave an empty entry. Text after the last zero still lands in entry k.
  std::size_t k = 0;
  for (std::uint8_t byte : bytes.subspan(4)) {
    // The table has 4097 places; text beyond the last one has nowhere to go.
    if (k >= language.Lang.size()) break;
    if (byte == 0) {
      ++k;
      continue;
    }
    language.Lang[k].push_back(static_cast<char>(byte));
  }
  return true;
}

bool LoadInterfaceLanguage(Language& language, FileSlots& files) {
  const std::string path = platform::ProgramFile("language.bin");
  // Opening the file for reading and writing creates it when it is missing.
  if (!FileExists(path)) std::ofstream(path, std::ios::binary).close();

  bool loaded = false;
  if (files.OpenRead(kLanguageSlot, path)) {
    ByteReader& reader = files.Reader(kLanguageSlot);
    std::string bytes;
    reader.ReadBytes(reader.Remaining(), bytes);
    loaded = ReadLanguageBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), language);
  }
  CloseAllFiles(files);
  if (loaded) return true;
  ReportDamagedFile();
  platform::CurrentDialogs().EndProgram(1);
  return false;
}

std::vector<std::uint8_t> InterfaceLanguageBytes(std::span<const std::string> texts) {
  ByteWriter out;
  out.WriteU32(kLanguageMagic);
  for (const std::string& text : texts) {
    // Only the text before an embedded NUL is written, since a NUL would end the entry early when
    // the file is read back.
    out.WriteBytes(std::string_view(text).substr(0, text.find('\0')));
    out.WriteU8(0);
  }
  return std::move(out).Take();
}

std::optional<std::string> InterfaceLanguageFileName(std::string_view langFile) {
  // Trailing blanks are dropped, and an empty or all-blank name gives nullopt. For "fr.lng  " the
  // last non-blank is at 5, giving "fr.lng".
  const auto last = langFile.find_last_not_of(' ');
  if (last == std::string_view::npos) return std::nullopt;
  const std::string_view name = langFile.substr(0, last + 1);
  const bool leavesTheFolder = name.find_first_of("/\\:") != std::string_view::npos ||
                               name.find("..") != std::string_view::npos || name == ".";
  const bool hasControl = std::any_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  if (leavesTheFolder || hasControl) return std::nullopt;
  return std::string(name);
}

}  // namespace qm
