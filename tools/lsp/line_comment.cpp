/*
 * Tells by one scan from the left, tracking quotes, whether a position stands in a line's comment;
 * the document overload first turns a protocol position into a byte column.
 */
#include "lsp/line_comment.h"

namespace morvane::lsp {

bool IsInLineComment(std::string_view line, std::size_t byteColumn) noexcept {
  char quote = 0;
  // The byte at byteColumn itself is not read: in "a ;b" column 2, at the ";", is outside the
  // comment and column 3 is inside.
  for (std::size_t at = 0; at < byteColumn && at < line.size(); ++at) {
    const char c = line[at];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      return true;
    }
  }
  return false;
}

bool IsInLineComment(const TextDocument& document, Position position) noexcept {
  return IsInLineComment(document.Line(position.line), document.ByteColumn(position.line, position.character));
}

}  // namespace morvane::lsp
