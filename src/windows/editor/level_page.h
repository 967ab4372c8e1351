// What the level page's display, the object editor and the find palette
// share: the row form of each object type, the position a row names, and
// the stored-index selection.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

#include "platform/controls.h"

namespace qm {

struct ObjectRowStyle {
  const char* text;  // the row text in the object list
  int image;         // the row image in the image list il
  bool combination;  // shows and keeps a piece
};

// By type code 0 to 6.
inline constexpr std::array<ObjectRowStyle, 7> kObjectRows = {{
    {"Puzzle", 1, false},
    {"Key", 2, false},
    {"Pickup", 3, false},
    {"Puzzle Combo", 1, true},
    {"Key Combo", 2, true},
    {"Pickup Combo", 3, true},
    {"Examine", 3, false},
}};

// The item numbers the type list offers, 1 to N, by type code.
inline constexpr std::array<int, 7> kItemNumbersOffered = {12, 12, 4, 8, 8, 4, 3};

inline bool IsObjectType(std::int32_t type) { return type >= 0 && type < static_cast<int>(kObjectRows.size()); }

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
