/*
 * Builds small text edits for a changed line and for removed whole lines, appending them to the
 * caller's list. AddLineChange narrows the replacement to the part that differs, and
 * AddLinesRemoval picks the line end that goes with the lines.
 */
#include "fixes/line_edits.h"

#include <algorithm>

namespace morvane::fixes {
namespace {

bool IsUtf8Continuation(char c) noexcept { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

}  // namespace

void AddLineChange(std::vector<TextEdit>& edits, std::uint32_t line, std::string_view oldText, std::string_view newText) {
  if (oldText == newText) return;
  const std::size_t shorter = std::min(oldText.size(), newText.size());
  std::size_t prefix = 0;
  while (prefix < shorter && oldText[prefix] == newText[prefix]) ++prefix;
  std::size_t suffix = 0;
  // The bound keeps the suffix from overlapping the prefix. From "aa" to "aaa" the prefix takes 2,
  // the suffix gets 0, and the edit inserts one "a" at column 2.
  while (suffix < shorter - prefix && oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix]) {
    ++suffix;
  }
  // Both ends of the change on character starts of the old text.
  while (prefix > 0 && prefix < oldText.size() && IsUtf8Continuation(oldText[prefix])) --prefix;
  while (suffix > 0 && IsUtf8Continuation(oldText[oldText.size() - suffix])) --suffix;
  const auto begin = static_cast<std::uint32_t>(prefix);
  const auto end = static_cast<std::uint32_t>(oldText.size() - suffix);
  edits.push_back({{line, begin}, {line, end}, std::string(newText.substr(prefix, newText.size() - suffix - prefix))});
}

void AddLinesRemoval(std::vector<TextEdit>& edits, std::span<const std::string_view> lines, std::uint32_t first,
                     std::uint32_t last) {
  if (last + 1 < lines.size()) {
    edits.push_back({{first, 0}, {last + 1, 0}, {}});
    return;
  }
  if (first == 0) {
    // The whole text: one empty line stays.
    edits.push_back({{0, 0}, {last, static_cast<std::uint32_t>(lines[last].size())}, {}});
    return;
  }
  const std::uint32_t before = first - 1;
  edits.push_back({{before, static_cast<std::uint32_t>(lines[before].size())},
                   {last, static_cast<std::uint32_t>(lines[last].size())},
                   {}});
}

}  // namespace morvane::fixes
