// The command line of morvane-float:
//
//   morvane-float [--real4|--real8] [--decimal|--hex|--binary] [TEXT...]
//
// Options begin with "--" and may stand anywhere; the last of a pair wins;
// "--" ends them.  Every other argument is a TEXT, "-2.5" included (a TEXT
// that begins with "--" follows a "--").  "--help" (or "-h") asks for the
// usage text, "--version" for the version.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "codegen/float_text.h"

namespace morvane::float_tool {

struct FloatCommandLine {
  codegen::RealFormat format = codegen::RealFormat::Real4;      // as the dialog starts
  codegen::OutputRadix radix = codegen::OutputRadix::Hexadecimal;
  std::vector<std::string> texts;  // empty: the lines of standard input
  bool help = false;
  bool version = false;
  std::string error;  // not empty: a usage error, said in this text
};

FloatCommandLine ParseFloatCommandLine(const std::vector<std::string_view>& arguments);

inline constexpr std::string_view kUsage =
    "usage: morvane-float [--real4|--real8] [--decimal|--hex|--binary] [TEXT...]\n"
    "  TEXT       a decimal number as typed into Float input; without TEXT,\n"
    "             each line of standard input is one\n"
    "  --real4    round to Real4, 32 bits (default)\n"
    "  --real8    round to Real8, 64 bits\n"
    "  --decimal  write the bit pattern in decimal, suffix t\n"
    "  --hex      in hexadecimal, suffix h (default)\n"
    "  --binary   in binary, suffix y\n"
    "  --version  the version\n"
    "prints one line per TEXT: what Float input inserts for it, or an empty line\n"
    "when it inserts nothing (blank or invalid TEXT, named on standard error)\n"
    "exit status: 0 every TEXT converted, 1 any blank or invalid, 2 usage error\n";

}  // namespace morvane::float_tool
