/*
 * Collects the files to check by walking directories depth first, with one SourceWalk handed down
 * through the recursion. The first path or directory that fails sets the error and ends the whole
 * walk; the files found before it stay in the list, so callers have to look at the error first.
 */
#include "check/source_walk.h"

#include <algorithm>
#include <string_view>

#include "checks/checked_file.h"
#include "ports/wildcard_match.h"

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
  // Follows the style of the directory as given: "src/code" goes on with "/", while "src" or a
  // name holding a backslash gets a backslash.
  const char separator = directory.find('\\') == std::string::npos && directory.find('/') != std::string::npos ? '/' : '\\';
#else
  const char separator = '/';
#endif
  return directory + separator + name;
}

// A file name whose last component holds * or ? would be a search pattern
// to MatchExists; in the directories before it they are plain characters.
bool NamesAPattern(const std::string& path) {
  const auto lastSeparator = std::find_if(path.rbegin(), path.rend(), IsSeparator);
  // The distance from the match to rend is the index just after the last separator: 2 for
  // "a/b.asm", and 0, the whole path, when there is none.
  return ports::HasWildcard(std::string_view(path).substr(static_cast<std::size_t>(path.rend() - lastSeparator)));
}

bool Walk(ports::FileSystem& fileSystem, const std::string& directory, int depth, SourceWalk& walk) {
  // A PATH itself has depth 0, so 64 levels below it are entered and the 65th is an error.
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
  // Sorting makes the result independent of the order in which the file system lists entries.
  std::sort(entries.begin(), entries.end(),
            [](const ports::DirectoryEntry& a, const ports::DirectoryEntry& b) { return a.name < b.name; });
  for (const ports::DirectoryEntry& entry : entries) {
    const std::string path = Join(directory, entry.name);
    // Tested before the extension, so a directory named "old.asm" is walked and not taken for a
    // file.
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
    } else if (!path.empty() && !NamesAPattern(path) && fileSystem.MatchExists(path)) {
      // A file named outright is taken whatever its extension, and twice if it is given twice.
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
  if (NamesAPattern(file)) return "its name holds * or ?, or a letter outside the ANSI code page";
  if (!fileSystem.MatchExists(file)) return "no such file, or its name has a letter outside the ANSI code page";
#else
  if (NamesAPattern(file)) return "its name holds * or ?";
  if (!fileSystem.MatchExists(file)) return "no such file";
#endif
  return {};
}

}  // namespace morvane::check_tool
