/*
 * Exercises sorted lists through two instantiations: a small list of heap-allocated numbers
 * defined here, and SortedStringList. Table-driven cases check the found flag and index of a
 * search. Further tests check where an insertion lands, who keeps an item whose key is already
 * present, the byte-wise order of strings, and that replacing the compare function of one list
 * leaves another alone. The last test loads a list from stored bytes and stores it again.
 */
#include "containers/sorted_item_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "containers/sorted_string_list.h"
#include "runtime/sz.h"
#include "stream_bytes.h"

namespace morvane {
namespace {

using test_support::Contents;
using test_support::Hex;
using test_support::StreamOver;

struct Number {
  std::int32_t key;
  int tag;
};

// A concrete sorted list: numbers ordered by key.
class NumberList : public BasicSortedItemList<std::unique_ptr<Number>, std::int32_t> {
 public:
  // The key function and the duplicates setting must be in place before the loop, because Insert
  // depends on both to place or refuse an item. Tags number the keys in the order given, from 0.
  NumberList(std::uint8_t duplicates, const std::vector<std::int32_t>& keys)
      : BasicSortedItemList(&CompareKeys, nullptr, 4, 4, 0) {
    KeyOf.Replace(&KeyOfNumber);
    SetDuplicates(duplicates);
    int tag = 0;
    for (std::int32_t key : keys) Insert(std::make_unique<Number>(Number{key, tag++}));
  }

  std::vector<std::int32_t> Keys() const {
    std::vector<std::int32_t> keys;
    for (const auto& item : Items()) keys.push_back(item->key);
    return keys;
  }

