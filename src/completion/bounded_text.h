// BoundedText: a text of at most 1023 characters in a fixed 1024-byte buffer,
// always zero-terminated: the caret line's copy and the composed
// "name.prefix" texts of completion, whose 1023-character limit is part of
// the behaviour (longer text is cut).
//
// Under AddressSanitizer the bytes after the terminator are poisoned, so a
// read past the text is reported even though it stays inside the buffer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANE_POISON_TEXT_TAIL 1
#endif
#endif
#if !defined(MORVANE_POISON_TEXT_TAIL) && defined(__SANITIZE_ADDRESS__)
#define MORVANE_POISON_TEXT_TAIL 1
#endif
#ifdef MORVANE_POISON_TEXT_TAIL
#include <sanitizer/asan_interface.h>
#endif

namespace morvane::completion {

inline constexpr std::uint32_t kTextLimit = 1023;

class BoundedText {
 public:
  static constexpr std::uint32_t kLimit = kTextLimit;

  BoundedText() noexcept { Clear(); }
  BoundedText(const BoundedText&) = delete;
  BoundedText& operator=(const BoundedText&) = delete;
  ~BoundedText() { Unpoison(); }

  void Clear() noexcept { SetLength(0); }
  // The text's first kLimit characters, up to its first zero byte.
  void Assign(std::string_view text) noexcept {
    Unpoison();
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), kLimit));
    if (n != 0) std::memcpy(buffer_, text.data(), n);
    // One memchr, not a loop of compares: the caret line is copied at every
    // notification, and sanitizer coverage traces each compare of a loop.
    SetLength(static_cast<std::uint32_t>(std::min<std::size_t>(std::string_view(buffer_, n).find('\0'), n)));
  }
  // Appends as much of text as stays within kLimit characters.
  void Append(std::string_view text) noexcept {
    Unpoison();
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), kLimit - length_));
    if (n != 0) std::memcpy(buffer_ + length_, text.data(), n);
    SetLength(length_ + n);
  }
  void Append(char c) noexcept { Append(std::string_view(&c, 1)); }

  std::string_view View() const noexcept { return std::string_view(buffer_, length_); }
  const char* CStr() const noexcept { return buffer_; }
  std::uint32_t Length() const noexcept { return length_; }

 private:
  void SetLength(std::uint32_t length) noexcept {
    length_ = length;
    buffer_[length] = '\0';
#ifdef MORVANE_POISON_TEXT_TAIL
    ASAN_POISON_MEMORY_REGION(buffer_ + length + 1, sizeof buffer_ - length - 1);
#endif
  }
  void Unpoison() noexcept {
#ifdef MORVANE_POISON_TEXT_TAIL
    ASAN_UNPOISON_MEMORY_REGION(buffer_, sizeof buffer_);
#endif
  }

  alignas(8) char buffer_[kLimit + 1];
  std::uint32_t length_ = 0;
};

}  // namespace morvane::completion
