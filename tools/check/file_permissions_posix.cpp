#include "check/file_permissions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace morvane::check_tool {

std::string FileToReplace(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : path;
}

bool MayWriteFile(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

bool KeepPermissions(const std::string& temporary, const std::string& file, std::string& why) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) {
    why = std::string("cannot read its permissions: ") + std::strerror(errno);
    return false;
  }
  if (::chmod(temporary.c_str(), status.st_mode & 07777) != 0) {
    why = std::string("cannot give the new file its permissions: ") + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace morvane::check_tool
