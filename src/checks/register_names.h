// The register names the register check looks for in a method body: eax
// ebx ecx edx edi esi ax bx cx dx di si.  A word names one when it equals the
// name or a leading part of it (the keyword rule), ignoring the case of ASCII
// letters: EBX, e and Es all name registers.
//
// Each of the 23 spellings that name a register (the names and their leading
// parts, folded to lower case: e ea eb ec ed es eax ebx ecx edx edi esi, a
// ax, b bx, c cx, d dx di, s si) has a bit of its own, so the register words
// of a whole method body are one 32-bit set, and two words have the same bit
// exactly when they are the same spelling ignoring case.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace morvane::checks {

inline constexpr std::uint32_t kLongestRegisterName = 3;

namespace register_names_detail {

inline constexpr std::string_view kSpellings[] = {"e",  "ea", "eb", "ec", "ed", "es", "eax", "ebx",
                                                  "ecx", "edx", "edi", "esi", "a", "ax", "b",  "bx",
                                                  "c",  "cx", "d",  "dx", "di", "s",  "si"};
static_assert(std::size(kSpellings) <= 32);

// Each byte as a digit of a spelling's number: 1 to 8 for the letters the
// names use (either case), 9 for any other byte.  A spelling's number has
// one digit per character, the first the lowest; missing characters are 0.
inline constexpr std::string_view kLetters = "abcdeisx";
constexpr std::array<std::uint8_t, 256> MakeDigits() {
  std::array<std::uint8_t, 256> digits{};
  for (std::uint8_t& digit : digits) digit = 9;
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    digits[static_cast<unsigned char>(kLetters[i])] = static_cast<std::uint8_t>(i + 1);
    digits[static_cast<unsigned char>(kLetters[i] - 'a' + 'A')] = static_cast<std::uint8_t>(i + 1);
  }
  return digits;
}
inline constexpr std::array<std::uint8_t, 256> kDigits = MakeDigits();

constexpr std::uint32_t NumberOf(std::string_view word) {
  std::uint32_t number = 0;
  for (std::size_t i = word.size(); i-- != 0;) number = number * 10 + kDigits[static_cast<unsigned char>(word[i])];
  return number;
}

constexpr std::array<std::uint32_t, 1000> MakeBits() {
  std::array<std::uint32_t, 1000> bits{};
  for (std::size_t i = 0; i < std::size(kSpellings); ++i) bits[NumberOf(kSpellings[i])] = std::uint32_t{1} << i;
  return bits;
}
inline constexpr std::array<std::uint32_t, 1000> kBits = MakeBits();

}  // namespace register_names_detail

// The bit of the spelling that word is, or 0 when it names no register.
// The check asks this for every word of every body line.
inline std::uint32_t RegisterNameBit(std::string_view word) noexcept {
  using namespace register_names_detail;
  if (word.empty() || word.size() > kLongestRegisterName) return 0;
  std::uint32_t number = kDigits[static_cast<unsigned char>(word[0])];
  if (word.size() > 1) number += 10u * kDigits[static_cast<unsigned char>(word[1])];
  if (word.size() > 2) number += 100u * kDigits[static_cast<unsigned char>(word[2])];
  return kBits[number];
}

inline bool NamesRegister(std::string_view word) noexcept { return RegisterNameBit(word) != 0; }

}  // namespace morvane::checks
