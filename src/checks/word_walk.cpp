/*
 * Handles the COMMENT blocks and quoted strings that WordWalk::Next meets, and builds the
 * list-element walk on top of Next.
 */
#include "checks/word_walk.h"

#include <cstring>

#include "runtime/sz.h"

namespace morvane::checks {

using word_walk_detail::IsBlank;

bool WordWalk::LeaveCommentBlock(const char* line) noexcept {
  if (std::strchr(line + position_, static_cast<char>(commentDelimiter_)) == nullptr) return false;
  commentDelimiter_ = 0;
  return true;
}

bool WordWalk::PassString(const char* line, std::uint32_t& p) noexcept {
  const char* close = std::strchr(line + p + 1, line[p]);
  if (close == nullptr) {
    position_ = p + 1 + static_cast<std::uint32_t>(std::strlen(line + p + 1));
    return false;
  }
  p = static_cast<std::uint32_t>(close - line) + 1;
  return true;
}

bool WordWalk::OpensCommentBlock(const char* line, std::uint32_t start, std::uint32_t end) noexcept {
  if (SzCompareNoCaseUpTo(line + start, "COMMENT", end - start) != 0) return false;
  std::uint32_t q = end + 1;
  while (IsBlank(line[q])) ++q;
  // With only blanks after the word this stores the terminator, 0, which means no block: the
  // following line is walked normally.
  commentDelimiter_ = static_cast<unsigned char>(line[q]);
  // The rest of the opening line is comment text, the delimiter included.
  position_ = q + static_cast<std::uint32_t>(std::strlen(line + q));
  return true;
}

SourceWord WordWalk::NextItem(const char* line) noexcept {
  SourceWord word;
  // In "a:DWORD, b", once a is read, the first pass gives DWORD (preceded by the colon) and the
  // second gives b.
  do {
    word = Next(line);
  } while (!word.IsNull() && word.Preceding() != ',');
  return word;
}

}  // namespace morvane::checks
