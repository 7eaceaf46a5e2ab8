// SortedItemList: an ItemList kept in key order, with binary search.
//
// Two more item handlers: Compare(list, key1, key2) answers negative, 0 or
// positive as key1 sorts before, with or after key2; KeyOf(list, item)
// answers an item's key (preset: the item itself).  There is no preset
// Compare, which makes the class abstract: each concrete class passes its
// own to the constructor.  Duplicates (8-bit, 0 after construction) decides
// whether an item whose key is already present is inserted as well.
//
// Stored form: that of ItemList, then Duplicates (8-bit).  Items come back in
// stored order; they are not sorted again.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "containers/item_list.h"
#include "runtime/dynamic_method.h"

namespace morvane {

template <class ItemType, class KeyType = typename ItemTraits<ItemType>::Handle>
class BasicSortedItemList : public BasicItemList<ItemType> {
  using Base = BasicItemList<ItemType>;

 public:
  using typename Base::Handle;
  using typename Base::Insertion;
  using typename Base::Item;
  using Key = KeyType;
  using CompareRoutine = std::int32_t (*)(const BasicSortedItemList&, Key, Key);

  static constexpr ObjectId kTypeId = object_id::kSortedItemList;

  // found: an item with an equal key is present; index: the first such item
  // (with duplicates) or any one of them (without), else where the key would
  // be inserted.
  struct SearchResult {
    bool found = false;
    std::uint32_t index = 0;
    bool operator==(const SearchResult&) const = default;
  };

  ObjectId TypeId() const noexcept override { return kTypeId; }

  // --- Item handlers ---
  DynamicMethod<std::int32_t(const BasicSortedItemList&, Key, Key)> Compare;
  DynamicMethod<Key(const BasicSortedItemList&, Handle)> KeyOf{&KeyIsItem};

  std::uint8_t Duplicates() const noexcept { return duplicates_; }
  void SetDuplicates(std::uint8_t duplicates) noexcept { duplicates_ = duplicates; }

  // Binary search over signed bounds; with duplicates it goes on to the first
  // of several equal keys.
  SearchResult Search(Key key) const;
  // Inserts at the place Search gives.  With duplicates the item goes before
  // every item with an equal key; without, an item whose key is present is
  // not inserted (KeyPresent) and stays with the caller.
  Insertion Insert(Item&& item) override;

  void Load(Stream& stream, ObjectBase* owner) override;
  void Store(Stream& stream) const override;

 protected:
  // The instance image of a concrete class.
  explicit BasicSortedItemList(CompareRoutine compare) noexcept : Compare(compare) {}
  BasicSortedItemList(CompareRoutine compare, ObjectBase* owner, std::uint32_t initialCapacity,
                      std::uint32_t delta, std::uint32_t maxCapacity)
      : Base(owner, initialCapacity, delta, maxCapacity), Compare(compare) {}

 private:
  static Key KeyIsItem(const BasicSortedItemList&, Handle item) {
    if constexpr (std::is_convertible_v<Handle, Key>) {
      return item;
    } else {
      return Key{};
    }
  }

  std::uint8_t duplicates_ = 0;
};

// The sorted list of objects; abstract (no Compare), the base of sorted
// record and object lists.
using SortedItemList = BasicSortedItemList<std::unique_ptr<StreamableObject>>;

// --- Implementation ---------------------------------------------------------

template <class I, class K>
auto BasicSortedItemList<I, K>::Search(Key key) const -> SearchResult {
  const auto items = this->Items();
  std::int64_t low = 0;
  std::int64_t high = static_cast<std::int64_t>(items.size()) - 1;
  bool found = false;
  while (low <= high) {
    const std::int64_t mid = (low + high) / 2;
    const std::int32_t order = Compare(*this, KeyOf(*this, Base::Traits::HandleOf(items[mid])), key);
    if (order < 0) {
      low = mid + 1;
    } else if (order > 0) {
      high = mid - 1;
    } else {
      found = true;
      if (duplicates_ == 0) return {true, static_cast<std::uint32_t>(mid)};
      high = mid - 1;
    }
  }
  return {found, static_cast<std::uint32_t>(low)};
}

template <class I, class K>
auto BasicSortedItemList<I, K>::Insert(Item&& item) -> Insertion {
  const SearchResult place = Search(KeyOf(*this, Base::Traits::HandleOf(item)));
  if (!place.found || duplicates_ != 0) return this->InsertAt(place.index, std::move(item));
  return {InsertOutcome::KeyPresent, Handle{}};
}

template <class I, class K>
void BasicSortedItemList<I, K>::Load(Stream& stream, ObjectBase* owner) {
  Base::Load(stream, owner);
  duplicates_ = 0;
  std::uint8_t duplicates = 0;
  if (stream.ReadUInt8(duplicates)) duplicates_ = duplicates;
}

template <class I, class K>
void BasicSortedItemList<I, K>::Store(Stream& stream) const {
  Base::Store(stream);
  stream.WriteUInt8(duplicates_);
}

}  // namespace morvane
