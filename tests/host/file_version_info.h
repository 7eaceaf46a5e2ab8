// The version resource of a module file (an add-in DLL), read as the
// system's file properties read it: GetFileVersionInfo and VerQueryValue of
// version.dll.  The texts are those of the block that the resource's first
// translation names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane::standin {

struct FileVersionInfo {
  std::string fileVersion;          // the FileVersion text
  std::string productVersion;       // the ProductVersion text
  std::string fixedFileVersion;     // the fixed block's file version, "1.1.0.0"
  std::string fixedProductVersion;  // the fixed block's product version
};

// Nothing when the file has no version resource (or cannot be read).
std::optional<FileVersionInfo> ReadFileVersionInfo(std::string_view path);

}  // namespace morvane::standin
