// Small helpers the tests share for lists and held strings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The entries of a list box or drop-down list, in order.
template <class List>
std::vector<std::string> Entries(const List& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
  return out;
}

// A string as the program holds it: its text and its terminator.
inline std::string Held(std::string_view text) { return std::string(text) + '\0'; }

}  // namespace testsupport
