// NamesRegister decides by letters; it must agree with the keyword rule
// (the word equals a leading part of a name, ignoring the case of ASCII
// letters) for every short word.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks/register_names.h"
#include "runtime/sz.h"

namespace morvane::checks {
namespace {

bool NamesRegisterByKeywordRule(const std::string& word) {
  static constexpr const char* kNames[] = {"eax", "ebx", "ecx", "edx", "edi", "esi",
                                           "ax",  "bx",  "cx",  "dx",  "di",  "si"};
  if (word.empty()) return false;
  for (const char* name : kNames) {
    if (SzCompareNoCaseUpTo(word.c_str(), name, static_cast<std::uint32_t>(word.size())) == 0) return true;
  }
  return false;
}

TEST(RegisterNames, AgreeWithTheKeywordRuleForEveryShortWord) {
  const std::string_view letters = "aAbBcCdDeEiIsSxXhHlLpz1_";
  std::string word;
  std::size_t checked = 0;
  auto check = [&] {
    EXPECT_EQ(NamesRegister(word), NamesRegisterByKeywordRule(word)) << "'" << word << "'";
    ++checked;
  };
  check();
  for (const char a : letters) {
    word = std::string(1, a);
    check();
    for (const char b : letters) {
      word = std::string{a, b};
      check();
      for (const char c : letters) {
        word = std::string{a, b, c};
        check();
        word += 'x';
        check();
      }
    }
  }
  EXPECT_GT(checked, 28000u);
}

// A method body's register words are kept as the set of their bits, so two
// words must share a bit exactly when they are one spelling ignoring case.
TEST(RegisterNames, ShareABitExactlyWhenTheyAreOneSpellingIgnoringCase) {
  const std::string_view letters = "aAbBcCdDeEiIsSxXhz1";
  std::vector<std::string> registerWords;
  auto consider = [&](const std::string& word) {
    const std::uint32_t bit = RegisterNameBit(word);
    EXPECT_EQ(bit != 0, NamesRegisterByKeywordRule(word)) << "'" << word << "'";
    EXPECT_TRUE(bit == 0 || (bit & (bit - 1)) == 0) << "'" << word << "' has more than one bit";
    if (bit != 0) registerWords.push_back(word);
  };
  for (const char a : letters) {
    consider(std::string(1, a));
    for (const char b : letters) {
      consider(std::string{a, b});
      for (const char c : letters) consider(std::string{a, b, c});
    }
  }
  EXPECT_EQ(RegisterNameBit("eaxx"), 0u);
  for (const std::string& one : registerWords) {
    for (const std::string& other : registerWords) {
      const auto length = static_cast<std::uint32_t>(one.size());
      const bool sameSpelling =
          one.size() == other.size() && SzCompareNoCaseUpTo(one.c_str(), other.c_str(), length) == 0;
      ASSERT_EQ(RegisterNameBit(one) == RegisterNameBit(other), sameSpelling)
          << "'" << one << "' and '" << other << "'";
    }
  }
}

}  // namespace
}  // namespace morvane::checks
