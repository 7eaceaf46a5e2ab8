// ItemList: an ordered array of items with controlled, linear growth.
//
// BasicItemList<Item> is the core every list class builds on; ItemList is the
// list of objects (ObjectId 20).  A list owns its items (see item_traits.h
// for the kinds of item).  Whether an operation ends an item is the caller's
// choice: Delete, DeleteAt and DeleteAll hand the items back, Dispose,
// DisposeAt, DisposeAll and the destructor end them through DestroyItem.
//
// Fields: Count items in use, Capacity the slots the list holds before it
// must grow, Delta slots added when an insertion finds it full, MaxCapacity
// the bound of Capacity (0 given to the constructor means
// kDefaultMaxCapacity).  Invariant: Count <= Capacity <= MaxCapacity.
// Capacity grows by Delta at a time, never by doubling; it is exact and part
// of the stored form.  The storage behind it follows the items.
//
// Item handlers are dynamic methods, preset by each class and replaceable
// per instance: DestroyItem(list, item) ends an item, LoadItem(list, stream)
// reads one, StoreItem(list, stream, item) writes one.
//
// Errors are reported with ReportError and the operation changes nothing:
//   200 the array could not be allocated or enlarged
//   201 index out of range, or item not in the list
//   202 the list is full (Capacity cannot grow)
//   203 the initial capacity exceeds MaxCapacity
//
// Stored form (Store writes it, Load reads it; little-endian):
//   Count, Capacity, Delta, MaxCapacity (32-bit each), then each item as
//   StoreItem writes it, first to last.  Load keeps the stored order.  A
//   header with Count > Capacity or Capacity > MaxCapacity, or with more
//   items than the remaining bytes could hold, is damage: the stream reports
//   101 and nothing is loaded.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "containers/item_traits.h"
#include "containers/stream.h"
#include "runtime/dynamic_method.h"
#include "runtime/streamable_object.h"

namespace morvane {

namespace list_error {
inline constexpr std::uint32_t kAllocationFailed = 200;
inline constexpr std::uint32_t kIndexOutOfRange = 201;
inline constexpr std::uint32_t kListFull = 202;
inline constexpr std::uint32_t kInitialCapacityTooLarge = 203;
}  // namespace list_error

// The MaxCapacity that 0 stands for.
inline constexpr std::uint32_t kDefaultMaxCapacity = 0x3FFFFFFF;

enum class InsertOutcome : std::uint8_t {
  Inserted,    // the list holds the item now
  KeyPresent,  // sorted list without duplicates: an equal key is there; the item stays with the caller
  Failed,      // an error was reported; the item stays with the caller
};

template <class Handle>
struct InsertResult {
  InsertOutcome outcome = InsertOutcome::Failed;
  Handle item{};  // the item as the list holds it (Inserted only)

  bool Inserted() const noexcept { return outcome == InsertOutcome::Inserted; }
};

template <class ItemType>
class BasicItemList : public StreamableObject {
 public:
  using Item = ItemType;
  using Traits = ItemTraits<Item>;
  using Handle = typename Traits::Handle;
  using Insertion = InsertResult<Handle>;

  static constexpr ObjectId kTypeId = object_id::kItemList;
  static constexpr std::uint32_t kNotFound = 0xFFFFFFFF;

  // The instance image: an empty list with no array, Delta 0 and the default
  // MaxCapacity.  Load fills it.
  BasicItemList() noexcept = default;
  BasicItemList(ObjectBase* owner, std::uint32_t initialCapacity, std::uint32_t delta,
                std::uint32_t maxCapacity);
  // Disposes of every item.
  ~BasicItemList() override { DisposeAll(); }

  ObjectId TypeId() const noexcept override { return kTypeId; }

  // --- Item handlers ---
  DynamicMethod<void(BasicItemList&, Item)> DestroyItem{&DestroyByRelease};
  DynamicMethod<Item(BasicItemList&, Stream&)> LoadItem{&LoadByDefault};
  DynamicMethod<void(const BasicItemList&, Stream&, const Item&)> StoreItem{&StoreByDefault};

  // --- Fields ---
  std::uint32_t Count() const noexcept { return static_cast<std::uint32_t>(items_.size()); }
  std::uint32_t Capacity() const noexcept { return capacity_; }
  std::uint32_t Delta() const noexcept { return delta_; }
  std::uint32_t MaxCapacity() const noexcept { return maxCapacity_; }
  // The items in order, for iteration.
  std::span<const Item> Items() const noexcept { return items_; }

