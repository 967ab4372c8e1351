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
#include <type_traits>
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
  ByteWriter() = default;
  // Writes into `buffer`'s storage, emptied first, so a caller that writes
  // again and again keeps one allocation.
  explicit ByteWriter(std::vector<std::uint8_t> buffer) : data_(std::move(buffer)) { data_.clear(); }

  // The number writers are inline: the encoders write a value at a time.
  ByteWriter& WriteU8(std::uint8_t value) {
    Put(value);
    return *this;
  }
  ByteWriter& WriteU16(std::uint16_t value) {
    Put(static_cast<std::uint8_t>(value & 0xFF));
    Put(static_cast<std::uint8_t>(value >> 8));
    return *this;
  }
  ByteWriter& WriteI16(std::int16_t value) { return WriteU16(static_cast<std::uint16_t>(value)); }
  ByteWriter& WriteU32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) Put(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    return *this;
  }
  ByteWriter& WriteI32(std::int32_t value) { return WriteU32(static_cast<std::uint32_t>(value)); }
  ByteWriter& WriteBytes(std::string_view bytes);
  ByteWriter& WriteBytes(std::span<const std::uint8_t> bytes);
  // Every value of a fixed-size array of bytes, 16-bit or 32-bit words,
  // gathered first and appended at once.
  template <class T, std::size_t N>
  ByteWriter& WriteAll(const std::array<T, N>& values) {
    static_assert(std::is_integral_v<T>);
    std::array<std::uint8_t, N * sizeof(T)> bytes;
    for (std::size_t i = 0; i < N; ++i) {
      const auto u = static_cast<std::make_unsigned_t<T>>(values[i]);
      for (std::size_t k = 0; k < sizeof(T); ++k) bytes[i * sizeof(T) + k] = static_cast<std::uint8_t>(u >> (8 * k));
    }
    return WriteBytes(std::span<const std::uint8_t>(bytes));
  }
  // Moves the cursor; later writes overwrite from there.
  void Seek(std::size_t position) {
    pos_ = position;
    appending_ = pos_ == data_.size();
  }
  std::size_t Position() const { return appending_ ? data_.size() : pos_; }
  const std::vector<std::uint8_t>& Data() const { return data_; }
  std::vector<std::uint8_t> Take() && { return std::move(data_); }

 private:
  void Put(std::uint8_t byte) {
    if (appending_) {
      data_.push_back(byte);
    } else {
      PutAfterSeek(byte);
    }
  }
  // Overwrites a byte already written, or pads up to a cursor moved past
  // the end.
  void PutAfterSeek(std::uint8_t byte);

  std::vector<std::uint8_t> data_;
  // While appending, the cursor is the end of the data; pos_ counts only
  // after a Seek away from it.
  bool appending_ = true;
  std::size_t pos_ = 0;
};

// Patches a 16-bit value into bytes already written.
void StoreI16(std::span<std::uint8_t> bytes, std::size_t at, std::int16_t value);

}  // namespace qm
