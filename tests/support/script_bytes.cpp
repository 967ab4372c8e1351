/*
 * Assembles language and script files from their Fields structs. The WellFormed functions derive
 * counts, sizes and offsets from the given strings and streams. The FileBytes writers emit every
 * field in file order without checking any of them, and the position helpers compute table offsets
 * from the same fields. Because writing recomputes nothing, a test can change a field between the
 * two steps and get exactly that value in the file.
 */
#include "support/script_bytes.h"

namespace testsupport {

FileBytes& FileBytes::U8(std::uint8_t value) {
  bytes_.WriteU8(value);
  return *this;
}

FileBytes& FileBytes::I16(std::int16_t value) {
  bytes_.WriteI16(value);
  return *this;
}

FileBytes& FileBytes::I32(std::int32_t value) {
  bytes_.WriteI32(value);
  return *this;
}

FileBytes& FileBytes::Raw(std::string_view bytes) {
  bytes_.WriteBytes(bytes);
  return *this;
}

FileBytes& FileBytes::Raw(const std::vector<std::uint8_t>& bytes) {
  bytes_.WriteBytes(std::span<const std::uint8_t>(bytes));
  return *this;
}

std::uint8_t StoredCharacter(char c) {
  const auto code = static_cast<std::uint8_t>(c);
  // The terminator stays 0 and every other byte is XORed: 'A' (0x41) becomes 0xE4.
  return code == 0 ? 0 : static_cast<std::uint8_t>(code ^ 0xA5);
}

LanguageFields WellFormedLanguage(const std::vector<std::string>& group1, const std::vector<std::string>& group2,
                                  const std::vector<std::string>& group3) {
  LanguageFields f;
  const std::array<const std::vector<std::string>*, 3> groups{&group1, &group2, &group3};
  // offset runs across all three groups without resetting, while Lengths sums per group:
  // {"Hi","A"} then {"B"} gives offsets 0, 3, 5 and lengths 5, 2, 0.
  std::int16_t offset = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    f.Counts[g] = static_cast<std::int16_t>(groups[g]->size());
    for (const std::string& text : *groups[g]) {
      std::string held = text + '\0';
      f.Offsets.push_back(offset);
      offset = static_cast<std::int16_t>(offset + held.size());
      f.Lengths[g] = static_cast<std::int16_t>(f.Lengths[g] + held.size());
      f.Strings.push_back(std::move(held));
    }
  }
  return f;
}

std::vector<std::uint8_t> LanguageFileBytes(const LanguageFields& f) {
  FileBytes out;
  for (std::int16_t count : f.Counts) out.I16(count);
  for (std::int16_t length : f.Lengths) out.I16(length);
  for (std::int16_t offset : f.Offsets) out.I16(offset);
  for (const std::string& text : f.Strings) {
    for (char c : text) out.U8(StoredCharacter(c));
  }
  out.Raw(f.Trailing);
  return out.bytes();
}

std::vector<std::string> DefaultLanguageNames() {
  // Each length is one past the text, so the string keeps the literal's NUL: US.DAT becomes seven
  // bytes.
  return {std::string("ENGLISH.DAT", 12), std::string("FRENCH.DAT", 11), std::string("GERMAN.DAT", 11),
          std::string("ITALIAN.DAT", 12), std::string("SPANISH.DAT", 12), std::string("US.DAT", 7),
          std::string("JAPAN.DAT", 10),   std::string("DUTCH.DAT", 10)};
}

ScriptFields WellFormedScript(const std::vector<std::string>& fileNames,
                              const std::vector<std::vector<std::uint8_t>>& levels,
                              std::vector<std::string> languageNames) {
  ScriptFields f;
  f.Extensions = {".PSX", ".STR", ".CUT", "", ".LEV", ".VID", ".CUT", ""};
  f.NumFiles = static_cast<std::uint8_t>(fileNames.size());
  for (const std::string& name : fileNames) {
    // Offsets are running totals of the stored sizes: names A and BC give offsets 0 and 2 and
    // FileNamesSize 5.
    f.FileNameOffsets.push_back(f.FileNamesSize);
    f.FileNames.push_back(name + '\0');
    f.FileNamesSize = static_cast<std::int16_t>(f.FileNamesSize + name.size() + 1);
  }
  f.NumLevels = static_cast<std::uint8_t>(levels.size());
  for (const auto& stream : levels) {
    f.LevelOffsets.push_back(f.LevelDataSize);
    f.Levels.push_back(stream);
    f.LevelDataSize = static_cast<std::int16_t>(f.LevelDataSize + stream.size());
  }
  f.LanguageNames = std::move(languageNames);
  return f;
}

std::vector<std::uint8_t> ScriptFileBytes(const ScriptFields& f) {
  FileBytes out;
  out.I16(f.ScriptFlags).I16(f.HeaderReserved).I32(f.FrameRate);
  out.U8(f.Security).U8(f.NumLevels).U8(f.NumFiles).U8(f.ReservedByte);
  out.I16(f.FileNamesSize).I16(f.LevelDataSize);
  for (const std::string& extension : f.Extensions) {
    // Each extension is cut to five bytes and padded with 0, so an empty one writes five 0 bytes.
    std::string field = extension.substr(0, 5);
    field.resize(5, '\0');
    out.Raw(field);
  }
  for (std::int16_t offset : f.FileNameOffsets) out.I16(offset);
  for (const std::string& name : f.FileNames) out.Raw(name);
  for (std::int16_t offset : f.LevelOffsets) out.I16(offset);
  for (const auto& stream : f.Levels) out.Raw(stream);
  for (const std::string& name : f.LanguageNames) out.Raw(name);
  out.Raw(f.Trailing);
  return out.bytes();
}

std::size_t LevelOffsetsPosition(const ScriptFields& f) {
  // 56 is the fixed header: sixteen bytes of fields plus eight five-byte extensions. With names A
  // and BC the position is 56 + 4 + 5 = 65.
  std::size_t position = 56 + 2 * f.FileNameOffsets.size();
  for (const std::string& name : f.FileNames) position += name.size();
  return position;
}

std::size_t LevelDataPosition(const ScriptFields& f) {
  // Both positions come from the vectors, not from NumFiles or NumLevels, so changing those counts
  // does not move them.
  return LevelOffsetsPosition(f) + 2 * f.LevelOffsets.size();
}

}  // namespace testsupport
