// Percent-encoding for file URIs: every byte but the unreserved characters
// of URIs (letters, digits, "-", ".", "_", "~") and those the caller also
// keeps (a path's "/") becomes "%XX" with upper-case hex digits.
#pragma once

#include <string>
#include <string_view>

namespace morvane::check_tool {

std::string PercentEncoded(std::string_view text, std::string_view alsoKept = {});

}  // namespace morvane::check_tool
