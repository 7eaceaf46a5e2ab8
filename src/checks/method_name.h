// The method name that a check report shows, taken from a header line such
// as "Method Point.Move, uses esi" (keyword, object word, method word).
//
// The two checks take it in two ways that agree for ordinary headers
// ("Point.Move") and differ for unusual spacing:
// - the register check from the object word over the object word's length
//   + 1 + the method word's length characters (fewer where the line ends);
// - the locals check from the second character after the keyword to the end
//   of the method word.
// A header with fewer than two words after the keyword gives the words that
// are there: the object word alone, or the empty name.
//
// Either name is a part of the header line: the ...InLine forms answer it
// there (valid while the line is), the others as a new string.
#pragma once

#include <string_view>

#include "checks/source_word.h"
#include "runtime/sz_string.h"

namespace morvane::checks {

std::string_view MethodNameFromObjectWordInLine(const SourceWord& object, const SourceWord& method) noexcept;
std::string_view MethodNameAfterKeywordInLine(const SourceWord& keyword, const SourceWord& object,
                                              const SourceWord& method) noexcept;

SzString MethodNameFromObjectWord(const SourceWord& object, const SourceWord& method);
SzString MethodNameAfterKeyword(const SourceWord& keyword, const SourceWord& object, const SourceWord& method);

}  // namespace morvane::checks
