// Canvas: a 32-bit top-down bitmap selected into a memory device context,
// for drawing tests that read pixels back; and ResourceIcon, an icon of a
// module loaded at 16 x 16 and destroyed at scope end.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace morvane::ui_test {

// 0x00RRGGBB, as COLORREF is not.
using Rgb = std::uint32_t;

inline Rgb RgbOf(COLORREF colour) {
  return static_cast<Rgb>(GetRValue(colour)) << 16 | static_cast<Rgb>(GetGValue(colour)) << 8 | GetBValue(colour);
}

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), dc_(::CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    previous_ = ::SelectObject(dc_, bitmap_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas() {
    ::SelectObject(dc_, previous_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
  }

  HDC Dc() const noexcept { return dc_; }
  int Width() const noexcept { return width_; }
  int Height() const noexcept { return height_; }
  bool Ready() const noexcept { return bits_ != nullptr; }

  void Fill(Rgb colour) {
    ::GdiFlush();
    for (int i = 0; i < width_ * height_; ++i) bits_[i] = colour;
  }
  Rgb At(int x, int y) const {
    ::GdiFlush();
    return bits_[y * width_ + x] & 0x00FFFFFF;
  }
  // Copies a window's client area from its device context.
  void CopyFrom(HWND window) {
    const HDC source = ::GetDC(window);
    ::BitBlt(dc_, 0, 0, width_, height_, source, 0, 0, SRCCOPY);
    ::ReleaseDC(window, source);
  }

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

class ResourceIcon {
 public:
  ResourceIcon(HINSTANCE module, const char* name)
      : icon_(static_cast<HICON>(::LoadImageA(module, name, IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR))) {}
  ResourceIcon(const ResourceIcon&) = delete;
  ResourceIcon& operator=(const ResourceIcon&) = delete;
  ~ResourceIcon() {
    if (icon_ != nullptr) ::DestroyIcon(icon_);
  }
  HICON Get() const noexcept { return icon_; }
  void Draw(HDC dc, int x, int y) const { ::DrawIconEx(dc, x, y, icon_, 16, 16, 0, nullptr, DI_NORMAL); }

 private:
  HICON icon_;
};

// The first pixel of the 16 x 16 square at (left, top) of a that differs
// from the square at (otherLeft, otherTop) of b, as "x,y: a vs b"; empty
// when the squares are equal.
inline std::string FirstDifference(const Canvas& a, int left, int top, const Canvas& b, int otherLeft = 0,
                                   int otherTop = 0) {
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Rgb pa = a.At(left + x, top + y);
      const Rgb pb = b.At(otherLeft + x, otherTop + y);
      if (pa != pb) {
        char text[64];
        wsprintfA(text, "%d,%d: %06X vs %06X", x, y, pa, pb);
        return text;
      }
    }
  }
  return {};
}

}  // namespace morvane::ui_test
