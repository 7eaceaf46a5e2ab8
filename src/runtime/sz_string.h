// SzString: an owned zero-terminated string handed from one component to
// another: a block of n + 1 bytes for n characters.  Releasing a null string
// does nothing.
//
// It is one pointer wide and standard-layout, so records that hold strings
// keep a layout other code may rely on (a record's first field at offset 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace morvane {

class SzString {
 public:
  SzString() noexcept = default;
  SzString(SzString&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  SzString& operator=(SzString&& other) noexcept {
    if (this != &other) {
      std::free(block_);
      block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
  }
  SzString(const SzString&) = delete;
  SzString& operator=(const SzString&) = delete;
  ~SzString() { std::free(block_); }

  // A block of length + 1 bytes that holds the empty text; null when the
  // allocation fails or length + 1 bytes cannot be counted.
  static SzString Allocate(std::size_t length) noexcept {
    SzString s;
    if (length == SIZE_MAX) return s;
    s.block_ = static_cast<char*>(std::malloc(length + 1));
    if (s.block_ != nullptr) s.block_[0] = '\0';
    return s;
  }
  // A block holding text's characters and a terminator; null when the
  // allocation fails.
  static SzString FromText(std::string_view text) noexcept {
    SzString s = Allocate(text.size());
    if (s.block_ != nullptr) {
      if (!text.empty()) std::memcpy(s.block_, text.data(), text.size());
      s.block_[text.size()] = '\0';
    }
    return s;
  }
  // Takes over a block that the string allocation gave.
  static SzString Adopt(char* block) noexcept {
    SzString s;
    s.block_ = block;
    return s;
  }

  bool IsNull() const noexcept { return block_ == nullptr; }
  explicit operator bool() const noexcept { return block_ != nullptr; }
  char* Data() noexcept { return block_; }
  const char* CStr() const noexcept { return block_; }
  // The characters before the terminator; empty for a null string.
  std::string_view View() const noexcept { return block_ != nullptr ? std::string_view(block_) : std::string_view(); }
  char* Release() noexcept { return std::exchange(block_, nullptr); }
  void Reset() noexcept {
    std::free(block_);
    block_ = nullptr;
  }

 private:
  char* block_ = nullptr;
};

}  // namespace morvane
