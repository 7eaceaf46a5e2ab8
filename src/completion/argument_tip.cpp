/*
 * Finds the argument being typed by counting commas in the method's argument text, and returns its
 * bounds for the tip to highlight.
 */
#include "completion/argument_tip.h"

namespace morvane::completion {

ArgumentTipText MakeArgumentTipText(std::string_view arguments, std::uint32_t commas) noexcept {
  ArgumentTipText tip;
  tip.arguments = arguments;
  tip.commas = commas;
  const auto length = static_cast<std::uint32_t>(arguments.size());
  tip.highlightStart = length;
  tip.highlightEnd = length;

  std::size_t start = 0;
  for (std::uint32_t n = 0; n < commas; ++n) {
    const std::size_t comma = arguments.find(',', start);
    if (comma == std::string_view::npos) return tip;  // fewer commas: nothing highlighted
    start = comma + 1;
  }
  // For "a, b, c" with one comma typed, start is 2 and next is 4, so " b" is highlighted, its
  // leading blank included.
  const std::size_t next = arguments.find(',', start);
  tip.highlighted = true;
  tip.highlightStart = static_cast<std::uint32_t>(start);
  tip.highlightEnd = static_cast<std::uint32_t>(next == std::string_view::npos ? arguments.size() : next);
  return tip;
}

}  // namespace morvane::completion
