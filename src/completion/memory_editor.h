// MemoryEditor: a source editor in memory, for the simulator, the tests,
// the fuzz target and the benchmark.
//
// It holds lines (one CR LF between two lines, counted as two positions, as
// the editor-text port reads them) and a selection whose end is the caret.
// Like the host's editor it notifies its listener of every change with a
// SelectionChange (selection type 1, the selection, the caret's line, its
// start and text): every text change with the changed flag 1, every caret
// or selection move without one with the flag 0.  An action that changes
// nothing notifies nothing.
//
// The editing actions are those of typing: a character or text inserted at
// the caret (replacing the selection), a line break, backspace and delete
// (across line ends), the caret moved by characters (across line ends) or
// by lines (keeping the column, cut to the line's length, stopping at the
// first and last lines).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "completion/completion_editor.h"
#include "completion/selection_change.h"

namespace morvane::completion {

class MemoryEditor final : public CompletionEditor {
 public:
  using Listener = std::function<void(const SelectionChange&)>;

  // The text is split into lines at CR LF, CR and LF.
  explicit MemoryEditor(std::string_view text);

  void SetListener(Listener listener) { listener_ = std::move(listener); }

  // --- ports::EditorText ---
  std::uint32_t LineCount() override { return static_cast<std::uint32_t>(lines_.size()); }
  std::uint32_t LineStart(std::uint32_t line) override;
  std::uint32_t LineLength(std::uint32_t charIndex) override;
  std::uint32_t GetLine(std::uint32_t line, std::span<char> destination) override;

  // --- CompletionEditor ---
  EditorSelection GetSelection() override;
  void SetSelection(std::uint32_t start, std::uint32_t end) override;
  void ReplaceSelection(std::string_view text) override;

  // --- Set-up, without notifications ---
  // Empties the 0-based line and puts the caret at its start.
  void ClearLine(std::uint32_t line);
  void PlaceCaret(std::uint32_t line, std::uint32_t column);

  // --- Typing ---
  void Type(std::string_view text) { ReplaceSelection(text); }
  void Backspace();
  void Delete();
  void MoveCaretBy(std::int32_t characters);  // -1 left, +1 right
  void MoveCaretLines(std::int32_t lines);

  // --- What it holds ---
  const std::vector<std::string>& Lines() const { return lines_; }
  std::uint32_t Caret() const { return selectionEnd_; }
  std::uint32_t CaretLine() const { return LineOf(selectionEnd_); }
  std::uint32_t StartOfLine(std::uint32_t line) const;
  std::string Text() const;  // lines joined with CR LF

 private:
  struct Place {
    std::uint32_t line;
    std::uint32_t column;
  };
  static constexpr std::uint32_t kLineEnd = 2;

  void Rebuild();
  std::uint32_t LineOf(std::uint32_t position) const;
  Place PlaceOf(std::uint32_t position) const;
  std::uint32_t PositionOf(Place place) const { return starts_[place.line] + place.column; }
  std::uint32_t EndPosition() const;
  // Replaces the text between two positions; the caret goes after it.
  void Replace(std::uint32_t from, std::uint32_t to, std::string_view text);
  void MoveCaretTo(std::uint32_t position);
  void Notify(bool changed);

  std::vector<std::string> lines_;
  std::vector<std::uint32_t> starts_;  // document position of each line
  std::uint32_t selectionStart_ = 0;
  std::uint32_t selectionEnd_ = 0;
  Listener listener_;
};

}  // namespace morvane::completion
