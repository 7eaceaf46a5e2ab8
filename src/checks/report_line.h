// Report lines: where a line of a check report points to.
//
// The register and locals reports name each method on a line of the form
//   "  Method: " name " (" file ", " line ")"
// A double click on such a line opens the file at the method's header line.
// ParseReportLine is the text half of that: it answers the file and the line
// number a report line names, or nothing for any other line.
//
// Paths may hold "(" and "," themselves (C:\Program Files (x86)\...), so the
// line number is taken from the end of the line: the last ", " and the ")"
// that closes the line after it.  The file is what stands between the " ("
// that follows the method name and that last ", ".  A method line that lost
// its closing ")" (cut short, say) still names its file, but no line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace morvane::checks {

struct ReportLocation {
  std::string_view file;               // a part of the parsed line
  std::optional<std::uint32_t> line;   // 1-based; absent without a closing ")"
  bool operator==(const ReportLocation&) const = default;
};

// Nothing when the line holds no "  Method: ", no " (" after it, no ", "
// after that, or names an empty file.  Trailing blanks and line-end
// characters of the line are ignored.
std::optional<ReportLocation> ParseReportLine(std::string_view line);

}  // namespace morvane::checks
