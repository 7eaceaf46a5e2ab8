/*
 * Completes the inline keyword tests once the first character has matched, bounding each
 * comparison by the word's length, not the keyword's.
 */
#include "checks/source_word.h"

#include "runtime/sz.h"

namespace morvane::checks::source_word_detail {

bool MatchesRest(const SourceWord& word, const char* keyword) noexcept {
  return SzCompareUpTo(word.text, keyword, word.length) == 0;
}

bool MatchesRestNoCase(const SourceWord& word, const char* keyword) noexcept {
  return SzCompareNoCaseUpTo(word.text, keyword, word.length) == 0;
}

}  // namespace morvane::checks::source_word_detail
