// SourceWord: one word of a source line as the scanner answers it, and the
// keyword test that every user of the scanner applies to words.
//
// A word is a part of the scanner's current line (never copied): text points
// into the line and stays valid until the next line is read.  text is null
// when the line has no further word.  A word of length 0 with a text is the
// empty word: what stands before a separator that follows another separator
// or the line start (the "[" of "[esi]", the "." of ".if").
//
// flags: bits 0-7 the character just before the walk that found the word
// (0 at the line start), kContinuationMark when a backslash ended the word,
// kLineStartMark when the walk began at the line start.
#pragma once

#include <cstdint>
#include <string_view>

namespace morvane::checks {

inline constexpr std::uint32_t kPrecedingCharMask = 0xFFu;
inline constexpr std::uint32_t kContinuationMark = 0x10000u;
inline constexpr std::uint32_t kLineStartMark = 0x20000u;

struct SourceWord {
  const char* text = nullptr;
  std::uint32_t length = 0;
  std::uint32_t flags = 0;

  bool IsNull() const noexcept { return text == nullptr; }
  // A word with at least one character.
  bool HasText() const noexcept { return text != nullptr && length != 0; }
  std::string_view View() const noexcept { return text ? std::string_view(text, length) : std::string_view(); }
  char Preceding() const noexcept { return static_cast<char>(flags & kPrecedingCharMask); }
  bool Continued() const noexcept { return (flags & kContinuationMark) != 0; }
  bool AtLineStart() const noexcept { return (flags & kLineStartMark) != 0; }
  // Where the word ends in the line (its text when it is empty).
  const char* End() const noexcept { return text + length; }
};

namespace source_word_detail {
inline char FoldCase(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool MatchesRest(const SourceWord& word, const char* keyword) noexcept;
bool MatchesRestNoCase(const SourceWord& word, const char* keyword) noexcept;
}  // namespace source_word_detail

// True when the word equals the keyword or a leading part of it ("Meth" for
// "Method"; "MethodEnd" is longer than "Method" and does not match).  Words
// without characters match nothing.  The first character is tested inline:
// most words fail there.
inline bool MatchesKeyword(const SourceWord& word, const char* keyword) noexcept {
  return word.HasText() && word.text[0] == keyword[0] && source_word_detail::MatchesRest(word, keyword);
}

// The same, ignoring the case of ASCII letters ("loc" matches "LOCAL").
inline bool MatchesKeywordNoCase(const SourceWord& word, const char* keyword) noexcept {
  using source_word_detail::FoldCase;
  return word.HasText() && FoldCase(word.text[0]) == FoldCase(keyword[0]) &&
         source_word_detail::MatchesRestNoCase(word, keyword);
}

}  // namespace morvane::checks
