// LineOfPosition: the 0-based line of an editor that holds a document
// position, found with the editor-text port's line starts (EM_LINEINDEX)
// by halving, so it asks about 14 line starts in a text of 10,000 lines.
//
// A position inside a line end belongs to the line before it, one past the
// text's end to the last line.  An editor that answers no line start (-1)
// for a line, or starts that do not grow, still gets an answer: some line
// whose start is at or before the position, or line 0.
#pragma once

#include <cstdint>

#include "ports/editor_text.h"

namespace morvane::completion {

std::uint32_t LineOfPosition(ports::EditorText& text, std::uint32_t position);

}  // namespace morvane::completion
