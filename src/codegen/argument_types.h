// The argument types of the Method Setup dialog's arguments box: a list of
// types separated by commas, as the user types it or the Add buttons build
// it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane::codegen {

// The longest text the Add buttons make of the arguments box.
inline constexpr std::size_t kArgumentsBoxLimit = 1023;

// The box after an Add button: ", " when the box is not empty, then type,
// appended as far as the box stays within kArgumentsBoxLimit characters (a
// box already at the limit or beyond is left as it is).
std::string AppendArgumentType(std::string_view box, std::string_view type);

// Removes leading and trailing blanks (space, tab).
std::string_view TrimArgumentText(std::string_view text) noexcept;

// The types of a trimmed argument text: none for an empty text, otherwise
// one more than there are commas.  Each type is the text before its comma as
// it stands (blanks before the comma kept); the spaces after a comma are
// skipped, tabs are not.
std::vector<std::string_view> SplitArgumentTypes(std::string_view arguments);

}  // namespace morvane::codegen
