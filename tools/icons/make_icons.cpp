// make-icons: writes the icon files of an artwork text (icon_artwork.h).
//
//   make-icons ARTWORK OUTPUT_DIRECTORY
//
// Writes OUTPUT_DIRECTORY/<name in lower case>.ico for every icon and names
// each file it wrote.  Exit status: 0 done, 2 for a usage error, an
// unreadable or malformed artwork, or a file that could not be written.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "icons/icon_artwork.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: make-icons ARTWORK OUTPUT_DIRECTORY\n", stderr);
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  if (!input) {
    std::fprintf(stderr, "make-icons: cannot read %s\n", argv[1]);
    return 2;
  }
  const std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
  std::string error;
  const auto artwork = morvane::icons::ParseArtwork(text, error);
  if (!artwork) {
    std::fprintf(stderr, "make-icons: %s: %s\n", argv[1], error.c_str());
    return 2;
  }
  for (const auto& icon : artwork->icons) {
    const std::string path = std::string(argv[2]) + "/" + morvane::icons::IconFileName(icon.name);
    const auto bytes = morvane::icons::EncodeIcon(icon);
    std::ofstream output(path, std::ios::binary | std::ios::trunc);
    output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!output) {
      std::fprintf(stderr, "make-icons: cannot write %s\n", path.c_str());
      return 2;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
