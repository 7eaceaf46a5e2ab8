// NamesRegister decides by letters; it must agree with the keyword rule
// (the word equals a leading part of a name, ignoring the case of ASCII
// letters) for every short word.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

}  // namespace
}  // namespace morvane::checks
