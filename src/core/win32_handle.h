// Owning holders for Win32 handles: one small template, one line per kind.
//
//   UniqueHandle  kernel objects (files, pipes, processes, threads): CloseHandle
//   FindHandle    directory searches from FindFirstFileA: FindClose
//
// A holder is move-only and closes what it holds when it is destroyed or
// reset.  Both null and INVALID_HANDLE_VALUE count as "no handle", because
// Win32 functions use either to report failure.
#pragma once

#include <windows.h>

#include <utility>

namespace morvane::shell {

struct CloseKernelHandle {
  void operator()(HANDLE handle) const noexcept { ::CloseHandle(handle); }
};
struct CloseFindHandle {
  void operator()(HANDLE handle) const noexcept { ::FindClose(handle); }
};

template <typename Close>
class UniqueWin32Handle {
 public:
  UniqueWin32Handle() noexcept = default;
  explicit UniqueWin32Handle(HANDLE handle) noexcept : handle_(handle) {}
  UniqueWin32Handle(UniqueWin32Handle&& other) noexcept : handle_(other.Release()) {}
  UniqueWin32Handle& operator=(UniqueWin32Handle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  UniqueWin32Handle(const UniqueWin32Handle&) = delete;
  UniqueWin32Handle& operator=(const UniqueWin32Handle&) = delete;
  ~UniqueWin32Handle() { Reset(); }

  static bool IsValid(HANDLE handle) noexcept { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

  HANDLE Get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return IsValid(handle_); }

  // Gives up ownership without closing.
  HANDLE Release() noexcept { return std::exchange(handle_, nullptr); }
  // Closes the current handle and takes handle.
  void Reset(HANDLE handle = nullptr) noexcept {
    const HANDLE old = std::exchange(handle_, handle);
    if (IsValid(old)) Close{}(old);
  }
  // Closes the current handle and answers the slot for a function that
  // returns a new one through a pointer (CreatePipe, DuplicateHandle).
  HANDLE* Put() noexcept {
    Reset();
    return &handle_;
  }

 private:
  HANDLE handle_ = nullptr;
};

using UniqueHandle = UniqueWin32Handle<CloseKernelHandle>;
using FindHandle = UniqueWin32Handle<CloseFindHandle>;

}  // namespace morvane::shell
