/*
 * Reads a decimal number into its digits and a power of ten, then rounds it by writing it out
 * again as plain text for std::from_chars. Parsing does no floating-point arithmetic, so nothing
 * is rounded before that call. RoundTo relies on the digit and exponent limits that
 * ParseDecimalFloat enforces, since its text buffer is sized for them.
 */
#include "codegen/decimal_float.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>
#include <system_error>

namespace morvane::codegen {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

// Whether a nonzero value is at least 1, so that a value out of a format's
// range overflows it rather than underflows.
bool IsAtLeastOne(const DecimalFloat& value) {
  const std::string_view digits = value.Digits();
  const std::size_t leading = digits.find_first_not_of('0');
  if (leading == std::string_view::npos) return false;
  // The power of ten of the first nonzero digit: digits 0012 with exponent -1 give 4 - 1 - 2 - 1 =
  // 0, so 1.2 counts as at least 1.
  const auto powerOfLeadingDigit = static_cast<std::int32_t>(digits.size() - 1 - leading) + value.exponent;
  return powerOfLeadingDigit >= 0;
}

template <class Real, class Bits>
Bits RoundTo(const DecimalFloat& value) {
  static_assert(sizeof(Real) == sizeof(Bits) && std::numeric_limits<Real>::is_iec559);
  // The digits, "e" and the exponent (at most five characters with its sign).
  std::array<char, kMaxMantissaDigits + 8> text{};
  const std::string_view digits = value.Digits();
  char* end = std::copy(digits.begin(), digits.end(), text.data());
  *end++ = 'e';
  end = std::to_chars(end, text.data() + text.size(), value.exponent).ptr;

  Real real = 0;
  if (std::from_chars(text.data(), end, real).ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone when it rounds to zero or infinity.
    real = IsAtLeastOne(value) ? std::numeric_limits<Real>::infinity() : Real(0);
  }
  // The sign is not part of the converted text; negating afterwards gives zero and infinity their
  // sign too.
  if (value.negative) real = -real;
  return std::bit_cast<Bits>(real);
}

}  // namespace

std::optional<DecimalFloat> ParseDecimalFloat(std::string_view text) {
  std::size_t at = 0;
  const auto more = [&] { return at < text.size(); };
  while (more() && text[at] == ' ') ++at;

  DecimalFloat value;
  if (more() && IsSign(text[at])) value.negative = text[at++] == '-';

  bool point = false;
  std::int32_t digitsAfterPoint = 0;
  for (; more(); ++at) {
    const char c = text[at];
    if (IsDigit(c)) {
      if (value.digitCount == kMaxMantissaDigits) return std::nullopt;
      value.digits[value.digitCount++] = c;
      if (point) ++digitsAfterPoint;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (value.digitCount == 0) return std::nullopt;

  std::int32_t exponent = 0;
  if (more() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    bool negativeExponent = false;
    if (more() && IsSign(text[at])) negativeExponent = text[at++] == '-';
    if (!more() || !IsDigit(text[at])) return std::nullopt;
    for (; more() && IsDigit(text[at]); ++at) {
      exponent = exponent * 10 + (text[at] - '0');
      // Checked after each digit, so the value before the next multiplication is at most 4931 and
      // the sum cannot overflow.
      if (exponent > kMaxExponent) return std::nullopt;
    }
    if (negativeExponent) exponent = -exponent;
  }
  // Anything left over, such as a second point or a trailing space, refuses the whole text.
  if (more()) return std::nullopt;

  // For -.05 the digits are 05 with two after the point, so the exponent is 0 - 2 = -2.
  value.exponent = exponent - digitsAfterPoint;
  return value;
}

std::uint32_t RoundToReal4(const DecimalFloat& value) { return RoundTo<float, std::uint32_t>(value); }
std::uint64_t RoundToReal8(const DecimalFloat& value) { return RoundTo<double, std::uint64_t>(value); }

}  // namespace morvane::codegen
