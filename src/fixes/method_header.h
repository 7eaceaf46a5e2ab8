// MethodHeader: a method's header line as the checks read it, with the
// columns the fixes edit.
//
//   Method Point.Move, uses esi edi, dX:DWORD ; moves it
//
// After the keyword come the object word and the method word (the name).
// The uses clause is found as the register check finds it: the first word
// after the name that matches "uses" (any case, or a leading part), unless an
// empty word (",," or a backslash) comes first; its names are the words
// after it up to the first comma or semicolon.  The arguments are the other
// words after the name, in line order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fixes/text_edit.h"

namespace morvane::fixes {

struct UsesClause {
  ColumnSpan keyword;
  std::vector<ColumnSpan> names;
};

struct MethodHeader {
  // The method's name as each check's report shows it.
  std::string registerReportName;
  std::string localsReportName;
  // False when no word follows the keyword.
  bool hasName = false;
  // Where the name ends: after the method word, or the object word when
  // there is no method word.
  std::uint32_t nameEnd = 0;
  std::optional<UsesClause> uses;
  std::vector<std::string> arguments;
};

MethodHeader ReadMethodHeader(std::string_view line);

}  // namespace morvane::fixes
