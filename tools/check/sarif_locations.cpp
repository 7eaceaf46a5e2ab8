/*
 * Turns file names into URIs by their text alone, without asking the file system about them. A
 * name is first taken apart into server, drive and parts, a relative one on top of the current
 * directory's parts. These are then compared with the directory's own: a file beneath it keeps
 * just the parts that follow, any other gets the full "file:" form. The path style is a parameter
 * rather than the platform's, so either kind of name can be read on either system.
 */
#include "check/sarif_locations.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#ifdef _WIN32
#include <direct.h>
#else
#include <unistd.h>
#endif

#include "check/percent_encoded.h"
#include "ports/file_system.h"

namespace morvane::check_tool {
namespace {

// An absolute path taken apart: the server of a network name, the drive
// ("C:") and the parts below, "." and ".." resolved.
struct AbsolutePath {
  std::string server;
  std::string drive;
  std::vector<std::string> parts;
};

// Folds ASCII letters only: directory names that differ in the case of an accented letter count as
// different, and the file then gets an absolute URI.
char Upper(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameText(std::string_view a, std::string_view b, PathStyle style) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (style == PathStyle::Windows ? Upper(a[i]) != Upper(b[i]) : a[i] != b[i]) return false;
  }
  return true;
}

bool IsSeparator(char c, PathStyle style) noexcept { return c == '/' || (style == PathStyle::Windows && c == '\\'); }

bool IsDriveLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool HasDrive(std::string_view path, PathStyle style) noexcept {
  return style == PathStyle::Windows && path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':';
}

// Appends the parts of a relative path, resolving "." and, unless told to
// keep them, "..".
enum class Parents { Resolve, Keep };
void AppendParts(std::string_view path, PathStyle style, std::vector<std::string>& parts,
                 Parents parents = Parents::Resolve) {
  std::size_t start = 0;
  // The bound includes the end of the path; the empty part that this gives for "" or after a
  // trailing separator is dropped below.
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end], style)) ++end;
    const std::string_view part = path.substr(start, end - start);
    if (part == ".." && parents == Parents::Resolve) {
      // A ".." at the root has nothing to remove and is dropped: "/../a.asm" gives the one part
      // "a.asm".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    start = end + 1;
  }
}

// The path taken apart when it is absolute: "/..." natively; "C:\...",
// "\\server\share\..." on Windows.
std::optional<AbsolutePath> AbsoluteOf(std::string_view path, PathStyle style) {
  AbsolutePath absolute;
  if (style == PathStyle::Windows && path.size() > 2 && IsSeparator(path[0], style) && IsSeparator(path[1], style)) {
    path.remove_prefix(2);
    std::size_t end = 0;
    while (end < path.size() && !IsSeparator(path[end], style)) ++end;
    absolute.server = std::string(path.substr(0, end));
    AppendParts(path.substr(end), style, absolute.parts);
    return absolute;
  }
  // "C:a.asm" has no separator after the colon, so it is not absolute and is left to Resolve.
  if (HasDrive(path, style) && path.size() > 2 && IsSeparator(path[2], style)) {
    absolute.drive = {Upper(path[0]), ':'};
    AppendParts(path.substr(3), style, absolute.parts);
    return absolute;
  }
  if (style == PathStyle::Posix && !path.empty() && path[0] == '/') {
    AppendParts(path.substr(1), style, absolute.parts);
    return absolute;
  }
  return std::nullopt;
}

// A path that is not absolute, read against the directory: plainly
// relative, on the directory's drive ("\src\a.asm"), or on a drive's
// current directory ("C:a.asm", taken as the directory when it is that
// drive's, else as the drive's root).
AbsolutePath Resolve(std::string_view path, const AbsolutePath& directory, PathStyle style) {
  AbsolutePath resolved = directory;
  if (HasDrive(path, style)) {
    const std::string drive{Upper(path[0]), ':'};
    // With the directory C:\src, "c:a.asm" becomes C:/src/a.asm and "D:a.asm" becomes D:/a.asm.
    if (drive != directory.drive || !directory.server.empty()) resolved = AbsolutePath{{}, drive, {}};
    path.remove_prefix(2);
  } else if (!path.empty() && IsSeparator(path[0], style)) {
    resolved.parts.clear();
  }
  AppendParts(path, style, resolved.parts);
  return resolved;
}

std::string JoinedParts(const std::vector<std::string>& parts, std::size_t first) {
  std::string joined;
  for (std::size_t i = first; i < parts.size(); ++i) {
    if (i > first) joined += '/';
    joined += PercentEncoded(parts[i]);
  }
  return joined;
}

// "file:///home/ann/a.asm", "file:///C:/src/a.asm", "file://server/share/a.asm".
std::string FileUri(const AbsolutePath& path) {
  std::string uri = "file://" + PercentEncoded(path.server) + "/";
  // The drive is added as it is, since encoding would turn its colon into "%3A".
  if (!path.drive.empty()) uri += path.drive + (path.parts.empty() ? "" : "/");
  return uri + JoinedParts(path.parts, 0);
}

bool LiesBeneath(const AbsolutePath& file, const AbsolutePath& directory, PathStyle style) {
  // Drives can be compared exactly: they are stored in upper case wherever they are set.
  if (!SameText(file.server, directory.server, style) || file.drive != directory.drive) return false;
  // The file needs at least one part more than the directory; this also keeps the index below in
  // range and the relative URI from being empty.
  if (file.parts.size() <= directory.parts.size()) return false;
  for (std::size_t i = 0; i < directory.parts.size(); ++i) {
    if (!SameText(file.parts[i], directory.parts[i], style)) return false;
  }
  return true;
}

}  // namespace

ArtifactUri ArtifactUriOf(std::string_view fileName, std::string_view currentDirectory, PathStyle style) {
  const std::optional<AbsolutePath> directory = AbsoluteOf(currentDirectory, style);
  std::optional<AbsolutePath> file = AbsoluteOf(fileName, style);
  if (!file && !directory) {
    // Nothing to resolve against: the name as it stands, below the source root.
    std::vector<std::string> parts;
    // Resolving here would turn "../lib/a.inc" into "lib/a.inc", another file, so the ".." stays.
    AppendParts(fileName, style, parts, Parents::Keep);
    return {JoinedParts(parts, 0), true};
  }
  // The directory is known here: the case with neither path absolute has returned above.
  if (!file) file = Resolve(fileName, *directory, style);
  if (directory && LiesBeneath(*file, *directory, style)) {
    return {JoinedParts(file->parts, directory->parts.size()), true};
  }
  return {FileUri(*file), false};
}

std::string DirectoryUri(std::string_view directory, PathStyle style) {
  const std::optional<AbsolutePath> absolute = AbsoluteOf(directory, style);
  if (!absolute) return {};
  std::string uri = FileUri(*absolute);
  if (!uri.ends_with('/')) uri += '/';
  return uri;
}

std::string CurrentDirectory() {
#ifdef _WIN32
  const std::unique_ptr<char, decltype(&std::free)> directory(_getcwd(nullptr, 0), &std::free);
#else
  // Given no buffer, the call allocates one with malloc, so it must go back through free; null on
  // failure becomes the empty string.
  const std::unique_ptr<char, decltype(&std::free)> directory(getcwd(nullptr, 0), &std::free);
#endif
  return directory ? ports::Utf8OfSystemFileName(directory.get()) : std::string();
}

}  // namespace morvane::check_tool
