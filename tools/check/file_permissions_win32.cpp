#include "check/file_permissions.h"

#include <windows.h>

namespace morvane::check_tool {

std::string FileToReplace(const std::string& path) { return path; }

bool MayWriteFile(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

bool KeepPermissions(const std::string&, const std::string&, std::string&) { return true; }

}  // namespace morvane::check_tool
