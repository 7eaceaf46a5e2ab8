// The register preservation check: one table row per behaviour, each a small
// source and the exact text the check writes to window 2.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "check_runner.h"
#include "checks/register_check.h"
#include "support/memory_editor_text.h"

namespace morvane::checks {
namespace {

using namespace testing_support;
using test_support::MemoryOutputPane;

// Table rows run a source through RunCheckOn and compare the whole pane text, while the tests
// further down call CheckRegisterPreservation directly with their own files, editors and panes to
// see what is opened, repainted and focused. A header writes a dot; at MethodEnd the registers
// used but not preserved form an error block, and those preserved without need form a warning
// block after it. The builders for long or repeated sources stand above the table because its rows
// use them.
struct RegisterCase {
  const char* name;
  std::vector<std::string> lines;
  std::string report;
};

class RegisterCheck : public testing::TestWithParam<RegisterCase> {};

TEST_P(RegisterCheck, WritesTheReport) {
  // The result is 1 for a row with errors in its report as well; it tells that the run came to its
  // end, not that the source had no findings.
  const CheckOutcome outcome = RunCheckOn(&CheckRegisterPreservation, GetParam().lines);
  EXPECT_EQ(outcome.result, 1u);
  EXPECT_EQ(outcome.text, GetParam().report);
}

// Sixty words of six characters, " r1000" to " r1059", make 360 characters, well over the limit of
// 255. The cut keeps 42 whole words (252 characters) and " r1" of the next. Four digits throughout
// make byte order the same as counting order, which the sorted warning relies on. It must stay
// above kRegisterCases, whose initializer reads it.
const std::string kLongUses = [] {
  std::string uses;
  for (int i = 0; i < 60; ++i) uses += " r" + std::to_string(1000 + i);
  return uses;
}();

// Three methods, the second one's header on line 42, with the given uses
// clause.
std::vector<std::string> PointFile(const std::string& moveUses) {
  std::vector<std::string> lines(38, "; Point: a position on the canvas.");
  // Point.Init preserves the esi it uses and Point.Done uses nothing, so both add only a dot.
  // Point.Move needs ebx and esi, and the comma before dX ends its uses clause.
  const std::vector<std::string> methods = {
      "Method Point.Init, uses esi", "    SetObject esi", "MethodEnd",
      "Method Point.Move, " + moveUses + ", dX:DWORD", "    mov ebx, dX", "    add esi, ebx", "MethodEnd",
      "Method Point.Done", "MethodEnd"};
  lines.insert(lines.end(), methods.begin(), methods.end());
  return lines;
}

// WorkedExample gives two dots for Init and Move, the block for the missing ebx at Move's end,
// then the dot of Done. Preserving ebx covers bx, but preserving bx does not cover ebx. Errors
// come in a fixed order (bx si ebx edi esi), warnings in byte order. A second header before
// MethodEnd keeps what was gathered, and both blocks carry the later header's name and line. For
// "Method  Point . Move" the name starts at the P and runs 5 + 1 + 4 = 10 characters, which gives
// "Point . Mo".
const RegisterCase kRegisterCases[] = {
    {"WorkedExample", PointFile("uses esi"), ".." + ErrorBlock("Point.Move", 42, " ebx") + "."},
    {"WorkedExampleWithEdiPreservedForNothing", PointFile("uses esi edi"),
     ".." + ErrorBlock("Point.Move", 42, " ebx") + WarningBlock("Point.Move", 42, " edi") + "."},
    {"MemoryOperandWithoutUses", {"Method A.B", "    mov eax, [ebx]", "MethodEnd"}, "." + ErrorBlock("A.B", 1, " ebx")},
    {"PushAndPopAreNoPreservation", {"Method A.B", "    push ebx", "    pop ebx", "MethodEnd"},
     "." + ErrorBlock("A.B", 1, " ebx")},
    {"HalfIsPreservedByTheWholeRegister", {"Method A.B, uses ebx", "    mov bx, 1", "MethodEnd"}, "."},
    {"HalfDoesNotPreserveTheWholeRegister", {"Method A.B, uses bx", "    mov ebx, 1", "MethodEnd"},
     "." + ErrorBlock("A.B", 1, " ebx") + WarningBlock("A.B", 1, " bx")},
    {"ErrorsInFixedOrder", {"Method A.B", "    mov esi, edi", "    mov ebx, 1", "    add bx, si", "MethodEnd"},
     "." + ErrorBlock("A.B", 1, " bx si ebx edi esi")},
    {"WarningsInByteOrder", {"Method A.B, uses esi edi ebx", "    mov edi, 1", "MethodEnd"},
     "." + WarningBlock("A.B", 1, " ebx esi")},
    {"UsesClauseEndsAtTheFirstComma", {"Method A.B, uses esi edi, dX:DWORD", "    mov esi, dX", "MethodEnd"},
     "." + WarningBlock("A.B", 1, " edi")},
    {"ScratchRegisterNeededByItsHalf", {"Method A.B, uses eax", "    mov ax, 1", "MethodEnd"}, "."},
    {"FramePointerIsNeverNeeded", {"Method A.B, uses ebp", "    mov ebp, esp", "MethodEnd"},
     "." + WarningBlock("A.B", 1, " ebp")},
    {"ScratchRegistersCauseNoError", {"Method A.B", "    mov eax, ecx", "    add edx, eax", "MethodEnd"}, "."},
    {"LinesStartingWithSeparatorAreNotSeen", {"Method A.B", "    .if esi == 0", "    [ebx].x", "MethodEnd"}, "."},
    {"CommentsStringsAndCommentBlocksAreNotSeen",
     {"Method A.B", "    ; mov ebx, 1", "    db \"esi;edi\", 0", "COMMENT ~", "    mov ebx, 1", "~",
      "MethodEnd"},
     "."},
    {"LeadingPartOfRegisterNameCounts", {"Method A.B", "    mov e, 1", "MethodEnd"}, "."},
    {"ByteRegistersAreNoRegisterWords", {"Method A.B, uses ebx", "    mov bl, 1", "    mov dh, bh", "MethodEnd"},
     "." + WarningBlock("A.B", 1, " ebx")},
    {"ShortKeywordsOpenAMethod", {"M A.B", "    mov ebx, 1", "MethodEnd", "Meth C.D", "    mov edi, 1", "MethodE"},
     "." + ErrorBlock("A.B", 1, " ebx") + "." + ErrorBlock("C.D", 4, " edi")},
    {"TwoMethodsTwoBlocks", {"Method A.B", "  mov ebx, 1", "MethodEnd", "Method A.B", "  mov ebx, 1", "MethodEnd"},
     "." + ErrorBlock("A.B", 1, " ebx") + "." + ErrorBlock("A.B", 4, " ebx")},
    {"UpperCaseBodyNameNeedsAndSatisfiesUses",
     {"Method A.B, uses ebx", "    mov EBX, 1", "MethodEnd", "Method A.C", "    mov Esi, 1", "MethodEnd"},
     ".." + ErrorBlock("A.C", 4, " esi")},
    {"UpperCaseUsesNameCoversBodyName", {"Method A.B, USES EBX Edi", "    mov ebx, 1", "MethodEnd"},
     "." + WarningBlock("A.B", 1, " Edi")},
    {"SecondHeaderBeforeMethodEndReportsOnceForBoth",
     {"Method A.B, uses edi", "    mov ebx, 1", "Method A.C, uses esi", "    mov esi, 1", "MethodEnd"},
     ".." + ErrorBlock("A.C", 3, " ebx") + WarningBlock("A.C", 3, " edi")},
    {"MethodWithoutMethodEndIsNotReported", {"Method A.B", "    mov ebx, 1"}, "."},
    {"MethodEndOutsideAMethodWritesNothing", {"    mov ebx, 1", "MethodEnd"}, ""},
    {"HeaderAndEndLinesAreNotLookedAt", {"Method A.B, uses esi, pEbx:DWORD", "    mov esi, 1", "MethodEnd ebx"}, "."},
    {"HeaderWithObjectWordOnly", {"Method Run", "    mov ebx, 1", "MethodEnd"}, "." + ErrorBlock("Run", 1, " ebx")},
    {"HeaderWithoutWords", {"Method", "    mov ebx, 1", "MethodEnd"}, "." + ErrorBlock("", 1, " ebx")},
    {"NameFromTheObjectWordOverBothLengths", {"Method  Point . Move", "    mov ebx, 1", "MethodEnd"},
     "." + ErrorBlock("Point . Mo", 1, " ebx")},
    {"LocalContinuationLineOpensNoCommentBlock",
     {"Method A.B", "    LOCAL a:DWORD, \\", "c:DWORD", "    mov ebx, 1", "MethodEnd"},
     "." + ErrorBlock("A.B", 1, " ebx")},
    {"RegisterTextIsCutAt255Characters", {"Method A.B, uses" + kLongUses, "MethodEnd"},
     "." + WarningBlock("A.B", 1, kLongUses.substr(0, 255))},
    {"FileWithoutMethods", {"; nothing here", "    mov ebx, 1"}, ""},
};

// The lambda puts the row's name into the test's name, so a failure shows which behaviour broke
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Sources, RegisterCheck, testing::ValuesIn(kRegisterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The worked example as output window 2 shows it after the command, which
// writes "Working" before the check and "\r\nReady\r\n" after it.
TEST(RegisterCheckRun, WorkedExampleReadsLineByLineAsTheCommandShowsIt) {
  const CheckOutcome outcome = RunCheckOn(&CheckRegisterPreservation, PointFile("uses esi"));
  // The two dots join the leading "Working" to make "Working..". The block begins with a line end
  // and closes with its own "Working", to which the dot of Point.Done is added.
  EXPECT_EQ("Working" + outcome.text + "\r\nReady\r\n",
            JoinLines({"Working..", "ERROR: unpreserved register detected.",
                       "  Method: Point.Move (C:\\src\\Point.asm, 42)", "    Registers: ebx", "", "Working.",
                       "Ready"}));
}

// --- Files, progress, focus and faults ------------------------------------

struct FileNameCase {
  const char* fileName;
  // True if the name passes the filter, so that the file is opened and its text looked at.
  bool examined;
};

class RegisterCheckFileFilter : public testing::TestWithParam<FileNameCase> {};

TEST_P(RegisterCheckFileFilter, ExaminesOnlySourceFiles) {
  test_support::MemoryFileSystem files;
  const std::string name = GetParam().fileName;
  // One complete method without findings: an examined file gives exactly one dot, whatever its
  // name.
  files.AddFile(name, "Method A.B\r\nMethodEnd\r\n");
  MemoryOutputPane pane;
  EXPECT_EQ(CheckRegisterPreservation({nullptr, pane, files, nullptr}, name), 1u);
  EXPECT_EQ(pane.Text(2), GetParam().examined ? "." : "");
  EXPECT_EQ(pane.CountOf(MemoryOutputPane::Call::FocusSelected), GetParam().examined ? 1u : 0u);
  // A name that is filtered out must not even be opened; the pane text alone could not tell that
  // from a file read without result.
  EXPECT_EQ(files.OpenedPaths().empty(), !GetParam().examined);
}

// The extension counts in either case, but only the last one, so x.asm.bak is out, and so is
// readme in a directory called a.asm. "(Untitled)" passes without an extension and must match in
// case.
const FileNameCase kFileNameCases[] = {
    {"x.asm", true},        {"C:\\src\\x.ASM", true}, {"x.Inc", true},       {"(Untitled)", true},
    {"x.asm.bak", false},   {"readme", false},        {"(untitled)", false}, {"C:\\a.asm\\readme", false},
};

// No name generator here: file names hold dots, colons and backslashes, which test names may not
// contain, so these tests are known by their index.
INSTANTIATE_TEST_SUITE_P(Names, RegisterCheckFileFilter, testing::ValuesIn(kFileNameCases));

TEST(RegisterCheckRun, RepaintsAfterEveryMarkAndFocusesTheOutputAtTheEnd) {
  test_support::MemoryFileSystem files;
  files.AddFile(kCheckedFile, JoinLines({"Method A.B", "  mov ebx, 1", "MethodEnd", "Method A.C", "MethodEnd"}));
  MemoryOutputPane pane;
  // Selecting window 2 first makes the focus event below carry 2. The events are then cleared, so
  // that only the check's own calls are compared.
  pane.Select(2);
  pane.ClearEvents();
  ASSERT_EQ(CheckRegisterPreservation({nullptr, pane, files, nullptr}, kCheckedFile), 1u);
  using Call = MemoryOutputPane::Call;
  // A repaint follows each progress mark, but the report block gets none of its own. The focus
  // moves once, after the last method.
  const std::vector<MemoryOutputPane::Event> expected = {
      {Call::Append, 2, "."},
      {Call::Refresh, 2, ""},
      {Call::Append, 2, ErrorBlock("A.B", 1, " ebx")},
      {Call::Append, 2, "."},
      {Call::Refresh, 2, ""},
      {Call::FocusSelected, 2, ""},
  };
  EXPECT_EQ(pane.Events(), expected);
}

TEST(RegisterCheckRun, ReadsTheEditorThatShowsTheFile) {
  test_support::MemoryFileSystem files;
  files.AddFile(kCheckedFile, JoinLines({"Method A.B", "MethodEnd"}));
  test_support::MemoryEditorLookup editors;
  // The editor's text differs from the stored file by one line. Read from the file, the source
  // would give a single dot; the error for edi proves that the open editor takes precedence.
  editors.Open(kCheckedFile, {"Method A.B", "  mov edi, 1", "MethodEnd"});
  MemoryOutputPane pane;
  ASSERT_EQ(CheckRegisterPreservation({nullptr, pane, files, &editors}, kCheckedFile), 1u);
  EXPECT_EQ(pane.Text(2), "." + ErrorBlock("A.B", 1, " edi"));
}

TEST(RegisterCheckRun, UnreadableFileWritesNothing) {
  test_support::MemoryFileSystem files;
  MemoryOutputPane pane;
  // A file that cannot be read is no fault: the result stays 1 and the pane stays empty.
  EXPECT_EQ(CheckRegisterPreservation({nullptr, pane, files, nullptr}, "C:\\missing.asm"), 1u);
  EXPECT_EQ(pane.Text(2), "");
  // Trying to read the missing file must not create it.
  EXPECT_FALSE(files.HasFile("C:\\missing.asm"));
}

// A pane that fails while a report block is written.
class FailingPane final : public ports::OutputPane {
 public:
  void Clear(std::uint32_t) override {}
  std::uint32_t Select(std::uint32_t) override { return 2; }
  void Append(std::uint32_t, std::string_view text) override {
    // A progress mark is one character long and passes; a report block is longer and throws before
    // anything of it is kept in text_.
    if (text.size() > 1) throw std::runtime_error("pane fault");
    text_.append(text);
  }
  void Refresh(std::uint32_t) override {}
  void FocusSelected() override { ++focusCalls_; }

  // What was written before the fault.
  std::string text_;
  int focusCalls_ = 0;
};

TEST(RegisterCheckRun, FaultEndsTheRunWithResultZero) {
  test_support::MemoryFileSystem files;
  // The first method lacks ebx in its uses clause, so a block is due at its end. The second one is
  // there to show that the run stops: had it gone on, text_ would hold two dots.
  files.AddFile(kCheckedFile, JoinLines({"Method A.B, uses edi", "  mov ebx, 1", "MethodEnd", "Method A.C", "MethodEnd"}));
  FailingPane pane;
  EXPECT_EQ(CheckRegisterPreservation({nullptr, pane, files, nullptr}, kCheckedFile), 0u);
  EXPECT_EQ(pane.text_, ".");
  // The focus belongs to a completed run, so a fault must leave it where it was.
  EXPECT_EQ(pane.focusCalls_, 0);
  // The file was closed again: it opens exclusively.
  EXPECT_EQ(files.OpenHandleCount(kCheckedFile), 0u);
}

}  // namespace
}  // namespace morvane::checks
