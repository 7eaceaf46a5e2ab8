// Where the object-information database lives below the framework root, and
// how its paths are made: by plain concatenation, with the build's own
// separator ("\" on Windows, "/" natively) and without any normalisation;
// every append is bounded so that a path keeps at most 259 characters, and
// a longer one is cut silently.
//
//   code directory          ROOT/Code/
//   database file           ROOT/Code/RuzIvir.stm
//   its temporary file      ROOT/Code/RuzIvir.tmp   (while it is replaced)
//   definition directories  ROOT/Code/Objects/, ROOT/Code/COM/, ROOT/Code/DirectX/
// (with "\" in place of every "/" in the Windows build).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace morvane::objinfo {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

inline constexpr std::size_t kMaxPathLength = 259;

inline constexpr std::string_view kCodeDirectoryName = "Code";
inline constexpr std::string_view kDatabaseFileName = "RuzIvir.stm";
inline constexpr std::string_view kDatabaseTemporaryName = "RuzIvir.tmp";
inline constexpr std::array<std::string_view, 3> kDefinitionDirectoryNames = {"Objects", "COM", "DirectX"};
// What a definition directory is searched for, and which of the names found
// are definition files: those whose extension is ".inc" in any letter case
// (a Windows search also matches the short names of longer extensions, so
// "*.inc" finds "b.incl" as "B~1.INC").
inline constexpr std::string_view kDefinitionFilePattern = "*.inc";
bool IsDefinitionFileName(std::string_view name) noexcept;

// Appends part to path, stopping at kMaxPathLength characters.
void AppendBounded(std::string& path, std::string_view part);
void AppendBounded(std::string& path, char part);

// root + separator + "Code" + separator.
std::string CodeDirectory(std::string_view root);
// The code directory + name.
std::string DatabasePath(std::string_view root);
std::string DatabaseTemporaryPath(std::string_view root);
// The code directory + name + separator.
std::string DefinitionDirectory(std::string_view root, std::string_view name);

}  // namespace morvane::objinfo
