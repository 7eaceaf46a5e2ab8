/*
 * Measures, copies, trims, compares, searches and converts zero-terminated text in buffers that
 * belong to the caller. Text copied into such a buffer ends in PlaceCharacters, with its length
 * settled beforehand by SzLength or, under a limit, by BoundedLength. The four comparisons are one
 * template, CompareWalk, with different limits and case handling. No routine learns the real size
 * of a destination, so the caller must provide the room.
 */
#include "runtime/sz.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "ports/file_system.h"

namespace morvane {
namespace {

// The number of characters before source's terminator, but at most limit.
// Reads no byte at or beyond the limit, nor past the terminator.
std::uint32_t BoundedLength(const char* source, std::uint32_t limit) noexcept {
  // Zero for null lets callers hand a null source on to PlaceCharacters, which does not touch the
  // source when the length is 0.
  if (source == nullptr || limit == 0) return 0;
  // With "abc" and limit 2 no zero is found and the answer is 2; with limit 8 the zero at offset 3
  // gives 3.
  const void* terminator = std::memchr(source, '\0', limit);
  return terminator == nullptr ? limit
                               : static_cast<std::uint32_t>(static_cast<const char*>(terminator) - source);
}

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

// Plain char may be signed: 0xE4 would then be -28 and sort before 'A', while here it counts as
// 228.
unsigned char Byte(char c) noexcept { return static_cast<unsigned char>(c); }

bool IsAsciiLetter(unsigned char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

unsigned char AsciiUpper(unsigned char c) noexcept {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// Places length characters of source at destination and a terminator after
// them; answers the terminator's address.
char* PlaceCharacters(char* destination, const char* source, std::uint32_t length) noexcept {
  // The test keeps a null source away from memmove, which does not allow one even for zero bytes.
  // The terminator follows the move, because in an overlapping copy it may overwrite a source
  // character.
  if (length != 0) std::memmove(destination, source, length);
  destination[length] = '\0';
  return destination + length;
}

// The comparison walk shared by the four comparisons.  Positions at or
// beyond limit are never read.
template <bool kIgnoreCase>
std::int32_t CompareWalk(const char* a, const char* b, std::uint64_t limit) noexcept {
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  for (std::uint64_t i = 0; i < limit; ++i) {
    const unsigned char ca = Byte(a[i]);
    const unsigned char cb = Byte(b[i]);
    if (ca != cb) {
      if constexpr (kIgnoreCase) {
        // Bit 0x20 separates the two cases: 'A' is 0x41, 'a' is 0x61. The letter test is needed
        // because '@' (0x40) and '`' (0x60) differ by the same bit and must stay unequal.
        if (IsAsciiLetter(ca) && (ca ^ 0x20u) == cb) continue;
        // Folding upward decides where the characters between 'Z' and 'a' sort: '_' against 'a'
        // gives 95 - 65 = 30, where lower case would give -2.
        return static_cast<std::int32_t>(AsciiUpper(ca)) - static_cast<std::int32_t>(AsciiUpper(cb));
      } else {
        return static_cast<std::int32_t>(ca) - static_cast<std::int32_t>(cb);
      }
    }
    // Both bytes are equal here, so both strings end together. If only one had ended, the bytes
    // would differ and the walk would have returned above.
    if (ca == 0) return 0;
  }
  return 0;
}

// Larger than any 32-bit limit, so in the unlimited forms the terminator ends the walk, not the
// counter.
constexpr std::uint64_t kUnlimited = UINT64_MAX;

}  // namespace

std::uint32_t SzLength(const char* text) noexcept {
  return text == nullptr ? 0 : static_cast<std::uint32_t>(std::strlen(text));
}

char* SzTerminator(char* text) noexcept { return text == nullptr ? nullptr : text + std::strlen(text); }

const char* SzTerminator(const char* text) noexcept {
  return text == nullptr ? nullptr : text + std::strlen(text);
}

// The count includes the terminator: "abc" answers 4 and a null source, stored as the empty text,
// answers 1. Only a null destination gives 0.
std::uint32_t SzCopy(char* destination, const char* source) noexcept {
  if (destination == nullptr) return 0;
  const std::uint32_t length = SzLength(source);
  PlaceCharacters(destination, source, length);
  return length + 1;
}

char* SzCopyUpTo(char* destination, const char* source, std::uint32_t limit) noexcept {
  if (destination == nullptr) return nullptr;
  return PlaceCharacters(destination, source, BoundedLength(source, limit));
}

// Counts just the appended part: "cde" appended to "ab" answers 4, not 6.
std::uint32_t SzAppend(char* destination, const char* source) noexcept {
  if (destination == nullptr) return 0;
  return SzCopy(SzTerminator(destination), source);
}

char* SzAppendReturnEnd(char* destination, const char* source) noexcept {
  if (destination == nullptr) return nullptr;
  char* end = SzTerminator(destination);
  return PlaceCharacters(end, source, SzLength(source));
}

char* SzAppendUpTo(char* destination, const char* source, std::uint32_t limit) noexcept {
  if (destination == nullptr) return nullptr;
  char* end = SzTerminator(destination);
  const auto length = static_cast<std::uint32_t>(end - destination);
  // Must precede the subtraction below, which is unsigned and would wrap to a huge limit. With
  // "abcd", limit 6 and source "xyz", two characters fit and the result is "abcdxy".
  if (length >= limit) return end;
  return PlaceCharacters(end, source, BoundedLength(source, limit - length));
}

char* SzAppendChar(char* destination, char character) noexcept {
  if (destination == nullptr) return nullptr;
  char* end = SzTerminator(destination);
  end[0] = character;
  end[1] = '\0';
  return end;
}

char* SzAppendCharUpTo(char* destination, char character, std::uint32_t limit) noexcept {
  if (destination == nullptr) return nullptr;
  // Only the first limit characters matter: a longer destination is full.
  const std::uint32_t length = BoundedLength(destination, limit);
  // The first limit characters hold no zero, so the search for the terminator can go on from there
  // instead of starting over.
  if (length >= limit) return SzTerminator(destination + length);
  destination[length] = character;
  destination[length + 1] = '\0';
  return destination + length;
}

// Null and empty stay distinct: "" gives a one-byte block, so a null result for a non-null source
// means that the allocation failed.
SzString SzDuplicate(const char* source) noexcept {
  if (source == nullptr) return SzString();
  return SzString::FromText(std::string_view(source, SzLength(source)));
}

SzString SzDuplicateUpTo(const char* source, std::uint32_t limit) noexcept {
  if (source == nullptr) return SzString();
  return SzString::FromText(std::string_view(source, BoundedLength(source, limit)));
}

void SzTrimBlanks(char* destination, const char* source) noexcept {
  if (destination == nullptr) return;
  if (source == nullptr) source = "";
  while (IsBlank(*source)) ++source;
  // The source now points past the leading blanks, possibly inside destination; the overlap-safe
  // move shifts it down. "  ab " becomes "ab".
  SzTrimTrailingBlanks(destination, source);
}

void SzTrimTrailingBlanks(char* destination, const char* source) noexcept {
  if (destination == nullptr) return;
  // A null source has length 0, so the loop below never indexes it. Text made only of blanks also
  // shrinks to 0 and is stored as empty.
  std::uint32_t length = SzLength(source);
  while (length != 0 && IsBlank(source[length - 1])) --length;
  PlaceCharacters(destination, source, length);
}

std::int32_t SzCompare(const char* a, const char* b) noexcept { return CompareWalk<false>(a, b, kUnlimited); }

std::int32_t SzCompareUpTo(const char* a, const char* b, std::uint32_t limit) noexcept {
  return CompareWalk<false>(a, b, limit);
}

std::int32_t SzCompareNoCase(const char* a, const char* b) noexcept {
  return CompareWalk<true>(a, b, kUnlimited);
}

std::int32_t SzCompareNoCaseUpTo(const char* a, const char* b, std::uint32_t limit) noexcept {
  return CompareWalk<true>(a, b, limit);
}

const char* SzFindChar(const char* text, char character) noexcept {
  if (text == nullptr || character == '\0') return nullptr;
  return std::strchr(text, character);
}

char* SzFindChar(char* text, char character) noexcept {
  // The cast to const char* selects the const overload; without it this function would call itself
  // forever. Casting const away again is sound because the caller passed writable text.
  return const_cast<char*>(SzFindChar(static_cast<const char*>(text), character));
}

const char* SzFindLastChar(const char* text, char character) noexcept {
  if (text == nullptr || character == '\0') return nullptr;
  return std::strrchr(text, character);
}

char* SzFindLastChar(char* text, char character) noexcept {
  return const_cast<char*>(SzFindLastChar(static_cast<const char*>(text), character));
}

const char* SzFindText(const char* text, const char* pattern) noexcept {
  // An empty pattern is refused here because find would report it at position 0.
  if (text == nullptr || pattern == nullptr || *pattern == '\0') return nullptr;
  const std::string_view haystack(text);
  const std::size_t at = haystack.find(std::string_view(pattern));
  return at == std::string_view::npos ? nullptr : text + at;
}

char* SzFindText(char* text, const char* pattern) noexcept {
  return const_cast<char*>(SzFindText(static_cast<const char*>(text), pattern));
}

// The destination needs all kSzUnsignedBufferSize bytes even for small values, since to_chars is
// given ten of them. The answer leaves out the terminator: 0 gives 1.
std::uint32_t SzFromUnsigned(char* destination, std::uint32_t value) noexcept {
  if (destination == nullptr) return 0;
  // Ten digits always fit, so the conversion cannot fail.
  char* end = std::to_chars(destination, destination + kSzUnsignedBufferSize - 1, value).ptr;
  *end = '\0';
  return static_cast<std::uint32_t>(end - destination);
}

// Neither blanks nor a plus sign are skipped: " 12" and "+5" both give 0.
std::int32_t SzToInteger(const char* text) noexcept {
  if (text == nullptr) return 0;
  const bool negative = *text == '-';
  if (negative) ++text;
  // Unsigned, because overflow then wraps instead of being undefined: "4294967295" comes out as
  // -1.
  std::uint32_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) value = value * 10u + static_cast<std::uint32_t>(*text - '0');
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

int FileMatchExists(ports::FileSystem& fileSystem, const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  return fileSystem.MatchExists(name) ? 1 : 0;
}

int FileMatchExists(const char* name) { return FileMatchExists(ports::SystemFileSystem(), name); }

}  // namespace morvane
