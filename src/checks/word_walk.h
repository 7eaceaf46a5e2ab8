// The word walk: how one source line splits into words.
//
// WordWalk walks a zero-terminated line from a scan position and answers the
// next word (see source_word.h).  The rules, per character:
// - blanks (space, tab) separate words;
// - the 17 separators  : , . + - * / = ! < > [ ] ( ) { }  end a word and are
//   consumed; one that follows the line start, a blank run or another
//   separator gives the empty word (text at the separator, length 0);
// - a backslash ends a word like a separator and adds kContinuationMark;
// - a semicolon or the end of the line ends the walk, without being passed;
// - a quoted string (' or ") is passed over, never returned; an unterminated
//   one ends the line.  A quote that follows a word ends the word there (the
//   string is passed over by the next walk), so a word never spans a string;
// - a word followed by blanks and then another word is answered at the start
//   of the next one, which the next walk begins with;
// - every other byte, a line feed inside the line and bytes 128-255
//   included, is a word character.
//
// COMMENT blocks: when the first word of a line is COMMENT or a leading part
// of it (any letter case) and the character right after it is a blank, the
// first non-blank character after that blank becomes the block's delimiter;
// the walk answers no word, and no further word on that line.  On the
// following lines the walk answers no word until a line that holds the
// delimiter, which is then read as ordinary text from the position where the
// search began.  A line such as "C:DWORD" is no block: the word C is
// followed by a colon, not a blank.
//
// Where a line ends: at its zero terminator, or, for a walk made with
// LineEnds::AtZeroOrLineBreak, also at the first CR or LF.  A file line never
// holds either, so a scanner reading words only (SourceScanner::
// TakeWordsOnly) walks a file line where it lies in the read buffer, followed
// by its own line break, without finding its end first; an editor line may
// hold them, and there they stay word characters.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "checks/source_word.h"

namespace morvane::checks {

namespace word_walk_detail {

enum class CharKind : std::uint8_t { Word, LineEnd, Blank, Separator, Quote, Continuation };

constexpr std::array<CharKind, 256> MakeCharKinds(bool lineBreaksEndLines) {
  std::array<CharKind, 256> kinds{};
  for (CharKind& kind : kinds) kind = CharKind::Word;
  kinds[0] = CharKind::LineEnd;
  kinds[';'] = CharKind::LineEnd;
  if (lineBreaksEndLines) {
    kinds['\r'] = CharKind::LineEnd;
    kinds['\n'] = CharKind::LineEnd;
  }
  kinds[' '] = CharKind::Blank;
  kinds['\t'] = CharKind::Blank;
  for (const char c : std::string_view(":,.+-*/=!<>[](){}")) kinds[static_cast<unsigned char>(c)] = CharKind::Separator;
  kinds['\''] = CharKind::Quote;
  kinds['"'] = CharKind::Quote;
  kinds['\\'] = CharKind::Continuation;
  return kinds;
}

inline constexpr std::array<CharKind, 256> kCharKinds = MakeCharKinds(false);
inline constexpr std::array<CharKind, 256> kCharKindsEndingAtLineBreaks = MakeCharKinds(true);

inline bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

}  // namespace word_walk_detail

class WordWalk {
 public:
  enum class LineEnds { AtZero, AtZeroOrLineBreak };

  explicit WordWalk(LineEnds lineEnds = LineEnds::AtZero) noexcept
      : kinds_(lineEnds == LineEnds::AtZero ? &word_walk_detail::kCharKinds
                                            : &word_walk_detail::kCharKindsEndingAtLineBreaks),
        breaksEndLines_(lineEnds == LineEnds::AtZeroOrLineBreak) {}

  // Starts a new line: the walk begins at its first character.  The COMMENT
  // block state carries over from the previous line.
  void StartLine() noexcept { position_ = 0; }

  // The next word of line, a zero-terminated string that the caller keeps
  // unchanged between StartLine and the last call for it.  Runs for every
  // word of every check, so the common path stays inline.
  SourceWord Next(const char* line) noexcept;

  // The next word whose preceding character is a comma, or null: skips the
  // rest of a list element and answers the first word of the next one.
  SourceWord NextItem(const char* line) noexcept;

  // Hands every further word of the line that has characters to take, a
  // callable taking the word's std::string_view and answering whether to go
  // on; empty words are passed over.  The words, and where the walk stands
  // after the last one taken, are those of calling Next until it answers
  // null; this is the same walk without a SourceWord per word, for the
  // checks' body lines.
  template <class Take>
  void TakeRemainingWords(const char* line, Take&& take);

  std::uint32_t Position() const noexcept { return position_; }
  // The delimiter of the COMMENT block being skipped; 0 outside a block.
  unsigned char CommentDelimiter() const noexcept { return commentDelimiter_; }

