// Document URIs and the file names they stand for.
//
// A "file:" URI names a local file: its path, percent-decoded, is the file
// name ("file:///home/ann/Point.asm" is /home/ann/Point.asm).  The Windows
// build writes it the Windows way: "file:///c%3A/src/Point.asm" is
// C:\src\Point.asm (the drive letter in upper case) and
// "file://server/share/Point.asm" is \\server\share\Point.asm.  Any other
// URI ("untitled:Untitled-1") is its own file name.  URIs are UTF-8; file
// names are spelled as the system's file functions spell them
// (ports::SystemFileNameOfUtf8: the ANSI code page on Windows).  A relative file name
// is made absolute against the current directory for its URI.
//
// SameFileName compares two file names as the file system does: byte for
// byte natively; on Windows without regard to ASCII letter case and with
// "/" and "\" alike.  Past the first character a run of separators is one
// ("ROOT/" + "/Code/..." is ROOT/Code/...).
#pragma once

#include <string>
#include <string_view>

namespace morvane::lsp {

std::string FileNameOfUri(std::string_view uri);
// The URI writes each run of separators as one (past the first character).
std::string UriOfFileName(std::string_view fileName);
// A relative file name made absolute against the current directory, its
// "." and ".." parts resolved; an absolute one as it is.
std::string AbsoluteFileName(std::string_view fileName);
bool SameFileName(std::string_view a, std::string_view b) noexcept;

}  // namespace morvane::lsp
