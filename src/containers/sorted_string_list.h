// SortedStringList: a sorted list of owned strings (SzString).
//
// Strings sort byte-wise as unsigned bytes, case-sensitive: all upper-case
// ASCII letters before all lower-case ones (Zeta before alpha), and a string
// before every longer string it begins.  A null string (which a stream may
// hold) sorts as the empty one.  Items are stored with WriteString and read
// back with ReadString.
#pragma once

#include <cstdint>
#include <string_view>

#include "containers/sorted_item_list.h"
#include "runtime/sz_string.h"

namespace morvane {

class SortedStringList : public BasicSortedItemList<SzString, const char*> {
 public:
  static constexpr ObjectId kTypeId = object_id::kSortedStringList;

  // The instance image, for re-creation from a stream.
  SortedStringList() noexcept;
  SortedStringList(ObjectBase* owner, std::uint32_t initialCapacity, std::uint32_t delta,
                   std::uint32_t maxCapacity);

  ObjectId TypeId() const noexcept override { return kTypeId; }

  // Inserts a copy of text; a failed copy reports 200.
  Insertion InsertText(std::string_view text);

  // The preset Compare.
  static std::int32_t CompareBytes(const BasicSortedItemList& list, const char* a, const char* b);
};

}  // namespace morvane
