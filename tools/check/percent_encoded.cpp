/*
 * Builds the encoded text byte by byte, copying the kept characters and writing each other byte as
 * a percent sign and two hex digits.
 */
#include "check/percent_encoded.h"

namespace morvane::check_tool {
namespace {

bool IsUnreserved(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string PercentEncoded(std::string_view text, std::string_view alsoKept) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    if (IsUnreserved(c) || alsoKept.find(c) != std::string_view::npos) {
      encoded += c;
    } else {
      // A plain char may be negative; as unsigned, the byte 0xC3 picks digits 12 and 3, "%C3".
      const auto byte = static_cast<unsigned char>(c);
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return encoded;
}

}  // namespace morvane::check_tool