  // --- Operations ---
  // Capacity becomes exactly n (n raised to Count, or lowered to
  // MaxCapacity); 0 releases the array.  Lowering gives the unused storage
  // back at once; raising costs no memory until items come (the array
  // doubles as they do), so that a Capacity or Delta read from a damaged
  // file cannot claim gigabytes at the first insertion.
  void SetCapacity(std::uint32_t n);
  // Appends.  Sorted lists insert in key order instead.
  virtual Insertion Insert(Item&& item) { return InsertAt(Count(), std::move(item)); }
  // index == Count appends.  The item is moved from only when inserted.
  Insertion InsertAt(std::uint32_t index, Item&& item);
  Handle ItemAt(std::uint32_t index);
  // Replaces the item at index with item; the replaced one is neither ended
  // nor kept: it goes back to the caller in item.  Answers the index.
  std::uint32_t PutAt(std::uint32_t index, Item& item);
  // The first slot holding this item, or kNotFound.
  std::uint32_t IndexOf(Handle item) const;
  // Removes the slot (later items move down) and hands its item back.
  Item DeleteAt(std::uint32_t index);
  Item Delete(Handle item);
  // Count = 0; the items are handed back, the array stays allocated.
  std::vector<Item> DeleteAll();
  // Removes the item and ends it with DestroyItem.  The list ends only what
  // it owns: an item not in the list reports 201 and stays with its owner.
  void Dispose(Handle item);
  void DisposeAt(std::uint32_t index);
  // Ends every item, first to last; the array stays allocated.
  void DisposeAll();

  // Callbacks are called as callback(item, userValue...).  ForEach and
  // ForEachReverse ignore the results; FirstThat and LastThat answer the
  // first item for which the result is nonzero, or a null handle.  Only
  // ForEachReverse allows the callback to change the list: it may remove
  // (or dispose of) the item it was given.
  template <class Callback, class... UserValue>
  void ForEach(Callback&& callback, UserValue... userValue) const;
  template <class Callback, class... UserValue>
  void ForEachReverse(Callback&& callback, UserValue... userValue);
  template <class Callback, class... UserValue>
  Handle FirstThat(Callback&& callback, UserValue... userValue) const;
  template <class Callback, class... UserValue>
  Handle LastThat(Callback&& callback, UserValue... userValue) const;

  void Load(Stream& stream, ObjectBase* owner) override;
  void Store(Stream& stream) const override;

 protected:
  // The fewest bytes one stored item takes, where the class knows it: Load
  // then makes room at once for as many items as the remaining bytes can
  // hold, at most the stored count.  0: the room grows with the items read.
  virtual std::uint32_t SmallestStoredItem() const noexcept { return 0; }

 private:
  static void DestroyByRelease(BasicItemList&, Item) {}
  static Item LoadByDefault(BasicItemList& list, Stream& stream) { return Traits::LoadByDefault(stream, &list); }
  static void StoreByDefault(const BasicItemList&, Stream& stream, const Item& item) {
    Traits::StoreByDefault(stream, item);
  }

  // Makes the array hold exactly slots slots; false (nothing changed) when
  // the allocation fails.
  bool ReallocateExactly(std::size_t slots) noexcept;
  // The storage a full array of used slots moves to when there is room for
  // more: twice as many, at least kFirstStorageSlots, never beyond limit
  // (the stored count while loading, MaxCapacity otherwise).
  static std::size_t StorageAfter(std::size_t used, std::size_t limit) noexcept {
    return std::min<std::size_t>(limit, used + std::max<std::size_t>(used, kFirstStorageSlots));
  }
  static constexpr std::size_t kFirstStorageSlots = 16;

