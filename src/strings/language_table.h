// The seven language string files in memory, their backups, and the
// strings of the current language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/file_identity.h"
#include "core/flag.h"

namespace qm {

inline constexpr int kMaxGameStrings = 2048;

struct LanguageTable {
  std::int16_t Count1 = 0;
  std::int16_t Count2 = 0;
  std::int16_t Count3 = 0;
  std::int16_t Len1 = 0;
  std::int16_t Len2 = 0;
  std::int16_t Len3 = 0;
  std::int16_t Total = 0;
  // Entries 0 to 2048 once the main window has loaded.
  std::vector<std::int16_t> Offsets;
  // Entry i keeps its terminator as its last character; entry Total is a
  // spare the reader leaves empty and the writer ignores.
  std::vector<std::string> Strings;
  Flag Loaded = kFalse;
  Flag IsCurrent = kFalse;
  // The path the loaded file was read from, and what the file and its
  // folder were on the disk then: a save writes the file back wherever
  // it now stands, under whatever name it has there.
  std::string ReadFrom;
  std::optional<DiskId> ReadFromFile, ReadFromFolder;
  // Whatever the file carried after the terminator of its last string;
  // written back after the strings unchanged.
  std::string TrailingBytes;
};

// The strings module's state, alive for the whole run.
struct StringsMod {
  LanguageTable LangEnglish, LangItalian, LangGerman, LangUS, LangFrench, LangSpanish, LangJapan;
  LanguageTable LangEnglishBackup, LangItalianBackup, LangGermanBackup, LangUSBackup,
      LangFrenchBackup, LangSpanishBackup, LangJapanBackup;
  // The strings of the current language, terminators included.
  std::vector<std::string> GameStrings;
  // The string count of the language file read last.
  std::int16_t NumStrings = 0;
  // The list position the find palette returns to.
  std::int16_t FindListIndex = 0;
};

}  // namespace qm
