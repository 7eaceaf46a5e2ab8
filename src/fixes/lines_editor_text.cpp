#include "fixes/lines_editor_text.h"

#include <algorithm>
#include <cstring>

namespace morvane::fixes {

LinesEditorText::LinesEditorText(std::span<const std::string_view> lines) : lines_(lines) {}

std::uint64_t LinesEditorText::StartOf(std::uint32_t line) noexcept {
  std::uint32_t from = 0;
  std::uint64_t start = 0;
  if (line >= lastLine_) {
    from = lastLine_;
    start = lastStart_;
  }
  for (; from < line; ++from) start += lines_[from].size() + 1;
  return start;
}

std::uint32_t LinesEditorText::LineCount() {
  // An editor shows one empty line for an empty text.
  return lines_.empty() ? 1 : static_cast<std::uint32_t>(lines_.size());
}

std::uint32_t LinesEditorText::LineStart(std::uint32_t line) {
  if (line >= lines_.size()) return line == 0 ? 0 : 0xFFFFFFFFu;
  lastStart_ = StartOf(line);
  lastLine_ = line;
  return static_cast<std::uint32_t>(lastStart_);
}

std::uint32_t LinesEditorText::LineLength(std::uint32_t charIndex) {
  if (lines_.empty()) return 0;
  // The scanner asks for the line whose start it was just given.
  std::uint32_t line = lastLine_;
  if (static_cast<std::uint32_t>(lastStart_) != charIndex) {
    // The last line that starts at or before charIndex, else the first.
    line = 0;
    std::uint64_t next = lines_[0].size() + 1;
    while (line + 1 < lines_.size() && next <= charIndex) {
      ++line;
      next += lines_[line].size() + 1;
    }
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
