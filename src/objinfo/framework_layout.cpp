/*
 * Builds the database and definition paths from the framework root, each starting from
 * CodeDirectory and adding its pieces through AppendBounded, which keeps them within
 * kMaxPathLength.
 */
#include "objinfo/framework_layout.h"

namespace morvane::objinfo {

void AppendBounded(std::string& path, std::string_view part) {
  // Also keeps the unsigned subtraction below from wrapping when the path is already too long. A
  // path of 250 characters takes at most 259 - 250 = 9 more.
  if (path.size() >= kMaxPathLength) return;
  path.append(part.substr(0, kMaxPathLength - path.size()));
}

void AppendBounded(std::string& path, char part) { AppendBounded(path, std::string_view(&part, 1)); }

std::string CodeDirectory(std::string_view root) {
  std::string path;
  AppendBounded(path, root);
  AppendBounded(path, kPathSeparator);
  AppendBounded(path, kCodeDirectoryName);
  AppendBounded(path, kPathSeparator);
  return path;
}

std::string DatabasePath(std::string_view root) {
  std::string path = CodeDirectory(root);
  AppendBounded(path, kDatabaseFileName);
  return path;
}

std::string DatabaseTemporaryPath(std::string_view root) {
  std::string path = CodeDirectory(root);
  AppendBounded(path, kDatabaseTemporaryName);
  return path;
}

std::string DefinitionDirectory(std::string_view root, std::string_view name) {
  std::string path = CodeDirectory(root);
  AppendBounded(path, name);
  AppendBounded(path, kPathSeparator);
  return path;
}

}  // namespace morvane::objinfo
