// The program's state for the whole run: one of each module's variables.
// The application owns one AppState and hands it to its windows; a test
// builds a fresh one, so tests never share state.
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
  // The main window's outer size in twips, taken once when it loads.
  int EditorHeight = 0;
  int EditorWidth = 0;
};

}  // namespace qm
