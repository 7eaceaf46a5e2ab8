/*
 * Checks BasicItemList, a list that owns its items through unique_ptr, with items that log their
 * own end. The log tells apart the two ways out of a list: the Delete operations hand an item back
 * alive, the Dispose operations end it. Capacity follows three numbers given at construction:
 * initial size, delta to grow by, and maximum. A refused operation sets an error code and leaves
 * items and ownership as they were.
 */
#include "containers/item_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace morvane {
namespace {

// An item that writes its value into a log when it ends.
struct Tracked {
  Tracked(int v, std::vector<int>* log) : value(v), endings(log) {}
  // A null log lets the item end silently. Otherwise the log is not owned and must outlive the
  // item.
  ~Tracked() {
    if (endings != nullptr) endings->push_back(value);
  }
  int value;
  std::vector<int>* endings;
};

using TrackedList = BasicItemList<std::unique_ptr<Tracked>>;

class ItemListTest : public ::testing::Test {
 protected:
  std::unique_ptr<Tracked> Make(int value) { return std::make_unique<Tracked>(value, &ended_); }

  // A failed ASSERT leaves only this helper, not the calling test, which then goes on with a
  // shorter list.
  void Fill(TrackedList& list, std::initializer_list<int> values) {
    for (int value : values) ASSERT_TRUE(list.Insert(Make(value)).Inserted());
  }

  // Follows every pointer, so it needs a list without null items.
  static std::vector<int> Values(const TrackedList& list) {
    std::vector<int> values;
    for (const auto& item : list.Items()) values.push_back(item->value);
    return values;
  }

  // Values of the ended items, in the order they ended. Objects local to a test body end before
  // this member, so their items can still write to it.
  std::vector<int> ended_;
};

TEST_F(ItemListTest, ConstructionSetsCapacityAndMaximum) {
  struct Row {
    std::uint32_t initial, delta, maxCapacity;
    std::uint32_t capacity, storedMax, error;
  };
  // A maximum of 0 is stored as 0x3FFFFFFF. An initial capacity of 11 above a maximum of 10 is not
  // cut to 10: the list starts with capacity 0 and error 203.
  for (const Row& row : {Row{0, 0, 0, 0, 0x3FFFFFFF, 0}, Row{10, 5, 0, 10, 0x3FFFFFFF, 0},
                         Row{10, 5, 10, 10, 10, 0}, Row{11, 5, 10, 0, 10, 203}}) {
    TrackedList list(nullptr, row.initial, row.delta, row.maxCapacity);
    EXPECT_EQ(list.Capacity(), row.capacity) << row.initial << "/" << row.maxCapacity;
    EXPECT_EQ(list.MaxCapacity(), row.storedMax);
    EXPECT_EQ(list.Delta(), row.delta);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.ErrorCode(), row.error);
    EXPECT_EQ(list.TypeId(), 20u);
  }
}

TEST_F(ItemListTest, AfterTooLargeAnInitialCapacityTheFirstInsertionAllocatesDelta) {
  TrackedList list(nullptr, 11, 5, 10);
  // Removes the 203 left by the constructor. The insertion then grows the capacity from 0 by the
  // delta of 5, which is within the maximum of 10.
  list.ClearError();
  EXPECT_TRUE(list.Insert(Make(1)).Inserted());
  EXPECT_EQ(list.Capacity(), 5u);
}

TEST_F(ItemListTest, GrowsLinearlyByDeltaUpToTheMaximum) {
  TrackedList list(nullptr, 0, 3, 8);
  std::vector<std::uint32_t> capacities;
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(list.Insert(Make(i)).Inserted());
    capacities.push_back(list.Capacity());
  }
  // The steps are 0, 3, 6, and then 8 instead of 9, because the last step is cut to the maximum.
  EXPECT_EQ(capacities, (std::vector<std::uint32_t>{3, 3, 3, 6, 6, 6, 8, 8}));
}

