// The source scanner: how files split into lines, how the words of several
// lines come out (from a file with CR LF and with LF line ends and from an
// editor line by line, which must all agree), and where each source comes
// from.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "checks/source_scanner.h"
#include "ports/file_system.h"
#include "support/memory_editor_text.h"
#include "support/memory_file_system.h"

namespace morvane::checks {
namespace {

using test_support::MemoryEditorLookup;
using test_support::MemoryEditorText;
using test_support::MemoryFileSystem;

// The same path names the file in memory, the editor that shows it and the scanner's source, so
// they meet on equal text.
constexpr const char* kFile = "C:\\src\\Point.asm";

// Reads all lines of a file with the given bytes; the null editor lookup leaves the file as the
// source. Line() is copied as a zero-terminated string, so a zero byte cuts what is seen of its
// line. The further read after the end checks that the answer stays false.
std::vector<std::string> FileLines(const std::string& bytes) {
  MemoryFileSystem files;
  files.AddFile(kFile, bytes);
  SourceScanner scanner(nullptr, kFile, files, nullptr);
  EXPECT_FALSE(scanner.FromEditor());
  std::vector<std::string> lines;
  while (scanner.ReadNextLine()) lines.emplace_back(scanner.Line());
  EXPECT_FALSE(scanner.ReadNextLine());
  return lines;
}

// bytes is a std::string and not a char pointer because some rows hold zero bytes, which need an
// explicit length. Rows used just to compare two ways of reading leave lines empty.
struct LineSplitCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class FileLineSplit : public testing::TestWithParam<LineSplitCase> {};

TEST_P(FileLineSplit, GivesTheLines) { EXPECT_EQ(FileLines(GetParam().bytes), GetParam().lines); }

// A line feed ends a line and drops nothing more, while a carriage return also drops the byte
// after it, whatever it is: "a\rxb" gives "a" and "b". A line end at the end of the file starts no
// further line, so "\r\n" is one empty line and an empty file has none. In the row with 10239
// letters the CR is byte 10240, the last of the first read buffer, and its LF comes with the next
// read.
const LineSplitCase kLineSplitCases[] = {
    {"CrLfPairs", "a\r\nbc\r\n", {"a", "bc"}},
    {"LastLineWithoutLineEnd", "a\r\nb", {"a", "b"}},
    {"BareLineFeeds", "a\nbc\n", {"a", "bc"}},
    {"MixedLineEnds", "a\nb\r\nc", {"a", "b", "c"}},
    {"EmptyLinesWithLineFeeds", "\n\nx", {"", "", "x"}},
    {"LineFeedThenCrLf", "a\n\r\nb", {"a", "", "b"}},
    {"SecondCarriageReturnIsDropped", "a\r\rb", {"a", "b"}},
    {"ByteAfterCarriageReturnIsDropped", "a\rxb", {"a", "b"}},
    {"CarriageReturnAtEnd", "a\r", {"a"}},
    {"OnlyCrLf", "\r\n", {""}},
    {"EmptyFile", "", {}},
    {"ZeroByteEndsWhatTheLineShows", std::string("a\0b\r\nc", 6), {"a", "c"}},
    {"CrLfAcrossTheReadBuffer", std::string(10239, 'x') + "\r\ny", {std::string(10239, 'x'), "y"}},
    {"LineLongerThanTheBuffers", std::string(70000, 'w') + "\nz", {std::string(70000, 'w'), "z"}},
};

INSTANTIATE_TEST_SUITE_P(Files, FileLineSplit, testing::ValuesIn(kLineSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Reading only words ------------------------------------------------------

// What a reader sees of a file, one string per line: the words it walks (up
// to depth of them; all for a negative depth) and the line when it asks for
// it before or after them.
enum class LineAsked { Never, Before, After };

// depth limits the calls of NextWord on each line; 0 walks nothing and a negative value goes on to
// the null word. line says when Line() is asked for in relation to that walk.
struct Reading {
  const char* name;
  int depth;
  LineAsked line;
};

// Writes down one reading so that two can be compared as text. Each word follows a blank, an empty
// word shows as <> and the line stands in brackets where it was asked for: "a b" read to depth 1
// with the line first gives "[a b] a".
std::vector<std::string> ReadingOf(const std::string& bytes, bool wordsOnly, const Reading& reading) {
  MemoryFileSystem files;
  files.AddFile(kFile, bytes);
  SourceScanner scanner(nullptr, kFile, files, nullptr);
  // The mode is chosen before the first line is read.
  if (wordsOnly) scanner.TakeWordsOnly();
  std::vector<std::string> seen;
  while (scanner.ReadNextLine()) {
    std::string line;
    if (reading.line == LineAsked::Before) line += std::string("[") + scanner.Line() + "]";
    for (int i = 0; reading.depth < 0 || i < reading.depth; ++i) {
      const SourceWord word = scanner.NextWord();
      if (word.IsNull()) break;
      line += ' ';
      line += word.length == 0 ? std::string("<>") : std::string(word.View());
    }
    // The line must come out whole even though part of it has been walked by now.
    if (reading.line == LineAsked::After) line += std::string("[") + scanner.Line() + "]";
    seen.push_back(line);
  }
  EXPECT_FALSE(scanner.ReadNextLine());
  return seen;
}

// Makes nearly 60000 bytes, so line ends and words fall at many places around the buffer limits.
// The steps 23, 5, 7 and 3 share no factor, so each combination of indent, comment, string and
// line end turns up within 3 * 5 * 7 * 23 = 2415 lines.
std::string ManyLines() {
  std::string bytes;
  for (int i = 0; i < 3000; ++i) {
    bytes += std::string(static_cast<std::size_t>(i % 23), ' ') + "w" + std::to_string(i);
    if (i % 5 == 0) bytes += " ; note";
    // The double quote is never closed, so the string must end with its line and not run on to a
    // quote further down.
    if (i % 7 == 0) bytes += ", 'q', \"r";
    bytes += i % 3 == 0 ? "\n" : "\r\n";
  }
  return bytes;
}

// The counts put line ends at the edges of the 10240-byte read buffer: 10238 letters and CR LF
// fill it exactly, while after 10240 letters the LF is the first byte of the next one. The comment
// block of 12000 letters is longer than a buffer, so its delimiter has to be remembered across a
// read.
const LineSplitCase kWordsOnlyCases[] = {
    {"CommentsAndStrings", "mov eax, 'a;b' ; c\r\nx \"y\r\n z", {}},
    {"ZeroByteInsideAWalkedLine", std::string("mov\0 ebx\r\nesi\0", 14), {}},
    {"CrLfEndingTheReadBuffer", std::string(10238, 'x') + "\r\ny z", {}},
    {"LineFeedStartingTheNextBuffer", std::string(10240, 'x') + "\ny", {}},
    {"CommentBlockOverTheReadBuffer", "a\r\nCOMMENT ~\r\n" + std::string(12000, 'c') + "\r\nb ~ c\r\nd", {}},
    {"ManyLinesOverSeveralBuffers", ManyLines(), {}},
};

// The depths leave lines unwalked, partly walked or fully walked, because the scanner must find
// the next line from wherever the walk stopped.
const Reading kReadings[] = {
    {"NoWord", 0, LineAsked::Never},
    {"FirstWord", 1, LineAsked::Never},
    {"AllWords", -1, LineAsked::Never},
    {"LineFirst", -1, LineAsked::Before},
    {"LineAfterTwoWords", 2, LineAsked::After},
};

// However far each line is walked, and whether or not the line is asked
// for, reading only words gives what the default reading gives.
class WordsOnlyReading : public testing::TestWithParam<std::tuple<LineSplitCase, Reading>> {};

// The default reading serves as the expected value, so a row needs no word list. What the lines
// themselves should be is checked by FileLineSplit, and the words by ScannerText.
TEST_P(WordsOnlyReading, SeesWhatTheDefaultReadingSees) {
  const auto& [text, reading] = GetParam();
  EXPECT_EQ(ReadingOf(text.bytes, true, reading), ReadingOf(text.bytes, false, reading));
}

std::vector<LineSplitCase> WordsOnlyTexts() {
  std::vector<LineSplitCase> texts(std::begin(kLineSplitCases), std::end(kLineSplitCases));
  texts.insert(texts.end(), std::begin(kWordsOnlyCases), std::end(kWordsOnlyCases));
  return texts;
}

INSTANTIATE_TEST_SUITE_P(Files, WordsOnlyReading,
                         testing::Combine(testing::ValuesIn(WordsOnlyTexts()), testing::ValuesIn(kReadings)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The third read fails because the final CR LF starts no new line. Line() must then still give all
// of the last line, though just its first word was walked.
TEST(SourceScanner, ReadingOnlyWordsKeepsTheLastLineAfterTheText) {
  MemoryFileSystem files;
  files.AddFile(kFile, "a b\r\nlast word\r\n");
  SourceScanner scanner(nullptr, kFile, files, nullptr);
  scanner.TakeWordsOnly();
  ASSERT_TRUE(scanner.ReadNextLine());
  ASSERT_TRUE(scanner.ReadNextLine());
  EXPECT_EQ(scanner.NextWord().View(), "last");
  EXPECT_FALSE(scanner.ReadNextLine());
  EXPECT_STREQ(scanner.Line(), "last word");
}

// When no further line comes, the last line stays the current one, with its
// words, whichever way it is read; also when it fills the read buffer up to
// its CR and the byte that the CR drops, the file's last, lies beyond.
struct LastLineCase {
  const char* name;
  std::string bytes;
  std::string lastLine;
};

// "last " and 10234 letters are 10239 bytes, so the CR is byte 10240 and closes the buffer.
// Looking for the byte after it needs another read, which must not cost the line held in the
// buffer. In the last row 10239 letters and a line feed fill the first buffer, which moves the
// same situation to the second.
const LastLineCase kLastLineCases[] = {
    {"CrLfInsideTheReadBuffer", "a b\r\nlast word\r\n", "last word"},
    {"CrEndingTheReadBufferLfAfterIt", "last " + std::string(10234, 'w') + "\r\n", "last " + std::string(10234, 'w')},
    {"CrEndingTheReadBufferAnyByteAfterIt", "last " + std::string(10234, 'w') + "\ry",
     "last " + std::string(10234, 'w')},
    {"CrEndingASecondReadBuffer", std::string(10239, 'x') + "\n" + "last " + std::string(10234, 'w') + "\r\n",
     "last " + std::string(10234, 'w')},
};

class LastLine : public testing::TestWithParam<std::tuple<LastLineCase, bool>> {};

TEST_P(LastLine, StaysTheCurrentLineAfterTheText) {
  const auto& [text, wordsOnly] = GetParam();
  MemoryFileSystem files;
  files.AddFile(kFile, text.bytes);
  SourceScanner scanner(nullptr, kFile, files, nullptr);
  if (wordsOnly) scanner.TakeWordsOnly();
  // Overwritten for each line, so after the loop it is the first word of the last line. It is
  // looked at after the failed reads, so the text it views must still be there.
  SourceWord first;
  while (scanner.ReadNextLine()) first = scanner.NextWord();
  EXPECT_FALSE(scanner.ReadNextLine());
  EXPECT_EQ(first.View(), "last");
  const std::string_view line = scanner.Line();
  // Compared inside EXPECT_TRUE so that a failure prints the size and first eight characters and
  // not some ten thousand letters.
  EXPECT_TRUE(line == text.lastLine) << "a line of " << line.size() << " bytes starting "
                                     << testing::PrintToString(line.substr(0, 8));
}

INSTANTIATE_TEST_SUITE_P(Files, LastLine, testing::Combine(testing::ValuesIn(kLastLineCases), testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_WordsOnly" : "_Default");
                         });

// --- Words over several lines, from every source -------------------------

enum class Source { FileCrLf, FileLf, Editor };

std::string SourceName(Source source) {
  switch (source) {
    case Source::FileCrLf: return "FileCrLf";
    case Source::FileLf: return "FileLf";
    case Source::Editor: return "Editor";
  }
  // Reached just by a value that is no enumerator; without it such a value would run off the end
  // of a function that returns a string.
  return "?";
}

// The words of every line as text (<> for an empty word), one string per
// line.
std::vector<std::string> WordsPerLine(SourceScanner& scanner) {
  std::vector<std::string> result;
  while (scanner.ReadNextLine()) {
    std::string words;
    for (SourceWord word = scanner.NextWord(); !word.IsNull(); word = scanner.NextWord()) {
      if (!words.empty()) words += ' ';
      words += word.length == 0 ? std::string("<>") : std::string(word.View());
    }
    // A line without words adds an empty string, so the index in the result stays the index of the
    // line.
    result.push_back(words);
  }
  return result;
}

// Feeds the same lines through one of the three sources. The editor gets them as they are; for a
// file each one, the last included, is followed by the line end, which adds no extra line. The
// editor and the file system are declared before the scanner, so they outlive it.
std::vector<std::string> ScanFrom(Source source, const std::vector<std::string>& lines) {
  if (source == Source::Editor) {
    MemoryEditorText editor(lines);
    SourceScanner scanner(nullptr, editor);
    return WordsPerLine(scanner);
  }
  const std::string lineEnd = source == Source::FileCrLf ? "\r\n" : "\n";
  std::string bytes;
  for (const std::string& line : lines) bytes += line + lineEnd;
  MemoryFileSystem files;
  files.AddFile(kFile, bytes);
  SourceScanner scanner(nullptr, kFile, files, nullptr);
  return WordsPerLine(scanner);
}

struct TextCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> words;  // per line
};

// Lines and words pair up by index. The line that opens a comment block and those inside it give
// no words, but the line with the closing delimiter is read in full, delimiter included: "pop edi
// ~". "Com *" opens a block too, and its closing "*" is a separator, hence the <>. In the
// continuation row "c:DWORD" opens none, as a colon and not a blank follows the c.
const TextCase kTextCases[] = {
    {"WorkedExamples",
     {"    mov eax, [ebx+4] ; load", "Method Obj.Run, uses esi edi, pArg:DWORD", "invoke Print, \"a;b\", eax"},
     {"mov eax <> ebx 4", "Method Obj Run uses esi edi pArg DWORD", "invoke Print <> eax"}},
    {"CommentBlockAcrossLines",
     {"mov ebx, 1", "COMMENT ~", "  push esi", "", "pop edi ~", "mov ecx, 2"},
     {"mov ebx 1", "", "", "", "pop edi ~", "mov ecx 2"}},
    {"CommentBlockWithLowerCaseAndLeadingPart",
     {"Com *", "mov ebx, 1", "*", "comment #", "x", "# y"},
     {"", "", "<>", "", "", "# y"}},
    {"LocalContinuationLineIsNoCommentBlock",
     {"    LOCAL a:DWORD, \\", "          c:DWORD", "    mov eax, c"},
     {"LOCAL a DWORD <>", "c DWORD", "mov eax c"}},
    {"EmptyAndBlankLines", {"", "   ", "x"}, {"", "", "x"}},
};

class ScannerText : public testing::TestWithParam<std::tuple<TextCase, Source>> {};

TEST_P(ScannerText, GivesTheSameWordsFromEverySource) {
  const auto& [text, source] = GetParam();
  EXPECT_EQ(ScanFrom(source, text.lines), text.words);
}

INSTANTIATE_TEST_SUITE_P(Texts, ScannerText,
                         testing::Combine(testing::ValuesIn(kTextCases),
                                          testing::Values(Source::FileCrLf, Source::FileLf, Source::Editor)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  SourceName(std::get<1>(info.param));
                         });

// --- Where the text comes from -------------------------------------------

TEST(SourceScanner, ReadsTheEditorThatShowsTheFileRatherThanTheDisk) {
  // Disk and editor hold different text, so the words show which one was read.
  MemoryFileSystem files;
  files.AddFile(kFile, "on disk\r\n");
  MemoryEditorLookup editors;
  editors.Open(kFile, {"unsaved edit", "second"});
  SourceScanner scanner(nullptr, kFile, files, &editors);
  EXPECT_TRUE(scanner.FromEditor());
  EXPECT_EQ(WordsPerLine(scanner), (std::vector<std::string>{"unsaved edit", "second"}));
  // One lookup, with the path just as it was given.
  EXPECT_EQ(editors.LookedUp(), std::vector<std::string>{kFile});
  // The file must not even be opened when an editor shows it.
  EXPECT_TRUE(files.OpenedPaths().empty());
}

TEST(SourceScanner, ReadsTheDiskWhenNoEditorShowsTheFile) {
  MemoryFileSystem files;
  files.AddFile(kFile, "on disk\r\n");
  MemoryEditorLookup editors;
  editors.Open("C:\\src\\Other.asm", {"other"});
  SourceScanner scanner(nullptr, kFile, files, &editors);
  EXPECT_FALSE(scanner.FromEditor());
  EXPECT_EQ(WordsPerLine(scanner), std::vector<std::string>{"on disk"});
}

// Building a scanner on a missing file succeeds; it simply has no lines. HasFile guards against
// opening in a way that would create the file.
TEST(SourceScanner, MissingFileGivesNoLinesAndIsNotCreated) {
  MemoryFileSystem files;
  SourceScanner scanner(nullptr, kFile, files, nullptr);
  EXPECT_FALSE(scanner.ReadNextLine());
  EXPECT_FALSE(files.HasFile(kFile));
  EXPECT_TRUE(files.OpenedPaths().empty());
}

TEST(SourceScanner, DirectoryOrPatternGivesNoLines) {
  MemoryFileSystem files;
  files.AddFile("C:\\src\\a.asm", "x\r\n");
  // The pattern matches the existing a.asm, so a scanner that searched by pattern and opened what
  // it found would fail here. The empty name must end the same way.
  for (const char* name : {"C:\\src", "C:\\src\\*.asm", ""}) {
    SourceScanner scanner(nullptr, name, files, nullptr);
    EXPECT_FALSE(scanner.ReadNextLine()) << name;
  }
  EXPECT_TRUE(files.OpenedPaths().empty());
}

TEST(SourceScanner, ReadsAFileThatAnotherProgramHoldsOpenAndWritesNothing) {
  MemoryFileSystem files;
  files.AddFile(kFile, "a\r\nb\r\n");
  // This handle shares the file for reading only and stays open to the end of the test. Under the
  // share rules of Windows, a scanner that asked for write access would be refused.
  auto held = files.Open(kFile, ports::FileAccess::Read, ports::share::kRead, ports::FileCreation::OpenExisting);
  ASSERT_NE(held, nullptr);
  {
    // The inner block ends the scanner's life before the checks below, so they also cover what its
    // destruction does.
    SourceScanner scanner(nullptr, kFile, files, nullptr);
    EXPECT_EQ(WordsPerLine(scanner), (std::vector<std::string>{"a", "b"}));
  }
  EXPECT_TRUE(files.WrittenPaths().empty());
  EXPECT_EQ(files.Contents(kFile), "a\r\nb\r\n");
}

TEST(SourceScanner, ReadsTheFileInBuffersOfTenKilobytes) {
  MemoryFileSystem files;
  files.AddFile(kFile, std::string(25000, 'x'));
  SourceScanner scanner(nullptr, kFile, files, nullptr);
  while (scanner.ReadNextLine()) {
  }
  // 25000 bytes are 10240 + 10240 + 4520, hence three reads. The short third one must be enough to
  // tell the end, as a fourth read to find it would break the count.
  EXPECT_EQ(files.ReadCalls(kFile), 3u);
}

TEST(SourceScanner, ReadFailureEndsTheText) {
  MemoryFileSystem files;
  files.AddFile(kFile, "a\r\nb\r\n");
  // The fault hits reading and not opening, so the scanner has its file but gets no bytes. It then
  // behaves as at the end of the text.
  files.InjectFault(kFile, MemoryFileSystem::Fault::Read);
  SourceScanner scanner(nullptr, kFile, files, nullptr);
  EXPECT_FALSE(scanner.ReadNextLine());
}

TEST(SourceScanner, ReadLineAtReadsThatEditorLineAndGoesOnAfterIt) {
  MemoryEditorText editor({"zero", "one", "two"});
  SourceScanner scanner(nullptr, editor);
  // Line numbers count from zero, so 1 is the second line. The call also moves the place from
  // which ReadNextLine goes on.
  ASSERT_TRUE(scanner.ReadLineAt(1));
  EXPECT_STREQ(scanner.Line(), "one");
  ASSERT_TRUE(scanner.ReadNextLine());
  EXPECT_STREQ(scanner.Line(), "two");
  EXPECT_FALSE(scanner.ReadNextLine());
}

TEST(SourceScanner, ReadLineAtTheLineCountAnswersFalseAndKeepsTheLine) {
  MemoryEditorText editor({"zero", "one"});
  SourceScanner scanner(nullptr, editor);
  ASSERT_TRUE(scanner.ReadLineAt(0));
  EXPECT_EQ(scanner.NextWord().View(), "zero");
  // With two lines, 2 is the first number past the end. The failed call changes neither the line
  // nor the place in it: "zero" was already taken, so the next word is null and not "zero" again.
  EXPECT_FALSE(scanner.ReadLineAt(2));
  EXPECT_STREQ(scanner.Line(), "zero");
  EXPECT_TRUE(scanner.NextWord().IsNull());
}

TEST(SourceScanner, ReadLineAtInAFileAnswersFalse) {
  MemoryFileSystem files;
  files.AddFile(kFile, "a\r\n");
  SourceScanner scanner(nullptr, kFile, files, nullptr);
  // Going to a line by number works for editors alone. In a file the refusal uses up nothing, so
  // the first line can still be read.
  EXPECT_FALSE(scanner.ReadLineAt(0));
  EXPECT_TRUE(scanner.ReadNextLine());
}

// Unlike an empty file, which has no lines, an editor without text still has one, and it is empty.
TEST(SourceScanner, EmptyEditorHasOneEmptyLine) {
  MemoryEditorText editor({});
  SourceScanner scanner(nullptr, editor);
  EXPECT_EQ(WordsPerLine(scanner), std::vector<std::string>{""});
}

// An editor that copies fewer characters than it announced as the line's
// length, as EM_GETLINE does when its room is cut to 16 bits.
class ShortCopyEditor final : public ports::EditorText {
 public:
  std::uint32_t LineCount() override { return 1; }
  std::uint32_t LineStart(std::uint32_t) override { return 0; }
  // Far more than the three characters that GetLine delivers, so the two answers disagree.
  std::uint32_t LineLength(std::uint32_t) override { return 2000; }
  // Writes three characters and leaves the rest of destination as it was; destination must have
  // room for them.
  std::uint32_t GetLine(std::uint32_t, std::span<char> destination) override {
    std::fill_n(destination.data(), 3, 'a');
    return 3;
  }
};

TEST(SourceScanner, EditorLineEndsAfterTheCharactersCopied) {
  ShortCopyEditor editor;
  SourceScanner scanner(nullptr, editor);
  ASSERT_TRUE(scanner.ReadNextLine());
  // The returned count, not the announced length, must end the line. Otherwise whatever else the
  // buffer held, up to 2000 characters, would count as part of it.
  EXPECT_STREQ(scanner.Line(), "aaa");
}

TEST(SourceScanner, NextItemYieldsTheFirstWordOfEachListElement) {
  MemoryEditorText editor({"LOCAL hFile:HANDLE, buf[260]:BYTE, dCount"});
  SourceScanner scanner(nullptr, editor);
  ASSERT_TRUE(scanner.ReadNextLine());
  EXPECT_EQ(scanner.NextWord().View(), "LOCAL");
  EXPECT_EQ(scanner.NextWord().View(), "hFile");
  // NextItem passes over the rest of the current element, here HANDLE, to the word after the next
  // comma. From buf it likewise skips 260 and BYTE, and after dCount no comma is left, so it
  // answers null.
  EXPECT_EQ(scanner.NextItem().View(), "buf");
  EXPECT_EQ(scanner.NextItem().View(), "dCount");
  EXPECT_TRUE(scanner.NextItem().IsNull());
}

}  // namespace
}  // namespace morvane::checks
