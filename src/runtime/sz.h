// The string routines: free functions over the system's zero-terminated 8-bit
// strings (Windows ANSI code page), shared by every other component.
//
// Conventions common to all routines:
// - A length counts the characters before the terminating zero.
// - A limit is a maximum number of characters; a destination that receives at
//   most limit characters holds limit + 1 bytes, because a terminator always
//   follows.  A limited routine never reads its source past the terminator nor
//   past the limit, so a limited source may be a text part that is not
//   terminated at all.
// - Copies move their bytes with an overlap-safe move, so copying within one
//   buffer (trimming in place, for instance) is sound.
// - Letter case is folded for the ASCII letters only; every byte compares as
//   an unsigned value.
// - A null source reads as the empty text; a null destination receives
//   nothing (count results are then 0, pointer results null).
//
// The routines keep no state, never report errors and allocate only in the
// two duplications, which answer an owned SzString (null for a null source
// or a failed allocation).
#pragma once

#include <cstdint>

#include "runtime/sz_string.h"

namespace morvane {

namespace ports {
class FileSystem;
}

// --- Length and end ---------------------------------------------------------

std::uint32_t SzLength(const char* text) noexcept;
// The address of the terminator (the text itself when it is empty).
char* SzTerminator(char* text) noexcept;
const char* SzTerminator(const char* text) noexcept;

// --- Copying and appending --------------------------------------------------

// Copies source with its terminator; answers the source's length + 1.
std::uint32_t SzCopy(char* destination, const char* source) noexcept;
// Copies at most limit characters and always a terminator after them; answers
// the address of that terminator.
char* SzCopyUpTo(char* destination, const char* source, std::uint32_t limit) noexcept;

// Copies source with its terminator to destination's terminator; answers the
// source's length + 1.
std::uint32_t SzAppend(char* destination, const char* source) noexcept;
// As SzAppend; answers the address of the new terminator.
char* SzAppendReturnEnd(char* destination, const char* source) noexcept;
// Appends as many characters as keep destination at no more than limit
// characters, then a terminator.  A destination that already holds limit
// characters or more is left alone.  Answers the address of destination's
// terminator afterwards.
char* SzAppendUpTo(char* destination, const char* source, std::uint32_t limit) noexcept;

// Stores character at destination's terminator and a new terminator after it;
// answers the address of the stored character.
char* SzAppendChar(char* destination, char character) noexcept;
// As SzAppendChar, but only while destination is shorter than limit
// characters; answers where the character was (or would have been) stored.
char* SzAppendCharUpTo(char* destination, char character, std::uint32_t limit) noexcept;

// A new string with a copy of source.
SzString SzDuplicate(const char* source) noexcept;
// A new string with the characters of source before its terminator, at most
// limit of them.
SzString SzDuplicateUpTo(const char* source, std::uint32_t limit) noexcept;

// Copies source without its leading and trailing blanks (space and tab).
// destination may be source itself.
void SzTrimBlanks(char* destination, const char* source) noexcept;
// Copies source without its trailing blanks.  destination may be source.
void SzTrimTrailingBlanks(char* destination, const char* source) noexcept;

// --- Comparison -------------------------------------------------------------
//
// Each walks both strings while the characters are equal and a has not ended
// and answers a's byte minus b's byte at the stopping position (0: equal).
// The limited forms compare at most limit positions and read neither string
// beyond them, which is how a word of source text (not terminated) is tested
// against a keyword: with the word's length as the limit, the word matches the
// keyword and every leading part of it.

std::int32_t SzCompare(const char* a, const char* b) noexcept;
std::int32_t SzCompareUpTo(const char* a, const char* b, std::uint32_t limit) noexcept;
// Characters that differ only in the case of an ASCII letter count as equal;
// the result is that of a comparison in upper case.
std::int32_t SzCompareNoCase(const char* a, const char* b) noexcept;
std::int32_t SzCompareNoCaseUpTo(const char* a, const char* b, std::uint32_t limit) noexcept;

// --- Search -----------------------------------------------------------------
//
// The terminator is never searched: looking for the zero character finds
// nothing.

char* SzFindChar(char* text, char character) noexcept;
const char* SzFindChar(const char* text, char character) noexcept;
char* SzFindLastChar(char* text, char character) noexcept;
const char* SzFindLastChar(const char* text, char character) noexcept;
// The first position where the whole pattern stands, case-sensitive; null
// for an empty pattern, one longer than the text, or no occurrence.
char* SzFindText(char* text, const char* pattern) noexcept;
const char* SzFindText(const char* text, const char* pattern) noexcept;

// --- Numbers and files ------------------------------------------------------

// Bytes a destination of SzFromUnsigned must hold: ten digits and a terminator.
inline constexpr std::uint32_t kSzUnsignedBufferSize = 11;

// Writes value in decimal (no sign, no leading zeros) and a terminator;
// answers the number of digits written.
std::uint32_t SzFromUnsigned(char* destination, std::uint32_t value) noexcept;
// An optional leading "-", then decimal digits, computed modulo 2^32.  The
// conversion ends at the first character that is not a digit; no digits at
// all give 0.
std::int32_t SzToInteger(const char* text) noexcept;

// 1 when at least one file or directory matches name, which may hold the
// wildcards * and ? in its last component; otherwise 0.
int FileMatchExists(ports::FileSystem& fileSystem, const char* name);
// The same on the process's real file system.
int FileMatchExists(const char* name);

}  // namespace morvane
