/*
 * Checks the null-terminated string routines, the SzString owner and FileMatchExists against
 * tables of inputs and expected results. Most tests walk such a table, name the current row with
 * SCOPED_TRACE so a failure shows its input, and call the routine on fresh local data, so no test
 * depends on another. Routines that write get a Buffer, whose filler bytes reveal stray writes,
 * while sources without a terminator come from Unterminated, where reading too far is a heap
 * overflow. Pointer results of the search routines are turned into offsets by OffsetIn, so a table
 * can state a miss as a number. The last two tests need a file system, first one in memory and
 * then the real one.
 */
#include "runtime/sz.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/memory_file_system.h"
#include "support/temp_directory.h"

namespace morvane {
namespace {

constexpr char kUntouched = '#';
// No offset within a text is negative, so -1 cannot be confused with a match at position 0.
constexpr std::ptrdiff_t kNotFound = -1;

// A destination with room to spare: the initial text, its terminator, and
// kUntouched in every other byte, so writes beyond the contract show.
class Buffer {
 public:
  // The initial text may have at most 63 characters: its terminator is stored at index
  // initial.size() without a check, and the array has 64 bytes. string_view::copy writes no
  // terminator, which is why one is stored separately.
  explicit Buffer(std::string_view initial = {}) {
    bytes_.fill(kUntouched);
    initial.copy(bytes_.data(), initial.size());
    bytes_[initial.size()] = '\0';
  }
  char* Data() { return bytes_.data(); }
  // Reads up to the first null byte, so anything a routine leaves behind the terminator is
  // invisible here; UntouchedFrom covers that part.
  std::string Text() const { return std::string(bytes_.data()); }
  // True when every byte from index on still holds kUntouched.
  bool UntouchedFrom(std::size_t index) const {
    // Callers pass the text length plus 1, the first index after the terminator. For "abxy" the
    // scan starts at index 5.
    for (std::size_t i = index; i < bytes_.size(); ++i)
      if (bytes_[i] != kUntouched) return false;
    return true;
  }

