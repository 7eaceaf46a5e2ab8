/*
 * Converts between file URIs and system file names and compares file names. Reading a URI splits
 * it first, then decodes the percent escapes, then changes UTF-8 to the system's encoding; writing
 * one changes to UTF-8 before escaping. That order matters, since an escaped delimiter must not
 * split the URI and the escapes stand for UTF-8 bytes. Windows branches deal with drive letters,
 * network names and backslashes.
 */
#include "lsp/document_uri.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "check/percent_encoded.h"
#include "ports/file_system.h"

namespace morvane::lsp {
namespace {

constexpr std::string_view kFileScheme = "file://";

int HexValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%41" becomes "A"; a "%" without two hex digits stays as it is.
std::string PercentDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text: in "%41" the last index, 2, is below the size 3, while
    // a trailing "%4" is copied as it is.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        decoded += static_cast<char>(high * 16 + low);
        // With the loop's own step this passes all three characters. Decoded text is not decoded
        // again, so "%2541" gives "%41".
        i += 2;
        continue;
      }
    }
    decoded += text[i];
  }
  return decoded;
}

// A path's slashes stay as they are.
std::string PercentEncode(std::string_view path) { return check_tool::PercentEncoded(path, "/"); }

// Changes ASCII letters alone, whatever the locale, so bytes of other characters stay intact.
char Upper(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The path with each run of "/" after its first character made one, as
// SameFileName reads it.
std::string OneSlashEach(std::string_view path) {
  std::string collapsed;
  collapsed.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Starting at index 2 keeps a leading "//", which begins a network name: "//server//share"
    // becomes "//server/share".
    if (i >= 2 && path[i] == '/' && path[i - 1] == '/') continue;
    collapsed += path[i];
  }
  return collapsed;
}

#ifdef _WIN32
bool IsDriveLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
#endif

bool StartsWithNoCase(std::string_view text, std::string_view prefix) noexcept {
  // The size test must come first, as std::equal would otherwise read past the end of a shorter
  // text.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) { return Upper(p) == Upper(t); });
}

}  // namespace

std::string FileNameOfUri(std::string_view uri) {
  if (!StartsWithNoCase(uri, kFileScheme)) return std::string(uri);
  std::string_view rest = uri.substr(kFileScheme.size());
  // Cut before decoding, so that an escaped "%23" stays in the file name as "#".
  rest = rest.substr(0, rest.find_first_of("?#"));
  const std::size_t slash = rest.find('/');
  std::string authority = PercentDecode(rest.substr(0, slash));
  // The path keeps its leading slash; a URI with no slash after the authority gets "/".
  std::string path = slash == std::string_view::npos ? std::string("/") : PercentDecode(rest.substr(slash));
  // The length test turns the prefix test into an exact match, so "localhost.lan" remains a server
  // name.
  if (StartsWithNoCase(authority, "localhost") && authority.size() == 9) authority.clear();
  authority = ports::SystemFileNameOfUtf8(authority);
  path = ports::SystemFileNameOfUtf8(path);
#ifdef _WIN32
  std::replace(path.begin(), path.end(), '/', '\\');
  if (!authority.empty()) return "\\\\" + authority + path;
  // "\c:\src" is the drive path "C:\src".
  if (path.size() >= 3 && IsDriveLetter(path[1]) && path[2] == ':') {
    // Erasing first brings the drive letter to index 0. Upper case makes "c%3A" and "C:" give the
    // same name.
    path.erase(0, 1);
    path[0] = Upper(path[0]);
  }
  return path;
#else
  if (!authority.empty()) return "//" + authority + path;
  return path;
#endif
}

std::string UriOfFileName(std::string_view systemFileName) {
  const std::string utf8 = ports::Utf8OfSystemFileName(systemFileName);
  const std::string_view fileName = utf8;
#ifdef _WIN32
  std::string path(fileName);
  std::replace(path.begin(), path.end(), '\\', '/');
  path = OneSlashEach(path);
  if (path.starts_with("//")) return std::string(kFileScheme) + PercentEncode(path.substr(2));
  if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
    return std::string(kFileScheme) + "/" + path.substr(0, 2) + PercentEncode(path.substr(2));
  }
  return std::string(kFileScheme) + PercentEncode(path.starts_with("/") ? path : "/" + path);
#else
  if (!fileName.starts_with('/')) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(fileName), error);
    if (!error) return std::string(kFileScheme) + PercentEncode(OneSlashEach(absolute.string()));
  }
  return std::string(kFileScheme) + PercentEncode(OneSlashEach(fileName));
#endif
}

std::string AbsoluteFileName(std::string_view fileName) {
#ifdef _WIN32
  // "C:Point.asm" and "\Point.asm" do not count as absolute, because they still depend on the
  // current directory or drive.
  const bool absolute = (fileName.size() >= 3 && IsDriveLetter(fileName[0]) && fileName[1] == ':' &&
                         (fileName[2] == '\\' || fileName[2] == '/')) ||
                        (fileName.size() >= 2 && (fileName[0] == '\\' || fileName[0] == '/') &&
                         (fileName[1] == '\\' || fileName[1] == '/'));
  if (absolute || fileName.empty()) return std::string(fileName);
  const std::string relative(fileName);
  // Given a null buffer, _fullpath allocates the result with malloc, hence the std::free deleter.
  // It returns null on failure, and the name is then returned unchanged.
  const std::unique_ptr<char, decltype(&std::free)> full(_fullpath(nullptr, relative.c_str(), 0), &std::free);
  return full ? std::string(full.get()) : relative;
#else
  if (fileName.starts_with('/') || fileName.empty()) return std::string(fileName);
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(fileName), error);
  // The parts are resolved in the text alone, without following symbolic links.
  return error ? std::string(fileName) : absolute.lexically_normal().string();
#endif
}

bool SameFileName(std::string_view a, std::string_view b) noexcept {
#ifdef _WIN32
  auto fold = [](char c) { return c == '/' ? '\\' : Upper(c); };
  auto separator = [](char c) { return c == '\\' || c == '/'; };
#else
  auto fold = [](char c) { return c; };
  auto separator = [](char c) { return c == '/'; };
#endif
  // A run of separators is one ("ROOT/" + "/Code"), except at the start,
  // where two begin a network name.
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (fold(a[i]) != fold(b[j])) return false;
    // Taken before the indexes move. In "ROOT//Code" and "ROOT/Code" both stand at index 4; the
    // skip then takes them to 6 and 5, each at "C". At index 0 nothing is skipped, so "//server"
    // and "/server" differ.
    const bool run = i > 0 && separator(a[i]);
    ++i;
    ++j;
    if (run) {
      while (i < a.size() && separator(a[i])) ++i;
      while (j < b.size() && separator(b[j])) ++j;
    }
  }
  // Both names must be used up, so "Code/" and "Code" are different.
  return i == a.size() && j == b.size();
}

}  // namespace morvane::lsp