TEST_F(ItemListTest, AFullListRejectsInsertionWith202AndTheItemStaysWithTheCaller) {
  struct Row {
    const char* name;
    std::uint32_t initial, delta, maxCapacity;
  };
  // Two ways to be full at capacity 2: a delta of 0 cannot grow although the maximum leaves room,
  // and a delta of 4 could grow but the maximum is reached.
  for (const Row& row : {Row{"delta 0", 2, 0, 0}, Row{"maximum reached", 2, 4, 2}}) {
    TrackedList list(nullptr, row.initial, row.delta, row.maxCapacity);
    Fill(list, {1, 2});
    auto item = Make(3);
    // std::move only offers the item; it changes hands when the insertion succeeds. That is why
    // item may be read again below and must still hold 3.
    const auto result = list.InsertAt(1, std::move(item));
    EXPECT_EQ(result.outcome, InsertOutcome::Failed) << row.name;
    EXPECT_EQ(list.ErrorCode(), 202u) << row.name;
    ASSERT_NE(item, nullptr) << row.name;
    EXPECT_EQ(item->value, 3);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(list.Capacity(), 2u);
  }
}

// The list goes from 1 2 to 1 2 9, then 0 1 2 9, then 0 1 5 2 9. An index equal to Count is valid
// for inserting; with five items, 6 is the first that is not.
TEST_F(ItemListTest, InsertAtPlacesItemsAndChecksTheIndex) {
  TrackedList list(nullptr, 4, 4, 0);
  Fill(list, {1, 2});
  EXPECT_TRUE(list.InsertAt(2, Make(9)).Inserted());  // at Count: appends
  EXPECT_TRUE(list.InsertAt(0, Make(0)).Inserted());
  EXPECT_TRUE(list.InsertAt(2, Make(5)).Inserted());
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 5, 2, 9}));
  EXPECT_EQ(list.InsertAt(6, Make(7)).outcome, InsertOutcome::Failed);
  EXPECT_EQ(list.ErrorCode(), 201u);
  EXPECT_EQ(list.Count(), 5u);
}

TEST_F(ItemListTest, SetCapacityStaysBetweenCountAndTheMaximum) {
  struct Row {
    std::uint32_t requested, capacity;
  };
  // Requests outside the range are moved to its nearest end without an error: 1 is raised to the
  // three items held, 100 is lowered to the maximum of 50.
  for (const Row& row : {Row{1, 3}, Row{3, 3}, Row{20, 20}, Row{100, 50}}) {
    TrackedList list(nullptr, 5, 5, 50);
    Fill(list, {1, 2, 3});
    list.SetCapacity(row.requested);
    EXPECT_EQ(list.Capacity(), row.capacity) << row.requested;
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.ErrorCode(), 0u);
  }
  TrackedList empty(nullptr, 5, 5, 50);
  empty.SetCapacity(0);
  EXPECT_EQ(empty.Capacity(), 0u);
}

TEST_F(ItemListTest, AHugeCapacityOrDeltaCostsNoMemoryUntilItemsCome) {
  // Gigabytes of slots on any build; a 32-bit process cannot even address
  // them, so reserving them at once would fail with 200.
  TrackedList byDelta(nullptr, 0, 0x3FFFFFFF, 0);
  // Capacity is the number of items the list may hold before it grows again, not the storage it
  // has reserved.
  EXPECT_TRUE(byDelta.Insert(Make(1)).Inserted());
  EXPECT_EQ(byDelta.Capacity(), 0x3FFFFFFFu);
  TrackedList bySetCapacity(nullptr, 1, 1, 0);
  bySetCapacity.SetCapacity(0x3FFFFFFF);
  Fill(bySetCapacity, {1, 2, 3});
  EXPECT_EQ(bySetCapacity.Capacity(), 0x3FFFFFFFu);
  for (const TrackedList* list : {&byDelta, &bySetCapacity}) EXPECT_EQ(list->ErrorCode(), 0u);
  bySetCapacity.SetCapacity(3);  // lowering still gives the storage back
  EXPECT_EQ(bySetCapacity.Capacity(), 3u);
  EXPECT_EQ(Values(bySetCapacity), (std::vector<int>{1, 2, 3}));
}

