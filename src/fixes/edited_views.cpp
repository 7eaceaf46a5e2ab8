#include "fixes/edited_views.h"

#include <optional>

#include "fixes/ordered_edits.h"

namespace morvane::fixes {

bool EditedViews::Apply(std::span<const std::string_view> lines, std::span<const TextEdit> edits,
                        std::uint32_t firstLine) {
  views_.clear();
  held_.clear();
  const std::optional<std::vector<TextEdit>> ordered = OrderedEditsInside(edits, firstLine, lines);
  if (!ordered) return false;
  // Each edit starts at most one changed line.
  held_.reserve(ordered->size());
  views_.reserve(lines.size());

  // From the first edit to the last: (line, column) is where the old text
  // has been taken up to; a changed line is being built in held_.back()
  // while building.
  std::uint32_t line = 0;
  std::uint32_t column = 0;
  bool building = false;
  auto finishLine = [&] {
    if (building) {
      held_.back().append(lines[line].substr(column));
      views_.push_back(held_.back());
    } else {
      views_.push_back(lines[line]);
    }
    building = false;
  };
  for (const TextEdit& edit : *ordered) {
    if (edit.start.line != line) {
      finishLine();
      views_.insert(views_.end(), lines.begin() + line + 1, lines.begin() + edit.start.line);
      line = edit.start.line;
      column = 0;
    }
    if (!building) {
      held_.emplace_back();
      building = true;
    }
    held_.back().append(lines[line].substr(column, edit.start.column - column));
    held_.back().append(edit.newText);
    line = edit.end.line;
    column = edit.end.column;
  }
  if (!lines.empty()) {
    finishLine();
    views_.insert(views_.end(), lines.begin() + line + 1, lines.end());
  }
  return true;
}

}  // namespace morvane::fixes
