#include "fixes/lines_editor_text.h"

#include <algorithm>
#include <cstring>

namespace morvane::fixes {

LinesEditorText::LinesEditorText(std::span<const std::string_view> lines) : lines_(lines) {
  starts_.reserve(lines.size() + 1);
  std::uint64_t start = 0;
  for (const std::string_view line : lines) {
    starts_.push_back(start);
    start += line.size() + 1;
  }
  starts_.push_back(start);
}

std::uint32_t LinesEditorText::LineCount() {
  // An editor shows one empty line for an empty text.
  return lines_.empty() ? 1 : static_cast<std::uint32_t>(lines_.size());
}

std::uint32_t LinesEditorText::LineStart(std::uint32_t line) {
  if (line >= lines_.size()) return line == 0 ? 0 : 0xFFFFFFFFu;
  lastLine_ = line;
  return static_cast<std::uint32_t>(starts_[line]);
}

std::uint32_t LinesEditorText::LineLength(std::uint32_t charIndex) {
  if (lines_.empty()) return 0;
  // The scanner asks for the line whose start it was just given.
  std::uint32_t line = lastLine_;
  if (static_cast<std::uint32_t>(starts_[line]) != charIndex) {
    const auto after = std::upper_bound(starts_.begin(), starts_.end() - 1, std::uint64_t{charIndex});
    line = static_cast<std::uint32_t>(std::max<std::ptrdiff_t>(after - starts_.begin() - 1, 0));
  }
  return static_cast<std::uint32_t>(lines_[line].size());
}

std::uint32_t LinesEditorText::GetLine(std::uint32_t line, std::span<char> destination) {
  if (line >= lines_.size()) return 0;
  const std::string_view text = lines_[line];
  const std::size_t count = std::min(text.size(), destination.size());
  std::memcpy(destination.data(), text.data(), count);
  return static_cast<std::uint32_t>(count);
}

}  // namespace morvane::fixes
