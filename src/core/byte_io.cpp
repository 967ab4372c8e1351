/*
 * Out-of-line members of ByteReader and ByteWriter. Each read first checks Remaining(), so a short
 * read fails with the cursor unmoved. The writer appends while its cursor is at the end and
 * overwrites after a Seek.
 */
#include "core/byte_io.h"

namespace qm {

bool ByteReader::ReadU8(std::uint8_t& value) {
  if (Remaining() < 1) return false;
  value = bytes_[pos_++];
  return true;
}

bool ByteReader::ReadI16(std::int16_t& value) {
  if (Remaining() < 2) return false;
  // Low byte first: bytes 34 12 give 0x1234, and FF FF becomes -1 through the cast.
  value = static_cast<std::int16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
  pos_ += 2;
  return true;
}

bool ByteReader::ReadU32(std::uint32_t& value) {
  if (Remaining() < 4) return false;
  // Widening before the shift keeps a byte of 0x80 or more, shifted by 24, from overflowing the
  // promoted int.
  value = std::uint32_t{bytes_[pos_]} | (std::uint32_t{bytes_[pos_ + 1]} << 8) |
          (std::uint32_t{bytes_[pos_ + 2]} << 16) | (std::uint32_t{bytes_[pos_ + 3]} << 24);
  pos_ += 4;
  return true;
}

bool ByteReader::ReadI32(std::int32_t& value) {
  std::uint32_t u = 0;
  if (!ReadU32(u)) return false;
  value = static_cast<std::int32_t>(u);
  return true;
}

bool ByteReader::ReadBytes(std::size_t count, std::string& out) {
  const auto taken = Take(count);
  if (!taken) return false;
  out.append(reinterpret_cast<const char*>(taken->data()), taken->size());
  return true;
}

std::optional<std::span<const std::uint8_t>> ByteReader::Take(std::size_t count) {
  if (Remaining() < count) return std::nullopt;
  const auto taken = bytes_.subspan(pos_, count);
  pos_ += count;
  return taken;
}

void ByteWriter::PutAfterSeek(std::uint8_t byte) {
  if (pos_ < data_.size()) {
    data_[pos_] = byte;
  } else {
    // Pads with zero bytes when the cursor lies past the end. With size 2 and cursor 5, indices 2
    // to 4 become 0 and the byte lands at 5.
    data_.resize(pos_);
    data_.push_back(byte);
  }
  ++pos_;
  appending_ = pos_ == data_.size();
}

ByteWriter& ByteWriter::WriteBytes(std::string_view bytes) {
  return WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

ByteWriter& ByteWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  if (appending_) {
    data_.insert(data_.end(), bytes.begin(), bytes.end());
  } else {
    // Byte by byte, so a run may overwrite old bytes and then, once it reaches the end, go back to
    // appending.
    for (std::uint8_t b : bytes) Put(b);
  }
  return *this;
}

void StoreI16(std::span<std::uint8_t> bytes, std::size_t at, std::int16_t value) {
  // Unsigned first, so -2 stores as FE FF.
  const auto u = static_cast<std::uint16_t>(value);
  bytes[at] = static_cast<std::uint8_t>(u & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(u >> 8);
}

}  // namespace qm
