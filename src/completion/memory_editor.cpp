#include "completion/memory_editor.h"

#include <algorithm>
#include <cstring>

namespace morvane::completion {

namespace {

// The result starts with one empty line and each line end opens another, so it is never empty:
// "a\r\nb\n" gives "a", "b" and "".
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // Consumes the LF of a CR LF pair; otherwise the pair would count as two breaks and leave an
      // extra empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

}  // namespace

MemoryEditor::MemoryEditor(std::string_view text) : lines_(SplitLines(text)) { Rebuild(); }

// Each start is the previous one plus the line's length and two for its line end: lines "ab" and
// "c" start at 0 and 4.
void MemoryEditor::Rebuild() {
  starts_.resize(lines_.size());
  std::uint32_t start = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    starts_[i] = start;
    start += static_cast<std::uint32_t>(lines_[i].size()) + kLineEnd;
  }
}

std::uint32_t MemoryEditor::StartOfLine(std::uint32_t line) const { return starts_[std::min<std::size_t>(line, starts_.size() - 1)]; }

// The last line has no line end after it, so lines "ab" and "c" end at position 5, not 7.
std::uint32_t MemoryEditor::EndPosition() const {
  return starts_.back() + static_cast<std::uint32_t>(lines_.back().size());
}

std::uint32_t MemoryEditor::LineOf(std::uint32_t position) const {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
  return static_cast<std::uint32_t>(after - starts_.begin()) - 1;
}

MemoryEditor::Place MemoryEditor::PlaceOf(std::uint32_t position) const {
  const std::uint32_t line = LineOf(position);
  // A position inside a line end stands at the end of its line.
  const auto column = std::min<std::uint32_t>(position - starts_[line], static_cast<std::uint32_t>(lines_[line].size()));
  return Place{line, column};
}

std::uint32_t MemoryEditor::LineStart(std::uint32_t line) {
  return line < lines_.size() ? starts_[line] : 0xFFFFFFFFu;
}

// Takes a character position, not a line number; the position just after the last character still
// counts as on the last line.
std::uint32_t MemoryEditor::LineLength(std::uint32_t charIndex) {
  if (charIndex > EndPosition()) return 0;
  return static_cast<std::uint32_t>(lines_[LineOf(charIndex)].size());
}

std::uint32_t MemoryEditor::GetLine(std::uint32_t line, std::span<char> destination) {
  if (line >= lines_.size()) return 0;
  const std::string& text = lines_[line];
  const std::size_t n = std::min(text.size(), destination.size());
  // An empty span may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (n != 0) std::memcpy(destination.data(), text.data(), n);
  return static_cast<std::uint32_t>(n);
}

// SetSelection stores the two ends as given, so the start may lie after the caret; ordering them
// here gives Replace the from <= to it relies on.
EditorSelection MemoryEditor::GetSelection() {
  return EditorSelection{std::min(selectionStart_, selectionEnd_), std::max(selectionStart_, selectionEnd_)};
}

void MemoryEditor::SetSelection(std::uint32_t start, std::uint32_t end) {
  const std::uint32_t limit = EndPosition();
  // The round trip through PlaceOf pulls a position between CR and LF back to the line's end: in
  // "ab", "c", position 3 becomes 2. The comparison below therefore sees the adjusted values.
  start = PositionOf(PlaceOf(std::min(start, limit)));
  end = PositionOf(PlaceOf(std::min(end, limit)));
  if (start == selectionStart_ && end == selectionEnd_) return;
  selectionStart_ = start;
  selectionEnd_ = end;
  Notify(false);
}

void MemoryEditor::ReplaceSelection(std::string_view text) {
  const EditorSelection selection = GetSelection();
  // With nothing to insert or remove, Replace would still notify a text change.
  if (text.empty() && selection.start == selection.end) return;
  Replace(selection.start, selection.end, text);
}

void MemoryEditor::Replace(std::uint32_t from, std::uint32_t to, std::string_view text) {
  const Place first = PlaceOf(from);
  const Place last = PlaceOf(to);
  if (first.line == last.line && text.find_first_of("\r\n") == std::string_view::npos) {
    // Within one line (typing): the lines after it only move.
    lines_[first.line].replace(first.column, last.column - first.column, text);
    const std::uint32_t grown = static_cast<std::uint32_t>(text.size()) - (last.column - first.column);
    for (std::size_t i = first.line + 1; i < starts_.size(); ++i) starts_[i] += grown;
    selectionStart_ = selectionEnd_ = PositionOf(Place{first.line, first.column + static_cast<std::uint32_t>(text.size())});
    Notify(true);
    return;
  }
  const std::string tail = lines_[last.line].substr(last.column);
  std::vector<std::string> pieces = SplitLines(text);
  pieces.front().insert(0, lines_[first.line], 0, first.column);
  const Place caret{first.line + static_cast<std::uint32_t>(pieces.size()) - 1,
                    static_cast<std::uint32_t>(pieces.back().size())};
  pieces.back() += tail;
  lines_.erase(lines_.begin() + first.line, lines_.begin() + last.line + 1);
  lines_.insert(lines_.begin() + first.line, pieces.begin(), pieces.end());
  Rebuild();
  selectionStart_ = selectionEnd_ = PositionOf(caret);
  Notify(true);
}

