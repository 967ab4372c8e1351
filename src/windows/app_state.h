// The program's state for the whole run: one of each module's variables.
// The application owns one AppState and hands it to its windows; a test
// builds a fresh one, so tests never share state. Values that belong to
// one window alone (its size, what it remembers) are that window's members.
#pragma once

#include "interface_language/lang.h"
#include "core/file_slots.h"
#include "script/model.h"
#include "strings/language_table.h"
#include "windows/settings_record.h"

namespace qm {

struct AppState {
  VDScript script;
  StringsMod strings;
  Language language;
  SettingsRecord Settings;
  FileSlots files;
};

}  // namespace qm
