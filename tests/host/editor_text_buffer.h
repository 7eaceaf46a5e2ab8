// The text of one source editor: characters, lines, the selection and the
// undo steps, with the answers of the Win32 edit messages.  No window here;
// EditorControl (editor_control.h) puts it behind the "RAEdit" window class.
//
// Lines end at "\n"; a "\r" right before it belongs to the line end, so a
// line's length never counts the CR LF.  Positions are character indices
// from 0 to Length().  The selection has an anchor and a caret (the caret may
// come first); Start() and End() order them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::standin {

class EditorTextBuffer {
 public:
  std::string_view Text() const noexcept { return text_; }
  std::size_t Length() const noexcept { return text_.size(); }

  // Replaces everything; selection at 0, undo steps dropped.
  void SetText(std::string_view text);

  std::size_t Anchor() const noexcept { return anchor_; }
  std::size_t Caret() const noexcept { return caret_; }
  std::size_t Start() const noexcept { return anchor_ < caret_ ? anchor_ : caret_; }
  std::size_t End() const noexcept { return anchor_ < caret_ ? caret_ : anchor_; }
  bool HasSelection() const noexcept { return anchor_ != caret_; }
  std::string_view SelectedText() const noexcept { return std::string_view(text_).substr(Start(), End() - Start()); }

  // Both positions are clamped to the text.
  void Select(std::size_t anchor, std::size_t caret) noexcept;
  // EM_SETSEL: both -1 selects the end of the text (as the host's editor
  // does); start -1 otherwise keeps the caret and drops the selection; an end
  // of -1 or beyond the text means the end of the text.
  void SetSelectionLikeEdit(long start, long end) noexcept;

  // Replaces the selection with text and puts the caret behind it.  With
  // undoable false the undo steps are dropped, since they no longer fit.
  void ReplaceSelection(std::string_view text, bool undoable);
  bool CanUndo() const noexcept { return !undo_.empty(); }
  // Reverts the last undoable replacement and restores its selection.
  bool Undo();
  void EmptyUndo() noexcept { undo_.clear(); }

  std::size_t LineCount() const noexcept;
  std::size_t LineFromPosition(std::size_t position) const noexcept;
  std::size_t LineStart(std::size_t line) const noexcept;  // Length() past the last line
  std::size_t LineLength(std::size_t line) const noexcept;
  std::string_view Line(std::size_t line) const noexcept;
  // Start of the next line, or Length() on the last line.
  std::size_t NextLineStart(std::size_t line) const noexcept;

  // Position after stepping one character left or right (a CR LF is one step).
  std::size_t StepLeft(std::size_t position) const noexcept;
  std::size_t StepRight(std::size_t position) const noexcept;

  // The word (letters, digits, "_", "@", "$", "?") around position; empty
  // when there is none.
  std::string_view WordAt(std::size_t position) const noexcept;

 private:
  struct UndoStep {
    std::size_t position;
    std::string removed;
    std::string inserted;
    std::size_t anchorBefore;
    std::size_t caretBefore;
  };

  std::string text_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  std::vector<UndoStep> undo_;
};

}  // namespace morvane::standin
