// morvane-check's findings as one SARIF 2.1.0 log, the form code-scanning
// services read: one run of the tool "morvane-check" with one rule per kind
// of finding and one result per finding.
//
// A result says the rule (ruleId and ruleIndex), its level (error for an
// unpreserved register, warning for the others), the finding in the words of
// the gnu format ("unpreserved register ebx in Point.Move") and where it is:
// the file (sarif_locations.h: relative to "%SRCROOT%", the current
// directory, when it lies beneath it) and the method's header line.  The
// run's invocation says whether the tool ran to its end, with the messages
// of what failed; originalUriBaseIds says where "%SRCROOT%" is.
//
// File names and texts come as the tool has them (the ANSI code page on
// Windows) and are written in UTF-8; a byte that is not UTF-8 is written as
// U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/gnu_findings.h"
#include "check/sarif_locations.h"

namespace morvane::check_tool {

struct SarifRule {
  FindingKind kind;
  std::string_view id;
  std::string_view name;
  std::string_view shortDescription;
  std::string_view fullDescription;
  std::string_view level;
};

// The rules in the log's order (a result's ruleIndex).
inline constexpr SarifRule kSarifRules[] = {
    {FindingKind::UnpreservedRegister, "MV1001", "UnpreservedRegister",
     "A method changes a register that its uses clause does not preserve.",
     "The method's body names ebx, esi or edi (or bx, si, di) and its uses clause does not list it, so the "
     "caller's value is lost.",
     "error"},
    {FindingKind::UnnecessaryPreservation, "MV1002", "UnnecessaryPreservation",
     "A method preserves a register that its body never names.",
     "The method's uses clause lists a register that its body never mentions: the push and pop are "
     "probably not needed.",
     "warning"},
    {FindingKind::UnusedVariable, "MV1003", "UnusedLocal", "A method declares a local variable that it never uses.",
     "A name of the method's LOCAL lines that its body never mentions.", "warning"},
};

class SarifLog {
 public:
  // currentDirectory: UTF-8, absolute ("%SRCROOT%"); empty when unknown.
  SarifLog(std::string currentDirectory, PathStyle style);

  void AddFindings(std::string_view fileName, const std::vector<Finding>& findings);
  // Something that failed (a file that cannot be read): the run did not
  // succeed.
  void AddFailure(std::string_view message);

  // The log, pretty-printed, ending with a line end.
  std::string Text() const;

 private:
  struct Result {
    FindingKind kind;
    std::string message;
    ArtifactUri location;
    std::uint32_t line;
  };

  std::string currentDirectory_;
  PathStyle style_;
  std::vector<Result> results_;
  std::vector<std::string> failures_;
};

}  // namespace morvane::check_tool
