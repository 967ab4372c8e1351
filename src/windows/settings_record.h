// The contents of settings.dat in memory.
#pragma once

#include <array>
#include <cstdint>

#include "script/model.h"

namespace qm {

struct SettingsRecord {
  std::array<char, 9> Magic{};
  std::uint32_t Marker1 = 0;
  std::uint16_t Marker2 = 0;
  Flag CreateBackup = kFalse;
  std::uint32_t Marker3 = 0;
  std::uint32_t Marker4 = 0;
  // The file name, without folder, blank-padded to 256 characters.
  std::array<char, 256> LangFile{};
};

}  // namespace qm
