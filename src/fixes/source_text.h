// SourceText: a source file's bytes as the lines the checks read, each with
// its line end as written, so that an edited text keeps the other lines'
// bytes (CR LF or LF) exactly.
//
// The lines are split as the scanner splits a file: a CR ends a line and the
// byte after it is dropped whatever it is (the LF of a CR LF pair), a LF that
// does not follow a CR ends a line, the end of the bytes ends the last line,
// and a line end at the very end gives no extra empty line.  The dropped byte
// belongs to the line end, so nothing of the text is lost.
//
// EditedLines: lines that edits (text_edit.h) are applied to, with their line
// ends; the language server's documents give lines without line ends.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fixes/text_edit.h"

namespace morvane::fixes {

struct SourceLine {
  std::string_view text;  // without the line end
  std::string_view end;   // the line end as written; empty at the end of the text
};

// The lines of text; they point into it.
std::vector<SourceLine> SplitSourceText(std::string_view text);

// The lines' texts alone.
std::vector<std::string_view> LineTexts(std::span<const SourceLine> lines);

class EditedLines {
 public:
  explicit EditedLines(std::span<const SourceLine> lines);
  explicit EditedLines(std::span<const std::string_view> lines);

  // Applies the edits, whose positions count from firstLine (the text the
  // lines were taken from); false, and nothing changed, when an edit lies
  // outside the lines, its end comes before its start, or two overlap.
  bool Apply(std::span<const TextEdit> edits, std::uint32_t firstLine = 0);

  std::size_t Count() const noexcept { return texts_.size(); }
  std::span<const std::string> Texts() const noexcept { return texts_; }
  std::vector<std::string_view> Views() const;
  // The whole text, each line followed by its line end.
  std::string Joined() const;

 private:
  std::vector<std::string> texts_;
  std::vector<std::string> ends_;
};

}  // namespace morvane::fixes
