/*
 * Holds an editor's text as one flat string and answers line, word and selection queries by
 * scanning it on every call, so no line index has to be kept in step with edits. Edits go through
 * ReplaceSelection, which acts on the range set beforehand by the selection methods and records
 * what Undo needs. Line and WordAt return views into the string, which the next edit may
 * invalidate.
 */
#include "host/editor_text_buffer.h"

#include <algorithm>

namespace morvane::standin {
namespace {

// Plain ASCII ranges keep the answer independent of the locale; a byte above 127 ends a word.
bool IsWordCharacter(char c) noexcept {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
         c == '$' || c == '?';
}

}  // namespace

void EditorTextBuffer::SetText(std::string_view text) {
  text_.assign(text);
  anchor_ = caret_ = 0;
  undo_.clear();
}

void EditorTextBuffer::Select(std::size_t anchor, std::size_t caret) noexcept {
  anchor_ = std::min(anchor, text_.size());
  caret_ = std::min(caret, text_.size());
}

void EditorTextBuffer::SetSelectionLikeEdit(long start, long end) noexcept {
  if (start == -1 && end == -1) {  // the host's editor: the end of the text
    Select(text_.size(), text_.size());
    return;
  }
  if (start == -1) {
    anchor_ = caret_;
    return;
  }
  // Any negative position means the end, so (0, -1) selects the whole text with the caret last.
  const auto clamp = [this](long position) {
    return position < 0 ? text_.size() : std::min(static_cast<std::size_t>(position), text_.size());
  };
  Select(clamp(start), clamp(end));
}

void EditorTextBuffer::ReplaceSelection(std::string_view text, bool undoable) {
  const std::size_t start = Start();
  const std::size_t end = End();
  if (undoable) {
    // The step must be taken before the replace below, while the old text and selection still
    // exist.
    undo_.push_back(UndoStep{start, text_.substr(start, end - start), std::string(text), anchor_, caret_});
  } else {
    undo_.clear();
  }
  text_.replace(start, end - start, text);
  anchor_ = caret_ = start + text.size();
}

bool EditorTextBuffer::Undo() {
  if (undo_.empty()) return false;
  const UndoStep step = std::move(undo_.back());
  undo_.pop_back();
  // Positions fit only because steps are undone newest first. Replacing "bc" in "abcd" with "X"
  // gives "aXd"; undoing swaps the one character at 1 for "bc".
  text_.replace(step.position, step.inserted.size(), step.removed);
  Select(step.anchorBefore, step.caretBefore);
  return true;
}

std::size_t EditorTextBuffer::LineCount() const noexcept {
  return static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1;
}

std::size_t EditorTextBuffer::LineFromPosition(std::size_t position) const noexcept {
  position = std::min(position, text_.size());
  return static_cast<std::size_t>(
      std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
}

std::size_t EditorTextBuffer::LineStart(std::size_t line) const noexcept {
  std::size_t position = 0;
  for (std::size_t i = 0; i < line; ++i) {
    const std::size_t newline = text_.find('\n', position);
    if (newline == std::string::npos) return text_.size();
    position = newline + 1;
  }
  return position;
}

std::string_view EditorTextBuffer::Line(std::size_t line) const noexcept {
  if (line >= LineCount()) return {};
  const std::size_t start = LineStart(line);
  std::size_t end = text_.find('\n', start);
  if (end == std::string::npos) end = text_.size();
  // Without end > start, an empty first line would read before the text. A "\r" that ends the text
  // has no "\n" after it and stays in the line.
  if (end > start && text_[end - 1] == '\r' && end < text_.size()) --end;
  return std::string_view(text_).substr(start, end - start);
}

std::size_t EditorTextBuffer::LineLength(std::size_t line) const noexcept { return Line(line).size(); }

std::size_t EditorTextBuffer::NextLineStart(std::size_t line) const noexcept {
  const std::size_t newline = text_.find('\n', LineStart(line));
  return newline == std::string::npos ? text_.size() : newline + 1;
}

std::size_t EditorTextBuffer::StepLeft(std::size_t position) const noexcept {
  if (position == 0) return 0;
  position = std::min(position, text_.size());
  // In "ab\r\ncd" this goes from 4 to 2, and StepRight goes from 2 to 4.
  if (position >= 2 && text_[position - 1] == '\n' && text_[position - 2] == '\r') return position - 2;
  return position - 1;
}

std::size_t EditorTextBuffer::StepRight(std::size_t position) const noexcept {
  if (position >= text_.size()) return text_.size();
  if (text_[position] == '\r' && position + 1 < text_.size() && text_[position + 1] == '\n') return position + 2;
  return position + 1;
}

// Scans both ways, so a position just behind a word still finds it: in "mov eax", 3 gives "mov"
// and 4 gives "eax".
std::string_view EditorTextBuffer::WordAt(std::size_t position) const noexcept {
  position = std::min(position, text_.size());
  std::size_t start = position;
  while (start > 0 && IsWordCharacter(text_[start - 1])) --start;
  std::size_t end = position;
  while (end < text_.size() && IsWordCharacter(text_[end])) ++end;
  return std::string_view(text_).substr(start, end - start);
}

}  // namespace morvane::standin
