/*
 * Parsing makes one pass over the text with a line cursor. Colour lines fill a table indexed by
 * character code, and each icon's rows become pixels through that table as they are read, so the
 * order of lines matters. The first fault ends the parse with a message built from the cursor's
 * line count, and no partial artwork is returned. Encoding needs a single finished image and
 * appends the file front to back, with its sizes and offsets worked out beforehand from constants.
 */
#include "icons/icon_artwork.h"

#include <algorithm>
#include <charconv>

namespace morvane::icons {
namespace {

constexpr char kTransparentMark = '.';

// A cursor over borrowed text: `text` is the unread rest and `number` counts the lines handed out,
// so it is 0 before the first and afterwards names the line last returned.
struct Lines {
  std::string_view text;
  std::size_t number = 0;

  // The next line without its line end; false at the end of the text.
  bool Next(std::string_view& line) {
    // A final line end opens no further line: "a\n" yields one line, not two.
    if (text.empty()) return false;
    const std::size_t end = text.find('\n');
    line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    return true;
  }
};

bool IsNameCharacter(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

// Bytes above 127 fail one of the two bounds whether char is signed or not, so an accepted
// character can index the 128-entry palette.
bool IsPaletteCharacter(char c) noexcept { return c > ' ' && c < 127 && c != kTransparentMark && c != '#'; }

std::optional<Pixel> ParseColour(std::string_view hex) {
  std::uint32_t value = 0;
  // Six hexadecimal digits cannot exceed 0xFFFFFF, so the value never reaches the alpha byte:
  // "1A2B3C" becomes 0xFF1A2B3C.
  if (hex.size() != 6) return std::nullopt;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  // from_chars stops quietly at a bad digit; without the end test "12345G" would pass as 0x12345.
  if (error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
  return 0xFF000000u | value;
}

// Splits "keyword rest" at the first space.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view line) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), line.substr(space + 1)};
}

// Appends the low `bytes` bytes, lowest first; `bytes` must not exceed 4, the width of value. 40
// in 4 bytes gives 28 00 00 00.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

// The pointer refers into `icons` and is good only until that vector changes.
const IconArt* Artwork::Find(std::string_view name) const noexcept {
  const auto found = std::find_if(icons.begin(), icons.end(), [name](const IconArt& icon) { return icon.name == name; });
  return found == icons.end() ? nullptr : &*found;
}

std::optional<Artwork> ParseArtwork(std::string_view text, std::string& error) {
  std::array<std::optional<Pixel>, 128> palette{};
  // An empty entry means undefined, while this one holds the value 0, so the row loop needs no
  // special case for transparent pixels.
  palette[static_cast<unsigned char>(kTransparentMark)] = kTransparent;
  Artwork artwork;
  Lines lines{text};
  const auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lines.number) + ": " + what;
    return std::nullopt;
  };

