// Arbitrary bytes as the text of Float input's value box.  Traps when
// ParseDecimalFloat accepts or rejects a text other than a second, plainer
// reading of the grammar does; when an accepted text's Real4 or Real8
// pattern differs from what std::from_chars makes of the same text (rounded
// to zero or infinity where from_chars finds it out of range); when a
// formatter's digits do not read back as the pattern; or when the insertion
// text is not those digits with their suffix.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "codegen/decimal_float.h"
#include "codegen/float_format.h"
#include "codegen/float_text.h"

namespace {

using namespace morvane::codegen;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view WithoutLeading(std::string_view text, char c) {
  return text.substr(std::min(text.find_first_not_of(c), text.size()));
}

std::string_view WithoutSign(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  return text;
}

// The grammar read another way: the text split at its exponent mark.
bool GrammarAccepts(std::string_view text) {
  text = WithoutSign(WithoutLeading(text, ' '));
  const std::size_t mark = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, mark);
  const auto digits = static_cast<std::size_t>(std::count_if(mantissa.begin(), mantissa.end(), IsDigit));
  const auto points = static_cast<std::size_t>(std::count(mantissa.begin(), mantissa.end(), '.'));
  if (digits == 0 || digits > kMaxMantissaDigits || points > 1 || digits + points != mantissa.size()) return false;
  if (mark == std::string_view::npos) return true;
  const std::string_view exponent = WithoutSign(text.substr(mark + 1));
  if (exponent.empty() || !std::all_of(exponent.begin(), exponent.end(), IsDigit)) return false;
  const std::string_view significant = WithoutLeading(exponent, '0');
  return significant.size() < 4 || (significant.size() == 4 && significant <= "4931");
}

// The pattern from_chars gives for the text after its spaces and sign.
template <class Real, class Bits>
void RequireAsFromChars(std::string_view text, Bits pattern) {
  text = WithoutLeading(text, ' ');
  const bool negative = !text.empty() && text[0] == '-';
  text = WithoutSign(text);
  Real real = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), real);
  Require(end == text.data() + text.size());
  const Real ours = std::bit_cast<Real>(pattern);
  Require(std::signbit(ours) == negative);
  if (error == std::errc::result_out_of_range) {
    Require(ours == 0 || std::isinf(ours));
  } else {
    Require(error == std::errc() && std::bit_cast<Bits>(negative ? -real : real) == pattern);
  }
}

// The formatters' digits read back as the pattern; the insertion text is
// the hexadecimal digits (after a "0" before a letter) and "h".
template <class Bits>
void RequireFormatsOf(std::string_view text, RealFormat format, Bits pattern) {
  constexpr bool wide = sizeof(Bits) == 8;
  FormatBuffer buffer;
  const auto readsBack = [pattern](std::string_view digits, int base) {
    Bits read = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), read, base);
    return error == std::errc() && end == digits.data() + digits.size() && read == pattern;
  };
  Require(readsBack(wide ? FormatDecimal64(buffer, pattern) : FormatDecimal32(buffer, pattern), 10));
  const std::string_view binary = wide ? FormatBinary64(buffer, pattern) : FormatBinary32(buffer, pattern);
  Require(binary.size() == sizeof(Bits) * 8 && readsBack(binary, 2));
  const std::string hex(wide ? FormatHex64(buffer, pattern) : FormatHex32(buffer, pattern));
  Require(hex.size() == sizeof(Bits) * 2 && readsBack(hex, 16));
  Require(FloatInsertionText(text, format, OutputRadix::Hexadecimal) == (hex[0] >= 'A' ? "0" : "") + hex + "h");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<DecimalFloat> value = ParseDecimalFloat(text);
  Require(value.has_value() == GrammarAccepts(text));
  // The dialog trims blanks (space, tab) at both ends before it parses.
  const std::size_t first = text.find_first_not_of(" \t");
  const std::string_view trimmed =
      first == std::string_view::npos ? std::string_view() : text.substr(first, text.find_last_not_of(" \t") + 1 - first);
  Require(FloatInsertionText(text, RealFormat::Real4, OutputRadix::Decimal).has_value() ==
          (!trimmed.empty() && GrammarAccepts(trimmed)));
  if (!value) return 0;
  Require(value->digitCount >= 1 && value->digitCount <= kMaxMantissaDigits);

  const std::uint32_t real4 = RoundToReal4(*value);
  const std::uint64_t real8 = RoundToReal8(*value);
  RequireAsFromChars<float>(text, real4);
  RequireAsFromChars<double>(text, real8);
  RequireFormatsOf(text, RealFormat::Real4, real4);
  RequireFormatsOf(text, RealFormat::Real8, real8);
  return 0;
}
