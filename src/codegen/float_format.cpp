/*
 * Writes bit patterns as text into a buffer the caller owns and returns a view of it, so the view
 * holds only until that buffer is reused or gone. Decimal goes through std::to_chars; hexadecimal
 * and binary share one loop that cuts the pattern into equal groups of bits. Both ways end in
 * Terminated.
 */
#include "codegen/float_format.h"

#include <charconv>

namespace morvane::codegen {
namespace {

// length may be at most 64, the last index, which 64 binary digits reach exactly.
std::string_view Terminated(FormatBuffer& buffer, std::size_t length) {
  buffer[length] = '\0';
  return {buffer.data(), length};
}

std::string_view FormatDecimal(FormatBuffer& buffer, std::uint64_t pattern) {
  // Twenty digits at most: the buffer always has room.
  const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, pattern).ptr;
  return Terminated(buffer, static_cast<std::size_t>(end - buffer.data()));
}

// The low bitCount bits of pattern in digits of bitsPerDigit bits each,
// most significant first.
std::string_view FormatDigits(FormatBuffer& buffer, std::uint64_t pattern, unsigned bitCount, unsigned bitsPerDigit) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  const unsigned digitMask = (1u << bitsPerDigit) - 1;
  // bitsPerDigit must divide bitCount, or the highest bits would be lost, and may be at most 4, as
  // kDigits has 16 entries.
  const std::size_t length = bitCount / bitsPerDigit;
  for (std::size_t i = 0; i < length; ++i) {
    // The first digit takes the highest group: for 32 bits by 4, i = 0 shifts by 28.
    const unsigned shift = static_cast<unsigned>((length - 1 - i) * bitsPerDigit);
    buffer[i] = kDigits[(pattern >> shift) & digitMask];
  }
  return Terminated(buffer, length);
}

}  // namespace

std::string_view FormatDecimal32(FormatBuffer& buffer, std::uint32_t pattern) { return FormatDecimal(buffer, pattern); }
std::string_view FormatDecimal64(FormatBuffer& buffer, std::uint64_t pattern) { return FormatDecimal(buffer, pattern); }
std::string_view FormatHex32(FormatBuffer& buffer, std::uint32_t pattern) { return FormatDigits(buffer, pattern, 32, 4); }
std::string_view FormatHex64(FormatBuffer& buffer, std::uint64_t pattern) { return FormatDigits(buffer, pattern, 64, 4); }
std::string_view FormatBinary32(FormatBuffer& buffer, std::uint32_t pattern) { return FormatDigits(buffer, pattern, 32, 1); }
std::string_view FormatBinary64(FormatBuffer& buffer, std::uint64_t pattern) { return FormatDigits(buffer, pattern, 64, 1); }

}  // namespace morvane::codegen
