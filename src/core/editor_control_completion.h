// The Win32 adapter of the completion editor port: one of the host's
// source-editor controls, its lines read as EditorControlText reads them,
// its selection with EM_GETSEL and EM_SETSEL, and the accepted text put in
// with EM_REPLACESEL (undo allowed), during which the control notifies the
// change to its MDI child.
#pragma once

#include <windows.h>

#include <string>

#include "completion/completion_editor.h"
#include "core/editor_control_text.h"

namespace morvane::shell {

class EditorControlCompletion final : public completion::CompletionEditor {
 public:
  explicit EditorControlCompletion(HWND editor) noexcept : editor_(editor), text_(editor) {}

  std::uint32_t LineCount() override { return text_.LineCount(); }
  std::uint32_t LineStart(std::uint32_t line) override { return text_.LineStart(line); }
  std::uint32_t LineLength(std::uint32_t charIndex) override { return text_.LineLength(charIndex); }
  std::uint32_t GetLine(std::uint32_t line, std::span<char> destination) override {
    return text_.GetLine(line, destination);
  }

  completion::EditorSelection GetSelection() override;
  void SetSelection(std::uint32_t start, std::uint32_t end) override;
  void ReplaceSelection(std::string_view text) override;

 private:
  HWND editor_;
  EditorControlText text_;
};

}  // namespace morvane::shell
