// The locals use check: one table row per behaviour, each a small source and
// the exact text the check writes to window 2.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "check_runner.h"
#include "checks/locals_check.h"

namespace morvane::checks {
namespace {

using namespace testing_support;
using test_support::MemoryOutputPane;

// Runs the check for unused locals over small sources and compares its whole output, so a changed
// dot, line number or name order fails a test. The table's rows go through RunCheckOn, and their
// expected text is put together from dots and UnusedBlock, which takes the method, its header's
// line and the names. Two further tests call the check directly with a file system and pane of
// their own, to see the calls made on the pane and what happens when the pane throws.
struct LocalsCase {
  const char* name;
  // Lines count from 1: in the first row nine lines stand before "Method Point.Draw", so its block
  // says 10.
  std::vector<std::string> lines;
  // Each method header gives one dot, and a block follows only when MethodEnd is reached with
  // names left over. Two headers before one MethodEnd therefore give ".." and a single block,
  // under the second header's name and line.
  std::string report;
};

class LocalsCheck : public testing::TestWithParam<LocalsCase> {};

TEST_P(LocalsCheck, WritesTheReport) {
  const CheckOutcome outcome = RunCheckOn(&CheckLocalVariables, GetParam().lines);
  // The result is 1 whether or not unused names are reported: it says that the run came to its
  // end, not that nothing was found.
  EXPECT_EQ(outcome.result, 1u);
  EXPECT_EQ(outcome.text, GetParam().report);
}

// A method's locals are gathered from its declarations, and a later line that uses a name strikes
// it; what is left at MethodEnd is reported once each, in byte order. In
// LocalLinesAddUpAndDuplicatesCountOnce the three declarations give a, b and c, "mov eax, a"
// strikes a, and b and c remain. Continuation lines count as lines: a header at 1, a declaration
// on 2 to 4 and MethodEnd at 5 put the next header at 6.
const LocalsCase kLocalsCases[] = {
    {"WorkedExample",
     {"; Point", "", "", "", "", "", "", "", "", "Method Point.Draw, uses ebx", "    LOCAL pBuffer:POINTER, dTemp:DWORD",
      "    mov ebx, 1", "MethodEnd", "Method Point.Done", "MethodEnd"},
     "." + UnusedBlock("Point.Draw", 10, {"dTemp", "pBuffer"}) + "."},
    {"UsedNameIsNotReported", {"Method A.B", "  LOCAL a:DWORD", "  mov eax, a", "MethodEnd"}, "."},
    {"NamesCompareCaseSensitively", {"Method A.B", "  LOCAL a:DWORD", "  mov eax, A", "MethodEnd"},
     "." + UnusedBlock("A.B", 1, {"a"})},
    {"UsesInsideBracketsAndBeforeADot",
     {"Method A.B", "  LOCAL pData:POINTER, pObj:POINTER", "  mov eax, [pData+4]", "  mov ecx, pObj.Count", "MethodEnd"},
     "."},
    {"UsesAfterAddrAndAsInvokeArgument",
     {"Method A.B", "  LOCAL Rct:RECT, hDC:HDC", "  invoke GetClientRect, hWnd, addr Rct", "  invoke Paint, hDC",
      "MethodEnd"},
     "."},
    {"UseOnALineStartingWithASeparatorIsNotSeen",
     {"Method A.B", "  LOCAL dCount:DWORD, hFile:HANDLE", "  .if dCount == 0", "  .while hFile", "MethodEnd"},
     "." + UnusedBlock("A.B", 1, {"dCount", "hFile"})},
    {"TypeAndSizeArePassedOver", {"Method A.B", "  LOCAL hFile:HANDLE, buf[260]:BYTE, dCount", "MethodEnd"},
     "." + UnusedBlock("A.B", 1, {"buf", "dCount", "hFile"})},
    {"ContinuedAfterATrailingComma", {"Method A.B", "  LOCAL a:DWORD, b:DWORD,", "        c:DWORD", "MethodEnd"},
     "." + UnusedBlock("A.B", 1, {"a", "b", "c"})},
    {"ContinuedAfterACommaAndAComment",
     {"Method A.B", "  LOCAL a:DWORD, ; first", "        c:DWORD", "MethodEnd"}, "." + UnusedBlock("A.B", 1, {"a", "c"})},
    {"ContinuedWithABackslash", {"Method A.B", "  LOCAL a:DWORD, b:DWORD, \\", "        c:DWORD", "MethodEnd"},
     "." + UnusedBlock("A.B", 1, {"a", "b", "c"})},
    {"BackslashWithoutCommaEndsTheDeclaration",
     {"Method A.B", "  LOCAL a:DWORD, b:DWORD \\", "  mov eax, a", "MethodEnd"}, "." + UnusedBlock("A.B", 1, {"b"})},
    {"WordCarryingTheBackslashIsDropped", {"Method A.B", "  LOCAL a:DWORD, b\\", "  c:DWORD", "MethodEnd"},
     "." + UnusedBlock("A.B", 1, {"a", "c"})},
    {"LineNumbersCountContinuationLines",
     {"Method A.B", "  LOCAL a:DWORD,", "    b:DWORD,", "    c:DWORD", "MethodEnd", "Method A.C", "  LOCAL d:DWORD",
      "MethodEnd"},
     "." + UnusedBlock("A.B", 1, {"a", "b", "c"}) + "." + UnusedBlock("A.C", 6, {"d"})},
    {"DeclarationContinuedPastTheEnd", {"Method A.B", "  LOCAL a:DWORD,"}, "."},
    {"LocalLinesAddUpAndDuplicatesCountOnce",
     {"Method A.B", "  LOCAL a:DWORD", "  local b:DWORD, a:DWORD", "  Loc c:BYTE", "  mov eax, a", "MethodEnd"},
     "." + UnusedBlock("A.B", 1, {"b", "c"})},
    {"NamesInByteOrder", {"Method A.B", "  LOCAL alpha:DWORD, ab:DWORD, Zeta:DWORD, a:DWORD", "MethodEnd"},
     "." + UnusedBlock("A.B", 1, {"Zeta", "a", "ab", "alpha"})},
    {"UseBeforeTheDeclarationDoesNotCount", {"Method A.B", "  mov eax, a", "  LOCAL a:DWORD", "MethodEnd"},
     "." + UnusedBlock("A.B", 1, {"a"})},
    {"MethodWithoutLocals", {"Method A.B", "  mov eax, 1", "MethodEnd"}, "."},
    {"CommentsAndStringsDoNotUse",
     {"Method A.B", "  LOCAL a:DWORD, b:DWORD", "  ; mov eax, a", "  db \"b\", 0", "MethodEnd"},
     "." + UnusedBlock("A.B", 1, {"a", "b"})},
    {"LocalOutsideAMethodDeclaresNothing", {"  LOCAL a:DWORD", "Method A.B", "MethodEnd"}, "."},
    {"SecondHeaderBeforeMethodEndKeepsTheNames",
     {"Method A.B", "  LOCAL a:DWORD", "Method A.C", "  LOCAL b:DWORD", "MethodEnd"},
     ".." + UnusedBlock("A.C", 3, {"a", "b"})},
    {"MethodWithoutMethodEndIsNotReported", {"Method A.B", "  LOCAL a:DWORD"}, "."},
    {"NameFromAfterTheKeywordToTheMethodWord", {"Method  Point . Move", "  LOCAL a:DWORD", "MethodEnd"},
     "." + UnusedBlock(" Point . Move", 1, {"a"})},
    {"HeaderWithObjectWordOnly", {"Method Run", "  LOCAL a:DWORD", "MethodEnd"}, "." + UnusedBlock("Run", 1, {"a"})},
    {"HeaderWithoutWords", {"Method", "  LOCAL a:DWORD", "MethodEnd"}, "." + UnusedBlock("", 1, {"a"})},
    // axb, ayb and azb agree in length and in their first and last letters.
    {"NamesAlikeInLengthAndEndsAreStruckOneByOne",
     {"Method A.B", "  LOCAL axb:DWORD, ayb:DWORD", "  mov eax, ayb", "  mov ecx, axb", "MethodEnd"}, "."},
    {"AWordAlikeToANameStrikesNothing",
     {"Method A.B", "  LOCAL axb:DWORD, ayb:DWORD", "  mov eax, azb", "  mov ecx, ayb", "MethodEnd"},
     "." + UnusedBlock("A.B", 1, {"axb"})},
    {"CommentBlockHidesUses",
     {"Method A.B", "  LOCAL a:DWORD", "COMMENT ~", "  mov eax, a", "~", "MethodEnd"}, "." + UnusedBlock("A.B", 1, {"a"})},
};

// Each row's name ends a test's name, so a new row needs a name of its own, without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Sources, LocalsCheck, testing::ValuesIn(kLocalsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocalsCheckRun, SkipsOtherFilesAndFocusesTheOutputAfterExamining) {
  test_support::MemoryFileSystem files;
  // This source has an unused local, so the pane would receive text if the file were examined; a
  // skipped file still gives result 1.
  files.AddFile("notes.txt", "Method A.B\r\n  LOCAL a:DWORD\r\nMethodEnd\r\n");
  files.AddFile("x.INC", "Method A.B\r\nMethodEnd\r\n");
  MemoryOutputPane pane;
  EXPECT_EQ(CheckLocalVariables({nullptr, pane, files, nullptr}, "notes.txt"), 1u);
  // Has to come before the second run, which writes to the same pane.
  EXPECT_TRUE(pane.Events().empty());
  EXPECT_EQ(CheckLocalVariables({nullptr, pane, files, nullptr}, "x.INC"), 1u);
  using Call = MemoryOutputPane::Call;
  // The list is compared whole, so an added, missing or reordered call fails. The focus moves
  // last, once the text is written and refreshed.
  const std::vector<MemoryOutputPane::Event> expected = {
      {Call::Append, 2, "."}, {Call::Refresh, 2, ""}, {Call::FocusSelected, 1, ""}};
  EXPECT_EQ(pane.Events(), expected);
}

// A pane that fails in the middle of a run: the single dot for a method header goes through, and
// the first longer text throws.
class ThrowingPane final : public ports::OutputPane {
 public:
  void Clear(std::uint32_t) override {}
  std::uint32_t Select(std::uint32_t) override { return 2; }
  void Append(std::uint32_t, std::string_view text) override {
    if (text.size() > 1) throw std::runtime_error("pane fault");
  }
  void Refresh(std::uint32_t) override {}
  // Counted so that the test can tell whether the run got as far as its last step.
  void FocusSelected() override { ++focusCalls_; }
  int focusCalls_ = 0;
};

TEST(LocalsCheckRun, FaultEndsTheRunWithResultZero) {
  test_support::MemoryFileSystem files;
  // The local has to stay unused: if it were used, only the dot would be written and nothing would
  // throw.
  files.AddFile(kCheckedFile, JoinLines({"Method A.B", "  LOCAL a:DWORD", "MethodEnd"}));
  ThrowingPane pane;
  // The exception must not leave the check; it is turned into the result 0.
  EXPECT_EQ(CheckLocalVariables({nullptr, pane, files, nullptr}, kCheckedFile), 0u);
  // The fault skips the focus step, so the user's focus is not moved to a report that was cut
  // short.
  EXPECT_EQ(pane.focusCalls_, 0);
  // The file's handle has to be released on the way out through the exception too, not only at a
  // normal end.
  EXPECT_EQ(files.OpenHandleCount(kCheckedFile), 0u);
}

}  // namespace
}  // namespace morvane::checks
