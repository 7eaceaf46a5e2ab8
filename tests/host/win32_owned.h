// Owning holders for the Win32 resources of the stand-in host: one small
// template, one line per kind.
//
//   OwnedWindow        top-level and child windows        DestroyWindow
//   OwnedMenu          menus that no window owns yet      DestroyMenu
//   OwnedAccelerators  accelerator tables                 DestroyAcceleratorTable
//   OwnedModule        libraries from LoadLibraryA        FreeLibrary
//   OwnedGdiObject     fonts, brushes, bitmaps            DeleteObject
//   OwnedGlobal        global memory blocks               GlobalFree
//
// Plus scoped helpers: WindowDC (GetDC / ReleaseDC), PaintScope
// (BeginPaint / EndPaint), SelectedObject (SelectObject, restored at scope
// end) and RegisteredClass (RegisterClassExA / UnregisterClassA).
//
// A holder is move-only and releases what it holds when destroyed or reset.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

namespace morvane::standin {

template <typename Handle, typename Releaser>
class Owned {
 public:
  Owned() noexcept = default;
  explicit Owned(Handle handle) noexcept : handle_(handle) {}
  Owned(Owned&& other) noexcept : handle_(other.Release()) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { Reset(); }

  Handle Get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return handle_ != nullptr; }

  // Gives up ownership without releasing.
  Handle Release() noexcept { return std::exchange(handle_, nullptr); }
  void Reset(Handle handle = nullptr) noexcept {
    const Handle old = std::exchange(handle_, handle);
    if (old != nullptr) Releaser{}(old);
  }

 private:
  Handle handle_ = nullptr;
};

struct DestroyWindowRelease {
  void operator()(HWND window) const noexcept { ::DestroyWindow(window); }
};
struct DestroyMenuRelease {
  void operator()(HMENU menu) const noexcept { ::DestroyMenu(menu); }
};
struct DestroyAcceleratorsRelease {
  void operator()(HACCEL table) const noexcept { ::DestroyAcceleratorTable(table); }
};
struct FreeLibraryRelease {
  void operator()(HMODULE module) const noexcept { ::FreeLibrary(module); }
};
struct DeleteObjectRelease {
  void operator()(HGDIOBJ object) const noexcept { ::DeleteObject(object); }
};
struct GlobalFreeRelease {
  void operator()(HGLOBAL block) const noexcept { ::GlobalFree(block); }
};

using OwnedWindow = Owned<HWND, DestroyWindowRelease>;
using OwnedMenu = Owned<HMENU, DestroyMenuRelease>;
using OwnedAccelerators = Owned<HACCEL, DestroyAcceleratorsRelease>;
using OwnedModule = Owned<HMODULE, FreeLibraryRelease>;
template <typename GdiHandle>
using OwnedGdiObject = Owned<GdiHandle, DeleteObjectRelease>;
using OwnedFont = OwnedGdiObject<HFONT>;
using OwnedGlobal = Owned<HGLOBAL, GlobalFreeRelease>;

// The device context of a window's client area (or of the screen for a null
// window), released at scope end.
class WindowDC {
 public:
  explicit WindowDC(HWND window) noexcept : window_(window), dc_(::GetDC(window)) {}
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC() {
    if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
  }
  HDC Get() const noexcept { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// The painting of one WM_PAINT.
class PaintScope {
 public:
  explicit PaintScope(HWND window) noexcept : window_(window), dc_(::BeginPaint(window, &paint_)) {}
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  ~PaintScope() { ::EndPaint(window_, &paint_); }
  HDC Get() const noexcept { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// Selects a GDI object into a device context and puts the previous one back
// at scope end.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(::SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (previous_ != nullptr && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A window class registered for as long as the holder lives.  The holder
// must outlive every window of the class.
class RegisteredClass {
 public:
  RegisteredClass() noexcept = default;
  explicit RegisteredClass(const WNDCLASSEXA& description) noexcept
      : name_(description.lpszClassName), instance_(description.hInstance) {
    if (::RegisterClassExA(&description) == 0) name_.clear();
  }
  RegisteredClass(RegisteredClass&& other) noexcept
      : name_(std::exchange(other.name_, std::string())), instance_(other.instance_) {}
  RegisteredClass& operator=(RegisteredClass&& other) noexcept {
    if (this != &other) {
      Unregister();
      name_ = std::exchange(other.name_, std::string());
      instance_ = other.instance_;
    }
    return *this;
  }
  RegisteredClass(const RegisteredClass&) = delete;
  RegisteredClass& operator=(const RegisteredClass&) = delete;
  ~RegisteredClass() { Unregister(); }

  bool IsRegistered() const noexcept { return !name_.empty(); }

 private:
  void Unregister() noexcept {
    if (!name_.empty()) ::UnregisterClassA(name_.c_str(), instance_);
    name_.clear();
  }
  std::string name_;
  HINSTANCE instance_ = nullptr;
};

}  // namespace morvane::standin
