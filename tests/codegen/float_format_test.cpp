// The six formatters: the digits of a pattern, and the terminator after them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "codegen/float_format.h"

namespace morvane::codegen {
namespace {

// Checks the text and that the buffer holds it zero-terminated.
void ExpectWritten(FormatBuffer& buffer, std::string_view written, std::string_view expected) {
  // Compares the length as well as the characters, so a view that took in the terminator or
  // stopped a digit short would fail.
  EXPECT_EQ(written, expected);
  // The digits must begin at the buffer's first byte; a view into the middle of the buffer would
  // fail here.
  EXPECT_EQ(written.data(), buffer.data());
  EXPECT_EQ(buffer[expected.size()], '\0') << expected;
}

// Decimal texts carry no leading zeros, while hex and binary texts have full width: 8 upper-case
// digits and 32 digits.
struct Case32 {
  std::uint32_t pattern;
  std::string_view decimal, hex, binary;
};

TEST(FloatFormat, WritesThirtyTwoBitPatterns) {
  const Case32 cases[] = {
      {0x00000000, "0", "00000000", "00000000000000000000000000000000"},
      {0x00000001, "1", "00000001", "00000000000000000000000000000001"},
      {0x3F800000, "1065353216", "3F800000", "00111111100000000000000000000000"},
      {0xC0200000, "3223322624", "C0200000", "11000000001000000000000000000000"},
      {0x0ABCDEF9, "180150009", "0ABCDEF9", "00001010101111001101111011111001"},
      {0xFFFFFFFF, "4294967295", "FFFFFFFF", "11111111111111111111111111111111"},
  };
  for (const Case32& c : cases) {
    FormatBuffer buffer;
    // The filler is not zero, so a terminator found after a text was written by a formatter. One
    // fill serves all three calls because no row's decimal text has 8 digits, so its terminator
    // cannot stand in for the hex one.
    buffer.fill('#');
    ExpectWritten(buffer, FormatDecimal32(buffer, c.pattern), c.decimal);
    ExpectWritten(buffer, FormatHex32(buffer, c.pattern), c.hex);
    ExpectWritten(buffer, FormatBinary32(buffer, c.pattern), c.binary);
  }
}

struct Case64 {
  std::uint64_t pattern;
  std::string_view decimal, hex, binary;
};

TEST(FloatFormat, WritesSixtyFourBitPatternsHighHalfFirst) {
  // The halves of 0x00000001FFFFFFFE differ: swapped, its hex text would begin with FFFFFFFE. Its
  // decimal text is 2^32 + (2^32 - 2) = 8589934590, which needs a carry across the halves.
  const Case64 cases[] = {
      {0x0000000000000000, "0", "0000000000000000",
       "0000000000000000000000000000000000000000000000000000000000000000"},
      {0x3FF0000000000000, "4607182418800017408", "3FF0000000000000",
       "0011111111110000000000000000000000000000000000000000000000000000"},
      {0x00000001FFFFFFFE, "8589934590", "00000001FFFFFFFE",
       "0000000000000000000000000000000111111111111111111111111111111110"},
      {0x8000000000000001, "9223372036854775809", "8000000000000001",
       "1000000000000000000000000000000000000000000000000000000000000001"},
      {0xFFFFFFFFFFFFFFFF, "18446744073709551615", "FFFFFFFFFFFFFFFF",
       "1111111111111111111111111111111111111111111111111111111111111111"},
  };
  for (const Case64& c : cases) {
    FormatBuffer buffer;
    buffer.fill('#');
    ExpectWritten(buffer, FormatDecimal64(buffer, c.pattern), c.decimal);
    ExpectWritten(buffer, FormatHex64(buffer, c.pattern), c.hex);
    ExpectWritten(buffer, FormatBinary64(buffer, c.pattern), c.binary);
  }
}

}  // namespace
}  // namespace morvane::codegen
