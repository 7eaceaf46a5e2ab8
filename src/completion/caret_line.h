// CaretLine: the caret line's copy with the positions of one notification,
// and the bounded slicing that every handler reads it with.
//
// Document positions map to columns of the copy (position minus line
// start).  A column before the line start (an anchor on an earlier line)
// is cut to 0 and one past the copy to its end, so nothing ever reads
// outside the copy.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace morvane::completion {

struct CaretLine {
  std::string_view text;  // the copy: at most 1023 characters
  std::uint32_t lineStart = 0;
  std::uint32_t caret = 0;
  std::uint32_t line = 0;  // 0-based

  // The column of a document position; negative before the line start.
  std::int64_t Column(std::uint32_t position) const noexcept {
    return static_cast<std::int64_t>(position) - static_cast<std::int64_t>(lineStart);
  }
  // A column cut into the copy: 0 to its length.
  std::size_t Cut(std::int64_t column) const noexcept {
    return static_cast<std::size_t>(std::clamp<std::int64_t>(column, 0, static_cast<std::int64_t>(text.size())));
  }
  // The characters from column `from` up to, not including, column `to`.
  std::string_view Slice(std::int64_t from, std::int64_t to) const noexcept {
    const std::size_t a = Cut(from);
    const std::size_t b = Cut(to);
    return a < b ? text.substr(a, b - a) : std::string_view();
  }
  std::int64_t CaretColumn() const noexcept { return Column(caret); }
};

}  // namespace morvane::completion
