#include "objinfo/framework_layout.h"

namespace morvane::objinfo {

void AppendBounded(std::string& path, std::string_view part) {
  // Also keeps the unsigned subtraction below from wrapping when the path is already too long. A
  // path of 250 characters takes at most 259 - 250 = 9 more.
  if (path.size() >= kMaxPathLength) return;
  path.append(part.substr(0, kMaxPathLength - path.size()));
}

bool IsDefinitionFileName(std::string_view name) noexcept {
  constexpr std::string_view kExtension = ".inc";
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name.size() - dot != kExtension.size()) return false;
  for (std::size_t i = 1; i < kExtension.size(); ++i) {
    const char c = name[dot + i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kExtension[i]) return false;
  }
  return true;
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
