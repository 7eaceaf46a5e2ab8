#include "check/gnu_findings.h"

#include <optional>

namespace morvane::check_tool {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kMethodMark = "  Method: ";
constexpr std::string_view kRegistersMark = "    Registers:";
constexpr std::string_view kLocalMark = "    - Local: ";

struct BlockTitle {
  std::string_view text;
  FindingKind kind;
};
// These texts must equal the report's titles to the letter. A title that differs yields no
// finding, and the exit status of the program counts findings.
constexpr BlockTitle kTitles[] = {
    {"ERROR: unpreserved register detected.", FindingKind::UnpreservedRegister},
    {"WARNING: probable unnecessary register preservation detected.", FindingKind::UnnecessaryPreservation},
    {"WARNING: probable unused variable detected.", FindingKind::UnusedVariable},
};

// The report's lines one after the other, without a list of them.
class ReportLines {
 public:
  explicit ReportLines(std::string_view text) : rest_(text) {}
  // The next line; false after the last one.
  bool Next(std::string_view& line) {
    if (done_) return false;
    const std::size_t end = rest_.find(kLineEnd);
    line = rest_.substr(0, end);
    if (end == std::string_view::npos) {
      done_ = true;
    } else {
      rest_.remove_prefix(end + kLineEnd.size());
    }
    return true;
  }

 private:
  std::string_view rest_;
  bool done_ = false;
};

std::optional<FindingKind> TitleKind(std::string_view line) {
  for (const BlockTitle& title : kTitles) {
    if (line == title.text) return title.kind;
  }
  return std::nullopt;
}

// "  Method: " name " (" file ", " number ")": the name and the number.  The
// file is known, so a name or path holding " (" or ", " reads right.
// fileOpen: " (" file ", ".
bool ParseMethodLine(std::string_view line, std::string_view fileOpen, Finding& finding) {
  if (!line.starts_with(kMethodMark) || !line.ends_with(")")) return false;
  const std::size_t open = line.rfind(fileOpen);
  if (open == std::string_view::npos || open < kMethodMark.size()) return false;
  const std::string_view number = line.substr(open + fileOpen.size(), line.size() - 1 - open - fileOpen.size());
  if (number.empty() || number.size() > 10) return false;
  std::uint64_t value = 0;
  for (const char c : number) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > 0xFFFFFFFFu) return false;
  finding.method.assign(line.substr(kMethodMark.size(), open - kMethodMark.size()));
  finding.line = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace

std::vector<Finding> FindingsInReport(std::string_view report, std::string_view fileName) {
  std::vector<Finding> findings;
  AppendFindingsInReport(report, fileName, findings);
  return findings;
}

void AppendFindingsInReport(std::string_view report, std::string_view fileName, std::vector<Finding>& findings) {
  std::string fileOpen = " (";
  fileOpen.append(fileName).append(", ");
  ReportLines lines(report);
  std::string_view line;
  bool more = lines.Next(line);
  while (more) {
    const std::optional<FindingKind> kind = TitleKind(line);
    std::string_view methodLine;
    if (!kind || !lines.Next(methodLine)) {
      more = lines.Next(line);
      continue;
    }
    Finding block{*kind, {}, 0, {}};
    if (!ParseMethodLine(methodLine, fileOpen, block)) {
      // The line after a title may start a block itself.
      line = methodLine;
      continue;
    }
    more = lines.Next(line);
    if (*kind == FindingKind::UnusedVariable) {
      for (; more && line.starts_with(kLocalMark); more = lines.Next(line)) {
        block.name.assign(line.substr(kLocalMark.size()));
        findings.push_back(block);
      }
    } else if (more && line.starts_with(kRegistersMark)) {
      std::string_view names = line.substr(kRegistersMark.size());
      while (!names.empty()) {
        const std::size_t space = names.find(' ');
        const std::string_view name = names.substr(0, space);
        if (!name.empty()) {
          block.name.assign(name);
          findings.push_back(block);
        }
        if (space == std::string_view::npos) break;
        names.remove_prefix(space + 1);
      }
      more = lines.Next(line);
    }
  }
}

std::string FindingMessage(const Finding& finding) {
  std::string message;
  switch (finding.kind) {
    case FindingKind::UnpreservedRegister: message = "unpreserved register "; break;
    case FindingKind::UnnecessaryPreservation: message = "probable unnecessary register preservation of "; break;
    case FindingKind::UnusedVariable: message = "probable unused variable "; break;
  }
  message += finding.name;
  if (!finding.method.empty()) message += " in " + finding.method;
  return message;
}

bool IsError(FindingKind kind) noexcept { return kind == FindingKind::UnpreservedRegister; }

std::string GnuLine(const Finding& finding, std::string_view fileName) {
  return std::string(fileName) + ":" + std::to_string(finding.line) + (IsError(finding.kind) ? ": error: " : ": warning: ") +
         FindingMessage(finding);
}

}  // namespace morvane::check_tool
