// Text edits as the fix engine makes them: ranges of a text's lines in byte
// columns, each replaced by new text.
//
// A position is a 0-based line and a byte column in that line (its text
// without the line end).  An edit replaces [start, end) with newText; an
// edit that ends on a later line takes the line ends in between with it, so
// (j, 0)-(j + 1, 0) removes line j whole.  newText never holds a line end.
// The edits of one fix never overlap, and come in text order.
#pragma once

#include <cstdint>
#include <string>

namespace morvane::fixes {

struct TextPosition {
  std::uint32_t line = 0;
  std::uint32_t column = 0;  // bytes
  auto operator<=>(const TextPosition&) const = default;
};

struct TextEdit {
  TextPosition start;
  TextPosition end;
  std::string newText;
  bool operator==(const TextEdit&) const = default;
};

// A part of one line: the bytes [begin, end).
struct ColumnSpan {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  bool operator==(const ColumnSpan&) const = default;
};

}  // namespace morvane::fixes
