#include "check/source_walk.h"

#include <algorithm>

#include "checks/checked_file.h"

namespace morvane::check_tool {
namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

std::string Join(const std::string& directory, const std::string& name) {
  if (directory.empty() || IsSeparator(directory.back())) return directory + name;
#ifdef _WIN32
  const char separator = directory.find('\\') == std::string::npos && directory.find('/') != std::string::npos ? '/' : '\\';
#else
  const char separator = '/';
#endif
  return directory + separator + name;
}

bool IsPattern(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

bool Walk(ports::FileSystem& fileSystem, const std::string& directory, int depth, SourceWalk& walk) {
  if (depth > kMaxWalkDepth) {
    walk.error = "directories nested deeper than " + std::to_string(kMaxWalkDepth) + " levels at '" + directory +
                 "' (a link cycle?)";
    return false;
  }
  std::vector<ports::DirectoryEntry> entries;
  if (!fileSystem.ListDirectory(directory, entries)) {
    walk.error = "cannot read directory '" + directory + "'";
    return false;
  }
  std::sort(entries.begin(), entries.end(),
            [](const ports::DirectoryEntry& a, const ports::DirectoryEntry& b) { return a.name < b.name; });
  for (const ports::DirectoryEntry& entry : entries) {
    const std::string path = Join(directory, entry.name);
    if (entry.isDirectory) {
      if (!Walk(fileSystem, path, depth + 1, walk)) return false;
    } else if (checks::HasSourceExtension(entry.name)) {
      walk.files.push_back(path);
    }
  }
  return true;
}

}  // namespace

SourceWalk CollectSourceFiles(ports::FileSystem& fileSystem, const std::vector<std::string>& paths) {
  SourceWalk walk;
  for (const std::string& path : paths) {
    if (!path.empty() && fileSystem.IsDirectory(path)) {
      if (!Walk(fileSystem, path, 0, walk)) return walk;
    } else if (!path.empty() && !IsPattern(path) && fileSystem.MatchExists(path)) {
      walk.files.push_back(path);
    } else {
      walk.error = "cannot read '" + path + "': no such file or directory";
      return walk;
    }
  }
  return walk;
}

std::string UnreadableReason(ports::FileSystem& fileSystem, const std::string& file) {
#ifdef _WIN32
  // A listed name in the ANSI code page has "?", or a look-alike letter, for
  // each letter that the code page lacks.
  if (IsPattern(file)) return "its name holds * or ?, or a letter outside the ANSI code page";
  if (!fileSystem.MatchExists(file)) return "no such file, or its name has a letter outside the ANSI code page";
#else
  if (IsPattern(file)) return "its name holds * or ?";
  if (!fileSystem.MatchExists(file)) return "no such file";
#endif
  return {};
}

}  // namespace morvane::check_tool
