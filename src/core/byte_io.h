// Little-endian reading and writing: the one place where every file format
// of the program turns numbers into bytes and back. A reader never passes
// the end of its bytes: a read that needs bytes that are not there fails
// and leaves the cursor where it was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class ByteReader {
 public:
  ByteReader() = default;
  // The reader looks at `bytes` and does not own them.
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ReadU8(std::uint8_t& value);
  bool ReadI16(std::int16_t& value);
  bool ReadI32(std::int32_t& value);
  bool ReadU32(std::uint32_t& value);
  // Appends `count` bytes to `out`, as characters.
  bool ReadBytes(std::size_t count, std::string& out);
  // The next `count` bytes, or nothing when fewer are left.
  std::optional<std::span<const std::uint8_t>> Take(std::size_t count);

  std::size_t Position() const { return pos_; }
  std::size_t Length() const { return bytes_.size(); }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

class ByteWriter {
 public:
  ByteWriter& WriteU8(std::uint8_t value);
  ByteWriter& WriteI16(std::int16_t value);
  ByteWriter& WriteU16(std::uint16_t value);
  ByteWriter& WriteI32(std::int32_t value);
  ByteWriter& WriteU32(std::uint32_t value);
  ByteWriter& WriteBytes(std::string_view bytes);
  ByteWriter& WriteBytes(std::span<const std::uint8_t> bytes);
  // Every value of a fixed-size array of bytes, 16-bit or 32-bit words.
  template <class T, std::size_t N>
  ByteWriter& WriteAll(const std::array<T, N>& values) {
    for (const T& value : values) WriteOne(value);
    return *this;
  }
  // Moves the cursor; later writes overwrite from there.
  void Seek(std::size_t position) { pos_ = position; }
  std::size_t Position() const { return pos_; }
  const std::vector<std::uint8_t>& Data() const { return data_; }
  std::vector<std::uint8_t> Take() && { return std::move(data_); }

 private:
  void WriteOne(std::uint8_t value) { WriteU8(value); }
  void WriteOne(std::int16_t value) { WriteI16(value); }
  void WriteOne(std::int32_t value) { WriteI32(value); }
  void Put(std::uint8_t byte);

  std::vector<std::uint8_t> data_;
  std::size_t pos_ = 0;
};

// Patches a 16-bit value into bytes already written.
void StoreI16(std::span<std::uint8_t> bytes, std::size_t at, std::int16_t value);

}  // namespace qm
