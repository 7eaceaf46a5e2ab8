// NameFilter: a quick answer to "could this word be one of the names?" for
// the locals check, which asks it for every word of a method body while the
// method's locals are few.
//
// A name sets one of 256 bits, chosen by its length and its first and last
// characters.  A word whose bit is clear is none of the names added since the
// last Clear; a word whose bit is set may be one, which the caller then looks
// up.  Names cannot be taken out one by one: after a removal the caller adds
// the remaining names again after a Clear.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace morvane::checks {

class NameFilter {
 public:
  void Clear() noexcept { bits_ = {}; }
  void Add(std::string_view name) noexcept {
    const std::uint32_t bit = BitOf(name);
    bits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
  bool MayHold(std::string_view word) const noexcept {
    const std::uint32_t bit = BitOf(word);
    return (bits_[bit / 64] >> (bit % 64) & 1) != 0;
  }

 private:
  static std::uint32_t BitOf(std::string_view text) noexcept {
    if (text.empty()) return 0;
    const auto first = static_cast<unsigned char>(text.front());
    const auto last = static_cast<unsigned char>(text.back());
    return (static_cast<std::uint32_t>(text.size()) * 61u + first * 7u + last) & 0xFFu;
  }

  std::array<std::uint64_t, 4> bits_{};
};

}  // namespace morvane::checks
