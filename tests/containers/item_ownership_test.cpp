// Items that a list loaded from a stream owns, handed back to the caller and
// outliving the list, or ending before it: no order of ending reads an
// object that has ended, and errors travel as far as the owners that live.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "containers/buffered_file_stream.h"
#include "containers/item_list.h"
#include "containers/memory_stream.h"
#include "containers/sorted_string_list.h"
#include "stream_bytes.h"

namespace morvane {
namespace {

// True for a type that can be neither copied nor moved. Owners and owned objects keep each other's
// addresses, as Owner() and ErrorSource() show, so a copied or moved object would leave those
// pointers aimed at the old place.
template <class T>
constexpr bool kFixedInPlace = !std::is_copy_constructible_v<T> && !std::is_move_constructible_v<T> &&
                               !std::is_copy_assignable_v<T> && !std::is_move_assignable_v<T>;
static_assert(kFixedInPlace<ItemList> && kFixedInPlace<SortedStringList> && kFixedInPlace<MemoryStream> &&
              kFixedInPlace<FileStream> && kFixedInPlace<BufferedFileStream>);

constexpr std::uint32_t kItems = 3;

// A stored ItemList of three SortedStringLists.
test_support::Bytes StoredListOfLists() {
  ItemList list(nullptr, kItems, 1, 0);
  for (std::uint32_t i = 0; i < kItems; ++i) {
    auto item = std::make_unique<SortedStringList>(nullptr, 1, 1, 0);
    item->InsertText("item");
    list.Insert(std::move(item));
  }
  auto stream = test_support::NewMemoryStream();
  // Writes the list and its items but takes no ownership. They all end with this function; only
  // the bytes go on.
  stream->PutObject(&list);
  return test_support::Contents(*stream);
}

class ItemOwnershipTest : public ::testing::Test {
 protected:
  // The list as the add-in loads it: owned by the add-in object, its items
  // owned by the list.
  void SetUp() override {
    auto stream = test_support::StreamOver(StoredListOfLists());
    // Passing the owner here makes addIn_ the owner of the list, while the items get the list as
    // theirs.
    list_ = stream->GetObjectAs<ItemList>(&addIn_);
    ASSERT_NE(list_, nullptr);
    ASSERT_EQ(list_->Count(), kItems);
    for (const auto& item : list_->Items()) ASSERT_EQ(item->Owner(), list_.get());
  }

  // Declared before list_, so it ends after it and the owner outlives the list.
  ObjectBase addIn_;
  std::unique_ptr<ItemList> list_;
};

TEST_F(ItemOwnershipTest, ItemsHandedBackOutliveTheirList) {
  std::vector<std::unique_ptr<StreamableObject>> items = list_->DeleteAll();
  // The list ends while items it handed out still live. It must not leave them with a pointer to
  // itself, hence the null owners below.
  list_.reset();
  for (const auto& item : items) EXPECT_EQ(item->Owner(), nullptr);
  items.clear();  // each item ends after its list
  EXPECT_EQ(addIn_.ErrorCode(), 0u);
}

TEST_F(ItemOwnershipTest, AnItemTakenOutEndsAfterItsList) {
  std::unique_ptr<StreamableObject> item = list_->DeleteAt(1);
  ASSERT_NE(item, nullptr);
  list_.reset();
  EXPECT_EQ(item->Owner(), nullptr);
  item.reset();
}

TEST_F(ItemOwnershipTest, AnErrorReportedByAnItemAfterItsListEndedStopsAtTheItem) {
  std::unique_ptr<StreamableObject> item = list_->DeleteAt(0);
  list_.reset();
  // A null source marks the item as the origin. With no owner left the 201 has nowhere to travel,
  // so addIn_ stays at 0.
  item->ReportError(nullptr, list_error::kIndexOutOfRange);
  EXPECT_EQ(item->ErrorCode(), 201u);
  EXPECT_EQ(addIn_.ErrorCode(), 0u);
  EXPECT_EQ(addIn_.ErrorSource(), nullptr);
}

TEST_F(ItemOwnershipTest, WhileTheListLivesAnItemsErrorTravelsToTheTopAndIsClearedFromThere) {
  StreamableObject* item = list_->ItemAt(2);
  item->ReportError(nullptr, list_error::kListFull);
  // Each level names only its direct child as the source: addIn_ names the list, the list names
  // the item. ClearError goes down the same chain.
  EXPECT_EQ(list_->ErrorSource(), item);
  EXPECT_EQ(addIn_.ErrorSource(), list_.get());
  EXPECT_EQ(addIn_.ErrorCode(), 202u);
  addIn_.ClearError();
  EXPECT_EQ(item->ErrorCode(), 0u);
  EXPECT_EQ(list_->ErrorCode(), 0u);
}

TEST_F(ItemOwnershipTest, ClearErrorAfterTheReportingItemEndedReachesOnlyWhatLives) {
  StreamableObject* item = list_->ItemAt(1);
  item->ReportError(nullptr, list_error::kListFull);
  // The list has to forget its source when that item ends, or the ClearError below would follow a
  // pointer to an ended object. addIn_ still names the list, which lives.
  list_->DisposeAt(1);
  EXPECT_EQ(list_->ErrorSource(), nullptr);
  EXPECT_EQ(addIn_.ErrorSource(), list_.get());
  addIn_.ClearError();
  EXPECT_EQ(list_->ErrorCode(), 0u);
  EXPECT_EQ(addIn_.ErrorCode(), 0u);

  // The same one level higher: now the list itself is the source and ends, so addIn_ must drop it.
  list_->ReportError(nullptr, list_error::kAllocationFailed);
  list_.reset();
  EXPECT_EQ(addIn_.ErrorSource(), nullptr);
  addIn_.ClearError();
  EXPECT_EQ(addIn_.ErrorCode(), 0u);
}

TEST(ItemOwnership, LoadingAgainMovesTheListToTheNewOwner) {
  ObjectBase first;
  ObjectBase second;
  SortedStringList list(&first, 0, 1, 0);
  auto stream = test_support::NewMemoryStream();
  stream->PutObject(&list);
  stream->Seek(4);  // past the ObjectId
  // Gives the first owner a pointer to the list, which changing owners must take away again.
  list.ReportError(nullptr, list_error::kListFull);
  ASSERT_EQ(first.ErrorSource(), &list);
  list.Load(*stream, &second);
  EXPECT_EQ(list.Owner(), &second);
  EXPECT_EQ(first.ErrorSource(), nullptr) << "the first owner no longer owns the list";
  list.ReportError(nullptr, list_error::kIndexOutOfRange);
  // The first owner loses the source but keeps the 202 it was told. The new 201 goes to the second
  // owner alone.
  EXPECT_EQ(first.ErrorCode(), 202u);
  EXPECT_EQ(second.ErrorCode(), 201u);
  EXPECT_EQ(second.ErrorSource(), &list);
}

}  // namespace
}  // namespace morvane
