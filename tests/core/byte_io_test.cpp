// The byte writer: little-endian values appended, and a cursor moved back
// to overwrite what was written (as the script saver fills in a size) or
// past the end.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/byte_io.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteWriterTest, AppendsLittleEndianAndOverwritesAfterASeek) {
  qm::ByteWriter out(Bytes{9, 9, 9});  // a reused buffer starts empty
  out.WriteU8(0x01).WriteI16(-2).WriteI32(0x05040302);
  out.WriteAll(std::array<std::int16_t, 2>{0x0706, 0x0908});
  out.WriteBytes(std::string_view("AB"));
  ASSERT_EQ(out.Data(), (Bytes{0x01, 0xFE, 0xFF, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 'A', 'B'}));

  out.Seek(1);
  out.WriteI16(0x1234);
  EXPECT_EQ(out.Position(), 3u);
  out.WriteAll(std::array<std::uint8_t, 2>{0xAA, 0xBB});
  EXPECT_EQ(out.Data(), (Bytes{0x01, 0x34, 0x12, 0xAA, 0xBB, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 'A', 'B'}));

  // Overwriting up to the end goes on appending; a cursor past the end
  // pads with zeros.
  out.Seek(12);
  out.WriteU16(0xDDCC);
  EXPECT_EQ(out.Position(), 14u);
  out.Seek(16);
  out.WriteU8(0xEE);
  const Bytes tail(out.Data().begin() + 11, out.Data().end());
  EXPECT_EQ(tail, (Bytes{'A', 0xCC, 0xDD, 0x00, 0x00, 0xEE}));
}

}  // namespace
