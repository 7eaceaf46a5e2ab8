/*
 * Decides from the name alone, without opening the file, which files the checks read.
 */
#include "checks/checked_file.h"

#include <string>

#include "runtime/sz.h"

namespace morvane::checks {

bool HasSourceExtension(std::string_view fileName) noexcept {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = fileName.substr(dot);
  if (extension.size() != 4) return false;
  // The view may lack a terminator, so its four characters are copied for SzCompareNoCase;
  // "a.b.inc" gives ".inc".
  char text[5] = {extension[0], extension[1], extension[2], extension[3], '\0'};
  return SzCompareNoCase(text, ".asm") == 0 || SzCompareNoCase(text, ".inc") == 0;
}

bool IsCheckedFile(std::string_view fileName) noexcept {
  return fileName == kUntitledFileName || HasSourceExtension(fileName);
}

}  // namespace morvane::checks