TEST_F(ItemListTest, IndexOperationsBeyondCountGive201AndChangeNothing) {
  TrackedList list(nullptr, 4, 4, 0);
  Fill(list, {1, 2});
  auto replacement = Make(8);
  // Index 2 equals Count. InsertAt would accept it, but these operations need an item that exists.
  const std::vector<std::function<void()>> operations{
      [&] { EXPECT_EQ(list.ItemAt(2), nullptr); },
      [&] { EXPECT_EQ(list.PutAt(2, replacement), 0u); },
      [&] { EXPECT_EQ(list.DeleteAt(2), nullptr); },
      [&] { list.DisposeAt(2); },
  };
  for (const auto& operation : operations) {
    // Without this the 201 of the previous round would satisfy the check for the next operation.
    list.ClearError();
    operation();
    EXPECT_EQ(list.ErrorCode(), 201u);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2}));
  }
  EXPECT_TRUE(ended_.empty());
  EXPECT_NE(replacement, nullptr);
}

TEST_F(ItemListTest, DeleteHandsTheItemBackAndDisposeEndsIt) {
  TrackedList list(nullptr, 4, 4, 0);
  Fill(list, {1, 2, 3, 4});
  Tracked* second = list.ItemAt(1);
  EXPECT_EQ(list.IndexOf(second), 1u);

  // The item is found by its address. removed keeps it alive to the end of the test, so second
  // remains a valid pointer for the searches that must fail.
  std::unique_ptr<Tracked> removed = list.Delete(second);
  EXPECT_EQ(removed.get(), second);
  EXPECT_TRUE(ended_.empty());
  EXPECT_EQ(list.IndexOf(second), TrackedList::kNotFound);

  // The list holds 1 3 4 here. Ending the first leaves 3 4, so index 1 is now the item 4.
  list.Dispose(list.ItemAt(0));
  list.DisposeAt(1);
  EXPECT_EQ(ended_, (std::vector<int>{1, 4}));
  EXPECT_EQ(Values(list), (std::vector<int>{3}));

  // An item that is not in the list: 201, and it is not the list's to end.
  list.Delete(second);
  EXPECT_EQ(list.ErrorCode(), 201u);
  list.ClearError();
  list.Dispose(second);
  EXPECT_EQ(list.ErrorCode(), 201u);
  EXPECT_EQ(ended_, (std::vector<int>{1, 4}));
}

// PutAt exchanges the caller's pointer with the one in the slot: afterwards item owns the old 2
// and the list owns 7. It answers 1 for success, 0 for a bad index.
TEST_F(ItemListTest, PutAtGivesTheReplacedItemBack) {
  TrackedList list(nullptr, 4, 4, 0);
  Fill(list, {1, 2});
  auto item = Make(7);
  EXPECT_EQ(list.PutAt(1, item), 1u);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 7}));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->value, 2);
  EXPECT_TRUE(ended_.empty());
}

TEST_F(ItemListTest, DeleteAllKeepsTheItemsAndDisposeAllEndsThemInOrder) {
  TrackedList list(nullptr, 4, 4, 0);
  Fill(list, {1, 2, 3});
  // removed must be kept: it now owns the three items, and dropping it would end them and fill the
  // log.
  auto removed = list.DeleteAll();
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.Capacity(), 4u);
  EXPECT_EQ(removed.size(), 3u);
  EXPECT_TRUE(ended_.empty());

  Fill(list, {4, 5, 6});
  list.DisposeAll();
  EXPECT_EQ(ended_, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(list.Capacity(), 4u);
}

TEST_F(ItemListTest, TheListEndsItsItemsWhenItEnds) {
  {
    TrackedList list(nullptr, 4, 4, 0);
    Fill(list, {1, 2});
  }
  EXPECT_EQ(ended_, (std::vector<int>{1, 2}));
}

// DestroyItem replaced on one instance: it keeps the items instead.
std::vector<std::unique_ptr<Tracked>>& Kept() {
  // Static, because the replacement is a plain function that gets the list and the item but no way
  // to reach the fixture.
  static std::vector<std::unique_ptr<Tracked>> kept;
  return kept;
}
// The item arrives by value, so this function owns it and would end it on return if it did not
// move it on.
void KeepItem(TrackedList&, std::unique_ptr<Tracked> item) { Kept().push_back(std::move(item)); }

