#include "strings/language_file.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "interface_language/messages.h"
#include "platform/controls.h"
#include "windows/app_state.h"

namespace qm {

namespace {

constexpr int kReadSlot = 2;
constexpr int kWriteSlot = 1;
constexpr std::string_view kTitleEntry = "Titoli di testa";

// The current read and every write end by closing all files, the log's
// slot too.
void CloseEveryFile(FileSlots& files) {
  for (int slot = FileSlots::kFirst; slot <= FileSlots::kLast; ++slot) files.Close(slot);
}

bool SameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

void AddToCombo(platform::ComboBox* combo, const std::string& text) {
  if (combo) combo->AddItem(text);
}

// Rebuilds the level list: the title entry, then one entry per level named
// from `names`. False when a level's name index lies beyond the names.
bool NameLevels(const VDScript& script, const std::vector<std::string>& names, std::size_t limit,
                platform::ListBox* lstLevels) {
  if (lstLevels) {
    lstLevels->Clear();
    lstLevels->AddItem(kTitleEntry);
  }
  const std::size_t levels = std::min<std::size_t>(script.NumLevels, script.Levels.size());
  for (std::size_t k = 1; k < levels; ++k) {
    const std::size_t index = script.Levels[k].NameIndex;
    if (index > limit) return false;
    const std::string name = index < names.size() ? names[index] : std::string();
    if (lstLevels) lstLevels->AddItem(name);
  }
  return true;
}

bool ReadFailed(AppState& app, const LanguageFileInfo& info) {
  ShowError(app.language, info.ReadMessage);
  return false;
}

bool WriteFailed(AppState& app, const LanguageFileInfo& info) {
  // Nothing reached the disk: the uncommitted bytes are dropped.
  app.files.Close(kWriteSlot);
  ShowError(app.language, info.WriteMessage);
  return false;
}

}  // namespace

std::optional<GameLanguage> LanguageOfFileName(std::string_view fileName) {
  for (const LanguageFileInfo& info : kLanguageFiles) {
    if (SameLetters(info.FileName, fileName)) return info.Id;
  }
  return std::nullopt;
}

bool LoadLanguageDat(AppState& app, GameLanguage language, const std::string& path,
                     StringListControls& lists) {
  const LanguageFileInfo& info = LanguageFile(language);
  LanguageTable& table = app.strings.*info.Table;
  if (!app.files.OpenRead(kReadSlot, path)) return ReadFailed(app, info);

  ByteReader& in = app.files.Reader(kReadSlot);
  std::string whole;
  in.ReadBytes(in.Remaining(), whole);
  const auto* data = reinterpret_cast<const std::uint8_t*>(whole.data());
  const LanguageParse parsed = ParseLanguageFile({data, whole.size()}, table);
  if (parsed != LanguageParse::CountsRefused) app.strings.NumStrings = table.Total;
  if (parsed != LanguageParse::Ok) return ReadFailed(app, info);

  table.Loaded = kTrue;
  if (!IsSet(table.IsCurrent)) return false;

  for (std::int16_t i = 0; i < table.Total; ++i) {
    AddToCombo(lists.cmbName, table.Strings[i]);
    AddToCombo(lists.cmbLegend, table.Strings[i]);
    AddToCombo(lists.cmbString, table.Strings[i]);
  }

  // US, Spanish and Japanese name the levels from GameStrings, which the
  // load command has emptied by now: their names come out blank until the
  // level list shows each level.
  const bool own = info.NamesFromOwnStrings;
  const auto& names = own ? table.Strings : app.strings.GameStrings;
  const std::size_t limit = own ? static_cast<std::size_t>(table.Total) : SIZE_MAX;
  if (!NameLevels(app.script, names, limit, lists.lstLevels)) return ReadFailed(app, info);

  CloseEveryFile(app.files);
  return true;
}

bool SaveLanguageDat(AppState& app, GameLanguage language, const std::string& path) {
  const LanguageFileInfo& info = LanguageFile(language);
  LanguageTable& table = app.strings.*info.Table;
  if (!app.files.OpenWrite(kWriteSlot, path)) return WriteFailed(app, info);

  std::vector<std::uint8_t> bytes;
  if (!EncodeLanguageFile(table, bytes)) return WriteFailed(app, info);
  app.files.Writer(kWriteSlot).WriteBytes(std::span<const std::uint8_t>(bytes));
  if (!app.files.Commit(kWriteSlot)) return WriteFailed(app, info);

  CloseEveryFile(app.files);
  return true;
}

bool LoadEnglishDat(AppState& app, const std::string& path, StringListControls& lists) {
  return LoadLanguageDat(app, GameLanguage::English, path, lists);
}
bool LoadItalianDat(AppState& app, const std::string& path, StringListControls& lists) {
  return LoadLanguageDat(app, GameLanguage::Italian, path, lists);
}
bool LoadGermanDat(AppState& app, const std::string& path, StringListControls& lists) {
  return LoadLanguageDat(app, GameLanguage::German, path, lists);
}
bool LoadUsDat(AppState& app, const std::string& path, StringListControls& lists) {
  return LoadLanguageDat(app, GameLanguage::US, path, lists);
}
bool LoadSpanishDat(AppState& app, const std::string& path, StringListControls& lists) {
  return LoadLanguageDat(app, GameLanguage::Spanish, path, lists);
}
bool LoadJapanDat(AppState& app, const std::string& path, StringListControls& lists) {
  return LoadLanguageDat(app, GameLanguage::Japan, path, lists);
}
bool LoadFrenchDat(AppState& app, const std::string& path, StringListControls& lists) {
  return LoadLanguageDat(app, GameLanguage::French, path, lists);
}

bool SaveEnglishDat(AppState& app, const std::string& path) {
  return SaveLanguageDat(app, GameLanguage::English, path);
}
bool SaveItalianDat(AppState& app, const std::string& path) {
  return SaveLanguageDat(app, GameLanguage::Italian, path);
}
bool SaveGermanDat(AppState& app, const std::string& path) {
  return SaveLanguageDat(app, GameLanguage::German, path);
}
bool SaveUsDat(AppState& app, const std::string& path) { return SaveLanguageDat(app, GameLanguage::US, path); }
bool SaveSpanishDat(AppState& app, const std::string& path) {
  return SaveLanguageDat(app, GameLanguage::Spanish, path);
}
bool SaveJapanDat(AppState& app, const std::string& path) {
  return SaveLanguageDat(app, GameLanguage::Japan, path);
}
bool SaveFrenchDat(AppState& app, const std::string& path) {
  return SaveLanguageDat(app, GameLanguage::French, path);
}

}  // namespace qm
