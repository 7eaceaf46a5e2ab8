// Paths below the framework's root directory, which the environment variable
// "MORVANE_PATH" names.  The variable is read afresh every time; when it is
// missing (or longer than a path can be) the root is empty and the paths
// become relative.  Every path is cut at 259 characters.
#pragma once

#include <string>
#include <string_view>

namespace morvane::shell {

inline constexpr std::size_t kMaxPathLength = 259;

inline constexpr std::string_view kObjectsDirectory = "\\Code\\Objects\\";
inline constexpr std::string_view kToolsProgram = "\\Projects\\MorvaneTools\\MorvaneTools.exe";
inline constexpr std::string_view kHelpFile = "\\Help\\Morvane.chm";

// The value of "MORVANE_PATH", or empty.
std::string FrameworkRoot();

// Appends part to path, stopping at 259 characters.
void AppendToPath(std::string& path, std::string_view part);

// The root followed by below.
std::string FrameworkPath(std::string_view below);

// The definition file of a framework object: root + "\Code\Objects\" + name + ".inc".
std::string ObjectDefinitionPath(std::string_view name);

// True when a file (not a directory) exists at path.
bool FileExists(const std::string& path);

// The full path of name (relative names resolved against the current
// directory) in its long form, at most 259 characters; the full path when
// the long form cannot be had (a file that does not exist); empty when not
// even the full path fits.
std::string FullLongPathName(const char* name);

}  // namespace morvane::shell