 private:
  std::array<char, 64> bytes_{};
};

// Exactly the bytes of text, without a terminator: reading one byte beyond
// them is a heap overflow that the sanitizer reports.
std::vector<char> Unterminated(std::string_view text) { return std::vector<char>(text.begin(), text.end()); }

// A non-null found must point into text, because subtracting pointers into different arrays is
// undefined.
std::ptrdiff_t OffsetIn(const char* text, const char* found) { return found == nullptr ? kNotFound : found - text; }

TEST(SzLength, CountsTheCharactersBeforeTheTerminator) {
  struct Row { const char* text; std::uint32_t length; };
  // Bytes above 127 count like other characters, and a null pointer has length 0 just as the empty
  // text does.
  const Row rows[] = {{"", 0}, {"a", 1}, {"abcdef", 6}, {"\xE9\xFF", 2}, {"0123456789abcdefghij", 20}, {nullptr, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text ? row.text : "(null)");
    EXPECT_EQ(SzLength(row.text), row.length);
  }
}

TEST(SzLength, StartsAtAnyAlignmentOfTheText) {
  const std::string text = "abcdefghijklmnopqrstuvwxyz";
  // Nine successive starts cover every address modulo 8, whatever the alignment of the string's
  // own storage. The expected length falls from 26 at start 0 to 18 at start 8.
  for (std::size_t start = 0; start < 9; ++start) {
    SCOPED_TRACE(start);
    EXPECT_EQ(SzLength(text.c_str() + start), text.size() - start);
  }
}

TEST(SzTerminator, PointsAtTheTerminatorOrAtAnEmptyTextItself) {
  const char* texts[] = {"", "a", "abcdef"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // Both sides are char pointers, so EXPECT_EQ compares addresses and not the characters they
    // point to.
    EXPECT_EQ(SzTerminator(text), text + std::strlen(text));
  }
  char empty[] = "";
  EXPECT_EQ(SzTerminator(empty), empty);
  EXPECT_EQ(SzTerminator(static_cast<const char*>(nullptr)), nullptr);
}

TEST(SzCopy, CopiesWithTheTerminatorAndAnswersLengthPlusOne) {
  struct Row { const char* source; std::uint32_t count; };
  // The count includes the terminator: "abcdef" has 6 characters and gives 7.
  const Row rows[] = {{"", 1}, {"a", 2}, {"abcdef", 7}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    // The old text is longer than every source, so a forgotten terminator shows: copying "a"
    // without one would leave "arevious text".
    Buffer destination("previous text");
    EXPECT_EQ(SzCopy(destination.Data(), row.source), row.count);
    EXPECT_EQ(destination.Text(), row.source);
  }
}

TEST(SzCopy, MovesOverlappingTextInBothDirections) {
  struct Row { std::size_t from; std::size_t to; const char* expected; };
  // Moving from 0 to 2 puts the destination above the source. A plain forward byte copy would
  // replace 'c' with 'a' before reading it, and would overwrite the terminator at index 6 before
  // reaching it. Moving from 2 to 0 is the opposite overlap: the new terminator lands at index 4,
  // and the old 'f' behind it no longer belongs to the text.
  const Row rows[] = {{0, 2, "ababcdef"}, {2, 0, "cdef"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    Buffer buffer("abcdef");
    SzCopy(buffer.Data() + row.to, buffer.Data() + row.from);
    EXPECT_EQ(buffer.Text(), row.expected);
  }
}

TEST(SzCopyUpTo, CopiesAtMostLimitCharactersAndPointsAtItsTerminator) {
  struct Row { const char* source; std::uint32_t limit; const char* expected; };
  // The limit counts characters without the terminator, so limit 3 stores "abc" and a null byte, 4
  // bytes in all. A null source acts like an empty one and still leaves a terminated destination.
  const Row rows[] = {
      {"abcdef", 3, "abc"}, {"abcdef", 0, ""}, {"abc", 10, "abc"}, {"abc", 3, "abc"}, {"", 5, ""}, {nullptr, 5, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.source ? row.source : "(null)") + " limit " + std::to_string(row.limit));
    Buffer destination("xxxxxxxx");
    char* end = SzCopyUpTo(destination.Data(), row.source, row.limit);
    EXPECT_EQ(destination.Text(), row.expected);
    EXPECT_EQ(end, destination.Data() + std::strlen(row.expected));
    EXPECT_EQ(*end, '\0');
  }
}

TEST(LimitedRoutines, StopAtTheLimitOfAnUnterminatedSource) {
  // Four bytes on the heap with nothing after them, so each routine below has to stop by its limit
  // and may not look for a terminator first.
  const std::vector<char> word = Unterminated("Meth");
  const auto limit = static_cast<std::uint32_t>(word.size());

  Buffer destination;
  EXPECT_EQ(SzCopyUpTo(destination.Data(), word.data(), limit), destination.Data() + 4);
  EXPECT_EQ(destination.Text(), "Meth");

  Buffer appended("x");
  // This limit covers the whole destination: 1 character already there plus 4 from the word make
  // 5, hence limit + 1. Copying must end after the fourth character without a look at a fifth.
  SzAppendUpTo(appended.Data(), word.data(), limit + 1);
  EXPECT_EQ(appended.Text(), "xMeth");

  EXPECT_EQ(SzDuplicateUpTo(word.data(), limit).View(), "Meth");
  // The comparisons run in both argument orders because either side may be the one without a
  // terminator.
  EXPECT_EQ(SzCompareUpTo(word.data(), "Method", limit), 0);
  EXPECT_EQ(SzCompareUpTo("Method", word.data(), limit), 0);
  EXPECT_EQ(SzCompareNoCaseUpTo(word.data(), "METHOD", limit), 0);
  EXPECT_EQ(SzCompareNoCaseUpTo("METHOD", word.data(), limit), 0);
}

TEST(SzAppend, AppendsWithTheTerminatorAndAnswersLengthPlusOne) {
  struct Row { const char* destination; const char* source; const char* expected; std::uint32_t count; };
  // The count covers the appended source plus the terminator, not the whole result: "ab" with "cd"
  // gives 3, although the text is then 4 characters long.
  const Row rows[] = {{"ab", "cd", "abcd", 3}, {"", "cd", "cd", 3}, {"ab", "", "ab", 1}, {"", "", "", 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    Buffer destination(row.destination);
    EXPECT_EQ(SzAppend(destination.Data(), row.source), row.count);
    EXPECT_EQ(destination.Text(), row.expected);

    // The first buffer already holds the joined text, so the variant that returns the end starts
    // from a new one.
    Buffer again(row.destination);
    char* end = SzAppendReturnEnd(again.Data(), row.source);
    EXPECT_EQ(again.Text(), row.expected);
    EXPECT_EQ(end, again.Data() + std::strlen(row.expected));
  }
}

TEST(SzAppendUpTo, KeepsTheWholeDestinationWithinTheLimit) {
  struct Row { const char* destination; const char* source; std::uint32_t limit; const char* expected; };
  // The limit is the greatest length of the joined text, terminator not counted. With "ab" and
  // limit 4 there is room for 2 more characters, so "xyz" adds "xy" and the terminator goes to
  // index 4.
  const Row rows[] = {
      {"ab", "xyz", 4, "abxy"},     // cut to the limit
      {"ab", "xy", 4, "abxy"},      // exactly fills it
      {"ab", "x", 4, "abx"},        // room to spare
      {"", "abc", 2, "ab"},         // empty destination
      {"ab", "", 4, "ab"},          // empty source
      {"abcd", "xyz", 4, "abcd"},   // already full: nothing written
      {"abcdef", "xyz", 4, "abcdef"},  // beyond the limit: nothing written
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.destination) + " + " + row.source);
    Buffer destination(row.destination);
    char* end = SzAppendUpTo(destination.Data(), row.source, row.limit);
    EXPECT_EQ(destination.Text(), row.expected);
    // When nothing fits, the result is still the end of the existing text: "abcdef" with limit 4
    // gives offset 6, not 4.
    EXPECT_EQ(end, destination.Data() + std::strlen(row.expected));
    EXPECT_TRUE(destination.UntouchedFrom(std::strlen(row.expected) + 1));
  }
}

TEST(SzAppendChar, StoresAtTheTerminatorAndPointsAtTheCharacter) {
  struct Row { const char* destination; const char* expected; };
  const Row rows[] = {{"abc", "abc."}, {"", "."}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    Buffer destination(row.destination);
    char* stored = SzAppendChar(destination.Data(), '.');
    EXPECT_EQ(destination.Text(), row.expected);
    // The result points at the stored character and not at the new terminator: for "abc" it is
    // offset 3, where '.' now stands, with the terminator at 4.
    EXPECT_EQ(stored, destination.Data() + std::strlen(row.destination));
  }
}

TEST(SzAppendCharUpTo, AppendsOnlyBelowTheLimit) {
  struct Row { const char* destination; std::uint32_t limit; const char* expected; };
  // A character is added only while the length is less than the limit: 3 < 4 adds it, 3 < 3 does
  // not.
  const Row rows[] = {
      {"abc", 4, "abc."},       // room for one more
      {"abc", 3, "abc"},        // full
      {"abcdef", 3, "abcdef"},  // beyond the limit
      {"", 0, ""},              // a limit of 0 holds nothing
      {"", 1, "."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.destination) + " limit " + std::to_string(row.limit));
    Buffer destination(row.destination);
    // The pointer is the same offset whether or not the character was stored; the byte there tells
    // the cases apart, '.' after an append and the terminator after a refusal.
    char* at = SzAppendCharUpTo(destination.Data(), '.', row.limit);
    EXPECT_EQ(destination.Text(), row.expected);
    // Where the character went, or would have gone: the old terminator.
    EXPECT_EQ(at, destination.Data() + std::strlen(row.destination));
    EXPECT_TRUE(destination.UntouchedFrom(std::strlen(row.expected) + 1));
  }
}

