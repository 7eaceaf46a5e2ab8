// Arbitrary bytes as assembly source: every finding fixed at once, as
// morvane-check --fix does, and each finding's own fix, as the language
// server offers it.  Besides the sanitizers' own findings it traps when
// verified edits do not apply to the text, or a verified edit lies outside
// it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "check/verified_fixes.h"
#include "fixes/edited_views.h"
#include "fixes/source_text.h"

namespace {

using namespace morvane;

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<fixes::SourceLine> lines = fixes::SplitSourceText(bytes);
  const std::vector<std::string_view> texts = fixes::LineTexts(lines);
  // Edits applied as views take and refuse what EditedLines does, copying
  // only the lines they change.
  fixes::EditedViews edited;

  const check_tool::TextFixes all = check_tool::FixWholeText(texts);
  if (all.failure.empty()) {
    Require(edited.Apply(texts, all.edits));
  } else {
    Require(all.fixed.empty());
  }

  if (texts.empty()) return 0;
  const auto lastLine = static_cast<std::uint32_t>(texts.size() - 1);
  for (const check_tool::OfferedFix& offer : check_tool::FixesAtHeaderLines(texts, 0, lastLine)) {
    Require(offer.edits.empty() != offer.refusal.empty());
    if (!offer.edits.empty()) Require(edited.Apply(texts, offer.edits));
  }
  return 0;
}
