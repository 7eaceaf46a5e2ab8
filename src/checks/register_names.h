// The register names the register check looks for in a method body: eax
// ebx ecx edx edi esi ax bx cx dx di si.  A word names one when it equals the
// name or a leading part of it (the keyword rule), ignoring the case of ASCII
// letters: EBX, e and Es all name registers.
#pragma once

#include <cstdint>
#include <string_view>

namespace morvane::checks {

inline constexpr std::uint32_t kLongestRegisterName = 3;

// Decided by letters rather than by comparing with each name in turn: the
// check asks this for every word of every body line.  The names and their
// leading parts: e ea eb ec ed es eax ebx ecx edx edi esi, a ax, b bx,
// c cx, d dx di, s si.
inline bool NamesRegister(std::string_view word) noexcept {
  if (word.size() == 0 || word.size() > kLongestRegisterName) return false;
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  const char first = fold(word[0]);
  const char second = word.size() > 1 ? fold(word[1]) : '\0';
  const char third = word.size() > 2 ? fold(word[2]) : '\0';
  switch (first) {
    case 'e':
      if (word.size() == 1) return true;
      if (word.size() == 2) return second == 'a' || second == 'b' || second == 'c' || second == 'd' || second == 's';
      return (third == 'x' && (second == 'a' || second == 'b' || second == 'c' || second == 'd')) ||
             (third == 'i' && (second == 'd' || second == 's'));
    case 'a':
    case 'b':
    case 'c':
      return word.size() == 1 || (word.size() == 2 && second == 'x');
    case 'd':
      return word.size() == 1 || (word.size() == 2 && (second == 'x' || second == 'i'));
    case 's':
      return word.size() == 1 || (word.size() == 2 && second == 'i');
    default:
      return false;
  }
}

}  // namespace morvane::checks
