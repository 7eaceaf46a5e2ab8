// Decimal floating-point numbers as "Float input" accepts them, and their
// correctly rounded Real4 and Real8 bit patterns.
//
// ParseDecimalFloat accepts, in this order and nothing else:
//   1. any number of leading spaces (spaces only, no tabs);
//   2. an optional sign, "+" or "-";
//   3. a mantissa of decimal digits with at most one ".", which may stand
//      anywhere, first and last included: at least one digit and at most
//      kMaxMantissaDigits digits in all, leading zeros counted;
//   4. optionally "e" or "E", an optional sign and at least one digit; the
//      exponent's magnitude may not exceed kMaxExponent at any point while
//      its digits are read (e04931 is accepted, e4932 and e-4932 are not);
//   5. the end of the text.
//
// The value is the mantissa's digits as an integer times a power of ten
// (1.25e3 is 125 × 10^1).  RoundToReal4 and RoundToReal8 round it to the
// nearest value of the format, ties to even, straight from the decimal digits
// (Real4 never passes through Real8, whose rounding would move the last bit
// of some values).  A value beyond the format's largest finite value rounds
// to infinity, one too small for its least subnormal value to zero, each
// with the value's sign; "-0" is negative zero.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace morvane::codegen {

inline constexpr std::size_t kMaxMantissaDigits = 18;
inline constexpr std::int32_t kMaxExponent = 4931;

// A parsed number: ±digits × 10^exponent.
struct DecimalFloat {
  bool negative = false;
  std::array<char, kMaxMantissaDigits> digits{};  // the mantissa's digits as typed, without the "."
  std::uint8_t digitCount = 0;                    // 1 to kMaxMantissaDigits
  std::int32_t exponent = 0;  // the written exponent less the digits after the "."

  std::string_view Digits() const { return {digits.data(), digitCount}; }
  bool operator==(const DecimalFloat& other) const {
    return negative == other.negative && Digits() == other.Digits() && exponent == other.exponent;
  }
};

// Nothing when the text does not follow the grammar above.
std::optional<DecimalFloat> ParseDecimalFloat(std::string_view text);

std::uint32_t RoundToReal4(const DecimalFloat& value);
std::uint64_t RoundToReal8(const DecimalFloat& value);

}  // namespace morvane::codegen
