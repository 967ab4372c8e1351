// The readers and writers of the seven <LANGUAGE>.DAT string files: they
// put the format on disk and report what they read or why they failed;
// the window shows the lists and each language's own message from that.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_slots.h"
#include "core/outcome.h"
#include "strings/language_format.h"
#include "strings/language_table.h"

namespace qm {

// In the order of their failure messages.
enum class GameLanguage { English, Italian, German, US, Spanish, Japan, French };

struct LanguageFileInfo {
  GameLanguage Id;
  std::string_view FileName;
  LanguageTable StringsMod::*Table;
  LanguageTable StringsMod::*Backup;
  int ReadMessage;   // Lang(n) shown when reading fails
  int WriteMessage;  // Lang(n) shown when writing fails
  // Whether the level list is named from the table's own strings (else
  // from GameStrings) when the file is read as the current language.
  bool NamesFromOwnStrings;
};

inline constexpr std::array<LanguageFileInfo, 7> kLanguageFiles{{
    {GameLanguage::English, "ENGLISH.DAT", &StringsMod::LangEnglish, &StringsMod::LangEnglishBackup, 1, 8, true},
    {GameLanguage::Italian, "ITALIAN.DAT", &StringsMod::LangItalian, &StringsMod::LangItalianBackup, 2, 9, true},
    {GameLanguage::German, "GERMAN.DAT", &StringsMod::LangGerman, &StringsMod::LangGermanBackup, 3, 10, true},
    {GameLanguage::US, "US.DAT", &StringsMod::LangUS, &StringsMod::LangUSBackup, 4, 11, false},
    {GameLanguage::Spanish, "SPANISH.DAT", &StringsMod::LangSpanish, &StringsMod::LangSpanishBackup, 5, 12, false},
    {GameLanguage::Japan, "JAPAN.DAT", &StringsMod::LangJapan, &StringsMod::LangJapanBackup, 6, 13, false},
    {GameLanguage::French, "FRENCH.DAT", &StringsMod::LangFrench, &StringsMod::LangFrenchBackup, 7, 14, true},
}};

constexpr const LanguageFileInfo& LanguageFile(GameLanguage language) {
  return kLanguageFiles[static_cast<std::size_t>(language)];
}

// The language whose file name this is, letter case aside.
std::optional<GameLanguage> LanguageOfFileName(std::string_view fileName);

struct LanguageFileName {
  GameLanguage language;
  std::string name;
};

// Every name in `folder` ("" for the root) that is a language file's name,
// letter case aside, whatever stands there (a link, dangling or not, too);
// of one language, the name in capitals first.
std::vector<LanguageFileName> LanguageFileNames(const std::string& folder);

// The name of the language's plain file in `folder` ("" for the root),
// letter case aside, links followed; the name in capitals first when
// several match.
std::optional<std::string> FindLanguageFile(const std::string& folder, GameLanguage language);

// Whether string `nameIndex` lies within the table's strings, as the
// current read requires of every level it names from the table's own
// strings (the title entry, which it never names, aside): an index up to
// Total, the spare entry after the last string, reads as an empty name.
bool NamesWithinStrings(const LanguageTable& table, std::size_t nameIndex);

enum class LanguageRead {
  Failed,             // not read: the file cannot be opened or read, or breaks a limit
  Quiet,              // read into a table that is not current
  Current,            // read as the current language, every level named
  NameBeyondStrings,  // read as the current language, but a level's name
                      // index lies beyond the table's strings
};

struct LanguageReadReport {
  LanguageRead result = LanguageRead::Failed;
  // A current read: the level list's entries, the title entry first, then
  // one per level, as far as they could be named.
  std::vector<std::string> levelNames;
};

// Reads the file at `path` into the language's table and sets NumStrings.
// A table that is not current is read quietly: it is filled and marked
// loaded, and the file stays open in slot 2 for the caller to close. The
// current read also names the levels (`levelNameIndexes` holds the name
// index of levels 1 onwards) from the table's own strings or, for US,
// Spanish and Japanese, from GameStrings; once they are named it closes
// every file, the log included. What was read before a failure stays in
// the table.
LanguageReadReport LoadLanguageDat(StringsMod& strings, GameLanguage language, FileSlots& files,
                                   const std::string& path, std::span<const std::uint8_t> levelNameIndexes = {});

// Writes the table as the file at `path`, through a temporary file so a
// failure leaves the old file whole; then closes every file, the log
// included.
Outcome SaveLanguageDat(LanguageTable& table, FileSlots& files, const std::string& path);

}  // namespace qm
