/*
 * Splits one method header line into its name, uses clause and arguments in a single forward pass.
 * The first three words drawn from the walk fix the name; a small state machine then sorts the
 * rest, moving only forward from searching to the clause to past it. Positions are kept as
 * columns, so they outlive the local copy the words point into.
 */
#include "fixes/method_header.h"

#include <string>

#include "checks/method_name.h"
#include "checks/word_walk.h"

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
  // As the scanner reads an editor's line: copied, zero-terminated, walked
  // from its start.
  const std::string text(line);
  const char* const start = text.c_str();
  checks::WordWalk walk;
  auto columnOf = [start](const char* p) { return static_cast<std::uint32_t>(p - start); };
  auto spanOf = [&](const SourceWord& word) { return ColumnSpan{columnOf(word.text), columnOf(word.End())}; };

  const SourceWord keyword = walk.Next(start);
  const SourceWord object = walk.Next(start);
  const SourceWord method = walk.Next(start);
  header.registerReportName = std::string(checks::MethodNameFromObjectWord(object, method).View());
  header.localsReportName = std::string(checks::MethodNameAfterKeyword(keyword, object, method).View());
  header.hasName = object.HasText();
  // Stays 0 when no word follows the keyword.
  if (!object.IsNull()) header.nameEnd = columnOf(method.HasText() ? method.End() : object.End());

  enum class Stage { Searching, InClause, Past } stage = Stage::Searching;
  const char* previousEnd = nullptr;
  // A null method word means the line has run out, so the walk is not asked again.
  for (SourceWord word = method.IsNull() ? method : walk.Next(start); !word.IsNull(); word = walk.Next(start)) {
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
      // In "Method A.B, uses esi, dX" esi gets columns 17 to 20; the comma at 20 then closes the
      // clause, and dX falls through to the arguments.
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
