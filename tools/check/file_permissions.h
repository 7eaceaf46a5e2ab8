// What replacing a file by a new one must keep of it, where the system has
// it: natively the file's permission bits, and a symbolic link (the file it
// leads to is replaced, the link stays); a file the user may not write is
// not replaced.  The Windows build keeps nothing more than the rename does
// (the new file takes its directory's rights), and a read-only file cannot
// be renamed over.
#pragma once

#include <string>

namespace morvane::check_tool {

// The file that replacing path replaces: the one a symbolic link leads to.
std::string FileToReplace(const std::string& path);

// Whether the user may write the file.
bool MayWriteFile(const std::string& path);

// Gives temporary the permission bits of file; false, with the reason,
// when that fails.
bool KeepPermissions(const std::string& temporary, const std::string& file, std::string& why);

}  // namespace morvane::check_tool
