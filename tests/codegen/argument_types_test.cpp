// The arguments box of Method Setup: what the Add buttons make of it (with
// its 1023-character bound) and how its text splits into types.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "codegen/argument_types.h"

namespace morvane::codegen {
namespace {

TEST(AppendArgumentType, SeparatesTypesAndStaysWithinTheBound) {
  struct Case {
    std::string box;
    std::string_view type;
    std::string expected;
  };
  const std::string x1020(1020, 'x');
  const std::string x1021(1021, 'x');
  const std::string x1023(1023, 'x');
  const std::string x1024(1024, 'x');
  const Case cases[] = {
      {"", "dword", "dword"},
      {"dword", "Pointer", "dword, Pointer"},
      {"Pointer, dword", "byte", "Pointer, dword, byte"},
      {" ", "word", " , word"},  // blanks are text: the box is not empty
      {x1020, "Handle", x1020 + ", H"},
      {x1021, "Handle", x1021 + ", "},
      {std::string(1022, 'x'), "Handle", std::string(1022, 'x') + ","},
      {x1023, "Handle", x1023},
      {x1024, "Handle", x1024},  // typed beyond the bound: left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box.substr(0, 20) + " + " + std::string(c.type));
    const std::string result = AppendArgumentType(c.box, c.type);
    EXPECT_EQ(result, c.expected);
    EXPECT_LE(result.size(), std::max<std::size_t>(c.box.size(), kArgumentsBoxLimit));
  }
}

TEST(SplitArgumentTypes, SplitsAtCommasSkippingSpacesButNotTabsAfterThem) {
  struct Case {
    std::string_view arguments;
    std::vector<std::string_view> types;
  };
  const Case cases[] = {
      {"", {}},
      {"dword", {"dword"}},
      {"Pointer, dword", {"Pointer", "dword"}},
      {"Pointer ,dword", {"Pointer ", "dword"}},       // blanks before a comma stay
      {"a,    b,c", {"a", "b", "c"}},
      {"a,\tb", {"a", "\tb"}},                          // a tab after a comma stays
      {"a, \t b", {"a", "\t b"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {",", {"", ""}},
      {"a,  ", {"a", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.arguments));
    EXPECT_EQ(SplitArgumentTypes(c.arguments), c.types);
  }
}

TEST(TrimArgumentText, DropsSpacesAndTabsAtBothEndsOnly) {
  EXPECT_EQ(TrimArgumentText(" \t Pointer , dword\t "), "Pointer , dword");
  EXPECT_EQ(TrimArgumentText(" \t "), "");
  EXPECT_EQ(TrimArgumentText("\r\nx"), "\r\nx");
}

}  // namespace
}  // namespace morvane::codegen
