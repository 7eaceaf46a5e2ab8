#include "checks/word_walk.h"

#include <cstring>

#include "runtime/sz.h"

namespace morvane::checks {

using word_walk_detail::IsBlank;

std::uint32_t WordWalk::FindInLine(const char* line, std::uint32_t from, char c) const noexcept {
  if (!breaksEndLines_) {
    const char* found = std::strchr(line + from, c);
    return found != nullptr ? static_cast<std::uint32_t>(found - line) : EndOfLine(line, from);
  }
  std::uint32_t p = from;
  while (line[p] != c && !EndsLine(line[p])) ++p;
  return p;
}

std::uint32_t WordWalk::EndOfLine(const char* line, std::uint32_t from) const noexcept {
  if (!breaksEndLines_) return from + static_cast<std::uint32_t>(std::strlen(line + from));
  std::uint32_t p = from;
  while (!EndsLine(line[p])) ++p;
  return p;
}

bool WordWalk::LeaveCommentBlock(const char* line) noexcept {
  if (EndsLine(line[FindInLine(line, position_, static_cast<char>(commentDelimiter_))])) return false;
  commentDelimiter_ = 0;
  return true;
}

std::uint32_t WordWalk::PassString(const char* line, std::uint32_t quote) noexcept {
  const std::uint32_t close = FindInLine(line, quote + 1, line[quote]);
  if (EndsLine(line[close])) {
    position_ = close;
    return kUnterminated;
  }
  return close + 1;
}

bool WordWalk::OpensCommentBlock(const char* line, std::uint32_t start, std::uint32_t end) noexcept {
  if (SzCompareNoCaseUpTo(line + start, "COMMENT", end - start) != 0) return false;
  std::uint32_t q = end + 1;
  while (IsBlank(line[q])) ++q;
  // At the line's end no block starts.
  commentDelimiter_ = EndsLine(line[q]) ? 0 : static_cast<unsigned char>(line[q]);
  // The rest of the opening line is comment text, the delimiter included.
  position_ = EndOfLine(line, q);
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
