// Builds level streams byte by byte from their fields, so a test shows what
// each byte is, and makes level records for the stream tests.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/byte_io.h"
#include "script/level_stream.h"
#include "script/model.h"

namespace testsupport {

class LevelBytes {
 public:
  LevelBytes& Op(std::uint8_t opcode) { return U8(opcode); }
  LevelBytes& U8(std::uint8_t value);
  LevelBytes& I16(std::int16_t value);
  LevelBytes& I32(std::int32_t value);
  LevelBytes& Repeat(std::uint8_t value, int count);
  // An item record: opcode, StringIndex, Params(0..5).
  LevelBytes& Item(std::uint8_t opcode, std::int16_t stringIndex, const std::array<std::int16_t, 6>& params);
  // Closing records without the end-of-data byte.
  LevelBytes& Level(std::uint8_t nameIndex, std::int16_t bits, std::uint8_t fileIndex, std::uint8_t audio);
  LevelBytes& Title(std::int16_t bits, std::uint8_t fileIndex, std::uint8_t audio);
  LevelBytes& End() { return Op(qm::OpEndOfData); }

  const std::vector<std::uint8_t>& bytes() const { return bytes_.Data(); }
  operator const std::vector<std::uint8_t>&() const { return bytes_.Data(); }

 private:
  qm::ByteWriter bytes_;
};

// A record holding only values the edition's stream carries: valid slots
// and pieces, counts within capacity, flags true or false, the other
// edition's fields blank, and an encoded stream of at most 1025 bytes.
qm::LevelRecord RandomLevel(std::mt19937& rng, qm::Edition edition, bool title);

// Every category filled in table order, then cutscenes and word lists, as
// far as the 1025-byte stream allows; every option record present.
qm::LevelRecord FullLevel(qm::Edition edition, bool title);

}  // namespace testsupport

namespace testsupport {

// The names and values of the fields in which two records differ, one per
// line; empty when they are equal. Entries past a count are compared too.
std::string LevelDiff(const qm::LevelRecord& expected, const qm::LevelRecord& actual);

}  // namespace testsupport
