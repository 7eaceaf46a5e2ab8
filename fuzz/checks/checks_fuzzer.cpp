// Arbitrary bytes as assembly source: the word walk over each line, the
// scanner over the bytes as a file and as editor lines, both checks over the
// file, and every line of their reports through the report-line parser.
// Besides the sanitizers' own findings it traps when a word lies outside its
// line, the walk runs backwards or stalls, or a report line does not parse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "checks/locals_check.h"
#include "checks/register_check.h"
#include "checks/report_line.h"
#include "checks/source_scanner.h"
#include "checks/word_walk.h"
#include "support/memory_editor_text.h"
#include "support/memory_file_system.h"
#include "support/memory_output_pane.h"

namespace {

using namespace morvane;

void Require(bool condition) {
  if (!condition) std::abort();
}

// Walks one zero-terminated line to its end, checking each word.
template <class NextWordFunction>
void WalkLine(const char* line, NextWordFunction next) {
  const std::size_t length = std::strlen(line);
  for (std::size_t calls = 0;; ++calls) {
    Require(calls <= length + 2);  // every word but the last consumes a character
    const checks::SourceWord word = next();
    if (word.IsNull()) break;
    Require(word.text >= line && word.text + word.length <= line + length);
  }
}

void WalkWords(std::string_view bytes) {
  checks::WordWalk walk;
  std::string line;  // one line at a time, zero-terminated, in one buffer
  std::size_t start = 0;
  while (start <= bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    line.assign(bytes.substr(start, end - start));
    const std::size_t length = std::strlen(line.c_str());  // up to the first zero byte
    walk.StartLine();
    std::uint32_t previous = 0;
    WalkLine(line.c_str(), [&] {
      const checks::SourceWord word = walk.Next(line.c_str());
      Require(walk.Position() >= previous && walk.Position() <= length);
      previous = walk.Position();
      return word;
    });
    start = end + 1;
  }
}

void Scan(checks::SourceScanner& scanner) {
  for (std::size_t lines = 0; scanner.ReadNextLine(); ++lines) {
    Require(lines < 1u << 24);
    const bool items = (lines & 1) != 0;
    WalkLine(scanner.Line(), [&] { return items ? scanner.NextItem() : scanner.NextWord(); });
  }
}

void ParseReport(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    const auto location = checks::ParseReportLine(line);
    // Every method line of a report names the checked file.
    if (line.starts_with("  Method: ")) Require(location.has_value());
    start = end + 2;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  constexpr const char* kFile = "C:\\src\\fuzz.asm";

  WalkWords(bytes);

  test_support::MemoryFileSystem files;
  files.AddFile(kFile, bytes);
  {
    checks::SourceScanner scanner(nullptr, kFile, files, nullptr);
    Scan(scanner);
  }
  {
    test_support::MemoryEditorText editor(test_support::LinesSplitAtLineFeeds(bytes));
    checks::SourceScanner scanner(nullptr, editor);
    Scan(scanner);
  }

  test_support::MemoryOutputPane pane;
  const checks::CheckEnvironment environment{nullptr, pane, files, nullptr};
  Require(checks::CheckRegisterPreservation(environment, kFile) == 1);
  Require(checks::CheckLocalVariables(environment, kFile) == 1);
  ParseReport(pane.Text(2));
  return 0;
}
