#include "codegen/float_text.h"

#include "codegen/decimal_float.h"
#include "codegen/float_format.h"

namespace morvane::codegen {
namespace {

// The text without its leading and trailing blanks (space and tab), as the
// dialog's blank-trimming copy leaves it.
std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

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

std::optional<std::string> FloatInsertionText(std::string_view valueBoxText, RealFormat format, OutputRadix radix) {
  const std::string_view text = TrimBlanks(valueBoxText);
  if (text.empty()) return std::nullopt;
  const std::optional<DecimalFloat> value = ParseDecimalFloat(text);
  if (!value) return std::nullopt;

  FormatBuffer buffer;
  const std::string_view digits = FormatPattern(buffer, *value, format, radix);
  std::string inserted;
  inserted.reserve(digits.size() + 2);
  // The assembler reads a number only when it begins with a decimal digit.
  if (radix == OutputRadix::Hexadecimal && digits.front() >= 'A') inserted += '0';
  inserted.append(digits);
  inserted += Suffix(radix);
  return inserted;
}

}  // namespace morvane::codegen
