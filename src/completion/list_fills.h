// The list fills: which records the completion list box shows for a typed
// prefix, in which order, with which icon.
//
// Name fills (FillObjectList, FillInterfaceList): every object (interface)
// whose name begins with the prefix, ignoring the case of ASCII letters (an
// empty prefix matches every name), in list order.
//
// Member fills (FillObjectMethodList, FillVariableList over the objects,
// FillInterfaceMethodList over the interfaces) take "owner.prefix": the
// owner is the text before the first ".", the prefix the rest.  They list
// the owner's members that match the prefix (OwnerName equal with letter
// case), then its ancestor's, and so on up the chain of AncestorName found
// through FindObjectInfo (FindInterfaceInfo); the walk ends at an owner that
// is not found, one without ancestor, or an ancestor already visited (a
// cycle in the definitions).  Members found through an ancestor get the
// inherited icon of their kind.  A text without "." lists nothing.
//
// Every fill first empties the list box, and skips a name the list box
// already holds (its exact search, ignoring case) and a name the list box
// refuses; a record without a name is never listed.  A listed record's
// IconIndex is set and its address is the entry's item data.  The result is
// the number of entries added.
//
// Speed: each keystroke refills the list, so a fill is one pass over the
// owner list and one over the member list, whatever the chain's depth, and
// the list box's (linear) exact search is asked only about a name that was
// added before in the same fill.  The fill keeps its scratch tables between
// calls; after the first fills it allocates nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "completion/bounded_text.h"
#include "completion/completion_list_box.h"
#include "objinfo/information_lists.h"

namespace morvane::completion {

namespace fill_detail {

// An open-addressing table of texts, rebuilt for each fill; its storage is
// kept.  Texts must stay valid while the table is used.
class TextTable {
 public:
  static constexpr std::uint32_t kAbsent = 0xFFFFFFFF;

  // Empties the table and makes room for count texts.
  void Reset(std::size_t count);
  // Adds text with value unless an equal text is there; false then.
  bool Insert(std::string_view text, std::uint64_t hash, std::uint32_t value);
  // The value of the text equal to text, or kAbsent.
  std::uint32_t Find(std::string_view text, std::uint64_t hash) const noexcept;
  // Whether a text with this hash was inserted (no comparison of texts).
  bool HasHash(std::uint64_t hash) const noexcept;

 private:
  struct Slot {
    std::uint64_t hash = 0;
    const char* text = nullptr;
    std::uint32_t length = 0;
    std::uint32_t value = 0;
    bool used = false;
    bool Holds(std::string_view other, std::uint64_t otherHash) const noexcept;
  };
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace fill_detail

class ListFills {
 public:
  ListFills(objinfo::InformationLists& lists, CompletionListBox& listBox) noexcept : lists_(lists), listBox_(listBox) {}

  std::uint32_t FillObjectList(std::string_view prefix);
  std::uint32_t FillInterfaceList(std::string_view prefix);
  std::uint32_t FillObjectMethodList(std::string_view ownerDotPrefix);
  std::uint32_t FillVariableList(std::string_view ownerDotPrefix);
  std::uint32_t FillInterfaceMethodList(std::string_view ownerDotPrefix);

 private:
  template <class Record, class List>
  std::uint32_t FillNames(const List* list, std::string_view prefix, std::int32_t icon);
  template <class Member, class OwnerList, class MemberList, class IconOf>
  std::uint32_t FillMembers(const OwnerList* owners, const MemberList* members, std::string_view ownerDotPrefix,
                            IconOf iconOf);
  // The owner chain of chain_[0] through the owners' AncestorName.
  template <class OwnerList>
  void WalkChain(const OwnerList* owners);
  // Adds one entry unless its name is listed already or refused.
  bool Add(const char* name, const void* record);
  void StartFill();

  objinfo::InformationLists& lists_;
  CompletionListBox& listBox_;

  BoundedText owner_;                     // the first owner of a member fill
  std::vector<std::string_view> chain_;   // the owners, own first
  fill_detail::TextTable ownersByName_;   // owner list index of each name's first record
  fill_detail::TextTable chainDepth_;     // chain_ position of each owner name
  fill_detail::TextTable listed_;         // names added in this fill, ASCII case folded
  struct Match {
    std::uint32_t depth;
    void* record;
  };
  std::vector<Match> matches_;
};

}  // namespace morvane::completion
