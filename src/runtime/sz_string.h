// SzString: an owned zero-terminated string handed from one component to
// another: a block of n + 1 bytes for n characters.  Releasing a null string
// does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace morvane {

struct SzBlockRelease {
  void operator()(char* block) const noexcept { std::free(block); }
};

class SzString {
 public:
  SzString() noexcept = default;

  // A block of length + 1 bytes that holds the empty text; null when the
  // allocation fails or length + 1 bytes cannot be counted.
  static SzString Allocate(std::size_t length) noexcept {
    SzString s;
    if (length == SIZE_MAX) return s;
    s.block_.reset(static_cast<char*>(std::malloc(length + 1)));
    if (s.block_) s.block_.get()[0] = '\0';
    return s;
  }
  // A block holding text's characters and a terminator; null when the
  // allocation fails.
  static SzString FromText(std::string_view text) noexcept {
    SzString s = Allocate(text.size());
    if (s.block_) {
      if (!text.empty()) std::memcpy(s.block_.get(), text.data(), text.size());
      s.block_.get()[text.size()] = '\0';
    }
    return s;
  }
  // Takes over a block that the string allocation gave.
  static SzString Adopt(char* block) noexcept {
    SzString s;
    s.block_.reset(block);
    return s;
  }

  bool IsNull() const noexcept { return !block_; }
  explicit operator bool() const noexcept { return static_cast<bool>(block_); }
  char* Data() noexcept { return block_.get(); }
  const char* CStr() const noexcept { return block_.get(); }
  // The characters before the terminator; empty for a null string.
  std::string_view View() const noexcept {
    return block_ ? std::string_view(block_.get()) : std::string_view();
  }
  char* Release() noexcept { return block_.release(); }
  void Reset() noexcept { block_.reset(); }

 private:
  std::unique_ptr<char, SzBlockRelease> block_;
};

}  // namespace morvane
