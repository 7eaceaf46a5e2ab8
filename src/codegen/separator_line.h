// The separator comment line that "&Line\tCtrl+L" inserts and that starts
// every method skeleton: ";", a space, 98 long dashes (0x97 in the
// Windows-1252 code page), CR LF: 102 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace morvane::codegen {

inline constexpr std::size_t kSeparatorDashCount = 98;
inline constexpr char kLongDash = static_cast<char>(0x97);

inline constexpr std::array<char, kSeparatorDashCount + 5> kSeparatorLineText = [] {
  std::array<char, kSeparatorDashCount + 5> text{};
  std::size_t i = 0;
  text[i++] = ';';
  text[i++] = ' ';
  for (std::size_t dash = 0; dash < kSeparatorDashCount; ++dash) text[i++] = kLongDash;
  text[i++] = '\r';
  text[i++] = '\n';
  text[i] = '\0';
  return text;
}();

inline constexpr std::string_view kSeparatorLine(kSeparatorLineText.data(), kSeparatorLineText.size() - 1);
static_assert(kSeparatorLine.size() == 102);

}  // namespace morvane::codegen
