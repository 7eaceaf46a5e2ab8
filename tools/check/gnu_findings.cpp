/*
 * Reads a check's report text back into separate findings and words each as a single line. The
 * report is split into lines, a known title opens a block, the method line below it gives name and
 * line number, and the lines after that give the registers or locals. Lines that fit no block are
 * skipped without an error.
 */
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

// The views point into text, which must outlive them. Text ending in a line end gives a last empty
// line: "a\r\n" becomes "a" and "".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t end = text.find(kLineEnd);
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + kLineEnd.size());
  }
}

std::optional<FindingKind> TitleKind(std::string_view line) {
  for (const BlockTitle& title : kTitles) {
    if (line == title.text) return title.kind;
  }
  return std::nullopt;
}

// "  Method: " name " (" file ", " number ")": the name and the number.  The
// file is known, so a name or path holding " (" or ", " reads right.
bool ParseMethodLine(std::string_view line, std::string_view fileName, Finding& finding) {
  if (!line.starts_with(kMethodMark) || !line.ends_with(")")) return false;
  const std::string fileOpen = " (" + std::string(fileName) + ", ";
  // Searching from the right finds the file part at the end even if the method name contains the
  // same characters.
  const std::size_t open = line.rfind(fileOpen);
  if (open == std::string_view::npos || open < kMethodMark.size()) return false;
  // For "  Method: Move (a.asm, 12)" the size is 26, open is 14 and fileOpen has 9 characters, so
  // the number starts at 23 and has 26 - 1 - 14 - 9 = 2 digits. The count cannot wrap, because
  // fileOpen ends in a space and so never covers the closing bracket.
  const std::string_view number = line.substr(open + fileOpen.size(), line.size() - 1 - open - fileOpen.size());
  // Ten digits suffice for a 32-bit number and cannot overflow the 64-bit sum, so the range test
  // after the loop is reliable.
  if (number.empty() || number.size() > 10) return false;
  std::uint64_t value = 0;
  for (const char c : number) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > 0xFFFFFFFFu) return false;
  finding.method = std::string(line.substr(kMethodMark.size(), open - kMethodMark.size()));
  finding.line = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace

std::vector<Finding> FindingsInReport(std::string_view report, std::string_view fileName) {
  std::vector<Finding> findings;
  const std::vector<std::string_view> lines = SplitLines(report);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::optional<FindingKind> kind = TitleKind(lines[i]);
    if (!kind) continue;
    Finding block{*kind, {}, 0, {}};
    // On failure just the title is passed over, and the next line is still tried as a title
    // itself.
    if (!ParseMethodLine(lines[i + 1], fileName, block)) continue;
    std::size_t next = i + 2;
    if (*kind == FindingKind::UnusedVariable) {
      // One block can list several locals. Each push copies the block, so they share kind, method
      // and line.
      for (; next < lines.size() && lines[next].starts_with(kLocalMark); ++next) {
        block.name = std::string(lines[next].substr(kLocalMark.size()));
        findings.push_back(block);
      }
    } else if (next < lines.size() && lines[next].starts_with(kRegistersMark)) {
      std::string_view names = lines[next].substr(kRegistersMark.size());
      while (!names.empty()) {
        const std::size_t space = names.find(' ');
        const std::string_view name = names.substr(0, space);
        // Names are split at single spaces, so a leading or doubled space gives an empty piece: "
        // ebx edi" yields "", "ebx" and "edi".
        if (!name.empty()) {
          block.name = std::string(name);
          findings.push_back(block);
        }
        if (space == std::string_view::npos) break;
        names.remove_prefix(space + 1);
      }
      ++next;
    }
    // The loop's own increment then lands on next, the first line not consumed by this block.
    i = next - 1;
  }
  return findings;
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
