// morvane-check --fix: the quick fixes applied to every file of the walk
// (file_fixes.h), and what was done said line by line.
//
// Standard output, one line per fixed finding, at the method's header line:
//   FILE:LINE: Preserve ebx in the uses clause (unpreserved register ebx in Point.Move)
// Standard error, one line per finding left and why, and one per file left
// as it was:
//   FILE:LINE: not fixed: probable unused variable dCount in Point.Draw: 'dCount' still stands on line 14, ...
//   morvane-check: 'FILE' left unchanged: ...
//
// Files the checks pass over (not .asm or .inc) are passed over.
//
// Exit status: 0 when no finding is left (all fixed, or none found), 1 when
// findings are left, 2 when a file cannot be read or replaced.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "check/check_command_line.h"
#include "ports/file_system.h"

namespace morvane::check_tool {

int RunFixes(const CheckCommandLine& commandLine, ports::FileSystem& fileSystem, const std::vector<std::string>& files,
             std::FILE* out, std::FILE* err);

}  // namespace morvane::check_tool