TEST(SzString, AllocatesLengthPlusOneBytesOrNothing) {
  struct Row { std::size_t length; bool allocated; };
  const Row rows[] = {
      {0, true},
      {5, true},
      {SIZE_MAX, false},  // n + 1 bytes cannot be had: no block, not a block of 0 bytes
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.length);
    SzString block = SzString::Allocate(row.length);
    EXPECT_EQ(block.IsNull(), !row.allocated);
    // A new block already reads as empty text, even when 5 characters were asked for, so a
    // terminator must stand at its start.
    if (block) {
      EXPECT_EQ(block.View(), "");
    }
  }
  SzString null;
  null.Reset();  // releasing a null string does nothing
  EXPECT_TRUE(null.IsNull());
  // View gives an empty view for a null string as well as for an empty text; only IsNull separates
  // the two.
  EXPECT_EQ(null.View(), "");
}

// A borrowed string refers to text kept elsewhere and never frees it: the
// sanitizers would report a free of this stack buffer.  Moved or assigned
// over, it stays borrowed; released, it hands over a block of its own.
TEST(SzString, ABorrowedTextIsNeverFreedThroughTheString) {
  // Borrow copies text at odd addresses, as the next test shows, so the array must start at an
  // even one for the IsBorrowed checks to hold.
  alignas(2) char kept[8] = "kept";
  char* const text = kept;
  {
    SzString borrowed = SzString::Borrow(text);
    EXPECT_TRUE(borrowed.IsBorrowed());
    EXPECT_EQ(borrowed.CStr(), text);
    EXPECT_EQ(borrowed.View(), "kept");
    // The move carries the borrowed state along with the pointer, and the source must end up null
    // and no longer borrowed. Reading it after the move is intended here.
    SzString moved = std::move(borrowed);
    EXPECT_TRUE(borrowed.IsNull());
    EXPECT_FALSE(borrowed.IsBorrowed());
    EXPECT_EQ(moved.CStr(), text);
    SzString owned = SzString::FromText("owned");
    owned = std::move(moved);  // frees the owned block, not the kept text
    EXPECT_TRUE(owned.IsBorrowed());
    owned = SzString::FromText("owned again");  // leaves the kept text
    EXPECT_FALSE(owned.IsBorrowed());
    SzString again = SzString::Borrow(text);
    // The caller frees what Release returns, so a borrowed text cannot be handed out itself: the
    // result is a heap copy at another address, and the string becomes null.
    char* released = again.Release();
    ASSERT_NE(released, nullptr);
    EXPECT_NE(released, text);
    EXPECT_STREQ(released, "kept");
    EXPECT_TRUE(again.IsNull());
    // Ownership has passed to the test, and the block is given back with std::free.
    std::free(released);
    SzString reset = SzString::Borrow(text);
    reset.Reset();
    EXPECT_TRUE(reset.IsNull());
  }
  // The strings above were destroyed at the end of the inner block, so this also shows that their
  // destructors left the text alone.
  EXPECT_STREQ(kept, "kept");
}

