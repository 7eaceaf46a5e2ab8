// The text "Float input" inserts: a decimal number typed in the value box,
// rounded to Real4 (IEEE 754 binary32) or Real8 (binary64) and written as
// the assembler number of its bit pattern, in decimal ("t"), hexadecimal
// ("h") or binary ("y").
//
// A hexadecimal number whose first digit is a letter gets a leading "0",
// because the assembler reads a number only when it begins with a decimal
// digit: -2.5 as Real4 is 0C0200000h.  Decimal and binary numbers always
// begin with a digit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::codegen {

enum class RealFormat : std::uint8_t { Real4, Real8 };
enum class OutputRadix : std::uint8_t { Decimal, Hexadecimal, Binary };

// The text "Float input" inserts for the value box's text: blanks (space,
// tab) trimmed at both ends, parsed, rounded to the format and written in
// the radix with its suffix ("t", "h", "y"); nullopt when nothing is
// inserted (blank or invalid text).
std::optional<std::string> FloatInsertionText(std::string_view valueBoxText, RealFormat format, OutputRadix radix);

}  // namespace morvane::codegen
