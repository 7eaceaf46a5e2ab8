#include "fixes/method_header.h"

#include "checks/method_name.h"
#include "checks/source_scanner.h"
#include "fixes/lines_editor_text.h"

namespace morvane::fixes {
namespace {

using checks::SourceWord;

bool CommaOrSemicolonBetween(const char* from, const char* to) noexcept {
  for (const char* p = from; p < to; ++p) {
    if (*p == ',' || *p == ';') return true;
  }
  return false;
}

}  // namespace

MethodHeader ReadMethodHeader(std::string_view line) {
  MethodHeader header;
  const std::string_view lines[] = {line};
  LinesEditorText text(lines);
  checks::SourceScanner scanner(nullptr, text);
  if (!scanner.ReadNextLine()) return header;
  const char* const start = scanner.Line();
  auto columnOf = [start](const char* p) { return static_cast<std::uint32_t>(p - start); };
  auto spanOf = [&](const SourceWord& word) { return ColumnSpan{columnOf(word.text), columnOf(word.End())}; };

  const SourceWord keyword = scanner.NextWord();
  const SourceWord object = scanner.NextWord();
  const SourceWord method = scanner.NextWord();
  header.registerReportName = std::string(checks::MethodNameFromObjectWord(object, method).View());
  header.localsReportName = std::string(checks::MethodNameAfterKeyword(keyword, object, method).View());
  header.hasName = object.HasText();
  if (!object.IsNull()) header.nameEnd = columnOf(method.HasText() ? method.End() : object.End());

  enum class Stage { Searching, InClause, Past } stage = Stage::Searching;
  const char* previousEnd = nullptr;
  for (SourceWord word = method.IsNull() ? method : scanner.NextWord(); !word.IsNull(); word = scanner.NextWord()) {
    if (stage == Stage::Searching) {
      if (word.length == 0) {
        stage = Stage::Past;
      } else if (checks::MatchesKeywordNoCase(word, "uses")) {
        header.uses.emplace();
        header.uses->keyword = spanOf(word);
        previousEnd = word.End();
        stage = Stage::InClause;
        continue;
      }
    } else if (stage == Stage::InClause) {
      if (word.length == 0 || CommaOrSemicolonBetween(previousEnd, word.text)) {
        stage = Stage::Past;
      } else {
        header.uses->names.push_back(spanOf(word));
        previousEnd = word.End();
        continue;
      }
    }
    if (word.length != 0) header.arguments.emplace_back(word.View());
  }
  return header;
}

}  // namespace morvane::fixes
