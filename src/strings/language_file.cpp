#include "strings/language_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "core/ascii_case.h"
#include "core/file_access.h"
#include "core/file_identity.h"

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

// The title entry, then one name per level from `names`. False when the
// language refuses a level's name index; the names stop before it.
bool NameLevels(GameLanguage language, const LanguageTable& table, std::span<const std::uint8_t> nameIndexes,
                const std::vector<std::string>& names, std::vector<std::string>& levelNames) {
  levelNames.assign(1, std::string(kTitleEntry));
  for (const std::size_t index : nameIndexes) {
    if (LanguageFile(language).NamesFromOwnStrings && !NamesWithinStrings(table, index)) return false;
    levelNames.push_back(index < names.size() ? names[index] : std::string());
  }
  return true;
}

}  // namespace

bool NamesWithinStrings(const LanguageTable& table, std::size_t nameIndex) {
  return nameIndex <= static_cast<std::size_t>(table.Total);
}

std::optional<GameLanguage> LanguageOfFileName(std::string_view fileName) {
  for (const LanguageFileInfo& info : kLanguageFiles) {
    if (SameNameIgnoringCase(info.FileName, fileName)) return info.Id;
  }
  return std::nullopt;
}

std::vector<LanguageFileName> LanguageFileNames(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<LanguageFileName> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? "/" : folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (const auto language = LanguageOfFileName(name)) found.push_back({*language, std::move(name)});
  }
  // The name in capitals first, then in a fixed order.
  std::ranges::sort(found, [](const LanguageFileName& a, const LanguageFileName& b) {
    const bool aCapitals = a.name == LanguageFile(a.language).FileName;
    const bool bCapitals = b.name == LanguageFile(b.language).FileName;
    return aCapitals != bCapitals ? aCapitals : a.name < b.name;
  });
  return found;
}

std::optional<std::string> FindLanguageFile(const std::string& folder, GameLanguage language) {
  namespace fs = std::filesystem;
  for (const LanguageFileName& file : LanguageFileNames(folder)) {
    std::error_code ec;
    if (file.language == language && fs::is_regular_file(fs::path(folder.empty() ? "/" : folder) / file.name, ec))
      return file.name;
  }
  return std::nullopt;
}

LanguageReadReport LoadLanguageDat(StringsMod& strings, GameLanguage language, FileSlots& files,
                                   const std::string& path, std::span<const std::uint8_t> levelNameIndexes) {
  const LanguageFileInfo& info = LanguageFile(language);
  LanguageTable& table = strings.*info.Table;
  LanguageReadReport report;
  if (!files.OpenRead(kReadSlot, path)) return report;

  ByteReader& in = files.Reader(kReadSlot);
  std::string whole;
  in.ReadBytes(in.Remaining(), whole);
  const auto* data = reinterpret_cast<const std::uint8_t*>(whole.data());
  const LanguageParse parsed = ParseLanguageFile({data, whole.size()}, table);
  if (parsed != LanguageParse::CountsRefused) strings.NumStrings = table.Total;
  if (parsed != LanguageParse::Ok) return report;

  table.Loaded = kTrue;
  table.ReadFrom = path;
  table.ReadFromFile = DiskIdOf(path);
  table.ReadFromFolder = DiskIdOf(FolderOf(path).string());
  if (!IsSet(table.IsCurrent)) {
    report.result = LanguageRead::Quiet;
    return report;
  }

  // US, Spanish and Japanese name the levels from GameStrings, which the
  // load command has emptied by now: their names come out blank until the
  // level list shows each level.
  const auto& names = info.NamesFromOwnStrings ? table.Strings : strings.GameStrings;
  if (!NameLevels(language, table, levelNameIndexes, names, report.levelNames)) {
    report.result = LanguageRead::NameBeyondStrings;
    return report;
  }

  CloseEveryFile(files);
  report.result = LanguageRead::Current;
  return report;
}

Outcome SaveLanguageDat(LanguageTable& table, FileSlots& files, const std::string& path) {
  // A failure drops what was collected: nothing reaches the disk.
  const auto failed = [&files] {
    files.Close(kWriteSlot);
    return Outcome::Failed;
  };
  if (!files.OpenWrite(kWriteSlot, path)) return failed();

  std::vector<std::uint8_t> bytes;
  if (!EncodeLanguageFile(table, bytes)) return failed();
  files.Writer(kWriteSlot).WriteBytes(std::span<const std::uint8_t>(bytes));
  if (!files.Commit(kWriteSlot)) return failed();

  CloseEveryFile(files);
  return Outcome::Ok;
}

}  // namespace qm
