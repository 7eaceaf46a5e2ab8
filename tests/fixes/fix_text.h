// Helpers for the fix tests: a source as lines, the text after all its
// fixes, and the fix offered for one finding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/verified_fixes.h"
#include "fixes/source_text.h"

namespace morvane::fixes::testing_support {

// The text's lines (split as the checks split a file) and their texts.
struct Lines {
  explicit Lines(std::string source) : text(std::move(source)), lines(SplitSourceText(text)), views(LineTexts(lines)) {}
  std::string text;
  std::vector<SourceLine> lines;
  std::vector<std::string_view> views;
};

// The text with every fix of its findings applied (line ends kept).
inline std::string FixedText(const std::string& source, check_tool::TextFixes* outcome = nullptr) {
  const Lines text(source);
  check_tool::TextFixes fixes = check_tool::FixWholeText(text.views);
  EditedLines edited(text.lines);
  const bool applied = edited.Apply(fixes.edits);
  if (outcome != nullptr) *outcome = std::move(fixes);
  return applied ? edited.Joined() : "(edits not applied)";
}

// Joins lines with LF.
inline std::string Text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace morvane::fixes::testing_support
