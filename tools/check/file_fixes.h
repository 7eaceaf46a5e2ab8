// FixFile: morvane-check --fix on one file.  The file is read whole, every
// finding the filter takes is fixed at once and verified
// (verified_fixes.h), and the new text replaces the file atomically: it is
// written to a temporary file beside it ("NAME.morvane-fix", or with a
// number where that name is taken), which is then renamed over it.  The
// other lines keep their bytes, line ends included.  When any fix cannot be
// made or the fixes do not check out, or the file cannot be read or
// replaced, the file is left as it was.
#pragma once

#include <functional>
#include <string>

#include "check/verified_fixes.h"
#include "ports/file_system.h"

namespace morvane::check_tool {

struct FileFixOutcome {
  TextFixes fixes;
  bool replaced = false;
  std::string error;  // not empty: the file could not be read or replaced, said in this text
};

// Runs on the temporary file before it is renamed over the file (to give
// it the file's permissions); false stops the replacement, with the reason.
using PrepareReplacement = std::function<bool(const std::string& temporary, const std::string& file, std::string& why)>;

FileFixOutcome FixFile(ports::FileSystem& fileSystem, const std::string& path, FindingFilter wanted,
                       const PrepareReplacement& prepare = {});

}  // namespace morvane::check_tool
