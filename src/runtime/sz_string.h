// SzString: a zero-terminated string handed from one component to another:
// an owned block of n + 1 bytes for n characters, or text that the string
// borrows from a store that outlives it (the texts of a loaded list, kept
// together in its arena).  Ending, or assigning over, a borrowed string
// leaves the text where it is; releasing a null string does nothing.
//
// It is one pointer wide and standard-layout, so records that hold strings
// keep a layout other code may rely on (a record's first field at offset 0).
// Whether the text is borrowed is the lowest bit of that word: owned blocks
// come from malloc, and borrowed texts lie at even addresses.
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
  SzString(SzString&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
  SzString& operator=(SzString&& other) noexcept {
    if (this != &other) {
      Reset();
      bits_ = std::exchange(other.bits_, 0);
    }
    return *this;
  }
  SzString(const SzString&) = delete;
  SzString& operator=(const SzString&) = delete;
  ~SzString() { Reset(); }

  // A block of length + 1 bytes that holds the empty text; null when the
  // allocation fails or length + 1 bytes cannot be counted.
  static SzString Allocate(std::size_t length) noexcept {
    if (length == SIZE_MAX) return {};
    auto* block = static_cast<char*>(std::malloc(length + 1));
    if (block != nullptr) block[0] = '\0';
    return Adopt(block);
  }
  // A block holding text's characters and a terminator; null when the
  // allocation fails.
  static SzString FromText(std::string_view text) noexcept {
    SzString s = Allocate(text.size());
    if (char* block = s.Data()) {
      if (!text.empty()) std::memcpy(block, text.data(), text.size());
      block[text.size()] = '\0';
    }
    return s;
  }
  // Takes over a block that the string allocation gave.
  static SzString Adopt(char* block) noexcept {
    SzString s;
    s.bits_ = reinterpret_cast<std::uintptr_t>(block);
    return s;
  }
  // Refers to a zero-terminated text that its store keeps at least as long
  // as this string and every string moved from it; the text is never freed
  // through the string.  A text at an odd address is copied into a block of
  // its own instead (null when that fails); null stays null.
  static SzString Borrow(char* text) noexcept {
    const auto address = reinterpret_cast<std::uintptr_t>(text);
    if ((address & kBorrowedBit) != 0) return FromText(text);
    SzString s;
    if (text != nullptr) s.bits_ = address | kBorrowedBit;
    return s;
  }

  bool IsNull() const noexcept { return bits_ == 0; }
  explicit operator bool() const noexcept { return bits_ != 0; }
  bool IsBorrowed() const noexcept { return (bits_ & kBorrowedBit) != 0; }
  char* Data() noexcept { return Text(); }
  const char* CStr() const noexcept { return Text(); }
  // The characters before the terminator; empty for a null string.
  std::string_view View() const noexcept { return bits_ != 0 ? std::string_view(Text()) : std::string_view(); }
  // Hands the block over to the caller, who frees it; a borrowed text is
  // copied into a block of its own first (null when that fails).
  char* Release() noexcept {
    if (IsBorrowed()) {
      SzString copy = FromText(View());
      Reset();
      return copy.Release();
    }
    return reinterpret_cast<char*>(std::exchange(bits_, 0));
  }
  void Reset() noexcept {
    if (bits_ != 0 && !IsBorrowed()) std::free(Text());
    bits_ = 0;
  }

 private:
  static constexpr std::uintptr_t kBorrowedBit = 1;
  char* Text() const noexcept { return reinterpret_cast<char*>(bits_ & ~kBorrowedBit); }

  // The text's address; kBorrowedBit set when the string borrows it.
  std::uintptr_t bits_ = 0;
};

}  // namespace morvane
