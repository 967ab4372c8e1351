// The main window's lists that hold the current language's strings, and
// FillStringLists, which makes a language table current and fills them.
#pragma once

namespace platform {
class ComboBox;
class ListBox;
}  // namespace platform

namespace qm {

struct LanguageTable;
struct StringsMod;

// The main window's lists that hold the current language.
struct StringListControls {
  platform::ComboBox* cmbName = nullptr;
  platform::ComboBox* cmbLegend = nullptr;
  platform::ComboBox* cmbString = nullptr;
  platform::ListBox* lstLevels = nullptr;
};

void FillStringLists(StringsMod& strings, LanguageTable& table, StringListControls& lists);

}  // namespace qm
