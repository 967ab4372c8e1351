// What the level page's display, the object editor and the find palette
// share: the row form of each object type, the position a row names, and
// the stored-index selection.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/controls.h"
#include "script/level_stream.h"

namespace qm {

struct ObjectRowStyle {
  const char* text;  // the row text in the object list
  int image;         // the row image in the image list il
};

// By type code.
inline constexpr std::array<ObjectRowStyle, 7> kObjectRows = {{
    {"Puzzle", 1},
    {"Key", 2},
    {"Pickup", 3},
    {"Puzzle Combo", 1},
    {"Key Combo", 2},
    {"Pickup Combo", 3},
    {"Examine", 3},
}};

// What the level page's boxes show before any level is shown.
inline constexpr std::string_view kTrackAtStart = "000";
inline constexpr std::string_view kNumberAtStart = "0";
inline constexpr std::string_view kObjectValueAtStart = "0000";

// The item numbers the type list offers, 1 to N, by type code.
inline constexpr std::array<int, 7> kItemNumbersOffered = {12, 12, 4, 8, 8, 4, 3};

static_assert(kObjectRows.size() == kObjectTypes.size() && kItemNumbersOffered.size() == kObjectTypes.size());

// Selects the stored index, or nothing when the index names no entry of
// the list; a selection of nothing runs the list's handler, which then
// stores nothing, so the record keeps its value.
inline void SelectStored(platform::ComboBox& list, int index) {
  list.SetListIndex(index >= 0 && index < list.ListCount() ? index : -1);
}

// The object list's column 4 holds each row's position in Obj.
inline constexpr int kPositionColumn = 4;

// The position in Obj that the selected row of the object list names; -1
// without a selected row.
inline int SelectedRowPosition(const platform::ListView& lstObj) {
  const int row = lstObj.SelectedRow();
  if (row < 0) return -1;
  const std::string text = lstObj.Text(row, kPositionColumn);
  int position = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), position);
  return error == std::errc() && end == text.data() + text.size() ? position : -1;
}

}  // namespace qm
