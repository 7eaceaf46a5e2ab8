/*
 * Fills the completion list box with the names that begin with a typed prefix, ignoring ASCII
 * case, and ties each entry to its record. Objects and interfaces take one pass over their list.
 * Members first need the owner's chain of ancestors: WalkChain gives each name in it a depth, and
 * the matching members are added nearest owner first. The hash tables and vectors are shared by
 * all fills and hold views of names rather than copies, so each fill must reset the ones it uses
 * before reading them.
 */
#include "completion/list_fills.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

namespace morvane::completion {

namespace fill_detail {

void TextTable::Reset(std::size_t count) {
  // At least twice count slots, as a power of two so that the mask can replace a division: 20
  // names give 64 slots and mask 63. Insert never grows the table, so count must bound the
  // insertions; the slots left unused are what ends every probe.
  const std::size_t size = std::bit_ceil(std::max<std::size_t>(16, count * 2));
  // The storage only grows; a smaller table uses its first slots.
  if (slots_.size() < size) slots_.resize(size);
  std::fill_n(slots_.begin(), size, Slot{});
  mask_ = size - 1;
}

bool TextTable::Slot::Holds(std::string_view other, std::uint64_t otherHash) const noexcept {
  // The length test keeps memcmp away from the null pointer of a default string_view.
  return hash == otherHash && length == other.size() && (length == 0 || std::memcmp(text, other.data(), length) == 0);
}

// Keeps the pointer to text, whose characters must therefore outlive the table's use. A text
// already present keeps its first value, and the result is false.
bool TextTable::Insert(std::string_view text, std::uint64_t hash, std::uint32_t value) {
  for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
    Slot& slot = slots_[i];
    if (!slot.used) {
      slot = Slot{hash, text.data(), static_cast<std::uint32_t>(text.size()), value, true};
      return true;
    }
    if (slot.Holds(text, hash)) return false;
  }
}

std::uint32_t TextTable::Find(std::string_view text, std::uint64_t hash) const noexcept {
  for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
    const Slot& slot = slots_[i];
    // An unused slot proves absence because entries are never removed singly; clearing one slot
    // would cut off texts that had probed past it.
    if (!slot.used) return kAbsent;
    if (slot.Holds(text, hash)) return slot.value;
  }
}

// Compares hashes alone, so true means "perhaps": another text, or the same one in other case
// under FoldedHash, can answer too.
bool TextTable::HasHash(std::uint64_t hash) const noexcept {
  for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
    const Slot& slot = slots_[i];
    if (!slot.used) return false;
    if (slot.hash == hash) return true;
  }
}

}  // namespace fill_detail

namespace {

using fill_detail::TextTable;

// The standard 64-bit FNV-1a basis and prime. An empty text hashes to the basis itself, which
// FillMembers relies on.
constexpr std::uint64_t kHashBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kHashPrime = 0x100000001b3ull;

char FoldCase(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::uint64_t Hash(std::string_view text) noexcept {
  std::uint64_t h = kHashBasis;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * kHashPrime;
  return h;
}

// Names that differ just in ASCII case share this hash, which is how Add notices them and asks the
// list box.
std::uint64_t FoldedHash(std::string_view text) noexcept {
  std::uint64_t h = kHashBasis;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(FoldCase(c))) * kHashPrime;
  return h;
}

// A zero-terminated name as a text, hashed in the same pass.
std::string_view HashedName(const char* name, std::uint64_t& hash) noexcept {
  // Must give the same value as Hash for the same characters, since WalkChain stores ancestors
  // with Hash and members look up their owner with this one.
  std::uint64_t h = kHashBasis;
  const char* p = name;
  for (; *p != '\0'; ++p) h = (h ^ static_cast<unsigned char>(*p)) * kHashPrime;
  hash = h;
  return std::string_view(name, static_cast<std::size_t>(p - name));
}

// Whether name begins with prefix, ignoring the case of ASCII letters; a
// name shorter than the prefix does not.
bool BeginsWithNoCase(const char* name, std::string_view prefix) noexcept {
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // The zero test comes first, so a short name is never read past its end.
    if (name[i] == '\0' || FoldCase(name[i]) != FoldCase(prefix[i])) return false;
  }
  return true;
}

template <class List>
std::span<const typename List::Item> ItemsOf(const List* list) noexcept {
  if (list == nullptr) return {};
  return list->Items();
}

}  // namespace

void ListFills::StartFill() {
  listBox_.Reset();
  matches_.clear();
}

// False for a name already listed or refused by the list box; callers then leave the record's icon
// and their count alone.
bool ListFills::Add(const char* name, const void* record) {
  const std::string_view text(name);
  const std::uint64_t hash = FoldedHash(text);
  // The list box holds exactly what this fill added: only a name added
  // before can be there, and then the list box's own search decides.
  if (listed_.HasHash(hash) && listBox_.FindStringExact(text) != CompletionListBox::kError) return false;
  const std::int32_t index = listBox_.AddString(text);
  if (index == CompletionListBox::kError) return false;
  // Noted after AddString has succeeded, so that a refused name does not count as listed.
  listed_.Insert(text, hash, 0);
  listBox_.SetItemData(index, record);
  return true;
}

template <class Record, class List>
std::uint32_t ListFills::FillNames(const List* list, std::string_view prefix, std::int32_t icon) {
  StartFill();
  const auto records = ItemsOf(list);
  // Each record is added at most once, so the list's size bounds the insertions.
  listed_.Reset(records.size());
  std::uint32_t count = 0;
  for (const auto& record : records) {
    const char* name = record->Name.CStr();
    if (name == nullptr || !BeginsWithNoCase(name, prefix)) continue;
    if (Add(name, record.get())) {
      record->IconIndex = icon;
      ++count;
    }
  }
  return count;
}

