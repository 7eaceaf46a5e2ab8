// The bit pattern of a Real4 or Real8 value written as digits, as "Float
// input" writes it before the radix suffix:
//
//   FormatDecimal32/64  unsigned decimal without leading zeros (the Win32
//                       wsprintfA forms "%lu" and "%I64u")
//   FormatHex32/64      exactly 8 or 16 digits, upper-case A-F, leading
//                       zeros kept, most significant first
//   FormatBinary32/64   exactly 32 or 64 characters "0" and "1", most
//                       significant bit first
//
// Each writes a zero-terminated text into the caller's buffer, which holds
// the longest of them (64 binary digits and the terminator), and answers the
// text written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morvane::codegen {

inline constexpr std::size_t kFormatBufferSize = 65;
using FormatBuffer = std::array<char, kFormatBufferSize>;

std::string_view FormatDecimal32(FormatBuffer& buffer, std::uint32_t pattern);
std::string_view FormatDecimal64(FormatBuffer& buffer, std::uint64_t pattern);
std::string_view FormatHex32(FormatBuffer& buffer, std::uint32_t pattern);
std::string_view FormatHex64(FormatBuffer& buffer, std::uint64_t pattern);
std::string_view FormatBinary32(FormatBuffer& buffer, std::uint32_t pattern);
std::string_view FormatBinary64(FormatBuffer& buffer, std::uint64_t pattern);

}  // namespace morvane::codegen
