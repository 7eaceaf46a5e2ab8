// The fixes in the header and LOCAL forms the methods are written in: one
// table row per form, the source before and after all its fixes (checked by
// running the checks again), and the fixes that are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fix_text.h"

namespace morvane::fixes {
namespace {

using namespace testing_support;

// Puts small methods through FixedText, which gathers the edits for all findings and applies them
// together, and compares the whole resulting text. FixForms rows must come out with every finding
// fixed, Refusals rows with the text untouched and a reason for each finding. Comparing whole
// texts also pins what a fix must leave alone, such as comments, blanks and the lines around it.
// Text ends every line with LF, so mixed line ends have a test of their own.
struct FormCase {
  const char* name;
  // One element per source line, without its line end. A doubled backslash in a literal is the
  // single one that continues a line.
  std::vector<std::string> before;
  std::vector<std::string> after;
};

// Serves both tables below, so register and local rows go through the same checks.
class FixForms : public testing::TestWithParam<FormCase> {};

TEST_P(FixForms, FixEveryFindingAndKeepTheRestOfTheLine) {
  check_tool::TextFixes outcome;
  // Must run first, since this call fills outcome for the checks after it.
  EXPECT_EQ(FixedText(Text(GetParam().before), &outcome), Text(GetParam().after));
  EXPECT_EQ(outcome.failure, "");
  // Reports each finding left over by name and reason, where a bare count would not tell which
  // form failed.
  for (const auto& [finding, why] : outcome.left) ADD_FAILURE() << finding.name << " left: " << why;
  // Keeps a row from passing when its source has no finding and its two texts are equal.
  EXPECT_FALSE(outcome.fixed.empty());
}

// Each body names the registers and locals it uses.
const FormCase kRegisterForms[] = {
    {"NoClause", {"Method P.M", "  mov ebx, 1", "MethodEnd"}, {"Method P.M, uses ebx", "  mov ebx, 1", "MethodEnd"}},
    {"NoClauseWithComment",
     {"Method P.M ; moves it", "  mov ebx, 1", "MethodEnd"},
     {"Method P.M, uses ebx ; moves it", "  mov ebx, 1", "MethodEnd"}},
    {"ArgumentsWithoutClause",
     {"Method P.M, dX:DWORD", "  mov ebx, dX", "MethodEnd"},
     {"Method P.M, uses ebx, dX:DWORD", "  mov ebx, dX", "MethodEnd"}},
    {"EmptyUsesField",
     {"Method P.M,, dX:DWORD", "  mov ebx, dX", "MethodEnd"},
     {"Method P.M, uses ebx, dX:DWORD", "  mov ebx, dX", "MethodEnd"}},
    {"TrailingEmptyField", {"Method P.M,", "  mov ebx, 1", "MethodEnd"}, {"Method P.M, uses ebx", "  mov ebx, 1", "MethodEnd"}},
    {"AddedAtTheEndOfTheClause",
     {"Method P.M, uses esi", "  mov esi, 1", "  mov ebx, 1", "MethodEnd"},
     {"Method P.M, uses esi ebx", "  mov esi, 1", "  mov ebx, 1", "MethodEnd"}},
    {"ClauseBeforeTheArguments",
     {"Method P.M, uses esi, dX:DWORD", "  mov esi, dX", "  mov edi, 1", "MethodEnd"},
     {"Method P.M, uses esi edi, dX:DWORD", "  mov esi, dX", "  mov edi, 1", "MethodEnd"}},
    {"ClauseAtTheEnd",
     {"Method P.M, dX:DWORD, uses esi", "  mov esi, dX", "  mov ebx, 1", "MethodEnd"},
     {"Method P.M, dX:DWORD, uses esi ebx", "  mov esi, dX", "  mov ebx, 1", "MethodEnd"}},
    {"TabsAndComment",
     {"Method\tP.M,\tuses\tesi\t; keeps esi", "\tmov esi, 1", "\tmov di, 1", "MethodEnd"},
     {"Method\tP.M,\tuses\tesi di\t; keeps esi", "\tmov esi, 1", "\tmov di, 1", "MethodEnd"}},
    {"SeveralRegistersInTheCheckOrder",
     {"Method P.M", "  mov esi, edi", "  mov ebx, 1", "  mov di, 1", "MethodEnd"},
     {"Method P.M, uses di ebx edi esi", "  mov esi, edi", "  mov ebx, 1", "  mov di, 1", "MethodEnd"}},
    {"UpperCaseKeptAsWritten",
     {"Method P.M, USES ESI", "  mov esi, 1", "  mov EBX, 1", "MethodEnd"},
     {"Method P.M, USES ESI ebx", "  mov esi, 1", "  mov EBX, 1", "MethodEnd"}},
    {"ContinuedHeader",
     {"Method P.M, \\", "      dX:DWORD", "  mov ebx, 1", "MethodEnd"},
     {"Method P.M, uses ebx, \\", "      dX:DWORD", "  mov ebx, 1", "MethodEnd"}},
    {"ContinuedHeaderWithEmptyField",
     {"Method P.M,, \\", "      dX:DWORD", "  mov ebx, 1", "MethodEnd"},
     {"Method P.M, uses ebx, \\", "      dX:DWORD", "  mov ebx, 1", "MethodEnd"}},
    {"SecondHeaderTakesTheAddition",
     {"Method P.A, uses esi", "Method P.M", "  mov esi, 1", "  mov ebx, 1", "MethodEnd"},
     {"Method P.A, uses esi", "Method P.M, uses ebx", "  mov esi, 1", "  mov ebx, 1", "MethodEnd"}},
    {"RemovedFirst",
     {"Method P.M, uses edi esi", "  mov esi, 1", "MethodEnd"},
     {"Method P.M, uses esi", "  mov esi, 1", "MethodEnd"}},
    {"RemovedLast",
     {"Method P.M, uses esi  edi ; c", "  mov esi, 1", "MethodEnd"},
     {"Method P.M, uses esi ; c", "  mov esi, 1", "MethodEnd"}},
    {"SeveralRemoved",
     {"Method P.M, uses ebx edi esi, dX:DWORD", "  mov edi, dX", "MethodEnd"},
     {"Method P.M, uses edi, dX:DWORD", "  mov edi, dX", "MethodEnd"}},
    {"EmptiedClauseKeepsTheEmptyField",
     {"Method P.M, uses edi, dX:DWORD", "  mov eax, dX", "MethodEnd"},
     {"Method P.M,, dX:DWORD", "  mov eax, dX", "MethodEnd"}},
    {"EmptiedClauseAtTheEnd",
     {"Method P.M, uses edi ; keeps nothing", "  mov eax, 1", "MethodEnd"},
     {"Method P.M ; keeps nothing", "  mov eax, 1", "MethodEnd"}},
    {"EmptiedClauseAfterTheArguments",
     {"Method P.M, dX:DWORD, uses edi", "  mov eax, dX", "MethodEnd"},
     {"Method P.M, dX:DWORD", "  mov eax, dX", "MethodEnd"}},
    {"EmptiedClauseOfAFirstHeader",
     {"Method P.A, uses edi", "Method P.M, uses esi", "  mov esi, 1", "MethodEnd"},
     {"Method P.A", "Method P.M, uses esi", "  mov esi, 1", "MethodEnd"}},
    {"PartReplacedByItsFullRegister",
     {"Method P.M, uses bx", "  mov ebx, 1", "MethodEnd"},
     {"Method P.M, uses ebx", "  mov ebx, 1", "MethodEnd"}},
    {"PartDroppedBesideItsFullRegister",
     {"Method P.M, uses bx ebx", "  mov ebx, 1", "MethodEnd"},
     {"Method P.M, uses ebx", "  mov ebx, 1", "MethodEnd"}},
};
// An added register goes to the end of an existing clause. A new clause becomes the first field
// after the method name, ahead of the arguments, and fills an empty field if there is one. A
// clause that loses its last register goes with its comma at the end of the header, but before
// arguments the comma stays: "Method P.M, uses edi, dX:DWORD" becomes "Method P.M,, dX:DWORD", so
// the arguments keep their field. Headers in a row share one body: esi kept by P.A is not added to
// P.M again.
INSTANTIATE_TEST_SUITE_P(Registers, FixForms, testing::ValuesIn(kRegisterForms),
                         [](const auto& info) { return std::string(info.param.name); });

const FormCase kLocalForms[] = {
    {"OnlyNameLineGoes", {"Method P.M", "  LOCAL a:DWORD", "  mov eax, 1", "MethodEnd"}, {"Method P.M", "  mov eax, 1", "MethodEnd"}},
    {"FirstName",
     {"Method P.M", "  LOCAL a:DWORD, b:DWORD", "  mov eax, b", "MethodEnd"},
     {"Method P.M", "  LOCAL b:DWORD", "  mov eax, b", "MethodEnd"}},
    {"LastNameWithComment",
     {"Method P.M", "  LOCAL a:DWORD, b:DWORD ; two", "  mov eax, a", "MethodEnd"},
     {"Method P.M", "  LOCAL a:DWORD ; two", "  mov eax, a", "MethodEnd"}},
    {"MiddleName",
     {"Method P.M", "  LOCAL a:DWORD, buf[260]:BYTE, c:DWORD", "  mov eax, a", "  mov c, eax", "MethodEnd"},
     {"Method P.M", "  LOCAL a:DWORD, c:DWORD", "  mov eax, a", "  mov c, eax", "MethodEnd"}},
    {"TwoNamesOfOneLine",
     {"Method P.M", "  local a:DWORD, b:DWORD, c:DWORD", "  mov eax, b", "MethodEnd"},
     {"Method P.M", "  local b:DWORD", "  mov eax, b", "MethodEnd"}},
    {"Tabs",
     {"Method P.M", "\tLOCAL\ta:DWORD,\tb:DWORD", "\tmov eax, b", "MethodEnd"},
     {"Method P.M", "\tLOCAL\tb:DWORD", "\tmov eax, b", "MethodEnd"}},
    {"ContinuationLineGoes",
     {"Method P.M", "  LOCAL a:DWORD,", "        b:DWORD", "  mov eax, a", "MethodEnd"},
     {"Method P.M", "  LOCAL a:DWORD", "  mov eax, a", "MethodEnd"}},
    {"BackslashContinuationLineGoes",
     {"Method P.M", "  LOCAL a:DWORD, \\ ; the count", "        b:DWORD", "  mov eax, a", "MethodEnd"},
     {"Method P.M", "  LOCAL a:DWORD ; the count", "  mov eax, a", "MethodEnd"}},
    {"ContinuationMovesUp",
     {"Method P.M", "  LOCAL a:DWORD, \\", "        b:DWORD, c:DWORD", "  mov eax, b", "  mov c, eax", "MethodEnd"},
     {"Method P.M", "  LOCAL b:DWORD, c:DWORD", "  mov eax, b", "  mov c, eax", "MethodEnd"}},
    {"MiddleContinuationLineGoes",
     {"Method P.M", "  LOCAL a:DWORD,", "        b:DWORD,", "        c:DWORD", "  mov eax, a", "  mov c, eax", "MethodEnd"},
     {"Method P.M", "  LOCAL a:DWORD,", "        c:DWORD", "  mov eax, a", "  mov c, eax", "MethodEnd"}},
    {"WholeDeclarationWithContinuations",
     {"Method P.M", "  LOCAL a:DWORD, \\", "        b:DWORD", "  mov eax, 1", "MethodEnd"},
     {"Method P.M", "  mov eax, 1", "MethodEnd"}},
    {"DeclaredTwice",
     {"Method P.M", "  LOCAL a:DWORD, b:DWORD", "  LOCAL a:DWORD", "  mov eax, b", "MethodEnd"},
     {"Method P.M", "  LOCAL b:DWORD", "  mov eax, b", "MethodEnd"}},
    {"RegistersAndLocalsTogether",
     {"Method P.M, uses esi edi, dX:DWORD", "  LOCAL a:DWORD, b:DWORD", "  mov esi, dX", "  mov ebx, b", "MethodEnd"},
     {"Method P.M, uses esi ebx, dX:DWORD", "  LOCAL b:DWORD", "  mov esi, dX", "  mov ebx, b", "MethodEnd"}},
};
// In MiddleContinuationLineGoes the comma after a stays because c still follows. DeclaredTwice
// removes both declarations of a, the second with its whole line. RegistersAndLocalsTogether has
// one clause lose edi and gain ebx, so the two changes must fit together in the same place.
INSTANTIATE_TEST_SUITE_P(Locals, FixForms, testing::ValuesIn(kLocalForms),
                         [](const auto& info) { return std::string(info.param.name); });

// Written as one string because Text would put LF everywhere. The edited header keeps its CRLF,
// the LOCAL line takes its own LF with it, and the last line still has no line end.
TEST(FixForms, LineEndsStayAsWritten) {
  const std::string before = "Method P.M\r\n  LOCAL a:DWORD\n  mov ebx, 1\r\nMethodEnd";
  EXPECT_EQ(FixedText(before), "Method P.M, uses ebx\r\n  mov ebx, 1\r\nMethodEnd");
}

// Findings a fix is not offered for: the text stays as it is.
struct RefusalCase {
  const char* name;
  std::vector<std::string> lines;
  const char* why;  // a part of the reason given
};

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, LeaveTheTextAsItIs) {
  check_tool::TextFixes outcome;
  // Both the input and the expected result.
  const std::string before = Text(GetParam().lines);
  EXPECT_EQ(FixedText(before, &outcome), before);
  EXPECT_TRUE(outcome.fixed.empty());
  // Stops here when nothing was left, as the loop below would then pass without checking a reason.
  ASSERT_FALSE(outcome.left.empty());
  // Each finding left must give this reason, so a row cannot mix findings refused on different
  // grounds.
  for (const auto& [finding, why] : outcome.left) EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
}

const RefusalCase kRefusals[] = {
    {"RegisterOnALineTheCheckSkips", {"Method P.M, uses esi", "  .if esi == 0", "  .endif", "MethodEnd"}, "line 2"},
    {"ByteRegister", {"Method P.M, uses ebx", "  mov bl, 1", "MethodEnd"}, "may still need ebx"},
    {"StringInstruction", {"Method P.M, uses esi", "  rep movsb", "MethodEnd"}, "may still need esi"},
    {"CalledRoutineChangesEcx", {"Method P.M, uses ecx", "  invoke Beep, 1, 2", "MethodEnd"}, "may still need ecx"},
    {"FrameworkCallChangesEdx", {"Method P.M, uses edx", "  OCall pShape::Point.Move", "MethodEnd"}, "may still need edx"},
    {"PartOfAnUnpreservedRegister", {"Method P.M, uses bx", "  .if ebx", "  .endif", "MethodEnd"}, "may still need bx"},
    {"LocalOnALineTheCheckSkips", {"Method P.M", "  LOCAL dCount:DWORD", "  .if dCount == 0", "  .endif", "MethodEnd"},
     "line 3"},
    {"LocalInOtherLetterCase", {"Method P.M", "  LOCAL a:DWORD", "  mov eax, A", "MethodEnd"}, "still stands"},
    {"LocalUsedBeforeItsDeclaration", {"Method P.M", "  mov eax, a", "  LOCAL a:DWORD", "MethodEnd"}, "line 2"},
    {"LocalWithEmptyItem", {"Method P.M", "  LOCAL a:DWORD,,b:DWORD", "  mov eax, b", "MethodEnd"}, "form"},
    {"LocalAfterABackslashWithoutComma",
     {"Method P.M", "  LOCAL a:DWORD, b:DWORD \\", "  mov eax, b", "MethodEnd"},
     "form"},
    {"HeaderWithoutName", {"Method", "  mov ebx, 1", "MethodEnd"}, "names no method"},
    {"ClauseOnAContinuationLine", {"Method P.M, \\", "  uses esi", "  mov ebx, 1", "MethodEnd"}, "continues"},
    {"ClauseHoldsArguments", {"Method P.M, uses esi dX:DWORD", "  mov esi, 1", "  mov ebx, 1", "MethodEnd"}, "no register"},
};
// The last four rows lack a place where ebx could be added: a header without a method name, a
// clause on a continuation line, and a clause with an argument among its registers.
// LocalWithEmptyItem and LocalAfterABackslashWithoutComma are refused because of how the
// declaration is written, although a is unused in both.
INSTANTIATE_TEST_SUITE_P(Fixes, Refusals, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::fixes
