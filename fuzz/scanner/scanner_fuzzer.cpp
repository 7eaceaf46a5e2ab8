// The checks' quick reading of a source (words only, the rest of a body
// line through TakeRemainingWords) against the general one, from a file and
// from editor lines: the words, the walk's state, the lines and the last
// line after the text must agree.
//
// The first input byte says how far into the rest of the input the file's
// read buffer ends, so that small inputs meet the buffer's edge anywhere:
// the file is comment lines that fill the buffer up to there, then the
// rest.  The second says how the last of them ends (LF, CR, CR LF, or not
// at all, running on into the rest).  The editor holds the rest alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "checks/source_scanner.h"
#include "checks/source_word.h"
#include "support/memory_editor_text.h"
#include "support/memory_file_system.h"

namespace {

using namespace morvane;

void Require(bool condition) {
  if (!condition) std::abort();
}

constexpr const char* kFile = "C:\\src\\fuzz.asm";
constexpr std::uint32_t kBufferSize = checks::SourceScanner::kFileBufferSize;
constexpr std::array<std::string_view, 4> kFillerEnds = {"\n", "\r", "\r\n", ""};

// Comment lines of 1,024 bytes, CR LF included, kBufferSize bytes in all; a
// file takes as much of them as puts the buffer's edge where the input
// asks.  (Lines as long as the buffer would have the scanner look back over
// all of it for the chunk's last line end, in every run.)
const std::string& Filler() {
  static const std::string filler = [] {
    constexpr std::uint32_t kLineLength = 1024;
    std::string lines;
    while (lines.size() < kBufferSize) lines += "; " + std::string(kLineLength - 4, 'x') + "\r\n";
    return lines.substr(0, kBufferSize);
  }();
  return filler;
}

bool SameWord(const checks::SourceWord& a, const checks::SourceWord& b) {
  return a.IsNull() == b.IsNull() && (a.IsNull() || (a.View() == b.View() && a.flags == b.flags));
}

// Reads the text both ways in step, line by line: on each line a few words,
// then the rest of its words with characters (stopping early on some lines)
// and the word after them, the walk's state, the line itself on some lines,
// and the last line after the text; quick reads as the checks do (words
// only, the rest through TakeRemainingWords), general as everything else.
// Traps where they differ.
void ReadAlike(checks::SourceScanner& quick, checks::SourceScanner& general) {
  // The general reading's words of a line, which stay valid until its next
  // line; one vector for all inputs, so that its room stays.
  static std::vector<std::string_view> words;
  quick.TakeWordsOnly();
  for (std::uint32_t line = 0;; ++line) {
    const bool more = general.ReadNextLine();
    Require(quick.ReadNextLine() == more);
    if (!more) break;
    if (line % 5 == 1) Require(std::strcmp(quick.Line(), general.Line()) == 0);
    for (std::uint32_t i = 0; i < line % 3; ++i) {
      const checks::SourceWord word = general.NextWord();
      Require(SameWord(quick.NextWord(), word));
      if (word.IsNull()) break;
    }
    const std::uint32_t stopAfter = line % 4;  // 0: never
    words.clear();
    for (checks::SourceWord word = general.NextWord(); !word.IsNull(); word = general.NextWord()) {
      if (word.length == 0) continue;
      words.push_back(word.View());
      if (words.size() == stopAfter) break;
    }
    std::size_t taken = 0;
    quick.TakeRemainingWords([&](std::string_view word) {
      Require(taken < words.size() && word == words[taken]);
      return ++taken != stopAfter;
    });
    Require(taken == words.size());
    Require(SameWord(quick.NextWord(), general.NextWord()));
    Require(quick.ScanPosition() == general.ScanPosition());
    Require(quick.CommentDelimiter() == general.CommentDelimiter());
    if (line % 7 == 3) Require(std::strcmp(quick.Line(), general.Line()) == 0);
  }
  Require(std::strcmp(quick.Line(), general.Line()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint32_t intoText = data[0];
  const std::string_view fillerEnd = kFillerEnds[data[1] % kFillerEnds.size()];
  const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

  // One buffer for every input's file: its room stays.
  static std::string file;
  file.assign(Filler(), 0, kBufferSize - fillerEnd.size() - intoText);
  file.append(fillerEnd).append(text);
  test_support::MemoryFileSystem files;
  files.AddFile(kFile, file);
  {
    checks::SourceScanner quick(nullptr, kFile, files, nullptr);
    checks::SourceScanner general(nullptr, kFile, files, nullptr);
    ReadAlike(quick, general);
  }
  {
    // The editor keeps no reading state: both scanners read the one.
    test_support::MemoryEditorText editor(test_support::LinesSplitAtLineFeeds(text));
    checks::SourceScanner quick(nullptr, editor);
    checks::SourceScanner general(nullptr, editor);
    ReadAlike(quick, general);
  }
  return 0;
}
