// Verified fixes: the fix engine's edits (fixes/method_fixes.h) checked by
// running both checks again on the edited text.
//
// A fix is taken only when, over the lines of the methods it touches (whole
// groups of both checks' walks, which the checks read alone as they read
// them inside the text):
// - every finding it fixes is gone and no other finding comes (the others
//   keep their methods and, after removed lines, their lines); only an
//   unpreserved register may go besides, preserved with the register a fix
//   adds (ebx preserves bx);
// - every header reads as before: the method's name in both checks'
//   reports and its arguments (the words after the name outside the uses
//   clause);
// - every method declares the same locals but those removed.
//
// One engine serves the language server (the fixes of the findings at some
// header lines, one finding each) and morvane-check --fix (every finding of
// a text at once).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/gnu_findings.h"
#include "fixes/method_fixes.h"
#include "fixes/method_layout.h"
#include "fixes/text_edit.h"

namespace morvane::check_tool {

struct CheckedLines {
  std::vector<Finding> findings;  // header lines as in the whole text, from 1
  bool complete = true;           // false: a check failed on the lines
};

// Both checks over lines [range.first, range.last]: the register check's
// findings, then the locals check's.
CheckedLines CheckLines(std::span<const std::string_view> lines, fixes::LineRange range);

fixes::FixRequest FixRequestOf(const Finding& finding);

// Empty when the edits pass; else what went wrong.
std::string VerifyFixes(std::span<const std::string_view> lines, const fixes::MethodLayout& layout,
                        fixes::LineRange range, const std::vector<Finding>& before, const std::vector<Finding>& fixed,
                        std::span<const fixes::TextEdit> edits);

struct OfferedFix {
  Finding finding;
  std::string title;
  std::vector<fixes::TextEdit> edits;  // verified; empty with a refusal
  std::string refusal;                 // why there is no fix
};

// The findings reported at header lines [from, to] (0-based), each with its
// own fix.
std::vector<OfferedFix> FixesAtHeaderLines(std::span<const std::string_view> lines, std::uint32_t from, std::uint32_t to);

struct TextFixes {
  std::vector<Finding> fixed;
  std::vector<std::pair<Finding, std::string>> left;  // not fixed, and why
  std::vector<fixes::TextEdit> edits;                 // of all fixed findings together
  std::string failure;  // not empty: the edits did not verify, and no finding counts as fixed
  bool checked = true;  // false: a check failed on the text
};

// Which findings to fix; null: all of them.
using FindingFilter = bool (*)(const Finding& finding);

// Every finding of the text (that the filter takes) fixed at once.  The
// others stay as they are and are not reported.
TextFixes FixWholeText(std::span<const std::string_view> lines, FindingFilter wanted = nullptr);

}  // namespace morvane::check_tool
