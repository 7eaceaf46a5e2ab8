#include "completion/line_of_position.h"

namespace morvane::completion {

std::uint32_t LineOfPosition(ports::EditorText& text, std::uint32_t position) {
  // The answer lies in [low, high); line 0 starts at or before every position.
  std::uint32_t low = 0;
  std::uint32_t high = text.LineCount();
  while (high - low > 1) {
    const std::uint32_t middle = low + (high - low) / 2;
    if (text.LineStart(middle) <= position) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low;
}

}  // namespace morvane::completion