  std::string_view line;
  while (lines.Next(line)) {
    // Skipping applies only between entries. Inside an icon a blank line is a row of 0 characters
    // and fails.
    if (line.empty() || line.front() == '#') continue;
    const auto [keyword, rest] = SplitWord(line);
    if (keyword == "colour") {
      const auto [mark, hex] = SplitWord(rest);
      if (mark.size() != 1 || !IsPaletteCharacter(mark.front())) return fail("bad palette character");
      auto& entry = palette[static_cast<unsigned char>(mark.front())];
      if (entry) return fail("palette character '" + std::string(mark) + "' defined twice");
      entry = ParseColour(hex);
      if (!entry) return fail("bad colour \"" + std::string(hex) + "\", want RRGGBB");
    } else if (keyword == "icon") {
      if (rest.empty() || !std::all_of(rest.begin(), rest.end(), IsNameCharacter)) return fail("bad icon name");
      if (artwork.Find(rest) != nullptr) return fail("icon " + std::string(rest) + " defined twice");
      IconArt icon;
      icon.name = rest;
      for (int y = 0; y < kIconSize; ++y) {
        if (!lines.Next(line)) return fail("icon " + icon.name + " has fewer than 16 rows");
        if (line.size() != kIconSize) return fail("a row has " + std::to_string(line.size()) + " characters, want 16");
        for (int x = 0; x < kIconSize; ++x) {
          // The unsigned conversion keeps a byte above 127 from becoming a negative index; the
          // size test then rejects it.
          const auto c = static_cast<unsigned char>(line[static_cast<std::size_t>(x)]);
          if (c >= palette.size() || !palette[c]) return fail(std::string("unknown palette character '") + line[static_cast<std::size_t>(x)] + "'");
          icon.pixels[static_cast<std::size_t>(y * kIconSize + x)] = *palette[c];
        }
      }
      artwork.icons.push_back(std::move(icon));
    } else {
      return fail("unknown keyword \"" + std::string(keyword) + "\"");
    }
  }
  return artwork;
}

std::vector<std::uint8_t> EncodeIcon(const IconArt& icon) {
  constexpr std::uint32_t kDirectorySize = 6 + 16;
  constexpr std::uint32_t kHeaderSize = 40;
  constexpr std::uint32_t kColourBytes = kPixelCount * 4;
  constexpr std::uint32_t kMaskRowBytes = 4;  // 16 bits, padded to 32
  constexpr std::uint32_t kMaskBytes = kMaskRowBytes * kIconSize;
  // 40 + 1024 + 64 = 1128 bytes, which after the 22 bytes of directory makes a file of 1150.
  constexpr std::uint32_t kImageSize = kHeaderSize + kColourBytes + kMaskBytes;

  std::vector<std::uint8_t> out;
  out.reserve(kDirectorySize + kImageSize);
  // Icon directory: reserved, type 1 (icon), one entry.
  PutLittleEndian(out, 0, 2);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 1, 2);
  // The entry: width, height, no palette, reserved, planes, bits per pixel,
  // size of the image and where it starts.
  out.push_back(kIconSize);
  out.push_back(kIconSize);
  out.push_back(0);
  out.push_back(0);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 32, 2);
  PutLittleEndian(out, kImageSize, 4);
  PutLittleEndian(out, kDirectorySize, 4);
  // BITMAPINFOHEADER; the height counts the colour bitmap and the mask.
  PutLittleEndian(out, kHeaderSize, 4);
  PutLittleEndian(out, kIconSize, 4);
  PutLittleEndian(out, 2 * kIconSize, 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 32, 2);
  PutLittleEndian(out, 0, 4);  // BI_RGB
  PutLittleEndian(out, kColourBytes + kMaskBytes, 4);
  for (int i = 0; i < 4; ++i) PutLittleEndian(out, 0, 4);  // resolution, colours
  // Colour bitmap, bottom row first, each pixel B, G, R, A.
  for (int y = kIconSize - 1; y >= 0; --y) {
    for (int x = 0; x < kIconSize; ++x) PutLittleEndian(out, icon.At(x, y), 4);
  }
  // AND mask, bottom row first, most significant bit leftmost.
  for (int y = kIconSize - 1; y >= 0; --y) {
    std::uint32_t bits = 0;
    for (int x = 0; x < kIconSize; ++x) {
      // The whole pixel is compared, so painted black, 0xFF000000, stays out of the mask. Column 0
      // sets 0x8000 and column 15 sets 0x0001.
      if (icon.At(x, y) == kTransparent) bits |= 0x8000u >> x;
    }
    // The high byte goes first here, against the order of the other fields, because the leftmost
    // pixels belong in the first byte. Two zero bytes pad the row.
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
    out.push_back(static_cast<std::uint8_t>(bits));
    out.push_back(0);
    out.push_back(0);
  }
  return out;
}

std::string IconFileName(std::string_view name) {
  std::string file(name);
  std::transform(file.begin(), file.end(), file.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return file + ".ico";
}

}  // namespace morvane::icons
