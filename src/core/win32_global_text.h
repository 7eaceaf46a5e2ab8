// A zero-terminated text in a fixed global block, the form in which the
// host hands out text: GlobalFree when it goes.  The other handle holders
// are in win32_handle.h.
#pragma once

#include <windows.h>

#include "core/win32_handle.h"

#include <string_view>
#include <utility>

namespace morvane::shell {

inline void FreeGlobalHandle(HGLOBAL block) noexcept { ::GlobalFree(block); }

// A text in a fixed global block.  Null (no text) is a valid state: the host
// answers null when there is no word at the caret.
class UniqueGlobalText {
 public:
  UniqueGlobalText() noexcept = default;
  // Takes over a block from GlobalAlloc(GMEM_FIXED, ...) or from the host.
  static UniqueGlobalText Adopt(char* block) noexcept {
    UniqueGlobalText text;
    text.block_.Reset(static_cast<HGLOBAL>(block));
    return text;
  }
  // A zero-filled block of size bytes; null when the allocation fails.
  static UniqueGlobalText Allocate(SIZE_T size) noexcept {
    UniqueGlobalText text;
    text.block_.Reset(::GlobalAlloc(GPTR, size));
    return text;
  }

  explicit operator bool() const noexcept { return static_cast<bool>(block_); }
  char* Data() const noexcept { return static_cast<char*>(block_.Get()); }
  // The characters before the terminator; empty for a null text.
  std::string_view View() const noexcept { return block_ ? std::string_view(Data()) : std::string_view(); }

 private:
  UniqueResource<HGLOBAL, &FreeGlobalHandle> block_;
};

}  // namespace morvane::shell
