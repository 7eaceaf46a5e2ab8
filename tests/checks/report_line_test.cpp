// Report lines: which lines name a file and a line, and which do not.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "checks/report_line.h"

namespace morvane::checks {
namespace {

// One line of report text goes into ParseReportLine, and the answer is compared with the file and
// line number of a table row. There are three outcomes: no location, a file with its number, or a
// file alone when the number cannot be used.
struct ReportLineCase {
  const char* name;
  std::string line;
  std::optional<std::string> file;   // nothing: the line names no location
  std::optional<std::uint32_t> lineNumber;
};

class ReportLineParse : public testing::TestWithParam<ReportLineCase> {};

TEST_P(ReportLineParse, AnswersFileAndLine) {
  const ReportLineCase& c = GetParam();
  const std::optional<ReportLocation> location = ParseReportLine(c.line);
  // This has to be an ASSERT: going on after a mismatch could read c.file while it is empty.
  ASSERT_EQ(location.has_value(), c.file.has_value());
  if (!location) return;
  EXPECT_EQ(location->file, *c.file);
  // Both sides are optional, so a row without a number demands that the parser leaves it empty as
  // well.
  EXPECT_EQ(location->line, c.lineNumber);
}

// In these rows the file runs from the first opening parenthesis to the last comma, so "(C:\a (1),
// b).asm, 5)" gives "C:\a (1), b).asm" and 5. The number must fit 32 bits: 4294967295 is taken,
// while 4294967296 leaves only the file.
const ReportLineCase kReportLineCases[] = {
    {"ErrorBlockMethodLine", "  Method: Point.Move (C:\\src\\Point.asm, 42)", "C:\\src\\Point.asm", 42},
    {"LineOne", "  Method: A.B (x.asm, 1)", "x.asm", 1},
    {"WithLineEnd", "  Method: A.B (x.asm, 7)\r\n", "x.asm", 7},
    {"PathWithParentheses", "  Method: A.B (C:\\Program Files (x86)\\fw\\a.asm, 12)",
     "C:\\Program Files (x86)\\fw\\a.asm", 12},
    {"PathWithComma", "  Method: A.B (C:\\src\\one, two.asm, 3)", "C:\\src\\one, two.asm", 3},
    {"PathWithCommaAndParenthesisBeforeLineEnd", "  Method: A.B (C:\\a (1), b).asm, 5)", "C:\\a (1), b).asm", 5},
    {"ProgressMarksBefore", "..  Method: A.B (a.asm, 9)", "a.asm", 9},
    {"LargestLineNumber", "  Method: A.B (a.asm, 4294967295)", "a.asm", 4294967295u},
    {"MissingClosingParenthesis", "  Method: A.B (C:\\src\\a.asm, 42", "C:\\src\\a.asm", std::nullopt},
    {"NumberNotDecimal", "  Method: A.B (a.asm, 4x)", "a.asm", std::nullopt},
    {"NumberTooLarge", "  Method: A.B (a.asm, 4294967296)", "a.asm", std::nullopt},
    {"NoNumber", "  Method: A.B (a.asm, )", "a.asm", std::nullopt},
    {"RegistersLine", "    Registers: ebx", std::nullopt, std::nullopt},
    {"LocalLine", "    - Local: dTemp", std::nullopt, std::nullopt},
    {"BlockTitle", "ERROR: unpreserved register detected.", std::nullopt, std::nullopt},
    {"Working", "Working..", std::nullopt, std::nullopt},
    {"Ready", "Ready", std::nullopt, std::nullopt},
    {"OneSpaceOnly", " Method: A.B (a.asm, 1)", std::nullopt, std::nullopt},
    {"NoOpeningParenthesis", "  Method: A.B a.asm, 1)", std::nullopt, std::nullopt},
    {"NoCommaAfterFile", "  Method: A.B (a.asm 1)", std::nullopt, std::nullopt},
    {"EmptyFile", "  Method: A.B (, 1)", std::nullopt, std::nullopt},
    {"Empty", "", std::nullopt, std::nullopt},
};

// Row names go into the test names, so they must differ from one another.
INSTANTIATE_TEST_SUITE_P(Lines, ReportLineParse, testing::ValuesIn(kReportLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::checks
