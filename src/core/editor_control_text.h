// The Win32 adapters of the editor-text port: the text of one of the host's
// source-editor controls, read with the edit-control line messages, and the
// lookup of the editor that shows a file among the host's open files.  A file
// open in the host is thus read as its editor shows it, unsaved changes
// included.
#pragma once

#include <windows.h>

#include <memory>

#include "ports/editor_text.h"

namespace morvane::shell {

class HostAddIn;

class EditorControlText final : public ports::EditorText {
 public:
  explicit EditorControlText(HWND editor) noexcept : editor_(editor) {}

  std::uint32_t LineCount() override;
  std::uint32_t LineStart(std::uint32_t line) override;
  std::uint32_t LineLength(std::uint32_t charIndex) override;
  std::uint32_t GetLine(std::uint32_t line, std::span<char> destination) override;

 private:
  HWND editor_;
};

class HostEditorLookup final : public ports::EditorLookup {
 public:
  explicit HostEditorLookup(const HostAddIn& host) noexcept : host_(host) {}

  std::unique_ptr<ports::EditorText> FindEditorByFile(std::string_view path) override;

 private:
  const HostAddIn& host_;
};

}  // namespace morvane::shell
