/*
 * Reads, checks and writes settings.dat in the program folder through one FileSlots slot. At
 * start-up CheckSettings finds the file, Examine judges it, and a missing or refused file is
 * rebuilt with the defaults; WriteSettings always writes default markers with only LangFile taken
 * from the record. DefaultSettings, EncodeSettings and SettingsPath are shared by both paths, and
 * every path ends with the slots closed.
 */
#include "windows/settings_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "interface_language/lang.h"
#include "interface_language/messages.h"
#include "core/ascii_case.h"
#include "core/file_slots.h"
#include "core/helpers.h"

namespace qm {

namespace {

// The one FileSlots slot used for both the read and the write.
constexpr int kSettingsSlot = 1;
constexpr std::string_view kMagic = "QUILLMARK";
constexpr std::uint32_t kMarker1 = 0xCD0000CD;
constexpr std::uint16_t kMarker2 = 0xCD00;
constexpr std::uint32_t kMarker3 = 0;
constexpr std::uint32_t kMarker4 = 0xCDCDCDCD;
constexpr std::string_view kDefaultLangFile = "ENGLISH.BIN";

// Message numbers handed to ShowError.
constexpr int kWrongSize = 63;
constexpr int kNewerVersion = 64;
constexpr int kReplacedByDefaults = 65;

// Bytes 0 to 280, field by field. The caller has checked the length.
SettingsRecord ReadFields(ByteReader& reader) {
  // The fields are read in file order and leave the reader at byte 281, where
  // WrittenByNewerVersion reads next. Markers come back as signed values and are cast back bit for
  // bit.
  SettingsRecord record;
  std::string text;
  reader.ReadBytes(record.Magic.size(), text);
  std::copy(text.begin(), text.end(), record.Magic.begin());
  std::int32_t i32 = 0;
  std::int16_t i16 = 0;
  reader.ReadI32(i32);
  record.Marker1 = static_cast<std::uint32_t>(i32);
  reader.ReadI16(i16);
  record.Marker2 = static_cast<std::uint16_t>(i16);
  reader.ReadI16(record.CreateBackup);
  reader.ReadI32(i32);
  record.Marker3 = static_cast<std::uint32_t>(i32);
  reader.ReadI32(i32);
  record.Marker4 = static_cast<std::uint32_t>(i32);
  text.clear();
  reader.ReadBytes(record.LangFile.size(), text);
  std::copy(text.begin(), text.end(), record.LangFile.begin());
  return record;
}

// Each version byte is compared on its own with this program's number in
// the same place: one greater byte refuses the file.
bool WrittenByNewerVersion(ByteReader& reader) {
  // For example, a file written by 1.0.3 is refused by version 1.2.0, because its revision 3 is
  // greater than 0, even though its minor number is smaller.
  const platform::Version& own = platform::kVersion;
  for (int number : {own.Major, own.Minor, own.Revision}) {
    std::uint8_t written = 0;
    reader.ReadU8(written);
    if (written > number) return true;
  }
  return false;
}

bool HasValidMarkers(const SettingsRecord& record) {
  return std::string_view(record.Magic.data(), record.Magic.size()) == kMagic &&
         record.Marker1 == kMarker1 && record.Marker2 == kMarker2 && record.Marker3 == kMarker3 &&
         record.Marker4 == kMarker4;
}

bool WriteDefaults(SettingsRecord& Settings, FileSlots& files) {
  // Settings takes the defaults even when the write fails, so the session goes on with them.
  Settings = DefaultSettings();
  return WriteSettings(Settings, files);
}

enum class Verdict { Accepted, WrongSize, NewerVersion, BadMarkers };

Verdict Examine(const std::string& path, SettingsRecord& Settings, FileSlots& files) {
  // The size is checked before anything is read, so ReadFields never runs past the end. The
  // version is checked before the markers, so a newer file with bad markers reports NewerVersion.
  // Settings is assigned only on Accepted.
  if (FileLength(path) != static_cast<std::int64_t>(kSettingsSize)) return Verdict::WrongSize;
  // A file that cannot be read is as good as a damaged one.
  if (!files.OpenRead(kSettingsSlot, path)) return Verdict::BadMarkers;
  ByteReader& reader = files.Reader(kSettingsSlot);
  const SettingsRecord read = ReadFields(reader);
  if (WrittenByNewerVersion(reader)) return Verdict::NewerVersion;
  if (!HasValidMarkers(read)) return Verdict::BadMarkers;
  Settings = read;
  return Verdict::Accepted;
}

}  // namespace

SettingsRecord DefaultSettings() {
  SettingsRecord record;
  std::copy(kMagic.begin(), kMagic.end(), record.Magic.begin());
  record.Marker1 = kMarker1;
  record.Marker2 = kMarker2;
  record.CreateBackup = kTrue;
  record.Marker3 = kMarker3;
  record.Marker4 = kMarker4;
  // Blanks first, then the name over them, so everything after ENGLISH.BIN stays blank-padded to
  // 256.
  record.LangFile.fill(' ');
  std::copy(kDefaultLangFile.begin(), kDefaultLangFile.end(), record.LangFile.begin());
  return record;
}

std::vector<std::uint8_t> EncodeSettings(const SettingsRecord& settings,
                                         platform::Version version) {
  ByteWriter writer;
  writer.WriteBytes(std::string_view(settings.Magic.data(), settings.Magic.size()));
  writer.WriteI32(static_cast<std::int32_t>(settings.Marker1));
  writer.WriteI16(static_cast<std::int16_t>(settings.Marker2));
  writer.WriteI16(settings.CreateBackup);
  writer.WriteI32(static_cast<std::int32_t>(settings.Marker3));
  writer.WriteI32(static_cast<std::int32_t>(settings.Marker4));
  writer.WriteBytes(std::string_view(settings.LangFile.data(), settings.LangFile.size()));
  // Each version number is cut to one byte, making 281 + 3 = 284 bytes.
  writer.WriteU8(static_cast<std::uint8_t>(version.Major));
  writer.WriteU8(static_cast<std::uint8_t>(version.Minor));
  writer.WriteU8(static_cast<std::uint8_t>(version.Revision));
  return writer.Data();
}

std::string SettingsPath() {
  // The exact name is tried first. Only then is the folder scanned ignoring case. The error_code
  // makes an unreadable folder end the scan instead of throwing, and the exact name is then
  // returned.
  const std::string exact = platform::ProgramFile("settings.dat");
  if (FileExists(exact)) return exact;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(platform::ProgramFolder(), ec)) {
    if (entry.is_regular_file(ec) &&
        SameNameIgnoringCase(entry.path().filename().string(), "settings.dat")) {
      return entry.path().string();
    }
  }
  return exact;
}

