// The grammar of Float input's numbers and the correctly rounded patterns.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "codegen/decimal_float.h"

namespace morvane::codegen {

void PrintTo(const DecimalFloat& value, std::ostream* out) {
  *out << (value.negative ? "-" : "+") << value.Digits() << "e" << value.exponent;
}

namespace {

DecimalFloat Value(bool negative, std::string_view digits, std::int32_t exponent) {
  DecimalFloat value;
  value.negative = negative;
  for (const char digit : digits) value.digits[value.digitCount++] = digit;
  value.exponent = exponent;
  return value;
}

struct AcceptedCase {
  std::string_view text;
  DecimalFloat value;
};

TEST(ParseDecimalFloat, AcceptsTheGrammar) {
  const AcceptedCase cases[] = {
      {"1", Value(false, "1", 0)},
      {"  +.5", Value(false, "5", -1)},
      {"5.", Value(false, "5", 0)},
      {"-2.5", Value(true, "25", -1)},
      {"0.1", Value(false, "01", -1)},
      {"-0", Value(true, "0", 0)},
      {"00.00", Value(false, "0000", -2)},
      {"1E5", Value(false, "1", 5)},
      {"1e+5", Value(false, "1", 5)},
      {"1.5e-5", Value(false, "15", -6)},
      {".5e3", Value(false, "5", 2)},
      {"5.e3", Value(false, "5", 3)},
      {"-.25E-2", Value(true, "25", -4)},
      // Eighteen digits, leading zeros and those after the point counted.
      {"123456789012345678", Value(false, "123456789012345678", 0)},
      {"000000000000000001", Value(false, "000000000000000001", 0)},
      {".123456789012345678", Value(false, "123456789012345678", -18)},
      {"12345678901234567.8e1", Value(false, "123456789012345678", 0)},
      // The exponent's magnitude stays at 4931 or below while it is read.
      {"1e4931", Value(false, "1", 4931)},
      {"1e04931", Value(false, "1", 4931)},
      {"1e-0000004931", Value(false, "1", -4931)},
      {"1.5e-4931", Value(false, "15", -4932)},
      {"999999999999999999e4931", Value(false, "999999999999999999", 4931)},
      {"0.00000000000000001e-4931", Value(false, "000000000000000001", -4948)},
  };
  for (const AcceptedCase& c : cases) {
    EXPECT_EQ(ParseDecimalFloat(c.text), std::optional<DecimalFloat>(c.value)) << "'" << c.text << "'";
  }
}

TEST(ParseDecimalFloat, RejectsEverythingElse) {
  const std::string_view cases[] = {
      "", "   ", ".", "+", "-", "+.", "e5", "E5", ".e5", "-e5", "+-1", "--1", "++1",
      "1.5x", "1e5x", "x1", "1e", "1E", "1e+", "1e-", "1e+-5", "1.2.3", "1..", "..1",
      "1 ", " 1 ", "\t1", "1\t", "1 e5", "1e 5", "1,5", "1e5.0", "1e5e5", "0x10", "inf", "nan",
      std::string_view("1\0", 2),
      // A nineteenth digit, also a leading zero or one after the point.
      "1234567890123456789", "0000000000000000001", "1.234567890123456789", "123456789012345678.9",
      // The exponent's magnitude above 4931 at any point, negative too.
      "1e4932", "1e-4932", "1e+4932", "1e04932", "1e49310", "1e99999999999",
  };
  for (const std::string_view text : cases) {
    EXPECT_EQ(ParseDecimalFloat(text), std::nullopt) << "'" << text << "'";
  }
}

struct RoundingCase {
  std::string_view text;
  std::uint32_t real4;
  std::uint64_t real8;
};

TEST(RoundToReal, RoundsToNearestStraightFromTheDigits) {
  const RoundingCase cases[] = {
      {"1", 0x3F800000, 0x3FF0000000000000},
      {"-2.5", 0xC0200000, 0xC004000000000000},
      {"0.1", 0x3DCCCCCD, 0x3FB999999999999A},
      {"-0", 0x80000000, 0x8000000000000000},
      {"0e4931", 0x00000000, 0x0000000000000000},
      // Just above the midpoint of 1 and the next Real4: through Real8 it
      // would land on the midpoint and round down to even.
      {"1.0000000596046448", 0x3F800001, 0x3FF0000010000000},
      {"1.00000005960464477", 0x3F800000, 0x3FF0000010000000},
      // Around the midpoint of the largest Real4 and 2^128 (which through
      // Real8 becomes the midpoint itself, and then infinity).
      {"340282356779733661e21", 0x7F7FFFFF, 0x47EFFFFFF0000000},
      {"340282356779733662e21", 0x7F800000, 0x47EFFFFFF0000000},
      {"3.5e38", 0x7F800000, 0x47F074F8C4D3CD7B},
      {"-1e39", 0xFF800000, 0xC8078287F49C4A1D},
      // Subnormal results and underflow to a signed zero.
      {"1e-45", 0x00000001, 0x3696D601AD376AB9},
      {"7.1e-46", 0x00000001, 0x369036AA2680F22C},
      {"7e-46", 0x00000000, 0x368FF868BF4D956A},
      {"-1e-46", 0x80000000, 0xB66244CE242C5561},
      {"1.17549421e-38", 0x007FFFFF, 0x380FFFFFBFAF0A2A},
      {"4.9406564584124654e-324", 0x00000000, 0x0000000000000001},
      {"2e-324", 0x00000000, 0x0000000000000000},
      {"2.2250738585072011e-308", 0x00000000, 0x000FFFFFFFFFFFFF},
      // The limits of Real8.
      {"1.7976931348623157e308", 0x7F800000, 0x7FEFFFFFFFFFFFFF},
      {"1.7976931348623159e308", 0x7F800000, 0x7FF0000000000000},
      {"1e4931", 0x7F800000, 0x7FF0000000000000},
      {"-1e4931", 0xFF800000, 0xFFF0000000000000},
      {"999999999999999999e4931", 0x7F800000, 0x7FF0000000000000},
      {"1e-4931", 0x00000000, 0x0000000000000000},
      {"-0.00000000000000001e-4931", 0x80000000, 0x8000000000000000},
      {"100000000000000000e-4931", 0x00000000, 0x0000000000000000},
  };
  for (const RoundingCase& c : cases) {
    const std::optional<DecimalFloat> value = ParseDecimalFloat(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(RoundToReal4(*value), c.real4) << c.text;
    EXPECT_EQ(RoundToReal8(*value), c.real8) << c.text;
  }
}

}  // namespace
}  // namespace morvane::codegen
