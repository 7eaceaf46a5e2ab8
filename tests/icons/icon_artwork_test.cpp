// The icon artwork: the committed .ico files are exactly what make-icons
// makes of resources/icons/artwork.txt, the pictures keep the kinds apart,
// the artwork reader names the line of a mistake, and the icon file layout
// is byte for byte what Windows reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "icons/icon_artwork.h"

namespace morvane::icons {
namespace {

// The 13 completion icons in image-list order, then the add-in's own.
const std::vector<std::string> kIconNames = {
    "ICON_OBJECT",   "ICON_INTERFACE", "ICON_SM",        "ICON_DM",        "ICON_IM",
    "ICON_RM",       "ICON_VAR",       "ICON_SM_INHER",  "ICON_DM_INHER",  "ICON_IM_INHER",
    "ICON_RM_INHER", "ICON_VAR_INHER", "ICON_VAR_REDEF", "ICON_DLL_16",
};

// Binary mode keeps every byte as stored, which the comparison with the encoder's output needs. A
// file that cannot be opened gives an empty string, so a missing icon file shows up as a
// difference, not as an error of its own.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Parsed on the first call and shared by the tests that ask for it. The check is an EXPECT because
// a fatal assertion cannot stand in a lambda that returns a value. After a parse error the caller
// gets an empty Artwork, and later callers in the same run get it too, without a second message.
const Artwork& CommittedArtwork() {
  static const Artwork artwork = [] {
    std::string error;
    auto parsed = ParseArtwork(ReadFile(std::filesystem::path(MORVANE_ICONS_DIR) / "artwork.txt"), error);
    EXPECT_TRUE(parsed) << error;
    return parsed ? *parsed : Artwork{};
  }();
  return artwork;
}

// Least significant byte first: the loop starts at the highest byte and shifts it up, so 28 00 00
// 00 gives 40. at() throws past the end, which fails the test instead of reading outside the
// vector.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | bytes.at(offset + static_cast<std::size_t>(i));
  return value;
}

std::uint16_t ReadU16(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

TEST(IconArtwork, TheCommittedIconFilesAreWhatTheArtworkMakes) {
  const Artwork& artwork = CommittedArtwork();
  std::vector<std::string> names;
  for (const IconArt& icon : artwork.icons) names.push_back(icon.name);
  // Compares order as well as content, so a missing, added or swapped icon fails here.
  EXPECT_EQ(names, kIconNames);

  std::set<std::string> expectedFiles;
  for (const IconArt& icon : artwork.icons) {
    SCOPED_TRACE(icon.name);
    const std::string file = IconFileName(icon.name);
    expectedFiles.insert(file);
    const std::vector<std::uint8_t> encoded = EncodeIcon(icon);
    const std::string committed = ReadFile(std::filesystem::path(MORVANE_ICONS_DIR) / file);
    // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps the binary contents of both files out of
    // the failure message.
    EXPECT_TRUE(committed == std::string(encoded.begin(), encoded.end()))
        << file << " differs from the artwork: run make-icons resources/icons/artwork.txt resources/icons";
  }
  // The other direction: the loop above catches a stale or missing file, this catches an .ico file
  // left behind when its icon was renamed or dropped from the artwork.
  std::set<std::string> committedFiles;
  for (const auto& entry : std::filesystem::directory_iterator(MORVANE_ICONS_DIR)) {
    if (entry.path().extension() == ".ico") committedFiles.insert(entry.path().filename().string());
  }
  EXPECT_EQ(committedFiles, expectedFiles) << "no icon file without artwork";
}

// Share of the pixels on which two pictures agree in shape (painted or
// not), and of the painted pixels on which they differ in colour.
struct Comparison {
  // A share of all pixels, from 0 to 1, counting those transparent in both pictures as agreeing.
  double sameShape;
  // A share of the pixels painted in at least one picture: 30 differing out of 120 gives 0.25.
  double otherColour;
};

// A pixel painted in only one picture counts against the shape and also as a different colour. Two
// wholly transparent pictures would divide zero by zero; the result is not a number, and an
// EXPECT_GE on it fails.
Comparison Compare(const IconArt& a, const IconArt& b) {
  int sameShape = 0;
  int painted = 0;
  int otherColour = 0;
  for (std::size_t i = 0; i < kPixelCount; ++i) {
    const bool paintedA = a.pixels[i] != kTransparent;
    const bool paintedB = b.pixels[i] != kTransparent;
    if (paintedA == paintedB) ++sameShape;
    if (paintedA || paintedB) {
      ++painted;
      if (a.pixels[i] != b.pixels[i]) ++otherColour;
    }
  }
  return {sameShape / double(kPixelCount), otherColour / double(painted)};
}

TEST(IconArtwork, ThePicturesKeepTheKindsApart) {
  const Artwork& artwork = CommittedArtwork();
  for (const IconArt& icon : artwork.icons) {
    int painted = 0;
    for (const Pixel pixel : icon.pixels) painted += pixel != kTransparent ? 1 : 0;
    // 64 is a quarter of the 16 by 16 pixels.
    EXPECT_GE(painted, 64) << icon.name << " is too small to tell at a glance";
    EXPECT_LT(painted, int(kPixelCount)) << icon.name << " needs transparent pixels";
  }
  // Starting j after i takes each pair once and never compares an icon with itself, which would
  // give 0.
  for (std::size_t i = 0; i < artwork.icons.size(); ++i) {
    for (std::size_t j = i + 1; j < artwork.icons.size(); ++j) {
      EXPECT_GE(Compare(artwork.icons[i], artwork.icons[j]).otherColour, 0.2)
          << artwork.icons[i].name << " and " << artwork.icons[j].name << " look alike";
    }
  }
  // An inherited member keeps its kind's outline and changes its colours.
  for (const char* kind : {"ICON_SM", "ICON_DM", "ICON_IM", "ICON_RM", "ICON_VAR"}) {
    SCOPED_TRACE(kind);
    const IconArt* own = artwork.Find(kind);
    const IconArt* inherited = artwork.Find(std::string(kind) + "_INHER");
    // Fatal, because both pointers are dereferenced next.
    ASSERT_TRUE(own && inherited);
    const Comparison comparison = Compare(*own, *inherited);
    // Of 256 pixels at least 218 must agree in shape, so an inherited icon may change its outline
    // in 38 at most.
    EXPECT_GE(comparison.sameShape, 0.85);
    EXPECT_GE(comparison.otherColour, 0.5);
  }
  const IconArt* redefined = artwork.Find("ICON_VAR_REDEF");
  ASSERT_NE(redefined, nullptr);
  for (const char* other : {"ICON_VAR", "ICON_VAR_INHER"}) {
    // Find's result is dereferenced unchecked here: the loop above has already asserted that both
    // names exist, so this check must stay after it.
    EXPECT_GE(Compare(*redefined, *artwork.Find(other)).otherColour, 0.5) << other;
  }
}

TEST(IconArtwork, TheReaderNamesTheLineOfAMistake) {
  // One row short of a picture, so that each case can add its own last row or leave it out. All
  // dots, so it needs no colour line.
  const std::string rows15 = [] {
    std::string rows;
    for (int i = 0; i < 15; ++i) rows += "................\n";
    return rows;
  }();
  struct Row {
    const char* name;
    std::string text;
    std::string error;
  };
  // Line numbers count from 1 and include comments and blank lines: in "unknown character" the
  // icon line is 3, the fifteen good rows are 4 to 18, and the bad one is 19. Missing rows are
  // reported at the last line read.
  const Row rows[] = {
      {"short row", "icon ICON_A\n" + rows15 + "...............\n", "line 17: a row has 15 characters, want 16"},
      {"long row", "icon ICON_A\n.................\n", "line 2: a row has 17 characters, want 16"},
      {"missing rows", "icon ICON_A\n" + rows15, "line 16: icon ICON_A has fewer than 16 rows"},
      {"unknown character", "# c\n\nicon ICON_A\n" + rows15 + "...............x\n",
       "line 19: unknown palette character 'x'"},
      {"character used before its colour", "icon ICON_A\nk...............\n" + rows15 + "colour k 000000\n",
       "line 2: unknown palette character 'k'"},
      {"colour twice", "colour k 000000\r\ncolour k 111111\r\n", "line 2: palette character 'k' defined twice"},
      {"transparent redefined", "colour . 000000\n", "line 1: bad palette character"},
      {"two-letter mark", "colour kk 000000\n", "line 1: bad palette character"},
      {"bad colour", "colour k 12345G\n", "line 1: bad colour \"12345G\", want RRGGBB"},
      {"short colour", "colour k FFF\n", "line 1: bad colour \"FFF\", want RRGGBB"},
      {"icon twice", "icon ICON_A\n" + rows15 + "................\nicon ICON_A\n", "line 18: icon ICON_A defined twice"},
      {"lower-case name", "icon icon_a\n", "line 1: bad icon name"},
      {"no name", "icon\n", "line 1: bad icon name"},
      {"unknown keyword", "color k 000000\n", "line 1: unknown keyword \"color\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    EXPECT_FALSE(ParseArtwork(row.text, error));
    EXPECT_EQ(error, row.error);
  }
}

// The painted corners are chosen so that a picture flipped either way, or with red and blue
// exchanged, gives other bytes.
TEST(IconArtwork, AnIconFileHoldsOneSixteenBySixteenImageBottomUpWithItsMask) {
  std::string text = "colour r FF0000\ncolour k 000000\nicon ICON_A\n";
  text += "r..............k\n";  // top row: red at the left, black at the right
  for (int i = 0; i < 14; ++i) text += "................\n";
  text += "k...............\n";  // bottom row: black at the left
  std::string error;
  const auto artwork = ParseArtwork(text, error);
  ASSERT_TRUE(artwork) << error;
  const std::vector<std::uint8_t> bytes = EncodeIcon(artwork->icons.at(0));

  // 6 bytes of file header and 16 of directory entry, the 40-byte bitmap header, 16 x 16 pixels of
  // 4 bytes, and 16 mask rows of 4 bytes: 1150. Fatal, since some reads below index without a
  // bounds check.
  ASSERT_EQ(bytes.size(), 22u + 40u + 1024u + 64u);
  EXPECT_EQ(ReadU16(bytes, 0), 0);  // reserved
  EXPECT_EQ(ReadU16(bytes, 2), 1);  // icon
  EXPECT_EQ(ReadU16(bytes, 4), 1);  // one image
  EXPECT_EQ(bytes[6], 16);
  EXPECT_EQ(bytes[7], 16);
  EXPECT_EQ(ReadU16(bytes, 10), 1);   // planes
  EXPECT_EQ(ReadU16(bytes, 12), 32);  // bits per pixel
  // The image's size leaves out the 22 bytes before it, and the next field is the offset at which
  // it starts.
  EXPECT_EQ(ReadU32(bytes, 14), 40u + 1024u + 64u);
  EXPECT_EQ(ReadU32(bytes, 18), 22u);
  EXPECT_EQ(ReadU32(bytes, 22), 40u);  // BITMAPINFOHEADER
  EXPECT_EQ(ReadU32(bytes, 26), 16u);
  EXPECT_EQ(ReadU32(bytes, 30), 32u);  // colour bitmap and mask
  EXPECT_EQ(ReadU16(bytes, 36), 32);

  constexpr std::size_t kColours = 22 + 40;
  // Rows count from the bottom of the picture, 64 bytes each, so row 15 is the top one and starts
  // at 62 + 960 = 1022.
  const auto pixel = [&](int x, int row) { return ReadU32(bytes, kColours + std::size_t(row * 16 + x) * 4); };
  EXPECT_EQ(pixel(0, 0), 0xFF000000u) << "the bitmap's first row is the picture's bottom row";
  EXPECT_EQ(pixel(1, 0), 0u);
  EXPECT_EQ(pixel(0, 15), 0xFFFF0000u);  // B, G, R, A in memory: 00 00 FF FF
  EXPECT_EQ(bytes[kColours + 15 * 64 + 2], 0xFF);
  EXPECT_EQ(pixel(15, 15), 0xFF000000u);

  constexpr std::size_t kMask = kColours + 1024;
  // One bit per pixel, leftmost in the highest bit, set where the pixel is transparent: 0x7F
  // clears only x = 0. The 16 pixels fill two bytes, and two zero bytes pad the row to four.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + kMask, bytes.begin() + kMask + 4),
            (std::vector<std::uint8_t>{0x7F, 0xFF, 0, 0}))
      << "bottom row: only the leftmost pixel is painted";
  // The last four bytes are the top row; 0xFE clears the lowest bit, which is x = 15.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + kMask + 60, bytes.end()),
            (std::vector<std::uint8_t>{0x7F, 0xFE, 0, 0}))
      << "top row: the leftmost and the rightmost pixels are painted";
  EXPECT_EQ(bytes[kMask + 4], 0xFF);
}

TEST(IconArtwork, FileNamesAreTheNamesInLowerCase) {
  EXPECT_EQ(IconFileName("ICON_SM_INHER"), "icon_sm_inher.ico");
  EXPECT_EQ(IconFileName("ICON_DLL_16"), "icon_dll_16.ico");
}

}  // namespace
}  // namespace morvane::icons
