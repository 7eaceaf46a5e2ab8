// Findings read back from the report text that a check wrote for one file,
// and their one-line form for editors and CI (the form compilers use):
//
//   FILE:LINE: error: unpreserved register ebx in Point.Move
//   FILE:LINE: warning: probable unnecessary register preservation of edi in Point.Move
//   FILE:LINE: warning: probable unused variable dTemp in Point.Draw
//
// LINE is the method's header line.  A block that names several registers
// or locals gives one finding per name; a method without a name gives no
// " in ..." part.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::check_tool {

enum class FindingKind { UnpreservedRegister, UnnecessaryPreservation, UnusedVariable };

struct Finding {
  FindingKind kind;
  std::string method;
  std::uint32_t line = 0;
  std::string name;  // the register or the local
  bool operator==(const Finding&) const = default;
};

// The findings of the report text a check wrote for fileName.
std::vector<Finding> FindingsInReport(std::string_view report, std::string_view fileName);
// The same, appended to findings.
void AppendFindingsInReport(std::string_view report, std::string_view fileName, std::vector<Finding>& findings);

std::string GnuLine(const Finding& finding, std::string_view fileName);

// The finding in the words of its line, after the severity:
// "unpreserved register ebx in Point.Move".
std::string FindingMessage(const Finding& finding);
bool IsError(FindingKind kind) noexcept;

}  // namespace morvane::check_tool
