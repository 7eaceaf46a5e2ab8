// The argument tip's text: which argument is highlighted as commas are
// typed.
#include <gtest/gtest.h>

#include <string>

#include "completion/argument_tip.h"

namespace morvane::completion {
namespace {

// Turns a tip into one string by putting [[ and ]] around the highlighted range, so that a table
// row states text and range together. On the way it checks that the comma count is handed back and
// that the tip aligns on the highlight's start. Without a highlight, both ends must equal the
// text's length.
std::string Shown(std::string_view arguments, std::uint32_t commas) {
  const ArgumentTipText tip = MakeArgumentTipText(arguments, commas);
  EXPECT_EQ(tip.commas, commas);
  EXPECT_EQ(tip.AlignColumn(), tip.highlightStart);
  std::string text(arguments);
  if (!tip.highlighted) {
    EXPECT_EQ(tip.highlightStart, arguments.size());
    EXPECT_EQ(tip.highlightEnd, arguments.size());
    return text;
  }
  // The end marker goes in first, since inserting at the start would shift the end. For "a,,b"
  // after one comma both are 2, giving "a,[[]],b".
  text.insert(tip.highlightEnd, "]]");
  text.insert(tip.highlightStart, "[[");
  return text;
}

TEST(ArgumentTipTextTest, TheArgumentAfterAsManyCommasIsHighlighted) {
  struct Row {
    const char* arguments;
    std::uint32_t commas;
    const char* shown;
  };
  const Row rows[] = {
      {"SDWORD, SDWORD", 0, "[[SDWORD]], SDWORD"},
      {"SDWORD, SDWORD", 1, "SDWORD,[[ SDWORD]]"},
      {"SDWORD, SDWORD", 2, "SDWORD, SDWORD"},
      {"SDWORD, SDWORD", 7, "SDWORD, SDWORD"},
      {"POINTER", 0, "[[POINTER]]"},
      {"POINTER", 1, "POINTER"},
      {"a,,b", 1, "a,[[]],b"},
      {"a,,b", 2, "a,,[[b]]"},
      {"x,", 1, "x,[[]]"},
      {"", 0, "[[]]"},
      {":PTR REAL8", 0, "[[:PTR REAL8]]"},
  };
  for (const Row& row : rows) EXPECT_EQ(Shown(row.arguments, row.commas), row.shown) << row.arguments << " " << row.commas;
}

}  // namespace
}  // namespace morvane::completion
