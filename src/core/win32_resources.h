// Owning holders for the user-interface and module resources of the shell,
// beside the kernel-handle holders of win32_handle.h:
//
//   UniqueMenu         a menu not yet attached to another menu: DestroyMenu
//   UniqueAccelerators an accelerator table: DestroyAcceleratorTable
//   UniqueModule       a library loaded at run time: FreeLibrary
//   UniqueGlobalText   a zero-terminated text in a fixed global block (the
//                      form in which the host hands out text): GlobalFree
//
// Each holder is move-only and releases what it holds when destroyed or
// reset; Release() gives up ownership, for a menu that another menu now owns.
#pragma once

#include <windows.h>

#include <string_view>
#include <utility>

namespace morvane::shell {

template <typename Handle, auto Close>
class UniqueResource {
 public:
  UniqueResource() noexcept = default;
  explicit UniqueResource(Handle handle) noexcept : handle_(handle) {}
  UniqueResource(UniqueResource&& other) noexcept : handle_(other.Release()) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;
  ~UniqueResource() { Reset(); }

  Handle Get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return handle_ != nullptr; }

  Handle Release() noexcept { return std::exchange(handle_, nullptr); }
  void Reset(Handle handle = nullptr) noexcept {
    const Handle old = std::exchange(handle_, handle);
    if (old != nullptr) Close(old);
  }

 private:
  Handle handle_ = nullptr;
};

inline void DestroyMenuHandle(HMENU menu) noexcept { ::DestroyMenu(menu); }
inline void DestroyAcceleratorHandle(HACCEL table) noexcept { ::DestroyAcceleratorTable(table); }
inline void FreeModuleHandle(HMODULE module) noexcept { ::FreeLibrary(module); }
inline void FreeGlobalHandle(HGLOBAL block) noexcept { ::GlobalFree(block); }

using UniqueMenu = UniqueResource<HMENU, &DestroyMenuHandle>;
using UniqueAccelerators = UniqueResource<HACCEL, &DestroyAcceleratorHandle>;
using UniqueModule = UniqueResource<HMODULE, &FreeModuleHandle>;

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
