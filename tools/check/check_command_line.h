// The command line of morvane-check:
//
//   morvane-check registers|locals [--format=pane|gnu] PATH...
//   morvane-check [registers|locals] --fix PATH...
//
// Options may stand anywhere; "--" ends them.  The first other argument
// names the check, the rest are paths; with --fix the check may be left
// out (both checks), and then every such argument is a path.
// "--help" (or "-h") asks for the usage text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane::check_tool {

enum class CheckKind { Registers, Locals };
enum class OutputFormat { Pane, Gnu };

struct CheckCommandLine {
  CheckKind check = CheckKind::Registers;
  OutputFormat format = OutputFormat::Pane;
  std::vector<std::string> paths;
  bool help = false;
  // Apply the quick fixes in place instead of reporting.
  bool fix = false;
  // --fix without a check: the findings of both checks.
  bool bothChecks = false;
  std::string error;  // not empty: a usage error, said in this text
};

CheckCommandLine ParseCheckCommandLine(const std::vector<std::string_view>& arguments);

inline constexpr std::string_view kUsage =
    "usage: morvane-check registers|locals [--format=pane|gnu] PATH...\n"
    "       morvane-check [registers|locals] --fix PATH...\n"
    "  registers  unpreserved and needlessly preserved registers of each method\n"
    "  locals     unused local variables of each method\n"
    "  PATH       a source file, or a directory walked for .asm and .inc files\n"
    "  --format=pane  the text of the IDE's output pane (default)\n"
    "  --format=gnu   one FILE:LINE: line per finding\n"
    "  --fix      apply the quick fixes in place (both checks' unless one is named)\n"
    "exit status: 0 no findings (left), 1 findings (left), 2 usage error or unreadable path\n"
    "             (with --fix also a file that could not be replaced)\n";

}  // namespace morvane::check_tool