// Expects the starting owner in chain_[0]. If Circle names Shape and Shape names Base, the depths
// are 0, 1 and 2. Names are compared with letter case, unlike the typed prefix.
template <class OwnerList>
void ListFills::WalkChain(const OwnerList* owners) {
  const auto records = ItemsOf(owners);
  ownersByName_.Reset(records.size());
  for (std::uint32_t i = 0; i < records.size(); ++i) {
    const char* name = records[i]->Name.CStr();
    if (name == nullptr) continue;
    std::uint64_t hash = 0;
    const std::string_view text = HashedName(name, hash);
    ownersByName_.Insert(text, hash, i);  // the first record of a name wins
  }

  chainDepth_.Reset(records.size() + 1);
  chainDepth_.Insert(chain_[0], Hash(chain_[0]), 0);
  for (;;) {
    // An ancestor without a record ends the walk here, but it already has its depth, so members
    // listed under its name still match.
    const std::uint32_t found = ownersByName_.Find(chain_.back(), Hash(chain_.back()));
    if (found == TextTable::kAbsent) return;
    const char* ancestor = records[found]->AncestorName.CStr();
    if (ancestor == nullptr) return;
    const std::string_view name = std::string_view(ancestor).substr(0, kTextLimit);
    const auto depth = static_cast<std::uint32_t>(chain_.size());
    if (!chainDepth_.Insert(name, Hash(name), depth)) return;  // visited before: a cycle
    chain_.push_back(name);
  }
}

template <class Member, class OwnerList, class MemberList, class IconOf>
std::uint32_t ListFills::FillMembers(const OwnerList* owners, const MemberList* members,
                                     std::string_view ownerDotPrefix, IconOf iconOf) {
  StartFill();
  // "Point.Mo" splits at 5 into owner "Point" and prefix "Mo"; later dots stay in the prefix.
  // Without a dot the list box is left empty.
  const std::size_t dot = ownerDotPrefix.find('.');
  if (dot == std::string_view::npos) return 0;
  owner_.Assign(ownerDotPrefix.substr(0, dot));
  const std::string_view prefix = ownerDotPrefix.substr(dot + 1);

  chain_.clear();
  // This view looks into owner_, which must not change until the last depth lookup below.
  chain_.push_back(owner_.View());
  WalkChain(owners);

  // One pass in list order; the matches then go out owner by owner.
  const auto records = ItemsOf(members);
  for (const auto& record : records) {
    const char* name = record->Name.CStr();
    if (name == nullptr || !BeginsWithNoCase(name, prefix)) continue;
    const char* ownerName = record->OwnerName.CStr();
    // A member without an owner name is looked up as the empty text, so it matches only if the
    // chain holds an empty name.
    std::uint64_t hash = kHashBasis;  // the hash of the empty text
    const std::string_view ownerText = ownerName != nullptr ? HashedName(ownerName, hash) : std::string_view();
    const std::uint32_t depth = chainDepth_.Find(ownerText, hash);
    if (depth != TextTable::kAbsent) matches_.push_back(Match{depth, record.get()});
  }
  // Stable, so members of one owner keep their list order. Nearest owners come first because Add
  // refuses repeats: an Init at depth 0 goes in, and an inherited Init at depth 1 is then dropped
  // once the list box finds the first.
  std::stable_sort(matches_.begin(), matches_.end(), [](const Match& a, const Match& b) { return a.depth < b.depth; });

  listed_.Reset(matches_.size());
  std::uint32_t count = 0;
  for (const Match& match : matches_) {
    // Each match was stored from a Member record in this same call, so the cast restores its own
    // type.
    auto* record = static_cast<Member*>(match.record);
    if (Add(record->Name.CStr(), record)) {
      record->IconIndex = iconOf(*record, match.depth != 0);
      ++count;
    }
  }
  return count;
}

std::uint32_t ListFills::FillObjectList(std::string_view prefix) {
  return FillNames<objinfo::ObjectInfo>(lists_.Objects.get(), prefix, objinfo::icon_index::kObject);
}

std::uint32_t ListFills::FillInterfaceList(std::string_view prefix) {
  return FillNames<objinfo::InterfaceInfo>(lists_.Interfaces.get(), prefix, objinfo::icon_index::kInterface);
}

std::uint32_t ListFills::FillObjectMethodList(std::string_view ownerDotPrefix) {
  return FillMembers<objinfo::MethodInfo>(
      lists_.Objects.get(), lists_.Methods.get(), ownerDotPrefix,
      [](const objinfo::MethodInfo& m, bool inherited) { return objinfo::MethodIconIndex(m.Kind, inherited); });
}

std::uint32_t ListFills::FillVariableList(std::string_view ownerDotPrefix) {
  return FillMembers<objinfo::VariableInfo>(
      lists_.Objects.get(), lists_.Variables.get(), ownerDotPrefix,
      [](const objinfo::VariableInfo& v, bool inherited) { return objinfo::VariableIconIndex(v.Kind, inherited); });
}

// Ancestors are followed through the interface list here, and the icon depends on inheritance
// alone, not on a kind.
std::uint32_t ListFills::FillInterfaceMethodList(std::string_view ownerDotPrefix) {
  return FillMembers<objinfo::InterfaceMethodInfo>(
      lists_.Interfaces.get(), lists_.InterfaceMethods.get(), ownerDotPrefix,
      [](const objinfo::InterfaceMethodInfo&, bool inherited) { return objinfo::InterfaceMethodIconIndex(inherited); });
}

}  // namespace morvane::completion
