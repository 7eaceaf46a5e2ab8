/*
 * Narrows a view of the line from both ends without copying, so the file in the result points into
 * the caller's text and lives no longer than it. A failed search yields nothing, while an
 * unreadable number only leaves the line number absent.
 */
#include "checks/report_line.h"

namespace morvane::checks {
namespace {

constexpr std::string_view kMethodMark = "  Method: ";
constexpr std::string_view kFileOpen = " (";
constexpr std::string_view kLineSeparator = ", ";

std::string_view WithoutTrailingSpace(std::string_view text) {
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// A decimal number of one to ten digits that fits in 32 bits.
std::optional<std::uint32_t> DecimalNumber(std::string_view digits) {
  // Ten digits reach at most 9999999999, so the 64-bit sum cannot overflow and one range check
  // after the loop is enough.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<ReportLocation> ParseReportLine(std::string_view line) {
  line = WithoutTrailingSpace(line);
  const std::size_t mark = line.find(kMethodMark);
  if (mark == std::string_view::npos) return std::nullopt;
  const std::size_t open = line.find(kFileOpen, mark + kMethodMark.size());
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t fileStart = open + kFileOpen.size();
  const std::size_t separator = line.rfind(kLineSeparator);
  // In "  Method: a, b (x)" the last ", " stands before the file; without this test the unsigned
  // length below would wrap.
  if (separator == std::string_view::npos || separator < fileStart) return std::nullopt;

  ReportLocation location{line.substr(fileStart, separator - fileStart), std::nullopt};
  if (location.file.empty()) return std::nullopt;
  if (line.back() == ')') {
    const std::size_t numberStart = separator + kLineSeparator.size();
    // The text ", )" gives an empty number here, which leaves the line absent.
    location.line = DecimalNumber(line.substr(numberStart, line.size() - 1 - numberStart));
  }
  return location;
}

}  // namespace morvane::checks
