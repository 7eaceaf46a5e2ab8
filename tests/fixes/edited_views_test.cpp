// EditedViews against EditedLines: the same sets of edits taken and
// refused, and the same lines after them, over one small text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fixes/edited_views.h"
#include "fixes/source_text.h"

namespace morvane::fixes {
namespace {

// Runs one table of edit sets through EditedLines and EditedViews and demands the same verdict and
// the same lines from both. EditedLines gets the text when it is built, EditedViews with each
// Apply, and Views then holds the result. The last test adds what comparing texts cannot show:
// lines without an edit still point into the caller's text.
struct EditsCase {
  const char* name;
  std::uint32_t firstLine;  // the text line that the lines below start at
  std::vector<TextEdit> edits;
  bool taken;
};

constexpr std::string_view kLines[] = {"Method P.M, uses esi", "  LOCAL a:DWORD, b:DWORD", "", "  mov esi, a", "MethodEnd"};

class EditedViewsCase : public testing::TestWithParam<EditsCase> {};

TEST_P(EditedViewsCase, TakesAndEditsAsEditedLines) {
  const EditsCase& row = GetParam();
  EditedLines lines(kLines);
  EditedViews views;
  ASSERT_EQ(lines.Apply(row.edits, row.firstLine), row.taken);
  ASSERT_EQ(views.Apply(kLines, row.edits, row.firstLine), row.taken);
  if (!row.taken) {
    // One bad edit refuses the whole set, so no line may come out, not even an unchanged one.
    EXPECT_TRUE(views.Views().empty());
    return;
  }
  const std::vector<std::string_view> edited = lines.Views();
  EXPECT_EQ(std::vector<std::string_view>(views.Views().begin(), views.Views().end()), edited);
}

// Equal start and end make an insertion; leaving out the text makes a removal.
TextEdit Edit(std::uint32_t line, std::uint32_t column, std::uint32_t endLine, std::uint32_t endColumn,
              std::string text = {}) {
  return {{line, column}, {endLine, endColumn}, std::move(text)};
}

// Edits need not be in order, and all their positions count in the unedited text:
// TwoEditsOnOneLine gives "  LOCAL , c". Ranges may touch, as at column 16 in EditsThatTouch, but
// Overlapping has column 16 in both ranges and is refused.
const EditsCase kCases[] = {
    {"NoEdits", 0, {}, true},
    {"InsertAtALineEnd", 0, {Edit(0, 20, 0, 20, " edi")}, true},
    {"ReplaceInsideALine", 0, {Edit(3, 6, 3, 9, "edi")}, true},
    {"RemoveAWholeLine", 0, {Edit(2, 0, 3, 0)}, true},
    {"JoinLinesFromTheMiddle", 0, {Edit(1, 16, 3, 5, "x")}, true},
    {"RemoveTheLastLinesToTheEnd", 0, {Edit(3, 0, 4, 9)}, true},
    {"TwoEditsOnOneLine", 0, {Edit(1, 17, 1, 24, "c"), Edit(1, 8, 1, 15)}, true},
    {"EditsThatTouch", 0, {Edit(1, 8, 1, 16), Edit(1, 16, 1, 24, "b:BYTE")}, true},
    {"ARemovalEndingWhereTheNextEditStarts", 0, {Edit(0, 11, 1, 2), Edit(1, 2, 1, 7, "local")}, true},
    {"EditsOnTheFirstAndLastLines", 0, {Edit(4, 0, 4, 0, "; "), Edit(0, 0, 0, 6, "method")}, true},
    {"EmptyLineFilled", 0, {Edit(2, 0, 2, 0, "  nop")}, true},
    {"CountedFromALaterLine", 10, {Edit(13, 6, 13, 9, "edi"), Edit(11, 0, 12, 0)}, true},
    {"ColumnPastTheLine", 0, {Edit(0, 21, 0, 21, "x")}, false},
    {"EndColumnPastItsLine", 0, {Edit(2, 0, 2, 1)}, false},
    {"LinePastTheText", 0, {Edit(5, 0, 5, 0, "x")}, false},
    {"EndPastTheText", 0, {Edit(4, 0, 5, 0)}, false},
    {"BeforeTheFirstLine", 10, {Edit(9, 0, 10, 0)}, false},
    {"EndBeforeStart", 0, {Edit(1, 8, 1, 4)}, false},
    {"Overlapping", 0, {Edit(1, 8, 1, 17), Edit(1, 16, 1, 24)}, false},
    {"OneGoodOneOutside", 0, {Edit(0, 0, 0, 6, "method"), Edit(7, 0, 7, 0)}, false},
};

INSTANTIATE_TEST_SUITE_P(Sets, EditedViewsCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EditsCase>& info) { return std::string(info.param.name); });

TEST(EditedViews, KeepsUnchangedLinesAsTheGivenViews) {
  EditedViews views;
  const TextEdit edits[] = {Edit(3, 6, 3, 9, "edi")};
  ASSERT_TRUE(views.Apply(kLines, edits));
  ASSERT_EQ(views.Views().size(), std::size(kLines));
  for (std::size_t i : {0u, 1u, 2u, 4u}) EXPECT_EQ(views.Views()[i].data(), kLines[i].data()) << i;
  EXPECT_EQ(views.Views()[3], "  mov edi, a");
}

}  // namespace
}  // namespace morvane::fixes
