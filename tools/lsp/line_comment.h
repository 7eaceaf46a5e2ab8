// Where a source line's comment starts: at its first ";" outside quoted
// text ('...' or "..."; a quote left open runs to the line's end, so a ";"
// after it is quoted).  A position after that ";" stands in the comment,
// and the server answers nothing about it: no completion, signature help,
// hover or definition for words a comment mentions.
#pragma once

#include <cstddef>
#include <string_view>

#include "lsp/text_document.h"

namespace morvane::lsp {

// True when the byte column of the line lies after its comment's ";".
bool IsInLineComment(std::string_view line, std::size_t byteColumn) noexcept;
bool IsInLineComment(const TextDocument& document, Position position) noexcept;

}  // namespace morvane::lsp
