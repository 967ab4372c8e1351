// Builds SCRIPT.DAT and <LANGUAGE>.DAT files field by field, so a test
// shows what each byte is. The Fields structs hold every field as it
// stands in the file; the helpers that fill them compute counts, sizes and
// offsets for a well-formed file, and a test then bends any field it likes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_io.h"

namespace testsupport {

// Little-endian fields appended in order.
class FileBytes {
 public:
  FileBytes& U8(std::uint8_t value);
  FileBytes& I16(std::int16_t value);
  FileBytes& I32(std::int32_t value);
  FileBytes& Raw(std::string_view bytes);
  FileBytes& Raw(const std::vector<std::uint8_t>& bytes);

  const std::vector<std::uint8_t>& bytes() const { return bytes_.Data(); }
  operator const std::vector<std::uint8_t>&() const { return bytes_.Data(); }

 private:
  qm::ByteWriter bytes_;
};

// ---- <LANGUAGE>.DAT

// A character as the file stores it: its code XOR 0xA5, the terminator 0.
std::uint8_t StoredCharacter(char c);

struct LanguageFields {
  std::array<std::int16_t, 3> Counts{};
  std::array<std::int16_t, 3> Lengths{};
  std::vector<std::int16_t> Offsets;
  // The characters of each string as held in memory, its terminator
  // included where it has one; stored character by character.
  std::vector<std::string> Strings;
  // Raw bytes after the strings.
  std::string Trailing;
};

// The three groups' strings, given without terminators: each gets its 0,
// and counts, lengths and offsets follow from them.
LanguageFields WellFormedLanguage(const std::vector<std::string>& group1,
                                  const std::vector<std::string>& group2 = {},
                                  const std::vector<std::string>& group3 = {});

std::vector<std::uint8_t> LanguageFileBytes(const LanguageFields& fields);

// ---- SCRIPT.DAT

struct ScriptFields {
  std::int16_t ScriptFlags = 0;
  std::int16_t HeaderReserved = 0;
  std::int32_t FrameRate = 0;
  std::uint8_t Security = 0;
  std::uint8_t NumLevels = 0;
  std::uint8_t NumFiles = 0;
  std::uint8_t ReservedByte = 0;
  std::int16_t FileNamesSize = 0;
  std::int16_t LevelDataSize = 0;
  // PSX level, FMV, cutscene, spare, PC level, FMV, cutscene, spare: five
  // bytes each, padded with 0 bytes.
  std::array<std::string, 8> Extensions{};
  std::vector<std::int16_t> FileNameOffsets;
  std::vector<std::string> FileNames;  // as stored, NUL included
  std::vector<std::int16_t> LevelOffsets;
  std::vector<std::vector<std::uint8_t>> Levels;
  std::vector<std::string> LanguageNames;  // as stored, NUL included
  std::string Trailing;                    // bytes after the eighth name
};

// Eight language names, each with its NUL.
std::vector<std::string> DefaultLanguageNames();

// File names given without their NUL; counts, sizes and offsets follow
// from the names and level streams.
ScriptFields WellFormedScript(const std::vector<std::string>& fileNames,
                              const std::vector<std::vector<std::uint8_t>>& levels,
                              std::vector<std::string> languageNames = DefaultLanguageNames());

std::vector<std::uint8_t> ScriptFileBytes(const ScriptFields& fields);

// The offset in the file of the level-offset table and of the level-data
// block, from the fields as they stand.
std::size_t LevelOffsetsPosition(const ScriptFields& fields);
std::size_t LevelDataPosition(const ScriptFields& fields);

}  // namespace testsupport
