// Documents as the client edits them: UTF-16 columns over UTF-8 bytes,
// incremental changes, and the editor text the scanner reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/source_scanner.h"
#include "lsp/document_uri.h"
#include "lsp/text_document.h"

namespace morvane::lsp {
namespace {

// U+00E9 (2 bytes, 1 unit), U+20AC (3 bytes, 1 unit), U+1F600 (4 bytes, 2 units).
const std::string kE = "\xC3\xA9";
const std::string kEuro = "\xE2\x82\xAC";
const std::string kGrin = "\xF0\x9F\x98\x80";

struct ColumnCase {
  const char* name;
  std::string line;
  std::uint32_t character;  // UTF-16
  std::uint32_t byte;       // the byte column it means
};

class Utf16Columns : public testing::TestWithParam<ColumnCase> {};

TEST_P(Utf16Columns, MapToBytes) {
  const ColumnCase& c = GetParam();
  const TextDocument document("u", "u", 0, c.line + "\nnext");
  EXPECT_EQ(document.ByteColumn(0, c.character), c.byte);
  EXPECT_EQ(document.OffsetOf({0, c.character}), c.byte);
}

// Characters are UTF-16 units and bytes are UTF-8, so "a" and a two-byte character put character 2
// at byte 1 + 2 = 3. A position between the two units of a surrogate pair falls back to the
// character's first byte. Each byte outside valid UTF-8 counts as one unit, which covers cut-off,
// overlong and surrogate sequences. One literal is split before "ab" because the hex escape would
// otherwise take those letters as digits.
const ColumnCase kColumnCases[] = {
    {"Ascii", "mov eax, ebx", 4, 4},
    {"PastTheLineEnd", "mov", 10, 3},
    {"AfterTwoByteCharacter", "a" + kE + "b", 2, 3},
    {"AfterThreeByteCharacter", kEuro + "x", 1, 3},
    {"AfterSurrogatePair", kGrin + "x", 2, 4},
    {"InsideSurrogatePair", kGrin + "x", 1, 0},
    {"InvalidBytesCountOneEach", "\xFF\xC3" "ab", 3, 3},
    {"TruncatedSequence", "a\xE2\x82", 2, 2},
    {"OverlongSequence", "\xC0\xAFz", 2, 2},
    {"EncodedSurrogate", "\xED\xA0\x80z", 3, 3},
};

INSTANTIATE_TEST_SUITE_P(Lines, Utf16Columns, testing::ValuesIn(kColumnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Units add up as 1 for a, 1 for the two-byte character and 2 for the four-byte one, so byte 1 + 2
// + 4 = 7 is unit 4. Byte 100 lies past the line and gives its full length, 5 units.
TEST(Utf16Columns, CountBackFromBytes) {
  const TextDocument document("u", "u", 0, "a" + kE + kGrin + "z");
  const std::uint32_t bytes[] = {0, 1, 3, 7, 8, 100};
  const std::uint32_t units[] = {0, 1, 2, 4, 5, 5};
  for (std::size_t i = 0; i < std::size(bytes); ++i) EXPECT_EQ(document.Utf16Column(0, bytes[i]), units[i]) << i;
}

struct ChangeCase {
  const char* name;
  std::string text;
  Range range;
  std::string newText;
  std::string result;  // empty with applied false: refused
  bool applied = true;
};

class IncrementalChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(IncrementalChange, EditsTheText) {
  const ChangeCase& c = GetParam();
  TextDocument document("u", "u", 0, c.text);
  EXPECT_EQ(document.Apply(c.range, c.newText), c.applied);
  // A refused change must leave the text exactly as it was.
  EXPECT_EQ(document.Text(), c.applied ? c.result : c.text);
}

const ChangeCase kChangeCases[] = {
    {"InsertInLine", "mov eax, 1\r\nret", {{0, 8}, {0, 8}}, " ebx,", "mov eax, ebx, 1\r\nret"},
    {"DeleteAcrossLines", "a\r\nbc\r\nd", {{0, 1}, {2, 0}}, "", "ad"},
    {"ReplaceAfterWideCharacter", kGrin + "ab\nc", {{0, 2}, {0, 3}}, "X", kGrin + "Xb\nc"},
    {"InsertNewLine", "ab", {{0, 1}, {0, 1}}, "\n", "a\nb"},
    {"SplitsACrLfPair", "a\r\nb", {{0, 1}, {0, 1}}, "x", "ax\r\nb"},
    {"LinePastTheEndMeansTheEnd", "ab\ncd", {{7, 0}, {9, 4}}, "!", "ab\ncd!"},
    {"ColumnPastTheLineMeansItsEnd", "ab\ncd", {{0, 50}, {1, 0}}, "", "abcd"},
    {"EndBeforeStartIsRefused", "abc", {{0, 2}, {0, 1}}, "x", "", false},
    {"AppendToEmptyText", "", {{0, 0}, {0, 0}}, "Method A.B", "Method A.B"},
};

INSTANTIATE_TEST_SUITE_P(Changes, IncrementalChange, testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextDocumentLines, EndAtCrLfLfAndCr) {
  // A lone CR ends a line too, and the closing CR LF opens a fifth, empty line that counts.
  const TextDocument document("u", "u", 0, "one\r\ntwo\nthree\rfour\r\n");
  const std::vector<std::string> expected = {"one", "two", "three", "four", ""};
  ASSERT_EQ(document.LineCount(), expected.size());
  for (std::uint32_t i = 0; i < expected.size(); ++i) EXPECT_EQ(document.Line(i), expected[i]) << i;
  EXPECT_EQ(document.Line(99), "");
}

// The limit is inclusive, and what counts is the size after the change: the last edit swaps one
// byte for one, so even a full document takes it.
TEST(TextDocumentLines, RefuseToGrowPastTheLimit) {
  TextDocument document("u", "u", 0, std::string(kMaxDocumentSize, 'a'));
  EXPECT_FALSE(document.Apply({{0, 0}, {0, 0}}, "b"));
  EXPECT_FALSE(document.Replace(std::string(kMaxDocumentSize + 1, 'c')));
  EXPECT_EQ(document.Text().size(), kMaxDocumentSize);
  EXPECT_TRUE(document.Apply({{0, 0}, {0, 1}}, "b"));
}

TEST(DocumentEditorText, AnswersAsAnEditControl) {
  // The offsets are a 0, b 1, CR 2, LF 3, LF 4 and cde 5 to 7, so the lines start at 0, 4 and 5.
  const TextDocument document("u", "u", 0, "ab\r\n\ncde");
  const auto editor = document.EditorText();
  EXPECT_EQ(editor->LineCount(), 3u);
  EXPECT_EQ(editor->LineStart(0), 0u);
  EXPECT_EQ(editor->LineStart(1), 4u);
  EXPECT_EQ(editor->LineStart(2), 5u);
  EXPECT_EQ(editor->LineStart(3), 0xFFFFFFFFu);
  EXPECT_EQ(editor->LineLength(1), 2u);  // inside line 0
  EXPECT_EQ(editor->LineLength(4), 0u);
  EXPECT_EQ(editor->LineLength(6), 3u);
  // Room for two of the three characters: the copy is cut to fit, with no terminator written, so
  // the string below needs an explicit length.
  char room[2];
  EXPECT_EQ(editor->GetLine(2, room), 2u);
  EXPECT_EQ(std::string(room, 2), "cd");
}

TEST(DocumentEditorText, IsWhatTheScannerReads) {
  const TextDocument document("u", "u", 0, "Method A.B, uses esi\n  mov esi, 1 ; x\r\nMethodEnd");
  const auto editor = document.EditorText();
  checks::SourceScanner scanner(nullptr, *editor);
  std::vector<std::string> lines;
  while (scanner.ReadNextLine()) lines.emplace_back(scanner.Line());
  EXPECT_EQ(lines, (std::vector<std::string>{"Method A.B, uses esi", "  mov esi, 1 ; x", "MethodEnd"}));
}

struct UriCase {
  const char* name;
  std::string uri;
  std::string fileName;
};

class DocumentUris : public testing::TestWithParam<UriCase> {};

TEST_P(DocumentUris, NameTheirFiles) {
  const UriCase& c = GetParam();
  EXPECT_EQ(FileNameOfUri(c.uri), c.fileName);
  // The round trip compares file names and not URIs, because a URI with localhost and one without
  // a host can name the same file. Other schemes come back unchanged and have no path to rebuild.
  if (c.uri.starts_with("file://")) {
    EXPECT_EQ(FileNameOfUri(UriOfFileName(c.fileName)), c.fileName);
  }
}

// A percent sign without two hex digits after it is kept as it stands. On Windows the drive letter
// comes out in upper case, and a host starts a UNC path.
const UriCase kUriCases[] = {
#ifdef _WIN32
    {"DriveLetterEncoded", "file:///c%3A/src/Point.asm", "C:\\src\\Point.asm"},
    {"DriveLetterPlain", "file:///D:/My%20Code/a.inc", "D:\\My Code\\a.inc"},
    {"Unc", "file://server/share/a.asm", "\\\\server\\share\\a.asm"},
#else
    {"Absolute", "file:///home/ann/Point.asm", "/home/ann/Point.asm"},
    {"PercentEncoded", "file:///tmp/My%20Code/%C3%A9t%C3%A9.asm", "/tmp/My Code/\xC3\xA9t\xC3\xA9.asm"},
    {"Localhost", "file://localhost/tmp/a.asm", "/tmp/a.asm"},
    {"LonePercentStays", "file:///tmp/100%.asm", "/tmp/100%.asm"},
#endif
    {"OtherScheme", "untitled:Untitled-1", "untitled:Untitled-1"},
};

INSTANTIATE_TEST_SUITE_P(Uris, DocumentUris, testing::ValuesIn(kUriCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SameFileCase {
  const char* name;
  std::string a, b;
  bool same;
};

class SameFileNames : public testing::TestWithParam<SameFileCase> {};

TEST_P(SameFileNames, CompareAsTheFileSystemDoes) {
  const SameFileCase& c = GetParam();
  EXPECT_EQ(SameFileName(c.a, c.b), c.same);
  EXPECT_EQ(SameFileName(c.b, c.a), c.same);
}

// Repeated separators count as one, except for a leading pair, which on Windows marks a UNC path.
// The Prefix row catches a comparison that stops at the end of the shorter name.
const SameFileCase kSameFileCases[] = {
#ifdef _WIN32
    {"LetterCaseAndSeparators", "C:\\fw\\Code\\a.inc", "c:/FW/code/A.INC", true},
    {"RepeatedSeparator", "C:\\fw\\\\Code\\a.inc", "C:\\fw\\Code\\a.inc", true},
    {"UncIsNotADrivePath", "\\\\fw\\a.inc", "\\fw\\a.inc", false},
#else
    {"LetterCaseCounts", "/fw/Code/a.inc", "/fw/code/a.inc", false},
    {"RepeatedSeparator", "/fw//Code///a.inc", "/fw/Code/a.inc", true},
    {"LeadingPairStays", "//fw/a.inc", "/fw/a.inc", false},
#endif
    {"OtherName", "/fw/a.inc", "/fw/b.inc", false},
    {"Prefix", "/fw/a.inc", "/fw/a.inc2", false},
};

INSTANTIATE_TEST_SUITE_P(Names, SameFileNames, testing::ValuesIn(kSameFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::lsp
