// The readers and writers of the seven <LANGUAGE>.DAT string files: they
// put the format on disk, report failures with each language's own
// message and, for the current language, fill the main window's lists.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "strings/language_format.h"
#include "strings/language_table.h"
#include "windows/string_lists.h"

namespace qm {

struct AppState;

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

// Reads the file at `path` into the language's table. A table that is not
// current is read quietly: it is filled and marked loaded, nothing is
// shown, the result is false and the file stays open in slot 2 for the
// caller to close. The current table's read also appends its strings to
// cmbName, cmbLegend and cmbString, rebuilds lstLevels, closes every file,
// the log included, and gives true. A failure shows the language's read
// message and gives false.
bool LoadLanguageDat(AppState& app, GameLanguage language, const std::string& path,
                     StringListControls& lists);

// Writes the language's table as the file at `path`, through a temporary
// file so a failure leaves the old file whole; then closes every file, the
// log included. A failure shows the language's write message and gives
// false.
bool SaveLanguageDat(AppState& app, GameLanguage language, const std::string& path);

bool LoadEnglishDat(AppState& app, const std::string& path, StringListControls& lists);
bool LoadItalianDat(AppState& app, const std::string& path, StringListControls& lists);
bool LoadGermanDat(AppState& app, const std::string& path, StringListControls& lists);
bool LoadUsDat(AppState& app, const std::string& path, StringListControls& lists);
bool LoadSpanishDat(AppState& app, const std::string& path, StringListControls& lists);
bool LoadJapanDat(AppState& app, const std::string& path, StringListControls& lists);
bool LoadFrenchDat(AppState& app, const std::string& path, StringListControls& lists);

bool SaveEnglishDat(AppState& app, const std::string& path);
bool SaveItalianDat(AppState& app, const std::string& path);
bool SaveGermanDat(AppState& app, const std::string& path);
bool SaveUsDat(AppState& app, const std::string& path);
bool SaveSpanishDat(AppState& app, const std::string& path);
bool SaveJapanDat(AppState& app, const std::string& path);
bool SaveFrenchDat(AppState& app, const std::string& path);

}  // namespace qm