TEST_F(ItemListTest, DestroyItemIsReplaceablePerInstance) {
  TrackedList replaced(nullptr, 4, 4, 0);
  TrackedList preset(nullptr, 4, 4, 0);
  // Changes this one list; preset keeps the default, so only its item 3 reaches the log.
  replaced.DestroyItem.Replace(&KeepItem);
  Fill(replaced, {1, 2});
  Fill(preset, {3});
  replaced.DisposeAll();
  preset.DisposeAll();
  EXPECT_EQ(ended_, (std::vector<int>{3}));
  ASSERT_EQ(Kept().size(), 2u);
  EXPECT_EQ(Kept()[1]->value, 2);
  // The kept items point at ended_, which goes with the fixture, while this store is static. They
  // have to end before the fixture does.
  Kept().clear();
}

TEST_F(ItemListTest, CallbacksSeeTheItemsInOrder) {
  TrackedList list(nullptr, 8, 8, 0);
  Fill(list, {1, 2, 3, 4});
  std::vector<int> forward;
  std::vector<int> backward;
  // The callbacks capture nothing; what they need comes in through the second argument, which the
  // list passes along unchanged.
  list.ForEach([](Tracked* item, std::vector<int>* seen) { seen->push_back(item->value); }, &forward);
  list.ForEachReverse([](Tracked* item, std::vector<int>* seen) { seen->push_back(item->value); }, &backward);
  EXPECT_EQ(forward, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(backward, (std::vector<int>{4, 3, 2, 1}));

  // A non-zero result means a match. Above 1 the first match is 2 and the last is 4; above 4 there
  // is none and the answer is null.
  const auto above = [](Tracked* item, int limit) { return item->value > limit ? 1u : 0u; };
  EXPECT_EQ(list.FirstThat(above, 1)->value, 2);
  EXPECT_EQ(list.LastThat(above, 1)->value, 4);
  EXPECT_EQ(list.FirstThat(above, 4), nullptr);
  EXPECT_EQ(list.LastThat(above, 4), nullptr);
}

TEST_F(ItemListTest, ForEachReverseLetsTheCallbackDisposeOfItsItem) {
  struct Row {
    const char* name;
    bool (*dispose)(int value);
    std::vector<int> kept;
  };
  const std::vector<Row> rows{{"every item", [](int) { return true; }, {}},
                              {"even items", [](int v) { return v % 2 == 0; }, {1, 3, 5}},
                              {"the last only", [](int v) { return v == 6; }, {1, 2, 3, 4, 5}}};
  for (const Row& row : rows) {
    ended_.clear();
    TrackedList list(nullptr, 8, 8, 0);
    Fill(list, {1, 2, 3, 4, 5, 6});
    struct Context {
      TrackedList* list;
      const Row* row;
      std::vector<int> visited;
    } context{&list, &row, {}};
    // Going backwards is what permits this. Removing an item shifts only those after it, which
    // were already visited: once 6 at index 5 is gone, 5 is still at index 4.
    list.ForEachReverse(
        [](Tracked* item, Context* c) {
          c->visited.push_back(item->value);
          if (c->row->dispose(item->value)) c->list->Dispose(item);
        },
        &context);
    EXPECT_EQ(context.visited, (std::vector<int>{6, 5, 4, 3, 2, 1})) << row.name;
    EXPECT_EQ(Values(list), row.kept) << row.name;
    EXPECT_EQ(list.ErrorCode(), 0u) << row.name;
  }
}

TEST_F(ItemListTest, ErrorsTravelToTheOwner) {
  ObjectBase owner;
  TrackedList list(&owner, 1, 0, 0);
  Fill(list, {1});
  // Capacity 1 with a delta of 0 cannot grow, so the second item is refused with 202.
  list.Insert(Make(2));
  EXPECT_EQ(list.ErrorCode(), 202u);
  // A null source means the error arose in the object itself; the owner's source names the child
  // it came from.
  EXPECT_EQ(list.ErrorSource(), nullptr);
  EXPECT_EQ(owner.ErrorCode(), 202u);
  EXPECT_EQ(owner.ErrorSource(), &list);
  // Clearing at the owner also clears the list that reported the error.
  owner.ClearError();
  EXPECT_EQ(list.ErrorCode(), 0u);
}

}  // namespace
}  // namespace morvane