void CheckSettings(SettingsRecord& Settings, FileSlots& files, const Language& language) {
  const std::string path = SettingsPath();
  if (!FileExists(path)) {
    WriteDefaults(Settings, files);
    CloseAllFiles(files);
    return;
  }

  const Verdict verdict = Examine(path, Settings, files);
  if (verdict == Verdict::Accepted) {
    CloseAllFiles(files);
    return;
  }
  // WrongSize shows 63 then 65, NewerVersion 64 then 65, and BadMarkers shows 65 alone.
  if (verdict == Verdict::WrongSize) ShowError(language, kWrongSize);
  if (verdict == Verdict::NewerVersion) ShowError(language, kNewerVersion);
  ShowError(language, kReplacedByDefaults);
  // The slot is closed before the delete, so the refused file is no longer held open.
  CloseAllFiles(files);
  // The refused file may bear the name in another case: it goes, and the
  // defaults are written under the program's own name. Under that name
  // the write replaces it, through a link if it is one.
  if (path != platform::ProgramFile("settings.dat")) DeleteFile(path);
  WriteDefaults(Settings, files);
  CloseAllFiles(files);
}

bool WriteSettings(const SettingsRecord& Settings, FileSlots& files) {
  // Any slot left open, such as the read in Examine, is released before slot 1 is reused.
  CloseAllFiles(files);
  // Only LangFile survives from the record. The markers are restored and CreateBackup is written
  // as kTrue whatever Settings holds.
  SettingsRecord written = DefaultSettings();
  written.LangFile = Settings.LangFile;
  const std::vector<std::uint8_t> bytes = EncodeSettings(written, platform::kVersion);
  const std::string path = SettingsPath();
  bool ok = files.OpenWrite(kSettingsSlot, path);
  if (ok) {
    files.Writer(kSettingsSlot).WriteBytes(std::span<const std::uint8_t>(bytes));
    ok = files.Commit(kSettingsSlot);
  }
  CloseAllFiles(files);
  return ok;
}

}  // namespace qm
