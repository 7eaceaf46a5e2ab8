// Golden files: every tests/golden/<check>/x.asm beside x.asm.expected, the
// exact text output window 2 holds after the check command over that file:
// "Working", the check's output, "\r\nReady\r\n".  The report names the file
// by its base name, so the expected files do not depend on where the tree
// lies.
//
// Each source runs three ways: as a file with CR LF line ends, as a file with
// LF line ends and from an editor line by line; all three must give the
// expected text.  A mismatch writes x.asm.new beside it, to review and, when
// right, to rename over x.asm.expected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "checks/check_environment.h"
#include "checks/locals_check.h"
#include "checks/register_check.h"
#include "support/memory_editor_text.h"
#include "support/memory_file_system.h"
#include "support/memory_output_pane.h"

namespace morvane::checks {
namespace {

namespace fs = std::filesystem;

fs::path GoldenDirectory() {
  std::string directory = MORVANE_GOLDEN_DIR;
#ifdef _WIN32
  // Under Wine the build's Unix paths are reachable through drive Z:.
  if (!directory.empty() && directory.front() == '/') {
    std::replace(directory.begin(), directory.end(), '/', '\\');
    directory = "Z:" + directory;
  }
#endif
  return fs::path(directory);
}

struct GoldenFile {
  std::string check;  // the subdirectory: "registers" or "locals"
  fs::path source;
};

std::vector<GoldenFile> FindGoldenFiles() {
  std::vector<GoldenFile> found;
  for (const char* check : {"registers", "locals"}) {
    std::error_code error;
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(GoldenDirectory() / check, error)) {
      if (entry.path().extension() == ".asm") sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    for (const fs::path& source : sources) found.push_back({check, source});
  }
  return found;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The lines of a text with CR LF or LF line ends; a final line end gives an
// empty last line, as an editor shows it.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, const std::string& lineEnd) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    if (i + 1 < lines.size()) text += lineEnd;
  }
  return text;
}

enum class Variant { FileCrLf, FileLf, Editor };

std::string PaneText(const std::string& check, const std::string& fileName, const std::vector<std::string>& lines,
                     Variant variant) {
  test_support::MemoryFileSystem files;
  test_support::MemoryEditorLookup editors;
  if (variant == Variant::Editor) {
    editors.Open(fileName, lines);
  } else {
    files.AddFile(fileName, JoinLines(lines, variant == Variant::FileCrLf ? "\r\n" : "\n"));
  }
  test_support::MemoryOutputPane pane;
  const CheckEnvironment environment{nullptr, pane, files, &editors};
  pane.Append(2, "Working");
  const std::uint32_t result = check == "registers" ? CheckRegisterPreservation(environment, fileName)
                                                    : CheckLocalVariables(environment, fileName);
  EXPECT_EQ(result, 1u);
  pane.Append(2, "\r\nReady\r\n");
  return pane.Text(2);
}

// Shown in failure messages instead of the bytes of the record.
void PrintTo(const GoldenFile& golden, std::ostream* out) { *out << golden.source.string(); }

class Golden : public testing::TestWithParam<GoldenFile> {};

TEST_P(Golden, PaneTextMatchesTheExpectedFile) {
  const GoldenFile& golden = GetParam();
  const std::vector<std::string> lines = SplitLines(ReadBytes(golden.source));
  const fs::path expectedPath = fs::path(golden.source).concat(".expected");
  const fs::path newPath = fs::path(golden.source).concat(".new");
  // A new source without its expected file fails and gets its .new.
  const std::string expected = fs::exists(expectedPath) ? ReadBytes(expectedPath) : std::string();
  const std::string fileName = golden.source.filename().string();

  bool wroteNew = false;
  for (const auto& [variant, name] : {std::pair{Variant::FileCrLf, "file with CR LF"},
                                      std::pair{Variant::FileLf, "file with LF"},
                                      std::pair{Variant::Editor, "editor"}}) {
    const std::string actual = PaneText(golden.check, fileName, lines, variant);
    if (actual == expected) continue;
    ADD_FAILURE() << fileName << " read from the " << name << " differs from " << expectedPath.string()
                  << "; see " << newPath.string() << "\n--- actual ---\n" << actual;
    if (!wroteNew) WriteBytes(newPath, actual);
    wroteNew = true;
  }
  if (!wroteNew) fs::remove(newPath);
}

INSTANTIATE_TEST_SUITE_P(Files, Golden, testing::ValuesIn(FindGoldenFiles()), [](const auto& info) {
  std::string name = info.param.check + "_" + info.param.source.stem().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

}  // namespace
}  // namespace morvane::checks