 private:
  // Inside a COMMENT block: false while the rest of the line does not hold
  // the delimiter; otherwise the block ends and the walk goes on.
  bool LeaveCommentBlock(const char* line) noexcept;
  // Passes the quoted string whose quote stands at quote: answers the index
  // after its closing quote, or kUnterminated when the line ends first (the
  // walk then stands at the line's end).
  static constexpr std::uint32_t kUnterminated = 0xFFFFFFFFu;
  std::uint32_t PassString(const char* line, std::uint32_t quote) noexcept;
  // Whether the line-start word [start, end) opens a COMMENT block; if so
  // the block starts and the rest of the line is passed.
  bool OpensCommentBlock(const char* line, std::uint32_t start, std::uint32_t end) noexcept;

  word_walk_detail::CharKind KindOf(char c) const noexcept { return (*kinds_)[static_cast<unsigned char>(c)]; }
  bool EndsLine(char c) const noexcept { return c == '\0' || (breaksEndLines_ && (c == '\r' || c == '\n')); }
  // The index of the first c at or after from, or of the line's end when
  // the line does not hold c there.
  std::uint32_t FindInLine(const char* line, std::uint32_t from, char c) const noexcept;
  // The index of the line's end, from a position inside the line.
  std::uint32_t EndOfLine(const char* line, std::uint32_t from) const noexcept;
  // Where the walk goes on after a word ending at end: past the blanks and
  // then one separator or backslash, if one stands there.
  std::uint32_t AfterWord(const char* line, std::uint32_t end) const noexcept;

  const std::array<word_walk_detail::CharKind, 256>* kinds_;
  bool breaksEndLines_;
  std::uint32_t position_ = 0;
  unsigned char commentDelimiter_ = 0;
};

inline SourceWord WordWalk::Next(const char* line) noexcept {
  using namespace word_walk_detail;
  if (commentDelimiter_ != 0 && !LeaveCommentBlock(line)) return {};
  std::uint32_t p = position_;
  std::uint32_t flags = p == 0 ? kLineStartMark : static_cast<unsigned char>(line[p - 1]);

  // Before the word: blanks and quoted strings are passed over; a separator
  // here gives the empty word at it.
  std::uint32_t start = p;
  for (;;) {
    const CharKind kind = KindOf(line[p]);
    if (kind == CharKind::Word) break;
    if (kind == CharKind::Blank) {
      start = ++p;
    } else if (kind == CharKind::Quote) {
      p = PassString(line, p);
      if (p == kUnterminated) return {nullptr, 0, flags};
      start = p;
    } else if (kind == CharKind::LineEnd) {
      position_ = p;
      return {nullptr, 0, flags};
    } else {  // a separator or the backslash
      if (kind == CharKind::Continuation) flags |= kContinuationMark;
      position_ = p + 1;
      return {line + start, 0, flags};
    }
  }

  // The word itself.
  std::uint32_t end = p + 1;
  while (KindOf(line[end]) == CharKind::Word) ++end;

  // After it: blanks, then what ends the word.  A separator or backslash is
  // consumed; a word character, a quote or the line end is where the next
  // walk begins.
  const std::uint32_t next = AfterWord(line, end);
  // Before next stands the word's last character, a blank, the separator or
  // the backslash that was consumed.
  if (line[next - 1] == '\\') flags |= kContinuationMark;
  position_ = next;

  if ((flags & kLineStartMark) != 0 && (line[start] | 0x20) == 'c' && IsBlank(line[end]) &&
      OpensCommentBlock(line, start, end)) {
    return {nullptr, 0, flags};
  }
  return {line + start, end - start, flags};
}

inline std::uint32_t WordWalk::AfterWord(const char* line, std::uint32_t end) const noexcept {
  using namespace word_walk_detail;
  std::uint32_t next = end;
  while (IsBlank(line[next])) ++next;
  const CharKind after = KindOf(line[next]);
  if (after == CharKind::Separator || after == CharKind::Continuation) ++next;
  return next;
}

template <class Take>
void WordWalk::TakeRemainingWords(const char* line, Take&& take) {
  using namespace word_walk_detail;
  if (position_ == 0 || commentDelimiter_ != 0) {
    // The line start may open a COMMENT block, and a block's lines may end
    // it: the first word with characters comes the general way.
    SourceWord first = Next(line);
    while (!first.IsNull() && first.length == 0) first = Next(line);
    if (first.IsNull() || !take(first.View())) return;
  }
  // Words are the runs of word characters outside quoted strings, up to the
  // line end or a semicolon; everything between them is passed over.
  const std::array<CharKind, 256>& kinds = *kinds_;
  std::uint32_t p = position_;
  for (;;) {
    CharKind kind = kinds[static_cast<unsigned char>(line[p])];
    while (kind != CharKind::Word) {
      if (kind == CharKind::LineEnd) {
        position_ = p;
        return;
      }
      if (kind == CharKind::Quote) {
        p = PassString(line, p);
        if (p == kUnterminated) return;
      } else {
        ++p;
      }
      kind = kinds[static_cast<unsigned char>(line[p])];
    }
    const std::uint32_t start = p;
    do {
      ++p;
    } while (kinds[static_cast<unsigned char>(line[p])] == CharKind::Word);
    if (!take(std::string_view(line + start, p - start))) {
      position_ = AfterWord(line, p);
      return;
    }
  }
}

}  // namespace morvane::checks
