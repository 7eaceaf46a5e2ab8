// Arbitrary bytes as assembly source: every finding fixed at once, as
// morvane-check --fix does, and each finding's own fix, as the language
// server offers it.  Besides the sanitizers' own findings it traps when
// verified edits do not apply to the text, or a verified edit lies outside
// it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "check/verified_fixes.h"
#include "fixes/source_text.h"

namespace {

using namespace morvane;
using fixes::EditedLines;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The first and last lines that the edits start or end on.
std::pair<std::uint32_t, std::uint32_t> SpannedLines(std::span<const fixes::TextEdit> edits) {
  std::uint32_t first = edits.front().start.line;
  std::uint32_t last = edits.front().end.line;
  for (const fixes::TextEdit& edit : edits) {
    first = std::min({first, edit.start.line, edit.end.line});
    last = std::max({last, edit.start.line, edit.end.line});
  }
  return {first, last};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<fixes::SourceLine> lines = fixes::SplitSourceText(bytes);
  const std::vector<std::string_view> texts = fixes::LineTexts(lines);

  const check_tool::TextFixes all = check_tool::FixWholeText(texts);
  if (all.failure.empty()) {
    EditedLines edited(lines);
    Require(edited.Apply(all.edits));
  } else {
    Require(all.fixed.empty());
  }

  if (texts.empty()) return 0;
  const auto lastLine = static_cast<std::uint32_t>(texts.size() - 1);
  for (const check_tool::OfferedFix& offer : check_tool::FixesAtHeaderLines(texts, 0, lastLine)) {
    Require(offer.edits.empty() != offer.refusal.empty());
    if (offer.edits.empty()) continue;
    // Applied to the lines they span alone, positions counted from the
    // first of them: the same test as applying them to the whole text (an
    // edit past its last line lies past these lines too), without copying
    // every line of it for each offer.
    const auto [first, last] = SpannedLines(offer.edits);
    Require(first <= lastLine);
    const std::span<const std::string_view> spanned(texts.data() + first, std::min(last, lastLine) - first + 1);
    EditedLines edited(spanned);
    Require(edited.Apply(offer.edits, first));
  }
  return 0;
}
