/*
 * Builds framework paths from the environment's root by bounded appends, so an overlong one comes
 * back shortened with no error; the last two functions query Windows about a path.
 */
#include "core/framework_paths.h"

#include <windows.h>

namespace morvane::shell {

std::string FrameworkRoot() {
  char value[kMaxPathLength + 1] = {};
  const DWORD length = ::GetEnvironmentVariableA("MORVANE_PATH", value, sizeof(value));
  // A buffer that is too small makes the call return the size needed, terminator included: a
  // 260-character value gives 261 and is refused.
  if (length == 0 || length > kMaxPathLength) return {};
  return std::string(value, length);
}

void AppendToPath(std::string& path, std::string_view part) {
  // Keeps the unsigned subtraction below from wrapping; at 250 characters, 9 more fit.
  if (path.size() >= kMaxPathLength) return;
  path.append(part.substr(0, kMaxPathLength - path.size()));
}

std::string FrameworkPath(std::string_view below) {
  std::string path = FrameworkRoot();
  AppendToPath(path, below);
  return path;
}

std::string ObjectDefinitionPath(std::string_view name) {
  std::string path = FrameworkPath(kObjectsDirectory);
  AppendToPath(path, name);
  AppendToPath(path, ".inc");
  return path;
}

bool FileExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string FullLongPathName(const char* name) {
  char full[kMaxPathLength + 1] = {};
  const DWORD fullLength = ::GetFullPathNameA(name, sizeof(full), full, nullptr);
  if (fullLength == 0 || fullLength >= sizeof(full)) return {};
  char longForm[kMaxPathLength + 1] = {};
  const DWORD longLength = ::GetLongPathNameA(full, longForm, sizeof(longForm));
  // Expanding short names can outgrow the buffer, so a long form that does not fit also ends here.
  if (longLength == 0 || longLength >= sizeof(longForm)) return std::string(full, fullLength);
  return std::string(longForm, longLength);
}

}  // namespace morvane::shell