TEST(SzString, BorrowingTakesEvenAddressesAndCopiesTheOthers) {
  alignas(2) char kept[8] = "xabc";
  struct Row {
    char* text;
    bool borrowed;
    std::string_view view;
  };
  const Row rows[] = {
      {kept, true, "xabc"},
      {kept + 1, false, "abc"},  // an odd address: a copy of its own
      {kept + 2, true, "bc"},
      {nullptr, false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.view));
    const SzString s = SzString::Borrow(row.text);
    EXPECT_EQ(s.IsBorrowed(), row.borrowed);
    EXPECT_EQ(s.IsNull(), row.text == nullptr);
    EXPECT_EQ(s.View(), row.view);
    // The address must equal the given one exactly when the text is borrowed. The null test keeps
    // the last row false whatever CStr answers for a null string.
    EXPECT_EQ(row.text != nullptr && s.CStr() == row.text, row.borrowed);
  }
}

TEST(SzDuplicate, CopiesIntoANewStringAndAnswersNullForNull) {
  const char* sources[] = {"abc", "", "\xE9t\xE9"};
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    const SzString copy = SzDuplicate(source);
    // An empty source gives a non-null string with empty text, so null is left for a null source.
    // The ASSERT leaves the test before the copy is used.
    ASSERT_FALSE(copy.IsNull());
    EXPECT_NE(copy.CStr(), source);
    EXPECT_EQ(copy.View(), source);
  }
  EXPECT_TRUE(SzDuplicate(nullptr).IsNull());
}