  // Count is items_.size().  Capacity is kept on its own: after Load the
  // array holds about the loaded items, and it doubles as items come
  // (beyond Capacity too, never beyond MaxCapacity), so that a large stored
  // Capacity costs no memory until used and an insertion below Capacity
  // never needs the whole of it at once.
  std::vector<Item> items_;
  std::uint32_t capacity_ = 0;
  std::uint32_t delta_ = 0;
  std::uint32_t maxCapacity_ = kDefaultMaxCapacity;
};

// The list of objects.
using ItemList = BasicItemList<std::unique_ptr<StreamableObject>>;

// --- Implementation ---------------------------------------------------------

template <class I>
BasicItemList<I>::BasicItemList(ObjectBase* owner, std::uint32_t initialCapacity, std::uint32_t delta,
                                std::uint32_t maxCapacity)
    : StreamableObject(owner), delta_(delta), maxCapacity_(maxCapacity != 0 ? maxCapacity : kDefaultMaxCapacity) {
  if (initialCapacity > maxCapacity_) {
    ReportError(nullptr, list_error::kInitialCapacityTooLarge);
    return;
  }
  SetCapacity(initialCapacity);
}

template <class I>
bool BasicItemList<I>::ReallocateExactly(std::size_t slots) noexcept {
  try {
    std::vector<Item> fresh;
    fresh.reserve(slots);
    for (Item& item : items_) fresh.push_back(std::move(item));
    items_.swap(fresh);
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return false;
}

template <class I>
void BasicItemList<I>::SetCapacity(std::uint32_t n) {
  if (Count() > n) {
    n = Count();
  } else if (n > maxCapacity_) {
    n = maxCapacity_;
  }
  if (n == capacity_) return;
  if (n == 0) {
    std::vector<Item>().swap(items_);
    capacity_ = 0;
    return;
  }
  // Only lowering gives storage back; raising leaves it to the insertions.
  if (n < capacity_ && n < items_.capacity() && !ReallocateExactly(n)) {
    ReportError(nullptr, list_error::kAllocationFailed);
    return;
  }
  capacity_ = n;
}

template <class I>
auto BasicItemList<I>::InsertAt(std::uint32_t index, Item&& item) -> Insertion {
  if (index > Count()) {
    ReportError(nullptr, list_error::kIndexOutOfRange);
    return {};
  }
  if (Count() == capacity_) {
    const std::uint64_t grown = std::uint64_t{Count()} + delta_;
    SetCapacity(static_cast<std::uint32_t>(std::min<std::uint64_t>(grown, 0xFFFFFFFF)));
    if (Count() == capacity_) {
      ReportError(nullptr, list_error::kListFull);
      return {};
    }
  }
  // The storage doubles, whatever the steps of Capacity: raised by Delta
  // alone, it would move every item once per Delta insertions.
  if (items_.size() == items_.capacity() && !ReallocateExactly(StorageAfter(items_.size(), maxCapacity_))) {
    ReportError(nullptr, list_error::kAllocationFailed);
    return {};
  }
  auto position = items_.insert(items_.begin() + index, std::move(item));
  return {InsertOutcome::Inserted, Traits::HandleOf(*position)};
}

template <class I>
auto BasicItemList<I>::ItemAt(std::uint32_t index) -> Handle {
  if (index >= Count()) {
    ReportError(nullptr, list_error::kIndexOutOfRange);
    return Handle{};
  }
  return Traits::HandleOf(items_[index]);
}

template <class I>
std::uint32_t BasicItemList<I>::PutAt(std::uint32_t index, Item& item) {
  if (index >= Count()) {
    ReportError(nullptr, list_error::kIndexOutOfRange);
    return 0;
  }
  std::swap(items_[index], item);
  return index;
}

template <class I>
std::uint32_t BasicItemList<I>::IndexOf(Handle item) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (Traits::HandleOf(items_[i]) == item) return static_cast<std::uint32_t>(i);
  }
  return kNotFound;
}

template <class I>
auto BasicItemList<I>::DeleteAt(std::uint32_t index) -> Item {
  if (index >= Count()) {
    ReportError(nullptr, list_error::kIndexOutOfRange);
    return Item{};
  }
  Item removed = std::move(items_[index]);
  items_.erase(items_.begin() + index);
  return removed;
}

template <class I>
auto BasicItemList<I>::Delete(Handle item) -> Item {
  const std::uint32_t index = IndexOf(item);
  if (index == kNotFound) {
    ReportError(nullptr, list_error::kIndexOutOfRange);
    return Item{};
  }
  return DeleteAt(index);
}

template <class I>
auto BasicItemList<I>::DeleteAll() -> std::vector<Item> {
  std::vector<Item> removed;
  removed.reserve(items_.size());
  for (Item& item : items_) removed.push_back(std::move(item));
  items_.clear();
  return removed;
}

template <class I>
void BasicItemList<I>::Dispose(Handle item) {
  const std::uint32_t index = IndexOf(item);
  if (index == kNotFound) {
    ReportError(nullptr, list_error::kIndexOutOfRange);
    return;
  }
  DisposeAt(index);
}

