// The word walk over single lines: one table row per case, each showing the
// words of the line in call order up to the first null.
//
// A word is shown as text|preceding: the text (an empty word as <c>, c the
// separator it stands at; no word as null), then the preceding character
// (^ for the line start, 0 for none) and " cont" for the continuation mark.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "checks/word_walk.h"

namespace morvane::checks {
namespace {

std::string Show(const SourceWord& word) {
  std::string shown;
  // The null test comes first, so text[0] and View() are used only for words that exist.
  if (word.IsNull()) {
    shown = "null";
  } else if (word.length == 0) {
    // An empty word still points into the line, at the separator where the walk stopped, which is
    // why text[0] can be read although the length is 0.
    shown = std::string("<") + word.text[0] + ">";
  } else {
    shown = std::string(word.View());
  }
  shown += '|';
  const char preceding = word.Preceding();
  // Must be asked before the test for 0: the first call of a line has 0 as its preceding character
  // as well and would otherwise show as 0 instead of ^.
  if (word.AtLineStart()) {
    shown += '^';
  } else if (preceding == '\0') {
    shown += '0';
  } else {
    shown += preceding;
  }
  if (word.Continued()) shown += " cont";
  return shown;
}

// The words of line up to and including the first null.
std::vector<std::string> Words(WordWalk& walk, const std::string& line) {
  std::vector<std::string> words;
  // Starts the line afresh but leaves an open comment block open, which lets one walk be used for
  // several lines in turn.
  walk.StartLine();
  // Bounds the loop, so a walk that never reaches null fails the comparison instead of hanging the
  // test.
  for (int guard = 0; guard < 100; ++guard) {
    const SourceWord word = walk.Next(line.c_str());
    // The null word is recorded before the loop ends, because its preceding character is part of
    // what the tables check.
    words.push_back(Show(word));
    if (word.IsNull()) break;
  }
  return words;
}

struct LineCase {
  const char* name;
  std::string line;
  std::vector<std::string> words;
};

class WordWalkLine : public testing::TestWithParam<LineCase> {};

TEST_P(WordWalkLine, GivesTheWordsInOrder) {
  WordWalk walk;
  EXPECT_EQ(Words(walk, GetParam().line), GetParam().words);
  // No line in this table may leave a comment block open; 0 means that there is none.
  EXPECT_EQ(walk.CommentDelimiter(), 0);
}

// The character after the bar stands before the point where the call starts, not always right
// before the word. Ending a word also passes the blanks after it and one separator. In "eax,
// [ebx+4]" the call after eax thus starts behind the comma, skips the blank and stops at the
// bracket: <[>|, with length 0. A quote is not passed this way: in x"y"z the next call starts at
// the quote, skips the string and gives z with x before it.
const LineCase kLineCases[] = {
    {"InstructionWithMemoryOperandAndComment", "    mov eax, [ebx+4] ; load",
     {"mov|^", "eax| ", "<[>|,", "ebx|[", "4|+", "null|]"}},
    {"MethodHeader", "Method Obj.Run, uses esi edi, pArg:DWORD",
     {"Method|^", "Obj| ", "Run|.", "uses|,", "esi| ", "edi| ", "pArg|,", "DWORD|:", "null|D"}},
    {"StringWithSemicolonIsPassedOver", "invoke Print, \"a;b\", eax",
     {"invoke|^", "Print| ", "<,>|,", "eax|,", "null|x"}},
    {"LeadingSeparatorGivesEmptyWord", "  .if ebx, [esi].x",
     {"<.>|^", "if|.", "ebx| ", "<[>|,", "esi|[", "<.>|]", "x|.", "null|x"}},
    {"TwoSeparatorsInARow", "a,,b", {"a|^", "<,>|,", "b|,", "null|b"}},
    {"SeparatorsWithABlankBetween", "eax, [ebx]", {"eax|^", "<[>|,", "ebx|[", "null|]"}},
    {"WordBeforeBlanksAndSeparator", "mov eax ,ebx", {"mov|^", "eax| ", "ebx|,", "null|x"}},
    {"BackslashEndsWordWithMark", "a\\ b", {"a|^ cont", "b|\\", "null|b"}},
    {"LoneBackslashIsEmptyWordWithMark", "  \\", {"<\\>|^ cont", "null|\\"}},
    {"UnterminatedStringEndsLine", "db 'abc", {"db|^", "null| "}},
    {"QuoteAfterWordEndsWord", "x\"y\"z", {"x|^", "z|x", "null|z"}},
    {"QuoteAfterBlanksEndsWord", "db \"abc\", 0", {"db|^", "<,>| ", "0|,", "null|0"}},
    {"TabsAreBlanks", "\tpush\tebx", {"push|^", "ebx|\t", "null|x"}},
    {"LineFeedInsideLineIsWordCharacter", "a\nb c", {"a\nb|^", "c| ", "null|c"}},
    {"HighBytesAreWordCharacters", "\xE4x \xFF", {"\xE4x|^", "\xFF| ", "null|\xFF"}},
    {"EmptyLine", "", {"null|^"}},
    {"BlankLine", " \t ", {"null|^"}},
    {"CommentLine", "; mov ebx, 1", {"null|^"}},
    {"CommentWordNotFirstIsOrdinary", "mov COMMENT ~", {"mov|^", "COMMENT| ", "~| ", "null|~"}},
    {"CommentsIsNoBlock", "COMMENTS *", {"COMMENTS|^", "null|*"}},
    {"CommentFollowedByColonIsNoBlock", "C:DWORD", {"C|^", "DWORD|:", "null|D"}},
    {"CommentAtLineEndIsOrdinaryWord", "comment", {"comment|^", "null|t"}},
    {"CommentWithOnlyBlanksOpensNoBlock", "COMMENT   ", {"null|^"}},
    {"CommentBeforeSeparatorIsOrdinary", "Com*x", {"Com|^", "x|*", "null|x"}},
};

INSTANTIATE_TEST_SUITE_P(Lines, WordWalkLine, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole flags word, not only its preceding-character byte: the first
// call of a line has 0 there and the line-start mark; later calls have the
// character before their start and no line-start mark.
struct FlagsCase {
  const char* name;
  std::string line;
  std::vector<std::uint32_t> flags;  // per call, up to the first null
};

class WordWalkFlags : public testing::TestWithParam<FlagsCase> {};

// Compares the raw flags, so a stray bit that Show would not display fails here.
TEST_P(WordWalkFlags, AreExact) {
  WordWalk walk;
  walk.StartLine();
  std::vector<std::uint32_t> flags;
  for (int guard = 0; guard < 100; ++guard) {
    const SourceWord word = walk.Next(GetParam().line.c_str());
    flags.push_back(word.flags);
    if (word.IsNull()) break;
  }
  EXPECT_EQ(flags, GetParam().flags);
}

// The last entry belongs to the null word: "a,b" has two words but three flags, the third being
// the b before the end. The marks lie outside the character's byte, so a comma and the
// continuation mark can be combined with a plain or.
const FlagsCase kFlagsCases[] = {
    {"InstructionWithMemoryOperandAndComment", "    mov eax, [ebx+4] ; load",
     {kLineStartMark, ' ', ',', '[', '+', ']'}},
    {"CommaBeforeSecondWord", "a,b", {kLineStartMark, ',', 'b'}},
    {"LoneBackslashAtLineStart", "\\", {kLineStartMark | kContinuationMark, '\\'}},
    {"WordWithBackslashAfterComma", "a,b\\", {kLineStartMark, ',' | kContinuationMark, '\\'}},
    {"EmptyLine", "", {kLineStartMark}},
};

INSTANTIATE_TEST_SUITE_P(Lines, WordWalkFlags, testing::ValuesIn(kFlagsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WordWalk, EveryCallAfterTheEndStaysNull) {
  WordWalk walk;
  const std::string line = "mov eax, 1 ; done";
  walk.StartLine();
  while (!walk.Next(line.c_str()).IsNull()) {
  }
  // The walk stops on the semicolon, here at index 11, and not behind it. Later calls therefore
  // meet the comment again and stay null instead of reading "done" as a word.
  const std::uint32_t stopped = walk.Position();
  EXPECT_EQ(line[stopped], ';');
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(walk.Next(line.c_str()).IsNull());
  EXPECT_EQ(walk.Position(), stopped);
}

TEST(WordWalk, NextItemSkipsToTheWordAfterTheNextComma) {
  WordWalk walk;
  const std::string line = "LOCAL hFile:HANDLE, buf[260]:BYTE, dCount";
  walk.StartLine();
  std::vector<std::string> items;
  items.push_back(Show(walk.Next(line.c_str())));
  items.push_back(Show(walk.Next(line.c_str())));
  // Each call starts from where the last one stopped, so the loop visits one list element per turn
  // and skips the types and the bracketed size.
  for (SourceWord item = walk.NextItem(line.c_str());; item = walk.NextItem(line.c_str())) {
    items.push_back(Show(item));
    if (item.IsNull()) break;
  }
  EXPECT_EQ(items, (std::vector<std::string>{"LOCAL|^", "hFile| ", "buf|,", "dCount|,", "null|t"}));
}

struct BlockCase {
  const char* name;
  std::string opening;
  unsigned char delimiter;
};

class CommentBlockOpening : public testing::TestWithParam<BlockCase> {};

TEST_P(CommentBlockOpening, SetsTheDelimiterAndGivesNoWord) {
  WordWalk walk;
  walk.StartLine();
  // The word that opens a block is not handed out: the caller sees null and learns of the block
  // only through CommentDelimiter.
  EXPECT_TRUE(walk.Next(GetParam().opening.c_str()).IsNull());
  EXPECT_EQ(walk.CommentDelimiter(), GetParam().delimiter);
  // Nothing more on the opening line, not even its own delimiter.
  EXPECT_TRUE(walk.Next(GetParam().opening.c_str()).IsNull());
  EXPECT_EQ(walk.CommentDelimiter(), GetParam().delimiter);
}

// Any leading part of COMMENT opens a block, down to a single letter and in either case, if it is
// the first word and a blank follows it. The first character after the blanks is the delimiter,
// even one that is otherwise a separator, such as the colon. In the BlanksBefore row the second ~
// on the opening line does not close the block.
const BlockCase kBlockCases[] = {
    {"UpperCase", "COMMENT ~", '~'},
    {"LowerCase", "comment *", '*'},
    {"LeadingPart", "Com *", '*'},
    {"SingleLetter", "C *", '*'},
    {"BlanksBefore", "  \tCOMMENT ~ text ~ more", '~'},
    {"TabAndBlanksAfter", "COMMENT\t  # text", '#'},
    {"SeparatorAsDelimiter", "COMMENT :", ':'},
};

INSTANTIATE_TEST_SUITE_P(Openings, CommentBlockOpening, testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WordWalk, CommentBlockSpansLinesUntilTheDelimiter) {
  WordWalk walk;
  const std::vector<std::string> lines = {"COMMENT ~", "mov ebx, 1", "", "push esi ~ pop edi", "mov eax, 2"};
  std::vector<std::vector<std::string>> words;
  // One walk serves all lines, since the open block is remembered in it; a new walk per line would
  // read "mov ebx, 1" as code.
  for (const std::string& line : lines) words.push_back(Words(walk, line));
  // Inside the block a line gives null with neither the line-start mark nor a preceding character,
  // hence null|0. The line with the delimiter is walked from its start, so the words before the ~
  // appear too, and the line after it is ordinary again.
  EXPECT_EQ(words, (std::vector<std::vector<std::string>>{
                       {"null|^"},
                       {"null|0"},
                       {"null|0"},
                       {"push|^", "esi| ", "~| ", "pop| ", "edi| ", "null|i"},
                       {"mov|^", "eax| ", "2|,", "null|2"},
                   }));
}

// --- TakeRemainingWords: the same walk without a SourceWord per word -------

// The words with characters that Next answers after skip calls, up to its
// first null, and where the walk then stands.
struct WalkRest {
  std::vector<std::string> words;
  std::uint32_t position = 0;
  unsigned char delimiter = 0;
  bool operator==(const WalkRest&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WalkRest& rest) {
  for (const std::string& word : rest.words) out << "'" << word << "' ";
  return out << "@" << rest.position << " delimiter " << static_cast<int>(rest.delimiter);
}

// Calls Next skip times; false when it answered null before.
bool Skip(WordWalk& walk, const char* line, int skip) {
  for (int i = 0; i < skip; ++i) {
    if (walk.Next(line).IsNull()) return false;
  }
  return true;
}

WalkRest RestByNext(WordWalk& walk, const char* line) {
  WalkRest rest;
  for (SourceWord word = walk.Next(line); !word.IsNull(); word = walk.Next(line)) {
    if (word.length != 0) rest.words.emplace_back(word.View());
  }
  rest.position = walk.Position();
  rest.delimiter = walk.CommentDelimiter();
  return rest;
}

WalkRest RestTaken(WordWalk& walk, const char* line) {
  WalkRest rest;
  walk.TakeRemainingWords(line, [&rest](std::string_view word) {
    rest.words.emplace_back(word);
    return true;
  });
  rest.position = walk.Position();
  rest.delimiter = walk.CommentDelimiter();
  return rest;
}

TEST_P(WordWalkLine, TakingTheRemainingWordsAgreesWithNextFromEveryWord) {
  const char* line = GetParam().line.c_str();
  for (int skip = 0;; ++skip) {
    WordWalk byNext;
    WordWalk taking;
    byNext.StartLine();
    taking.StartLine();
    if (!Skip(byNext, line, skip)) break;
    ASSERT_TRUE(Skip(taking, line, skip));
    EXPECT_EQ(RestTaken(taking, line), RestByNext(byNext, line)) << "after " << skip << " words";
  }
}

// A take that answers false after the n-th word leaves the walk where Next
// stands after answering that word, so that later calls go on alike.
TEST_P(WordWalkLine, StoppingAfterAWordLeavesTheWalkWhereNextWould) {
  const char* line = GetParam().line.c_str();
  const std::size_t wordCount = [&] {
    WordWalk walk;
    walk.StartLine();
    return RestByNext(walk, line).words.size();
  }();
  for (std::size_t stopAfter = 1; stopAfter <= wordCount; ++stopAfter) {
    WordWalk byNext;
    byNext.StartLine();
    for (std::size_t taken = 0; taken < stopAfter;) {
      const SourceWord word = byNext.Next(line);
      ASSERT_FALSE(word.IsNull());
      if (word.length != 0) ++taken;
    }
    WordWalk taking;
    taking.StartLine();
    std::size_t taken = 0;
    taking.TakeRemainingWords(line, [&](std::string_view) { return ++taken < stopAfter; });
    EXPECT_EQ(taken, stopAfter);
    EXPECT_EQ(taking.Position(), byNext.Position()) << "stopped after " << stopAfter;
    EXPECT_EQ(RestByNext(taking, line), RestByNext(byNext, line)) << "stopped after " << stopAfter;
  }
}

TEST(WordWalk, TakingTheRemainingWordsOpensAndLeavesCommentBlocks) {
  const std::vector<std::string> lines = {"COMMENT ~", "mov ebx, 1", "push esi ~ pop edi", "mov eax, 2"};
  WordWalk byNext;
  WordWalk taking;
  for (const std::string& line : lines) {
    byNext.StartLine();
    taking.StartLine();
    EXPECT_EQ(RestTaken(taking, line.c_str()), RestByNext(byNext, line.c_str())) << line;
  }
}

// --- Lines that end at their line break --------------------------------------

// A file line walked where it lies in the read buffer is followed by its line
// break and the next lines; the walk must see exactly the line.
TEST_P(WordWalkLine, EndingAtALineBreakSeesOnlyTheLine) {
  const std::string& line = GetParam().line;
  if (line.find_first_of("\r\n") != std::string::npos) return;  // a file line holds no line break
  for (const char* following : {"\r\n'~ x;\" ebx", "\n' ~ \" y", "\r"}) {
    const std::string inBuffer = line + following;
    WordWalk walk(WordWalk::LineEnds::AtZeroOrLineBreak);
    EXPECT_EQ(Words(walk, inBuffer), GetParam().words) << "followed by " << testing::PrintToString(following);
    EXPECT_EQ(walk.CommentDelimiter(), 0);
    WordWalk taking(WordWalk::LineEnds::AtZeroOrLineBreak);
    WordWalk plain;
    taking.StartLine();
    plain.StartLine();
    EXPECT_EQ(RestTaken(taking, inBuffer.c_str()), RestByNext(plain, line.c_str()));
  }
}

TEST(WordWalk, EndingAtALineBreakACommentBlockLooksForItsDelimiterInTheLineOnly) {
  WordWalk walk(WordWalk::LineEnds::AtZeroOrLineBreak);
  const std::vector<std::string> inBuffer = {"COMMENT ~\r\n~", "mov ebx, 1\r\n~", "pop ~ edi\r\n"};
  std::vector<std::vector<std::string>> words;
  for (const std::string& line : inBuffer) words.push_back(Words(walk, line));
  EXPECT_EQ(words, (std::vector<std::vector<std::string>>{
                       {"null|^"}, {"null|0"}, {"pop|^", "~| ", "edi| ", "null|i"}}));
  EXPECT_EQ(walk.CommentDelimiter(), 0);
}

}  // namespace
}  // namespace morvane::checks
