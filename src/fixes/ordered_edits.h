// The edits of a set in text order, checked against the lines they are to
// be applied to: every way of applying a set takes and refuses the same sets
// and applies them in the same order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fixes/text_edit.h"

namespace morvane::fixes {

// The edits sorted by their start, their positions made to count from
// firstLine (the line of the text that lines[0] is); nothing when an edit
// lies outside the lines (or before firstLine), its end comes before its
// start, or two overlap.  Lines: texts with size(), indexed by line.
template <typename Lines>
std::optional<std::vector<TextEdit>> OrderedEditsInside(std::span<const TextEdit> edits, std::uint32_t firstLine,
                                                        const Lines& lines) {
  std::vector<TextEdit> ordered(edits.begin(), edits.end());
  std::sort(ordered.begin(), ordered.end(), [](const TextEdit& a, const TextEdit& b) { return a.start < b.start; });
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    TextEdit& edit = ordered[i];
    if (edit.start.line < firstLine || edit.end < edit.start) return std::nullopt;
    edit.start.line -= firstLine;
    edit.end.line -= firstLine;
    if (edit.end.line >= lines.size()) return std::nullopt;
    if (edit.start.column > lines[edit.start.line].size() || edit.end.column > lines[edit.end.line].size()) {
      return std::nullopt;
    }
    if (i != 0 && ordered[i - 1].end > edit.start) return std::nullopt;
  }
  return ordered;
}

}  // namespace morvane::fixes
