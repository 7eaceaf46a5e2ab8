/*
 * Cuts the text at each comma, trims the piece and appends it to one string, recording the bytes
 * it takes up there.
 */
#include "lsp/argument_list.h"

namespace morvane::lsp {
namespace {

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) noexcept {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

ShownArguments ShowArguments(std::string_view argumentText) {
  ShownArguments shown;
  for (;;) {
    const std::size_t comma = argumentText.find(',');
    // Without a comma substr takes the whole rest. Empty text still gives one argument, span {0,
    // 0}; "A,,B" gives "A, , B".
    const std::string_view argument = Trimmed(argumentText.substr(0, comma));
    if (!shown.arguments.empty()) shown.text += ", ";
    const std::size_t start = shown.text.size();
    shown.text += argument;
    shown.arguments.push_back({start, shown.text.size()});
    if (comma == std::string_view::npos) return shown;
    argumentText.remove_prefix(comma + 1);
  }
}

}  // namespace morvane::lsp