TEST(SzDuplicateUpTo, CopiesAtMostLimitCharacters) {
  struct Row { const char* source; std::uint32_t limit; const char* expected; };
  const Row rows[] = {{"abc", 10, "abc"}, {"abc", 2, "ab"}, {"abc", 3, "abc"}, {"abc", 0, ""}, {"", 4, ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.source) + " limit " + std::to_string(row.limit));
    const SzString copy = SzDuplicateUpTo(row.source, row.limit);
    ASSERT_FALSE(copy.IsNull());
    EXPECT_EQ(copy.View(), row.expected);
    // The terminator is stored even when the copy is cut: "abc" with limit 2 has a null byte at
    // index 2, where the source has 'c'.
    EXPECT_EQ(copy.CStr()[std::strlen(row.expected)], '\0');
  }
  EXPECT_TRUE(SzDuplicateUpTo(nullptr, 10).IsNull());
}

TEST(SzTrimBlanks, DropsLeadingAndTrailingBlanksAlsoInPlace) {
  struct Row { const char* source; const char* expected; };
  // Space and tab are the blanks here; the byte A0 is kept, and so are blanks between characters.
  const Row rows[] = {
      {"   \t", ""}, {"  a b  ", "a b"}, {"", ""}, {"abc", "abc"}, {"\tx\t", "x"}, {" \xA0 ", "\xA0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    Buffer destination("previous text");
    SzTrimBlanks(destination.Data(), row.source);
    EXPECT_EQ(destination.Text(), row.expected);

    // Source and destination are the same memory, so dropping leading blanks shifts the text down
    // over itself: in "  a b  " the 'a' goes from index 2 to index 0.
    Buffer inPlace(row.source);
    SzTrimBlanks(inPlace.Data(), inPlace.Data());
    EXPECT_EQ(inPlace.Text(), row.expected);
  }
}

TEST(SzTrimTrailingBlanks, DropsTrailingBlanksOnlyAlsoInPlace) {
  struct Row { const char* source; const char* expected; };
  // A text of blanks only must become empty, so the walk back from the end has to stop at the
  // first character.
  const Row rows[] = {{"  a b  ", "  a b"}, {"   \t", ""}, {"", ""}, {"a", "a"}, {"a\t \t", "a"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    Buffer destination("previous text");
    SzTrimTrailingBlanks(destination.Data(), row.source);
    EXPECT_EQ(destination.Text(), row.expected);

    Buffer inPlace(row.source);
    SzTrimTrailingBlanks(inPlace.Data(), inPlace.Data());
    EXPECT_EQ(inPlace.Text(), row.expected);
  }
}

struct CompareRow {
  const char* a;
  const char* b;
  std::uint32_t limit;  // ignored by the unlimited comparisons
  // The exact difference is checked, not just its sign.
  std::int32_t expected;
};

TEST(SzCompare, AnswersTheDifferenceOfTheUnsignedBytesWhereTheWalkStops) {
  // At the end of a shorter text the terminator counts as 0: "ab" against "abc" gives 0 - 99 =
  // -99. Byte E9 is 233, so against 'a' the answer is 233 - 97 = 136; read as a signed char it
  // would be -23 and the sign would flip.
  const CompareRow rows[] = {
      {"ab", "abc", 0, -'c'},
      {"abc", "ab", 0, 'c'},
      {"abc", "abc", 0, 0},
      {"", "", 0, 0},
      {"", "a", 0, -'a'},
      {"a", "B", 0, 'a' - 'B'},
      {"\xE9", "a", 0, 0xE9 - 'a'},  // bytes above 127 are unsigned
  };
  for (const CompareRow& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
    EXPECT_EQ(SzCompare(row.a, row.b), row.expected);
  }
}

TEST(SzCompareUpTo, ComparesAtMostLimitPositions) {
  // The walk ends at the first difference, at a common terminator or at the limit. "MethodEnd"
  // against "Method" with limit 9 stops at index 6, where 'E' meets the terminator and gives 69.
  // "abc" and "abd" differ only at index 2, which limit 3 reaches and limit 2 does not.
  const CompareRow rows[] = {
      {"Meth", "Method", 4, 0},         // a word matches a keyword it begins
      {"MethodEnd", "Method", 9, 'E'},  // a longer word does not
      {"Method", "Meth", 4, 0},         // a and b exchanged give the same answer
      {"Method", "MethodEnd", 9, -'E'},
      {"abc", "abd", 2, 0},
      {"abc", "abd", 3, 'c' - 'd'},
      {"ab", "ab", 5, 0},  // both end before the limit
      {"x", "y", 0, 0},    // a limit of 0 always gives 0
      {"meth", "Method", 4, 'm' - 'M'},
  };
  for (const CompareRow& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " vs " + row.b + " limit " + std::to_string(row.limit));
    EXPECT_EQ(SzCompareUpTo(row.a, row.b, row.limit), row.expected);
  }
}

TEST(SzCompareNoCase, FoldsAsciiLettersAndComparesInUpperCase) {
  // The direction of folding matters for characters between the two alphabets: '[' is 91, so
  // against 'a' upper case gives 91 - 65 = 26, while lower case would give 91 - 97 = -6. '@' and
  // '`' differ by 32, just as a letter's two cases do, so folding without a check for letters
  // would make them equal.
  const CompareRow rows[] = {
      {".ASM", ".asm", 0, 0},
      {"LoCaL", "local", 0, 0},
      {"abc", "ABD", 0, 'C' - 'D'},
      {"ab", "abc", 0, -'C'},
      {"ABC", "ab", 0, 'C'},
      {"[", "a", 0, '[' - 'A'},  // '[' sorts after the letters
      {"a", "[", 0, 'A' - '['},
      {"\xE9", "\xC9", 0, 0xE9 - 0xC9},  // no folding beyond ASCII
      {"@", "`", 0, '@' - '`'},          // neighbours of the letters are no letters
  };
  for (const CompareRow& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
    EXPECT_EQ(SzCompareNoCase(row.a, row.b), row.expected);
  }
}

TEST(SzCompareNoCaseUpTo, FoldsCaseOverAtMostLimitPositions) {
  // Folding applies to the differing character too: 'x' against 'A' at index 3 gives 88 - 65 = 23.
  const CompareRow rows[] = {
      {"LoCaL", "LOCAL", 5, 0},
      {"loc", "LOCAL", 3, 0},
      {"locx", "LOCAL", 4, 'X' - 'A'},
      {"MethodEnd", "METHOD", 9, 'E'},
      {"method", "METHODEND", 6, 0},
      {"abc", "xyz", 0, 0},
  };
  for (const CompareRow& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " vs " + row.b + " limit " + std::to_string(row.limit));
    EXPECT_EQ(SzCompareNoCaseUpTo(row.a, row.b, row.limit), row.expected);
  }
}

