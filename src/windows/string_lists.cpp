/*
 * Makes one language table current by clearing and refilling the three string combo boxes and
 * StringsMod::GameStrings from the table's strings. lstLevels is not touched here.
 */
#include "windows/string_lists.h"

#include <algorithm>
#include <string_view>

#include "platform/controls.h"
#include "strings/language_table.h"

namespace qm {

namespace {

constexpr std::string_view kNoLegend = "Nessuna";
constexpr std::size_t kGameStringEntries = 4097;  // indices 0 to 4096

// Null controls are skipped, so a caller may fill only some of the lists.
void Clear(platform::ComboBox* combo) {
  if (combo) combo->Clear();
}

void Add(platform::ComboBox* combo, std::string_view text) {
  if (combo) combo->AddItem(text);
}

}  // namespace

void FillStringLists(StringsMod& strings, LanguageTable& table, StringListControls& lists) {
  Clear(lists.cmbName);
  Clear(lists.cmbLegend);
  Clear(lists.cmbString);
  // The legend list has an extra first entry, so string i sits at cmbLegend index i+1 but at index
  // i in the other two.
  Add(lists.cmbLegend, kNoLegend);

  // GameStrings always ends with 4097 entries. Those past the table stay empty.
  strings.GameStrings.assign(kGameStringEntries, std::string());
  // A negative Total gives 0 strings. A Total of 5000 with 5000 strings is cut to 4097.
  const std::size_t total = std::min({static_cast<std::size_t>(std::max<int>(table.Total, 0)),
                                      table.Strings.size(), kGameStringEntries});
  for (std::size_t i = 0; i < total; ++i) {
    strings.GameStrings[i] = table.Strings[i];
    Add(lists.cmbLegend, strings.GameStrings[i]);
    Add(lists.cmbName, strings.GameStrings[i]);
    Add(lists.cmbString, strings.GameStrings[i]);
  }
  table.IsCurrent = kTrue;
}

}  // namespace qm
