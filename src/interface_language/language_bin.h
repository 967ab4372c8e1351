// language.bin: the interface text table as the program ships it. The
// magic bytes CD 00 CD CD, then every entry in index order, each its
// Windows-1252 bytes followed by a 0 byte; the end of the file ends the
// last entry, terminator or not.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct Language;
class FileSlots;

inline constexpr std::uint32_t kLanguageMagic = 0xCDCD00CD;

// Appends the entries of a file's bytes, magic included, to Lang (the
// table is not emptied first). False, with Lang untouched, when the
// magic is missing.
bool ReadLanguageBytes(std::span<const std::uint8_t> bytes, Language& language);

// Reads language.bin from the program folder into Lang. A missing file is
// created empty first. A missing or damaged file shows the fixed message
// and ends the program; false then, and the caller stops at once.
bool LoadInterfaceLanguage(Language& language, FileSlots& files);

// An interface-language file in this format: the magic, then each text and
// a 0 byte. A text is written up to its first 0 byte, which would
// otherwise end the entry early and move every later entry.
std::vector<std::uint8_t> InterfaceLanguageBytes(std::span<const std::string> texts);

// The name, in the program folder, of the interface-language file that
// LangFile names: the field without its trailing blanks. nullopt for a
// name that is empty or could lead elsewhere than a file of the program
// folder: a folder separator, a drive, "..", or a control character.
std::optional<std::string> InterfaceLanguageFileName(std::string_view langFile);

}  // namespace qm
