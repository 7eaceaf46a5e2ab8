#include "ui/icon_strip.h"

#include <cstdint>
#include <utility>

namespace morvane::ui {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kColourBits = 0xFFFFFF;
// The mask keeps the destination's fourth byte, which 32-bit bitmaps
// reserve, wherever it is drawn.
constexpr std::uint32_t kMaskOpaque = 0xFF000000;
constexpr std::uint32_t kMaskTransparent = 0xFFFFFFFF;

// A top-down 32-bit DIB section and its pixels.
struct Dib {
  shell::UniqueBitmap bitmap;
  std::uint32_t* pixels = nullptr;
};

Dib MakeDib(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  Dib dib;
  dib.bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (dib.bitmap) dib.pixels = static_cast<std::uint32_t*>(bits);
  return dib;
}

// Every image of icons drawn side by side over background; false when a
// draw fails.
bool DrawImagesOver(const IconList& icons, int count, int width, HDC dc, const Dib& dib, std::uint32_t background,
                    std::size_t pixelCount) {
  ::GdiFlush();
  for (std::size_t i = 0; i < pixelCount; ++i) dib.pixels[i] = background;
  const shell::SelectedObject selection(dc, dib.bitmap.Get());
  if (!selection) return false;
  for (int i = 0; i < count; ++i) {
    if (!icons.Draw(i, dc, i * width, 0)) return false;
  }
  ::GdiFlush();
  return true;
}

}  // namespace

IconStrip::IconStrip(const IconList& icons) {
  const int count = icons.Count();
  int width = 0;
  int height = 0;
  if (count <= 0 || ::ImageList_GetIconSize(icons.ImageList(), &width, &height) == FALSE || width <= 0 ||
      height <= 0) {
    return;
  }
  width_ = width;
  height_ = height;
  if (Render(icons, count)) {
    count_ = count;
  } else {
    selection_ = shell::SelectedObject();
    dc_.Reset();
    bitmap_.Reset();
  }
}

bool IconStrip::Render(const IconList& icons, int count) {
  const int stripWidth = width_ * count;
  const auto pixelCount = static_cast<std::size_t>(stripWidth) * static_cast<std::size_t>(height_);
  const shell::UniqueMemoryDc scratch(::CreateCompatibleDC(nullptr));
  const Dib overBlack = MakeDib(stripWidth, height_);
  const Dib overWhite = MakeDib(stripWidth, height_);
  Dib strip = MakeDib(stripWidth, 2 * height_);
  if (!scratch || overBlack.pixels == nullptr || overWhite.pixels == nullptr || strip.pixels == nullptr) return false;
  if (!DrawImagesOver(icons, count, width_, scratch.Get(), overBlack, kBlack, pixelCount) ||
      !DrawImagesOver(icons, count, width_, scratch.Get(), overWhite, kWhite, pixelCount)) {
    return false;
  }

  std::uint32_t* colour = strip.pixels;
  std::uint32_t* mask = strip.pixels + pixelCount;
  for (std::size_t i = 0; i < pixelCount; ++i) {
    const std::uint32_t black = overBlack.pixels[i] & kColourBits;
    const std::uint32_t white = overWhite.pixels[i] & kColourBits;
    if (black == white) {
      colour[i] = black;
      mask[i] = kMaskOpaque;
    } else if (black == kBlack && white == kWhite) {
      colour[i] = kBlack;
      mask[i] = kMaskTransparent;
    } else {
      return false;  // partly transparent: not drawn so
    }
  }

  dc_.Reset(::CreateCompatibleDC(nullptr));
  if (!dc_) return false;
  bitmap_ = std::move(strip.bitmap);
  selection_ = shell::SelectedObject(dc_.Get(), bitmap_.Get());
  return static_cast<bool>(selection_);
}

bool IconStrip::Draw(int index, HDC dc, int x, int y) const noexcept {
  if (index < 0 || index >= count_) return false;
  const int left = index * width_;
  return ::BitBlt(dc, x, y, width_, height_, dc_.Get(), left, height_, SRCAND) != FALSE &&
         ::BitBlt(dc, x, y, width_, height_, dc_.Get(), left, 0, SRCPAINT) != FALSE;
}

}  // namespace morvane::ui