void MemoryEditor::ClearLine(std::uint32_t line) {
  line = std::min<std::uint32_t>(line, static_cast<std::uint32_t>(lines_.size()) - 1);
  lines_[line].clear();
  Rebuild();
  selectionStart_ = selectionEnd_ = starts_[line];
}

void MemoryEditor::PlaceCaret(std::uint32_t line, std::uint32_t column) {
  line = std::min<std::uint32_t>(line, static_cast<std::uint32_t>(lines_.size()) - 1);
  column = std::min<std::uint32_t>(column, static_cast<std::uint32_t>(lines_[line].size()));
  selectionStart_ = selectionEnd_ = PositionOf(Place{line, column});
}

void MemoryEditor::Backspace() {
  const EditorSelection selection = GetSelection();
  if (selection.start != selection.end) return Replace(selection.start, selection.end, {});
  const Place caret = PlaceOf(selection.end);
  if (caret.column > 0) return Replace(selection.end - 1, selection.end, {});
  // At column 0 the range starts at the previous line's end, so both positions of the line end go
  // at once and the lines are joined.
  if (caret.line > 0) Replace(PositionOf(Place{caret.line - 1, static_cast<std::uint32_t>(lines_[caret.line - 1].size())}), selection.end, {});
}

void MemoryEditor::Delete() {
  const EditorSelection selection = GetSelection();
  if (selection.start != selection.end) return Replace(selection.start, selection.end, {});
  const Place caret = PlaceOf(selection.end);
  if (caret.column < lines_[caret.line].size()) return Replace(selection.end, selection.end + 1, {});
  if (caret.line + 1 < lines_.size()) Replace(selection.end, starts_[caret.line + 1], {});
}

void MemoryEditor::MoveCaretTo(std::uint32_t position) {
  // Both ends must match: collapsing a selection onto its own caret is still a change and is
  // notified.
  if (position == selectionEnd_ && position == selectionStart_) return;
  selectionStart_ = selectionEnd_ = position;
  Notify(false);
}

// Starts from the caret even when text is selected. Crossing a line end is one step although it
// spans two positions, and steps beyond either end of the document have no effect.
void MemoryEditor::MoveCaretBy(std::int32_t characters) {
  Place caret = PlaceOf(selectionEnd_);
  for (std::int32_t step = characters; step < 0; ++step) {
    if (caret.column > 0) {
      --caret.column;
    } else if (caret.line > 0) {
      --caret.line;
      caret.column = static_cast<std::uint32_t>(lines_[caret.line].size());
    }
  }
  for (std::int32_t step = characters; step > 0; --step) {
    if (caret.column < lines_[caret.line].size()) {
      ++caret.column;
    } else if (caret.line + 1 < lines_.size()) {
      ++caret.line;
      caret.column = 0;
    }
  }
  MoveCaretTo(PositionOf(caret));
}

void MemoryEditor::MoveCaretLines(std::int32_t lines) {
  const Place caret = PlaceOf(selectionEnd_);
  // The sum is made in 64 bits so that an extreme count cannot overflow before it is clamped.
  const std::int64_t target = std::clamp<std::int64_t>(std::int64_t{caret.line} + lines, 0,
                                                       static_cast<std::int64_t>(lines_.size()) - 1);
  const auto line = static_cast<std::uint32_t>(target);
  // The cut column is not remembered: moving from column 5 through a two-character line continues
  // at column 2.
  const std::uint32_t column = std::min<std::uint32_t>(caret.column, static_cast<std::uint32_t>(lines_[line].size()));
  MoveCaretTo(PositionOf(Place{line, column}));
}

std::string MemoryEditor::Text() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i != 0) text += "\r\n";
    text += lines_[i];
  }
  return text;
}

void MemoryEditor::Notify(bool changed) {
  if (!listener_) return;
  const std::uint32_t line = LineOf(selectionEnd_);
  SelectionChange change;
  change.selectionStart = selectionStart_;
  change.selectionEnd = selectionEnd_;
  change.selectionType = kCharacterSelection;
  change.line = line;
  change.lineStart = starts_[line];
  // A view into lines_, valid only until that line is next modified; a listener that keeps the
  // text must copy it.
  change.lineText = lines_[line];
  change.changed = changed ? 1 : 0;
  listener_(change);
}

}  // namespace morvane::completion