template <class I>
void BasicItemList<I>::DisposeAt(std::uint32_t index) {
  if (index >= Count()) {
    ReportError(nullptr, list_error::kIndexOutOfRange);
    return;
  }
  DestroyItem(*this, DeleteAt(index));
}

template <class I>
void BasicItemList<I>::DisposeAll() {
  for (Item& item : items_) DestroyItem(*this, std::move(item));
  items_.clear();
}

template <class I>
template <class Callback, class... UserValue>
void BasicItemList<I>::ForEach(Callback&& callback, UserValue... userValue) const {
  for (const Item& item : items_) callback(Traits::HandleOf(item), userValue...);
}

template <class I>
template <class Callback, class... UserValue>
void BasicItemList<I>::ForEachReverse(Callback&& callback, UserValue... userValue) {
  // A removal moves only later items, which were visited already; the index
  // is clamped in case the callback removed more than its own item.
  for (std::size_t next = items_.size(); next > 0;) {
    next = std::min(next, items_.size());
    if (next == 0) break;
    --next;
    callback(Traits::HandleOf(items_[next]), userValue...);
  }
}

template <class I>
template <class Callback, class... UserValue>
auto BasicItemList<I>::FirstThat(Callback&& callback, UserValue... userValue) const -> Handle {
  for (const Item& item : items_) {
    if (callback(Traits::HandleOf(item), userValue...)) return Traits::HandleOf(item);
  }
  return Handle{};
}

template <class I>
template <class Callback, class... UserValue>
auto BasicItemList<I>::LastThat(Callback&& callback, UserValue... userValue) const -> Handle {
  for (std::size_t i = items_.size(); i > 0; --i) {
    if (callback(Traits::HandleOf(items_[i - 1]), userValue...)) return Traits::HandleOf(items_[i - 1]);
  }
  return Handle{};
}

template <class I>
void BasicItemList<I>::Load(Stream& stream, ObjectBase* owner) {
  RecordOwner(owner);
  DisposeAll();
  std::vector<Item>().swap(items_);
  capacity_ = 0;

  std::uint32_t count = 0;
  std::uint32_t capacity = 0;
  std::uint32_t delta = 0;
  std::uint32_t maxCapacity = 0;
  if (!stream.ReadUInt32(count) || !stream.ReadUInt32(capacity) || !stream.ReadUInt32(delta) ||
      !stream.ReadUInt32(maxCapacity)) {
    return;
  }
  delta_ = delta;
  maxCapacity_ = maxCapacity;
  // Every stored item takes at least one byte, so the remaining bytes bound
  // how many items there can be.
  if (count > capacity || capacity > maxCapacity || count > stream.Remaining()) {
    stream.ReportError(nullptr, stream_error::kReadFailed);
    return;
  }
  capacity_ = capacity;
  // Otherwise the array grows with the items actually read, not with the
  // stored count, so that lists nested in a damaged stream cannot each
  // claim storage for the same remaining bytes.
  if (const std::uint32_t smallest = SmallestStoredItem(); smallest != 0 && count != 0) {
    const std::uint64_t room = std::min<std::uint64_t>(count, stream.Remaining() / smallest);
    if (!ReallocateExactly(static_cast<std::size_t>(room))) {
      ReportError(nullptr, list_error::kAllocationFailed);
      stream.ReportError(nullptr, stream_error::kReadFailed);
      return;
    }
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    Item item = LoadItem(*this, stream);
    if (stream.HasError()) {
      DestroyItem(*this, std::move(item));
      return;
    }
    if (items_.size() == items_.capacity() && !ReallocateExactly(StorageAfter(items_.size(), count))) {
      DestroyItem(*this, std::move(item));
      ReportError(nullptr, list_error::kAllocationFailed);
      stream.ReportError(nullptr, stream_error::kReadFailed);
      return;
    }
    items_.push_back(std::move(item));
  }
}

template <class I>
void BasicItemList<I>::Store(Stream& stream) const {
  if (!stream.WriteUInt32(Count()) || !stream.WriteUInt32(capacity_) || !stream.WriteUInt32(delta_) ||
      !stream.WriteUInt32(maxCapacity_)) {
    return;
  }
  for (const Item& item : items_) {
    if (stream.HasError()) return;
    StoreItem(*this, stream, item);
  }
}

}  // namespace morvane
