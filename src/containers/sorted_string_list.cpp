/*
 * Gives a sorted list of strings its byte-wise order by handing CompareBytes to the base in both
 * constructors, and lets plain text enter as an owned copy.
 */
#include "containers/sorted_string_list.h"

#include "runtime/sz.h"

namespace morvane {

SortedStringList::SortedStringList() noexcept : BasicSortedItemList(&CompareBytes) {}

SortedStringList::SortedStringList(ObjectBase* owner, std::uint32_t initialCapacity, std::uint32_t delta,
                                   std::uint32_t maxCapacity)
    : BasicSortedItemList(&CompareBytes, owner, initialCapacity, delta, maxCapacity) {}

auto SortedStringList::InsertText(std::string_view text) -> Insertion {
  SzString copy = SzString::FromText(text);
  if (!copy) {
    ReportError(nullptr, list_error::kAllocationFailed);
    return {};
  }
  // When the text is already present and duplicates are off, Insert does not take the copy, which
  // is then freed on return.
  return Insert(std::move(copy));
}

std::int32_t SortedStringList::CompareBytes(const BasicSortedItemList&, const char* a, const char* b) {
  // SzCompare reads a null string as the empty one.
  return SzCompare(a, b);
}

}  // namespace morvane
