// The implementation skeleton that "Method Setup" writes for a method: a
// separator line, an optional comment header, the Method line with its uses
// clause and numbered arguments, an optional SetObject line, an empty body
// line and MethodEnd.  The text is built as the pieces that the editor
// receives one replacement each, in order; lines end with CR LF.
//
//   #  when                          text
//   1  always                        the separator line
//   2  name line                     "; Method:    " O "." M CRLF
//   3  purpose line                  "; Purpose:   " CRLF
//   4  arguments line, no argument   "; Arguments: None." CRLF
//   5  arguments line, n arguments   "; Arguments: Arg1: " CRLF, then for each
//                                    further one ";" 12 spaces "Argi: " CRLF
//   6  return line                   "; Return:    " CRLF
//   7  note line                     "; Note:      " CRLF
//   8  any of 2-7                    CRLF
//   9  always                        "Method " O "." M
//  10  a preserved register          ", uses" and " ebx", " edi", " esi" in this order
//  11  n > 0                         "," when nothing is preserved (the empty
//                                    uses field), then ", " and
//                                    "Arg1:" type1 ", " "Arg2:" type2 ...
//  12  always                        CRLF
//  13  a SetObject register          "    SetObject " register CRLF
//  14  always                        four spaces CRLF (the empty body line)
//  15  always                        "MethodEnd" CRLF
//
// The names are not checked: empty ones give nothing on either side of the
// dot.  The arguments are split as SplitArgumentTypes does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::codegen {

enum class Register : std::uint8_t { Eax, Ebx, Ecx, Edx, Edi, Esi };

struct SkeletonRequest {
  std::string_view objectClass;
  std::string_view methodName;
  // The arguments box as it stands; leading and trailing blanks are dropped.
  std::string_view arguments;

  bool nameLine = true;
  bool purposeLine = true;
  bool argumentsLine = true;
  bool returnLine = true;
  bool noteLine = false;

  bool preserveEbx = false;
  bool preserveEdi = false;
  bool preserveEsi = false;

  std::optional<Register> setObject;
};

std::vector<std::string> MethodSkeletonPieces(const SkeletonRequest& request);
// The pieces one after the other.
std::string MethodSkeletonText(const SkeletonRequest& request);

}  // namespace morvane::codegen
