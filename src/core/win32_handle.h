// Owning holders for Win32 handles: one small template, one line per kind.
//
//   UniqueHandle        kernel objects (files, pipes, processes, threads): CloseHandle
//   FindHandle          directory searches from FindFirstFileA: FindClose
//   UniqueMenu          a menu not yet attached to another menu: DestroyMenu
//   UniqueAccelerators  an accelerator table: DestroyAcceleratorTable
//   UniqueMemoryDc      a memory device context from CreateCompatibleDC: DeleteDC
//   UniqueBitmap        a bitmap (a DIB section too): DeleteObject
//   SelectedObject      a GDI object selected into a device context: the
//                       object selected before is put back
//
// A holder is move-only and closes what it holds when it is destroyed or
// reset; Release() gives up ownership (for a menu that another menu now
// owns).  For kernel and search handles both null and INVALID_HANDLE_VALUE
// count as "no handle", because Win32 functions use either to report failure.
//
// Holders live in functions and in objects that end before the library is
// unloaded.  No static object of the library holds one: its destructor would
// run at process detach, inside DllMain, where nothing is to be torn down.
#pragma once

#include <windows.h>

#include <utility>

namespace morvane::shell {

template <typename Handle, auto Close, bool InvalidHandleValueToo = false>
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

  static bool IsValid(Handle handle) noexcept {
    if constexpr (InvalidHandleValueToo) {
      return handle != nullptr && handle != INVALID_HANDLE_VALUE;
    } else {
      return handle != nullptr;
    }
  }

  Handle Get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return IsValid(handle_); }

  // Gives up ownership without closing.
  Handle Release() noexcept { return std::exchange(handle_, nullptr); }
  // Closes the current handle and takes handle.
  void Reset(Handle handle = nullptr) noexcept {
    const Handle old = std::exchange(handle_, handle);
    if (IsValid(old)) Close(old);
  }
  // Closes the current handle and answers the slot for a function that
  // returns a new one through a pointer (CreatePipe, DuplicateHandle).
  Handle* Put() noexcept {
    Reset();
    return &handle_;
  }

 private:
  Handle handle_ = nullptr;
};

inline void CloseKernelHandle(HANDLE handle) noexcept { ::CloseHandle(handle); }
inline void CloseFindHandle(HANDLE handle) noexcept { ::FindClose(handle); }
inline void DestroyMenuHandle(HMENU menu) noexcept { ::DestroyMenu(menu); }
inline void DestroyAcceleratorHandle(HACCEL table) noexcept { ::DestroyAcceleratorTable(table); }
inline void DeleteMemoryDc(HDC dc) noexcept { ::DeleteDC(dc); }
inline void DeleteBitmapHandle(HBITMAP bitmap) noexcept { ::DeleteObject(bitmap); }

using UniqueHandle = UniqueResource<HANDLE, &CloseKernelHandle, true>;
using FindHandle = UniqueResource<HANDLE, &CloseFindHandle, true>;
using UniqueMenu = UniqueResource<HMENU, &DestroyMenuHandle>;
using UniqueAccelerators = UniqueResource<HACCEL, &DestroyAcceleratorHandle>;
using UniqueMemoryDc = UniqueResource<HDC, &DeleteMemoryDc>;
using UniqueBitmap = UniqueResource<HBITMAP, &DeleteBitmapHandle>;

// Selects object into dc for the holder's life and puts the object selected
// before back at its end.  A holder that keeps a bitmap selected is declared
// after the holders of the bitmap and the device context, so that it ends
// first: neither may be deleted while the bitmap is selected.
class SelectedObject {
 public:
  SelectedObject() noexcept = default;
  SelectedObject(HDC dc, HGDIOBJ object) noexcept
      : dc_(dc), previous_(dc != nullptr && object != nullptr ? ::SelectObject(dc, object) : nullptr) {}
  SelectedObject(SelectedObject&& other) noexcept
      : dc_(std::exchange(other.dc_, nullptr)), previous_(std::exchange(other.previous_, nullptr)) {}
  SelectedObject& operator=(SelectedObject&& other) noexcept {
    if (this != &other) {
      Restore();
      dc_ = std::exchange(other.dc_, nullptr);
      previous_ = std::exchange(other.previous_, nullptr);
    }
    return *this;
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() { Restore(); }

  // Whether the selection took place.
  explicit operator bool() const noexcept { return previous_ != nullptr && previous_ != HGDI_ERROR; }

 private:
  void Restore() noexcept {
    if (dc_ != nullptr && previous_ != nullptr && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
    dc_ = nullptr;
    previous_ = nullptr;
  }

  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace morvane::shell
