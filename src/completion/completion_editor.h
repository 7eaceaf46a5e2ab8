// The completion editor port: the source editor that completion works in.
//
// It is the editor-text port (its lines, for the backward scan through
// SourceScanner) plus the three edit messages that accepting an entry sends:
//   GetSelection      EM_GETSEL: the selection's start and end positions
//   SetSelection      EM_SETSEL
//   ReplaceSelection  EM_REPLACESEL with undo allowed: the text replaces the
//                     selection and the caret follows it.  The host's editor
//                     notifies the change (SelectionChange, changed flag 1)
//                     before this returns, so the engine sees the inserted
//                     text as the next text change.
// Positions are document character positions.  The Win32 adapter (src/core)
// sends the messages to the editor control (the pane's parent window); the
// simulator uses MemoryEditor.
#pragma once

#include <cstdint>
#include <string_view>

#include "ports/editor_text.h"

namespace morvane::completion {

struct EditorSelection {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
};

class CompletionEditor : public ports::EditorText {
 public:
  virtual EditorSelection GetSelection() = 0;
  virtual void SetSelection(std::uint32_t start, std::uint32_t end) = 0;
  virtual void ReplaceSelection(std::string_view text) = 0;
};

}  // namespace morvane::completion
