// LinesEditorText: lines held in memory served as an editor's text
// (ports::EditorText), so that the scanner and the checks read them exactly
// as they read an open editor.  A line's character index is the sum of the
// lengths of the lines before it, each counted with one character of line
// end.  The lines must outlive it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "ports/editor_text.h"

namespace morvane::fixes {

class LinesEditorText final : public ports::EditorText {
 public:
  explicit LinesEditorText(std::span<const std::string_view> lines);

  std::uint32_t LineCount() override;
  std::uint32_t LineStart(std::uint32_t line) override;
  std::uint32_t LineLength(std::uint32_t charIndex) override;
  std::uint32_t GetLine(std::uint32_t line, std::span<char> destination) override;

 private:
  // The start of a line: from the last line asked for when it lies at or
  // after it (the scanner reads on from line to line), else from the first.
  std::uint64_t StartOf(std::uint32_t line) noexcept;

  std::span<const std::string_view> lines_;
  std::uint32_t lastLine_ = 0;
  std::uint64_t lastStart_ = 0;
};

// An editor lookup that shows the lines for every file name asked.
class LinesEditorLookup final : public ports::EditorLookup {
 public:
  explicit LinesEditorLookup(std::span<const std::string_view> lines) : lines_(lines) {}
  std::unique_ptr<ports::EditorText> FindEditorByFile(std::string_view) override {
    return std::make_unique<LinesEditorText>(lines_);
  }

 private:
  std::span<const std::string_view> lines_;
};

}  // namespace morvane::fixes
