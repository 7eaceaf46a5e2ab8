// The locals use check.
//
// Reads one source file method by method, as the register check does (same
// header and end lines, same progress marks, same method line in its
// report).  A method's LOCAL lines (first word "LOCAL" in any case, or a
// leading part of it) declare names: the first word after the keyword and
// the first word after each comma, so "LOCAL hFile:HANDLE, buf[260]:BYTE"
// declares hFile and buf.  A declaration goes on over the next line when a
// backslash ends a word ("b:DWORD, \") or the line ends right after a comma;
// the word that carried the backslash is dropped.
//
// Every word of a later body line strikes a declared name that it equals
// exactly (case-sensitive).  Lines whose first word is empty (".if dCount")
// are not looked at.  At "MethodEnd" the names left over are reported, in
// byte order:
//   "\r\nWARNING: probable unused variable detected.\r\n"
//   "  Method: " method " (" file ", " header line ")\r\n"
//   "    - Local: " name "\r\n"   for each name
//   "\r\n" "Working"
// The list is emptied only at "MethodEnd", as in the register check.
//
// Answers 1 when the file was examined or skipped, 0 when a fault ended the
// run; then nothing more is written and the focus stays.
#pragma once

#include <cstdint>
#include <string_view>

#include "checks/check_environment.h"

namespace morvane::checks {

std::uint32_t CheckLocalVariables(const CheckEnvironment& environment, std::string_view fileName);

}  // namespace morvane::checks
