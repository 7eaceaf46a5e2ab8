// The edits that turn lines of a text into new texts: the changed part of a
// line (its common beginning and end left alone, never inside a UTF-8
// character), and the removal of whole lines.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fixes/text_edit.h"

namespace morvane::fixes {

// Nothing when the texts are the same.
void AddLineChange(std::vector<TextEdit>& edits, std::uint32_t line, std::string_view oldText, std::string_view newText);

// Removes lines [first, last] with their line ends; at the end of the text
// the line end before them goes instead.
void AddLinesRemoval(std::vector<TextEdit>& edits, std::span<const std::string_view> lines, std::uint32_t first,
                     std::uint32_t last);

}  // namespace morvane::fixes
