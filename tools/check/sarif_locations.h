// Where a checked file lies, as a SARIF log names it: a URI relative to the
// current directory (the log's source root, "%SRCROOT%") when the file lies
// beneath it, else an absolute "file:" URI.
//
//   samples/Code/Point.asm  in /home/ann/src   samples/Code/Point.asm (relative)
//   ../lib/Base.inc         in /home/ann/src   file:///home/ann/lib/Base.inc
//   C:\src\Point.asm        (Windows)          file:///C:/src/Point.asm
//   \\server\share\a.asm    (Windows)          file://server/share/a.asm
//
// File names and directories are UTF-8 here.  "." and ".." parts are
// resolved as written (links are not followed); every byte of a part other
// than a letter, a digit or "-._~" is percent-encoded ("My%20Point.asm",
// "G%C3%A9om.asm").  Windows names take "\" and "/" alike, their drive
// letter is written in upper case, and a file lies beneath the directory
// whatever the letter case of their common parts.
#pragma once

#include <string>
#include <string_view>

namespace morvane::check_tool {

enum class PathStyle { Posix, Windows };

#ifdef _WIN32
inline constexpr PathStyle kSystemPathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle kSystemPathStyle = PathStyle::Posix;
#endif

struct ArtifactUri {
  std::string uri;
  bool relativeToSourceRoot = false;
};

// fileName, absolute or relative to currentDirectory (absolute itself; when
// it is empty, relative names stay relative).
ArtifactUri ArtifactUriOf(std::string_view fileName, std::string_view currentDirectory, PathStyle style);

// The "file:" URI of an absolute directory, ending with "/" (as a SARIF base
// URI must); empty when directory is not absolute.
std::string DirectoryUri(std::string_view directory, PathStyle style);

// The process's current directory in UTF-8; empty when it cannot be had.
std::string CurrentDirectory();

}  // namespace morvane::check_tool