TEST(SzFindChar, FindsTheFirstOccurrenceButNeverTheTerminator) {
  struct Row { const char* text; char character; std::ptrdiff_t offset; };
  // Searching for the null character is a miss, unlike strchr, which would return the terminator.
  const Row rows[] = {
      {"a.b.c", '.', 1}, {".asm", '.', 0}, {"abc", 'x', kNotFound}, {"", 'a', kNotFound}, {"abc", '\0', kNotFound},
      {"a\xE9", '\xE9', 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(OffsetIn(row.text, SzFindChar(row.text, row.character)), row.offset);
  }
  char text[] = "a.b";
  EXPECT_EQ(SzFindChar(text, '.'), text + 1);
}

TEST(SzFindLastChar, FindsTheLastOccurrenceTheFirstCharacterIncluded) {
  struct Row { const char* text; char character; std::ptrdiff_t offset; };
  // The ".asm" row needs index 0 to be examined as well.
  const Row rows[] = {
      {"a.b.c", '.', 3}, {".asm", '.', 0}, {"", '.', kNotFound}, {"abc", 'x', kNotFound}, {"abc", '\0', kNotFound},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(OffsetIn(row.text, SzFindLastChar(row.text, row.character)), row.offset);
  }
  char text[] = "C:\\dir\\file.inc";
  // Backslashes stand at offsets 2 and 6; the later one is wanted, with the file name right behind
  // it.
  EXPECT_EQ(SzFindLastChar(text, '\\'), text + 6);
}

TEST(SzFindText, FindsTheFirstPositionOfTheWholePattern) {
  struct Row { const char* text; const char* pattern; std::ptrdiff_t offset; };
  // An empty pattern is a miss, unlike strstr, which would return the text itself. In "aab" the
  // attempt at offset 0 fails on its second character, and the search must resume at offset 1, not
  // 2, to find the match.
  const Row rows[] = {
      {"  Method: Point.Init (C:\\a.asm, 12)", "  Method: ", 0},
      {"short", "  Method: ", kNotFound},  // text shorter than the pattern
      {"abc", "", kNotFound},              // empty pattern
      {"xxabcab", "ab", 2},
      {"aab", "ab", 1},                    // first character repeated before the match
      {"abcab", "cab", 2},                 // match ends at the text's end
      {"abc", "abc", 0},
      {"ab", "abc", kNotFound},
      {"Method", "method", kNotFound},     // case-sensitive
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " / " + row.pattern);
    EXPECT_EQ(OffsetIn(row.text, SzFindText(row.text, row.pattern)), row.offset);
  }
}

