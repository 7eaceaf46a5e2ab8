// Which files the method checks examine: assembly sources and include files
// (".asm" and ".inc" in any letter case), and the editor of a file never
// saved, whose name is exactly "(Untitled)".  The extension is the text from
// the last "." of the name; a name without "." has none.
#pragma once

#include <string_view>

namespace morvane::checks {

inline constexpr std::string_view kUntitledFileName = "(Untitled)";

bool IsCheckedFile(std::string_view fileName) noexcept;

// True when the name ends in ".asm" or ".inc", ignoring letter case: the
// files a directory walk hands to the checks.
bool HasSourceExtension(std::string_view fileName) noexcept;

}  // namespace morvane::checks