 private:
  static std::int32_t CompareKeys(const BasicSortedItemList&, std::int32_t a, std::int32_t b) {
    // Comparing instead of subtracting keeps the sign right for keys far apart, where a - b would
    // overflow.
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  static std::int32_t KeyOfNumber(const BasicSortedItemList&, Number* item) { return item->key; }
};

struct SearchCase {
  const char* name;
  std::uint8_t duplicates;
  std::vector<std::int32_t> keys;
  std::int32_t key;
  bool found;
  // When found is false, this is where the key would be inserted: 25 in {10, 20, 30} gives 2.
  std::uint32_t index;
};

class SortedSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SortedSearchTest, AnswersFoundAndIndex) {
  const SearchCase& row = GetParam();
  const NumberList list(row.duplicates, row.keys);
  const auto result = list.Search(row.key);
  EXPECT_EQ(result.found, row.found);
  EXPECT_EQ(result.index, row.index);
}

// With equal keys the answer must be the first of the run. In five sevens a binary search meets a
// match in the middle at once, yet index 0 is expected, so it has to go on to the left.
INSTANTIATE_TEST_SUITE_P(Search, SortedSearchTest,
                         ::testing::Values(SearchCase{"Empty", 0, {}, 7, false, 0},
                                           SearchCase{"Between", 0, {10, 20, 30}, 25, false, 2},
                                           SearchCase{"Present", 0, {10, 20, 30}, 20, true, 1},
                                           SearchCase{"BeforeAll", 0, {10, 20, 30}, 5, false, 0},
                                           SearchCase{"AfterAll", 0, {10, 20, 30}, 35, false, 3},
                                           SearchCase{"FirstOfEqualKeys", 1, {5, 7, 7, 9}, 7, true, 1},
                                           SearchCase{"FirstOfManyEqualKeys", 1, {7, 7, 7, 7, 7}, 7, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SortedItemListTest, WithDuplicatesANewItemGoesBeforeItsEquals) {
  NumberList list(1, {5, 7, 7, 9});
  const auto result = list.Insert(std::make_unique<Number>(Number{7, 99}));
  ASSERT_TRUE(result.Inserted());
  // Keys alone cannot tell the sevens apart, so the new item is located by its pointer. The old
  // ones stood at 1 and 2, and the new one takes 1.
  EXPECT_EQ(list.IndexOf(result.item), 1u);
  EXPECT_EQ(list.Keys(), (std::vector<std::int32_t>{5, 7, 7, 7, 9}));
}

TEST(SortedItemListTest, WithoutDuplicatesAPresentKeyIsLeftToTheCaller) {
  NumberList list(0, {10, 20, 30});
  auto item = std::make_unique<Number>(Number{20, 99});
  const auto result = list.Insert(std::move(item));
  EXPECT_EQ(result.outcome, InsertOutcome::KeyPresent);
  EXPECT_EQ(list.ErrorCode(), 0u);
  // std::move only offers the pointer. That it is still set here shows that Insert takes nothing
  // from the caller when it refuses an item.
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->tag, 99);
  EXPECT_EQ(list.Keys(), (std::vector<std::int32_t>{10, 20, 30}));
  EXPECT_EQ(list.TypeId(), 21u);
}

std::vector<std::string> StringsOf(const SortedStringList& list) {
  std::vector<std::string> strings;
  for (const SzString& item : list.Items()) strings.emplace_back(item.View());
  return strings;
}

TEST(SortedStringListTest, SortsByteWise) {
  struct Row {
    std::vector<const char*> inserted;
    std::vector<std::string> sorted;
  };
  // Bytes count as unsigned: "B" (0x42) comes before "a" (0x61), and 0xE9 comes after "z" (0x7A),
  // where a signed char would put it first.
  for (const Row& row : {Row{{"ab", "B", "a"}, {"B", "a", "ab"}}, Row{{"alpha", "Zeta"}, {"Zeta", "alpha"}},
                         Row{{"\xE9", "z", ""}, {"", "z", "\xE9"}}}) {
    SortedStringList list(nullptr, 3, 1, 0x3FFFFFFF);
    for (const char* text : row.inserted) EXPECT_TRUE(list.InsertText(text).Inserted());
    EXPECT_EQ(StringsOf(list), row.sorted);
    EXPECT_EQ(list.Duplicates(), 0u);
  }
}

TEST(SortedStringListTest, CompareAnswersTheDifferenceOfTheFirstDifferingBytes) {
  struct Row {
    const char* a;
    const char* b;
    std::int32_t result;
  };
  const SortedStringList list(nullptr, 0, 1, 0);
  // The terminating zero takes part, so "ab" against "a" gives 'b' - 0 = 98. Bytes are widened as
  // unsigned: 0xE9 - 'a' is 233 - 97 = 136.
  for (const Row& row : {Row{"ebx", "ebx", 0}, Row{"a", "c", -2}, Row{"ab", "a", 'b'}, Row{"", "a", -'a'},
                         Row{"Zeta", "alpha", 'Z' - 'a'}, Row{"\xE9", "a", 0xE9 - 'a'}}) {
    EXPECT_EQ(list.Compare(list, row.a, row.b), row.result) << row.a << " / " << row.b;
  }
}

TEST(SortedStringListTest, SearchFindsAStringAndInsertsNoSecondCopy) {
  SortedStringList list(nullptr, 3, 1, 0x3FFFFFFF);
  list.InsertText("esi");
  list.InsertText("ebx");
  EXPECT_EQ(list.Search("esi"), (SortedStringList::SearchResult{true, 1}));
  // The list is now ebx, esi. "edi" falls between them, so it reports 1 as its insertion point,
  // the same index at which "esi" was found.
  EXPECT_EQ(list.Search("edi"), (SortedStringList::SearchResult{false, 1}));
  EXPECT_EQ(list.InsertText("ebx").outcome, InsertOutcome::KeyPresent);
  EXPECT_EQ(list.Count(), 2u);
}

std::int32_t CompareNoCase(const SortedStringList::BasicSortedItemList&, const char* a, const char* b) {
  return SzCompareNoCase(a, b);
}

TEST(SortedStringListTest, CompareIsReplaceablePerInstance) {
  SortedStringList folded(nullptr, 3, 1, 0x3FFFFFFF);
  SortedStringList preset(nullptr, 3, 1, 0x3FFFFFFF);
  folded.Compare.Replace(&CompareNoCase);
  for (const char* text : {"b", "A", "a"}) {
    folded.InsertText(text);
    preset.InsertText(text);
  }
  // Without regard to case "a" equals the stored "A", so the third insertion is refused and the
  // first spelling stays.
  EXPECT_EQ(StringsOf(folded), (std::vector<std::string>{"A", "b"}));
  EXPECT_EQ(StringsOf(preset), (std::vector<std::string>{"A", "a", "b"}));
}

TEST(SortedStringListTest, TheStoredDuplicatesByteRoundTrips) {
  // An empty list: identifier 22, then count, capacity and delta of 0, maximum 1, and the
  // duplicates byte. Its value 2 shows that the byte is kept as stored and not reduced to 0 or 1.
  const auto bytes = Hex("16 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  01 00 00 00  02");
  auto stream = StreamOver(bytes);
  auto list = stream->GetObjectAs<SortedStringList>(nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Duplicates(), 2u);
  auto again = test_support::NewMemoryStream();
  again->PutObject(list.get());
  EXPECT_EQ(Contents(*again), bytes);
}

}  // namespace
}  // namespace morvane
