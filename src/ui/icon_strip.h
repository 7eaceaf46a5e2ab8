// IconStrip: the images of an icon list drawn once, side by side, into one
// 32-bit DIB section in a memory device context, so that putting an image on
// a device context costs two bit-block transfers instead of an image list
// draw (which under Wine blends each image through bitmaps of its own,
// about half a millisecond for a 16 x 16 icon).
//
// The strip holds what the icon list's Draw puts down, pixel for pixel:
// every image is drawn once over black and once over white.  A pixel that
// comes out the same over both is opaque, one that shows the background in
// both is transparent, and the strip keeps the colours of the first kind
// and a mask of the second:
//   - the strip's first row of images: the colour, black where transparent;
//   - its second row: the mask, black where opaque, white where transparent.
// Draw ANDs the mask onto the destination and ORs the colour onto it, so a
// transparent pixel keeps whatever the destination held and an opaque one
// becomes the image's colour, whatever the device context's colours and
// modes (both rows are colour bitmaps; nothing is converted from
// monochrome).
//
// A list whose images are partly transparent anywhere (a pixel that shows
// some of each background) cannot be drawn so; the strip then holds
// nothing (Count 0), as it does when the list is empty or a GDI call fails,
// and the caller draws from the image list itself.
#pragma once

#include <windows.h>

#include "core/win32_handle.h"
#include "ui/icon_list.h"

namespace morvane::ui {

class IconStrip {
 public:
  explicit IconStrip(const IconList& icons);
  IconStrip(const IconStrip&) = delete;
  IconStrip& operator=(const IconStrip&) = delete;

  // The number of images held: the icon list's count, or 0.
  int Count() const noexcept { return count_; }

  // Puts image index down at (x, y) of dc, as the icon list's Draw does;
  // false (and nothing drawn) for an index the strip does not hold.
  bool Draw(int index, HDC dc, int x, int y) const noexcept;

 private:
  // Draws the list's images over black and white and keeps the strip; false
  // when it cannot be made or a pixel is partly transparent.
  bool Render(const IconList& icons, int count);

  int width_ = 0;
  int height_ = 0;
  int count_ = 0;
  // Declared in this order so that the bitmap leaves the device context
  // before either is deleted.
  shell::UniqueBitmap bitmap_;
  shell::UniqueMemoryDc dc_;
  shell::SelectedObject selection_;
};

}  // namespace morvane::ui
