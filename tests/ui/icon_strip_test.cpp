// IconStrip under Wine: made of an image list, it puts down exactly the
// pixels the image list's own draw does, over any background and whatever
// the device context's colours and modes, leaves the transparent pixels and
// everything around the image alone, holds nothing for an empty list or one
// whose images are partly transparent, and draws nothing for an index it
// does not hold.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "canvas.h"
#include "core/completion_icons.h"
#include "ui/icon_strip.h"

namespace morvane::ui {
namespace {

using ui_test::Canvas;
using ui_test::FirstDifference;
using ui_test::Rgb;

HINSTANCE StripIconModule() { return ::GetModuleHandleA(nullptr); }

class IconStripTest : public ::testing::Test {
 protected:
  IconStripTest() : icons_(nullptr, 16, 16, 1) {
    for (const char* name : shell::kCompletionIconNames) icons_.AddResourceIcon(StripIconModule(), name);
  }

  MaskedIconList icons_;
};

// Sets colours and a mode that a draw must not depend on.
void SetOddColours(HDC dc, COLORREF text, COLORREF background, int mode) {
  ::SetTextColor(dc, text);
  ::SetBkColor(dc, background);
  ::SetBkMode(dc, mode);
}

TEST_F(IconStripTest, DrawsEveryImageAsTheImageListDoesOverAnyBackground) {
  ASSERT_EQ(icons_.Count(), 13);
  const IconStrip strip(icons_);
  ASSERT_EQ(strip.Count(), 13);
  const Rgb backgrounds[] = {0xFFFFFF, 0x000000, 0xFF00FF, 0x3060C0, ui_test::RgbOf(::GetSysColor(COLOR_HIGHLIGHT)),
                             ui_test::RgbOf(::GetSysColor(COLOR_WINDOW))};
  for (const Rgb background : backgrounds) {
    SCOPED_TRACE(background);
    for (int i = 0; i < strip.Count(); ++i) {
      SCOPED_TRACE(shell::kCompletionIconNames[static_cast<std::size_t>(i)]);
      Canvas drawn(20, 20);
      Canvas expected(20, 20);
      drawn.Fill(background);
      expected.Fill(background);
      SetOddColours(drawn.Dc(), RGB(1, 2, 3), RGB(250, 251, 252), TRANSPARENT);
      SetOddColours(expected.Dc(), RGB(1, 2, 3), RGB(250, 251, 252), TRANSPARENT);
      EXPECT_TRUE(strip.Draw(i, drawn.Dc(), 2, 3));
      ASSERT_TRUE(icons_.Draw(i, expected.Dc(), 2, 3));
      EXPECT_EQ(FirstDifference(drawn, 2, 3, expected, 2, 3), "");
      // Nothing around the image changes.
      for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
          if (x >= 2 && x < 18 && y >= 3 && y < 19) continue;
          ASSERT_EQ(drawn.At(x, y), background) << x << "," << y;
        }
      }
    }
  }
}

TEST_F(IconStripTest, KeepsWhatTheDestinationHeldUnderTransparentPixels) {
  const IconStrip strip(icons_);
  ASSERT_GT(strip.Count(), 0);
  // A destination of stripes: every pixel the image leaves transparent
  // keeps its own stripe's colour, as under the image list's draw.
  Canvas drawn(16, 16);
  Canvas expected(16, 16);
  for (Canvas* canvas : {&drawn, &expected}) {
    for (int y = 0; y < 16; ++y) {
      const RECT row{0, y, 16, y + 1};
      const HBRUSH brush = ::CreateSolidBrush(y % 2 == 0 ? RGB(10, 200, 30) : RGB(200, 10, 90));
      ::FillRect(canvas->Dc(), &row, brush);
      ::DeleteObject(brush);
    }
  }
  ASSERT_TRUE(strip.Draw(0, drawn.Dc(), 0, 0));
  ASSERT_TRUE(icons_.Draw(0, expected.Dc(), 0, 0));
  EXPECT_EQ(FirstDifference(drawn, 0, 0, expected), "");
  EXPECT_EQ(drawn.At(0, 0), 0x0AC81Eu) << "the top left corner is transparent";
  EXPECT_EQ(drawn.At(0, 1), 0xC80A5Au);
}

TEST_F(IconStripTest, DrawsNothingForAnIndexItDoesNotHold) {
  const IconStrip strip(icons_);
  Canvas canvas(16, 16);
  canvas.Fill(0x123456);
  for (const int index : {-1, 13, 14, 1000, INT_MIN, INT_MAX}) {
    EXPECT_FALSE(strip.Draw(index, canvas.Dc(), 0, 0)) << index;
  }
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(canvas.At(x, y), 0x123456u) << x << "," << y;
  }
}

TEST(IconStrip, OfAnEmptyListHoldsNothing) {
  const MaskedIconList empty(nullptr, 16, 16, 1);
  const IconStrip strip(empty);
  EXPECT_EQ(strip.Count(), 0);
  Canvas canvas(16, 16);
  canvas.Fill(0x123456);
  EXPECT_FALSE(strip.Draw(0, canvas.Dc(), 0, 0));
  EXPECT_EQ(canvas.At(8, 8), 0x123456u);
}

// An icon whose pixels are all half transparent, from a 32-bit colour
// bitmap with alpha.
HICON HalfTransparentIcon() {
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = 16;
  header.bV5Height = -16;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  const HDC screen = ::GetDC(nullptr);
  const HBITMAP colour = ::CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                            &bits, nullptr, 0);
  ::ReleaseDC(nullptr, screen);
  if (colour == nullptr) return nullptr;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int i = 0; i < 16 * 16; ++i) pixels[i] = 0x80402010;  // premultiplied, alpha 128
  const std::vector<BYTE> maskBits(16 * 16 / 8, 0);
  const HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, maskBits.data());
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  const HICON icon = ::CreateIconIndirect(&info);
  ::DeleteObject(colour);
  ::DeleteObject(mask);
  return icon;
}

TEST(IconStrip, OfAListWithPartlyTransparentPixelsHoldsNothing) {
  MaskedIconList list(nullptr, 16, 16, 1);
  const HICON icon = HalfTransparentIcon();
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(::ImageList_AddIcon(list.ImageList(), icon), 0);
  ::DestroyIcon(icon);
  // The image list blends it: over black and white it differs, and neither
  // is the background.
  Canvas overBlack(16, 16);
  Canvas overWhite(16, 16);
  overBlack.Fill(0x000000);
  overWhite.Fill(0xFFFFFF);
  ASSERT_TRUE(list.Draw(0, overBlack.Dc(), 0, 0));
  ASSERT_TRUE(list.Draw(0, overWhite.Dc(), 0, 0));
  ASSERT_NE(overBlack.At(8, 8), 0x000000u);
  ASSERT_NE(overBlack.At(8, 8), overWhite.At(8, 8));

  const IconStrip strip(list);
  EXPECT_EQ(strip.Count(), 0);
}

}  // namespace
}  // namespace morvane::ui
