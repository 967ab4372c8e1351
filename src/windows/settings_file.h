// settings.dat in the program folder: 284 bytes holding the backup flag
// and LangFile, guarded by a magic text, four marker values and the
// version of the program that wrote it.
//
//   offset  size  field
//        0     9  Magic "QUILLMARK"
//        9     4  Marker1 0xCD0000CD
//       13     2  Marker2 0xCD00
//       15     2  CreateBackup (flag)
//       17     4  Marker3 0
//       21     4  Marker4 0xCDCDCDCD
//       25   256  LangFile, blank-padded
//      281     3  major, minor, revision of the writing program
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/program.h"
#include "windows/settings_record.h"

namespace qm {

struct Language;
class FileSlots;

inline constexpr std::size_t kSettingsSize = 284;

// The contents the program writes when it has nothing better.
SettingsRecord DefaultSettings();

// The file's 284 bytes for a record, written by the given version.
std::vector<std::uint8_t> EncodeSettings(const SettingsRecord& settings, platform::Version version);

// The settings file in the program folder. Its name is matched without
// regard to case, as the existence test at start-up does; when there is
// none, the name is settings.dat.
std::string SettingsPath();

// The check at start-up: accepts a valid settings.dat into Settings, or
// reports a refused one (Lang(63)/Lang(64) then Lang(65), or Lang(65)
// alone) and rebuilds it with the defaults; a missing one is created
// silently. The backup check box shows IsSet(Settings.CreateBackup).
void CheckSettings(SettingsRecord& Settings, FileSlots& files, const Language& language);

// The write at exit: the markers, CreateBackup set whatever the record
// holds, LangFile as it stands and this program's version. Returns false
// when the file could not be written; the old one is then left whole.
bool WriteSettings(const SettingsRecord& Settings, FileSlots& files);

}  // namespace qm
