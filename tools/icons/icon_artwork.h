// Icon artwork: 16 × 16 pixel art kept as readable text, and its encoding
// as Windows icon (.ico) files.  make-icons turns resources/icons/artwork.txt
// into the .ico files next to it; a test checks that the committed files
// are exactly what the artwork gives.
//
// The artwork text, line by line:
//
//   # a comment          blank lines and lines that begin with '#' are skipped
//   colour C RRGGBB      character C stands for that colour (hexadecimal)
//   icon NAME            the next 16 lines are the image, 16 characters each,
//                        top row first; '.' is a transparent pixel
//
// A palette character is any printable character but '.', '#' and space,
// defined once, before its first use.  Icon names are upper case letters,
// digits and '_', each used once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::icons {

inline constexpr int kIconSize = 16;
inline constexpr std::size_t kPixelCount = kIconSize * kIconSize;

// One pixel as 0xAARRGGBB: alpha 0xFF painted, 0 transparent (then all 0).
using Pixel = std::uint32_t;
inline constexpr Pixel kTransparent = 0;

struct IconArt {
  std::string name;
  std::array<Pixel, kPixelCount> pixels{};  // row by row, top row first

  Pixel At(int x, int y) const noexcept { return pixels[static_cast<std::size_t>(y * kIconSize + x)]; }
};

struct Artwork {
  std::vector<IconArt> icons;  // in the order of the text

  const IconArt* Find(std::string_view name) const noexcept;
};

// The artwork of text, or nothing with error set to "line N: what".
std::optional<Artwork> ParseArtwork(std::string_view text, std::string& error);

// The icon file of one image: an icon directory with one 16 × 16 entry, a
// 32-bit bitmap (bottom-up, BGRA) whose alpha is 0xFF for painted and 0 for
// transparent pixels, and the matching AND mask (1 = transparent), so that
// the icon draws alike with alpha blending and with the mask.
std::vector<std::uint8_t> EncodeIcon(const IconArt& icon);

// The file name of an icon: its name in lower case with ".ico"
// ("ICON_SM_INHER" -> "icon_sm_inher.ico").
std::string IconFileName(std::string_view name);

}  // namespace morvane::icons
