/*
 * Chains trimming, parsing, rounding and formatting into the text to insert, and gives up with
 * nullopt when the text is blank or does not parse. FormatPattern picks the width first and the
 * radix second, because the bit pattern depends on the format alone. The digits it returns live in
 * a local buffer, so they are copied into the result before the function returns.
 */
#include "codegen/float_text.h"

#include "codegen/argument_types.h"
#include "codegen/decimal_float.h"
#include "codegen/float_format.h"

namespace morvane::codegen {
namespace {

std::string_view FormatPattern(FormatBuffer& buffer, const DecimalFloat& value, RealFormat format, OutputRadix radix) {
  if (format == RealFormat::Real4) {
    const std::uint32_t pattern = RoundToReal4(value);
    switch (radix) {
      case OutputRadix::Decimal: return FormatDecimal32(buffer, pattern);
      case OutputRadix::Hexadecimal: return FormatHex32(buffer, pattern);
      case OutputRadix::Binary: return FormatBinary32(buffer, pattern);
    }
  }
  const std::uint64_t pattern = RoundToReal8(value);
  switch (radix) {
    case OutputRadix::Decimal: return FormatDecimal64(buffer, pattern);
    case OutputRadix::Hexadecimal: return FormatHex64(buffer, pattern);
    case OutputRadix::Binary: return FormatBinary64(buffer, pattern);
  }
  return {};
}

char Suffix(OutputRadix radix) {
  switch (radix) {
    case OutputRadix::Decimal: return 't';
    case OutputRadix::Hexadecimal: return 'h';
    case OutputRadix::Binary: return 'y';
  }
  return 'h';
}

}  // namespace

// Typing 1 for Real4 inserts 3F800000h in hexadecimal, with no extra zero as it starts with 3, and
// 1065353216t in decimal.
std::optional<std::string> FloatInsertionText(std::string_view valueBoxText, RealFormat format, OutputRadix radix) {
  // Blanks (space, tab) go at both ends, as from the arguments box.
  const std::string_view text = TrimArgumentText(valueBoxText);
  if (text.empty()) return std::nullopt;
  const std::optional<DecimalFloat> value = ParseDecimalFloat(text);
  if (!value) return std::nullopt;

  FormatBuffer buffer;
  const std::string_view digits = FormatPattern(buffer, *value, format, radix);
  std::string inserted;
  // Two more characters: a possible leading zero and the suffix.
  inserted.reserve(digits.size() + 2);
  // The assembler reads a number only when it begins with a decimal digit.
  if (radix == OutputRadix::Hexadecimal && digits.front() >= 'A') inserted += '0';
  inserted.append(digits);
  inserted += Suffix(radix);
  return inserted;
}

}  // namespace morvane::codegen