TEST(SzFromUnsigned, WritesDecimalDigitsAndAnswersTheirCount) {
  struct Row { std::uint32_t value; const char* expected; };
  const Row rows[] = {{0, "0"}, {7, "7"}, {10, "10"}, {1000000, "1000000"}, {4294967295u, "4294967295"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    // The largest value takes 10 digits and a terminator, and writing beyond this heap block would
    // be an overflow. The filler is not null, so the text ends properly only if the routine stores
    // a terminator.
    std::vector<char> destination(kSzUnsignedBufferSize, kUntouched);  // exactly the size it needs
    EXPECT_EQ(SzFromUnsigned(destination.data(), row.value), std::strlen(row.expected));
    EXPECT_STREQ(destination.data(), row.expected);
  }
}

TEST(SzToInteger, ReadsAnOptionalMinusAndDigitsModulo2To32) {
  struct Row { const char* text; std::int32_t expected; };
  // The digits accumulate modulo 2 to the 32: 4294967295 is one less than that and reads as -1,
  // while 4294967296 wraps to 0. In "-2147483648" the digits alone exceed INT32_MAX, yet the
  // result must be INT32_MIN. A minus without digits gives 0.
  const Row rows[] = {
      {"42", 42},
      {"-7", -7},
      {"", 0},
      {"-", 0},
      {"0", 0},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"4294967295", -1},  // wraps without an overflow check
      {"4294967296", 0},
      {"12x3", 12},        // ends at the first non-digit
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(SzToInteger(row.text), row.expected);
  }
  EXPECT_EQ(SzToInteger(nullptr), 0);
}

TEST(FileMatchExists, MatchesFilesAndDirectoriesWithWildcards) {
  // Only files are added, yet their directories must be found as well: "C:\dir" and "C:\dir\sub"
  // are expected to match.
  test_support::MemoryFileSystem files;
  files.AddFile("C:\\dir\\a.inc");
  files.AddFile("C:\\dir\\b.asm");
  files.AddFile("C:\\dir\\sub\\c.inc");
  struct Row { const char* name; int expected; };
  const Row rows[] = {
      {"C:\\dir", 1},          {"C:\\dir\\*.inc", 1},   {"C:\\dir\\*.txt", 0},   {"C:\\dir\\?.asm", 1},
      {"C:\\dir\\??.asm", 0},  {"C:\\dir\\sub", 1},     {"C:\\dir\\s*", 1},      {"C:\\missing\\*.inc", 0},
      {"C:\\dir\\a.inc", 1},   {"C:\\dir\\c.inc", 0},   {"", 0},                 {nullptr, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name ? row.name : "(null)");
    EXPECT_EQ(FileMatchExists(files, row.name), row.expected);
  }
}

TEST(FileMatchExists, AsksTheSystemFileSystemWithoutOne) {
  // With no file system argument the call looks at the real disk, so the test makes its own
  // directory and stops if that failed. Point.inc is the one file written there, which makes
  // "*.inc" a match and "*.asm" a miss.
  test_support::TempDirectory directory;
  ASSERT_TRUE(directory.Valid());
  directory.WriteFile("Point.inc");
  EXPECT_EQ(FileMatchExists(directory.Path().string().c_str()), 1);
  EXPECT_EQ(FileMatchExists((directory / "*.inc").c_str()), 1);
  EXPECT_EQ(FileMatchExists((directory / "*.asm").c_str()), 0);
  EXPECT_EQ(FileMatchExists((directory / "missing").c_str()), 0);
}

}  // namespace
}  // namespace morvane
