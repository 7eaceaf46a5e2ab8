/*
 * Splits text into lines that keep their ends as written, and applies edits to owned copies of
 * such lines. The views from SplitSourceText and LineTexts point into the caller's bytes, while
 * EditedLines holds its own strings. Its texts_ and ends_ run in parallel, and Apply erases the
 * same range from both so that Joined pairs each line with its own end.
 */
#include "fixes/source_text.h"

#include <optional>

#include "fixes/ordered_edits.h"

namespace morvane::fixes {

std::vector<SourceLine> SplitSourceText(std::string_view text) {
  std::vector<SourceLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back({text.substr(start), {}});
      break;
    }
    // A CR takes the byte after it along, whatever it is.
    const std::size_t endLength = text[end] == '\r' && end + 1 < text.size() ? 2 : 1;
    lines.push_back({text.substr(start, end - start), text.substr(end, endLength)});
    start = end + endLength;
  }
  return lines;
}

std::vector<std::string_view> LineTexts(std::span<const SourceLine> lines) {
  std::vector<std::string_view> texts;
  texts.reserve(lines.size());
  for (const SourceLine& line : lines) texts.push_back(line.text);
  return texts;
}

EditedLines::EditedLines(std::span<const SourceLine> lines) {
  texts_.reserve(lines.size());
  ends_.reserve(lines.size());
  for (const SourceLine& line : lines) {
    texts_.emplace_back(line.text);
    ends_.emplace_back(line.end);
  }
}

// Each line gets a LF, the last one too.
EditedLines::EditedLines(std::span<const std::string_view> lines) : texts_(lines.begin(), lines.end()), ends_(lines.size(), "\n") {}

bool EditedLines::Apply(std::span<const TextEdit> edits, std::uint32_t firstLine) {
  // Checked whole first, so that a refused set changes nothing.
  const std::optional<std::vector<TextEdit>> ordered = OrderedEditsInside(edits, firstLine, texts_);
  if (!ordered) return false;
  // From the last to the first, so that earlier positions stay where they were.
  for (auto edit = ordered->rbegin(); edit != ordered->rend(); ++edit) {
    const std::uint32_t first = edit->start.line;
    const std::uint32_t last = edit->end.line;
    std::string merged = texts_[first].substr(0, edit->start.column);
    merged += edit->newText;
    // Read before texts_[first] is overwritten, since first and last may be the same line.
    merged += std::string_view(texts_[last]).substr(edit->end.column);
    texts_[first] = std::move(merged);
    if (last == first) continue;
    ends_[first] = std::move(ends_[last]);
    texts_.erase(texts_.begin() + first + 1, texts_.begin() + last + 1);
    ends_.erase(ends_.begin() + first + 1, ends_.begin() + last + 1);
  }
  return true;
}

// The views point into texts_, so take them anew after an Apply that changed lines.
std::vector<std::string_view> EditedLines::Views() const { return {texts_.begin(), texts_.end()}; }

std::string EditedLines::Joined() const {
  std::string text;
  for (std::size_t i = 0; i < texts_.size(); ++i) text.append(texts_[i]).append(ends_[i]);
  return text;
}

}  // namespace morvane::fixes
