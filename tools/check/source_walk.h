// The files morvane-check examines: each PATH that is a file, as given, and
// from each PATH that is a directory the .asm and .inc files beneath it
// (any letter case), walked recursively with the entries of every directory
// in byte order of their names.  File names are the directory's path as
// given joined with the names found.
#pragma once

#include <string>
#include <vector>

#include "ports/file_system.h"

namespace morvane::check_tool {

struct SourceWalk {
  std::vector<std::string> files;
  std::string error;  // not empty: a path that cannot be read, said in this text
};

SourceWalk CollectSourceFiles(ports::FileSystem& fileSystem, const std::vector<std::string>& paths);

// Why the checks cannot read FILE, a file the walk found, by its name; empty
// when they can.  They open no name with "*" or "?", which the file system
// would take for a pattern, and no file that is gone or a link to nothing.
// On Windows the walk lists names in the ANSI code page, with "?" or a
// look-alike for a letter that the code page lacks: such a name is one of
// the two.
std::string UnreadableReason(ports::FileSystem& fileSystem, const std::string& file);

// Directory levels below a PATH that the walk enters: deeper nesting is
// taken for a link cycle.
inline constexpr int kMaxWalkDepth = 64;

}  // namespace morvane::check_tool
