// The six lists of the object-information database, with their ObjectIds
// (part of every stored database, never to change), their construction
// parameters and their stored record forms.
//
//   class                    id    holds                order        capacity, delta
//   FileInfoList             1000  FileInfo             by Path      50, 25
//   ObjectInfoList           1001  ObjectInfo           insertion    50, 50
//   MethodInfoList           1002  MethodInfo           insertion    100, 100
//   VariableInfoList         1003  VariableInfo         insertion    100, 100
//   InterfaceInfoList        1004  InterfaceInfo        insertion    50, 50
//   InterfaceMethodInfoList  1005  InterfaceMethodInfo  insertion    100, 100
//
// All have MaxCapacity 0x3FFFFFFF.  FileInfoList sorts byte-wise by Path,
// with letter case, without duplicates.
//
// Stored record forms (strings and integers as streams store them; "file"
// is the Path of the record's File):
//   FileInfo             Path, LastWriteTime low, LastWriteTime high
//   ObjectInfo           Name, AncestorName, file
//   InterfaceInfo        Name, AncestorName, file
//   MethodInfo           OwnerName, Name, file, Arguments, Kind
//   VariableInfo         OwnerName, Name, Kind, file, Definition
//   InterfaceMethodInfo  OwnerName, Name, file, Arguments
// A loaded FileInfo has Current 0.  A loaded member or object record finds
// its FileInfo again by the stored path in the file list of the
// FileNameResolution in effect; a path that is not there (or no resolution
// in effect) is damage: the stream reports 101 and the list is not loaded.
// Loaded records have IconIndex kNoIcon.
//
// The five record lists keep the records they load, and those records'
// strings, in an arena of their own (containers/monotonic_arena.h): loading
// costs a few large allocations instead of one per record and per string.
// Consecutive loaded members of one owner share the text of its name.
// A loaded record that leaves its list gives nothing back: its bytes stay
// in the arena until the list ends (at most about what the stored list
// took, and twice that while the arena's last block is partly used).  The
// records the parser makes come from the heap as before.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "containers/item_list.h"
#include "containers/monotonic_arena.h"
#include "containers/sorted_item_list.h"
#include "containers/stored_field_reader.h"
#include "objinfo/info_records.h"
#include "runtime/object_id.h"

namespace morvane::objinfo {

inline constexpr std::uint32_t kInformationListMaxCapacity = 0x3FFFFFFF;

class FileInfoList final : public BasicSortedItemList<std::unique_ptr<FileInfo>, const char*> {
 public:
  static constexpr ObjectId kTypeId = object_id::kFileInfoList;
  static constexpr std::uint32_t kInitialCapacity = 50;
  static constexpr std::uint32_t kDelta = 25;

  // The instance image, for re-creation from a stream.
  FileInfoList() noexcept;
  explicit FileInfoList(ObjectBase* owner);

  ObjectId TypeId() const noexcept override { return kTypeId; }

  // The FileInfo whose Path equals path byte for byte, or null.
  FileInfo* Find(const char* path) const;

 private:
  void PresetHandlers() noexcept;
};

// The fewest bytes a stored record takes: its strings null (a length
// alone) and its file the empty path (a length and the terminator).
template <class Record>
constexpr std::uint32_t SmallestStoredRecord() noexcept {
  constexpr std::uint32_t kNullString = 4;
  constexpr std::uint32_t kEmptyPath = 5;
  constexpr std::uint32_t kInteger = 4;
  if constexpr (std::is_same_v<Record, MethodInfo> || std::is_same_v<Record, VariableInfo>) {
    return 3 * kNullString + kEmptyPath + kInteger;
  } else if constexpr (std::is_same_v<Record, InterfaceMethodInfo>) {
    return 3 * kNullString + kEmptyPath;
  } else {
    return 2 * kNullString + kEmptyPath;
  }
}

// The first arena block of a list with storedBytes left to read: as many
// bytes (records and their texts take about what they were stored in; a
// list of larger records grows into more blocks).
constexpr std::size_t ArenaBytesFor(std::uint64_t storedBytes) noexcept {
  return static_cast<std::size_t>(std::min<std::uint64_t>(storedBytes, SIZE_MAX));
}

// Where a list's loaded records live: its arena, and while it loads the
// owner name that the last member read shares with the ones after it.
struct LoadedRecords {
  MonotonicArena arena;
  StoredFieldReader::SharedText lastOwnerName;
};

// A list of object or member records in insertion order.  A record taken
// out of the list (Delete, DeleteAll) may lie in its arena: it must not
// outlive the list.
template <class Record, ObjectId Id, std::uint32_t InitialCapacity, std::uint32_t Delta>
class InformationList final : public BasicItemList<ArenaOrHeapPtr<Record>> {
  using Base = BasicItemList<ArenaOrHeapPtr<Record>>;

 public:
  using typename Base::Insertion;
  using typename Base::Item;

  static constexpr ObjectId kTypeId = Id;
  static constexpr std::uint32_t kInitialCapacity = InitialCapacity;
  static constexpr std::uint32_t kDelta = Delta;

  InformationList() noexcept { PresetHandlers(); }
  explicit InformationList(ObjectBase* owner)
      : Base(owner, kInitialCapacity, kDelta, kInformationListMaxCapacity) {
    PresetHandlers();
  }
  // The records end before the arena that may hold them.
  ~InformationList() override { this->DisposeAll(); }

  ObjectId TypeId() const noexcept override { return kTypeId; }

  using Base::Insert;
  // A record made on the heap (std::make_unique); it stays with the caller
  // unless it was inserted.
  Insertion Insert(std::unique_ptr<Record>&& record) {
    Item item(record.release());
    const Insertion inserted = Base::Insert(std::move(item));
    if (!inserted.Inserted()) record.reset(item.release());
    return inserted;
  }

  // As every list loads, into a fresh arena that starts no larger than the
  // remaining bytes can fill.
  void Load(Stream& stream, ObjectBase* owner) override {
    this->DisposeAll();
    loaded_ = LoadedRecords{MonotonicArena(ArenaBytesFor(stream.Remaining())), {}};
    Base::Load(stream, owner);
    loaded_.lastOwnerName = {};
  }

 protected:
  std::uint32_t SmallestStoredItem() const noexcept override { return SmallestStoredRecord<Record>(); }

 private:
  void PresetHandlers() noexcept {
    this->LoadItem.Replace(&LoadRecord);
    this->StoreItem.Replace(&StoreRecord);
  }
  // Preset by this class alone, so the list is an InformationList.
  static Item LoadRecord(Base& list, Stream& stream);
  static void StoreRecord(const Base& list, Stream& stream, const Item& record);

  LoadedRecords loaded_;
};

using ObjectInfoList = InformationList<ObjectInfo, object_id::kObjectInfoList, 50, 50>;
using MethodInfoList = InformationList<MethodInfo, object_id::kMethodInfoList, 100, 100>;
using VariableInfoList = InformationList<VariableInfo, object_id::kVariableInfoList, 100, 100>;
using InterfaceInfoList = InformationList<InterfaceInfo, object_id::kInterfaceInfoList, 50, 50>;
using InterfaceMethodInfoList = InformationList<InterfaceMethodInfo, object_id::kInterfaceMethodInfoList, 100, 100>;

extern template class InformationList<ObjectInfo, object_id::kObjectInfoList, 50, 50>;
extern template class InformationList<MethodInfo, object_id::kMethodInfoList, 100, 100>;
extern template class InformationList<VariableInfo, object_id::kVariableInfoList, 100, 100>;
extern template class InformationList<InterfaceInfo, object_id::kInterfaceInfoList, 50, 50>;
extern template class InformationList<InterfaceMethodInfo, object_id::kInterfaceMethodInfoList, 100, 100>;

// While it lives, stored file names of loaded records are looked up in
// files.  The database loader holds one around the loading of the lists
// that follow the file list.  Scopes nest; the innermost is in effect.
// Consecutive records mostly name the same file, and then the next one of
// the list, so these are tried before a search; the list must not change
// while the scope lives.
class FileNameResolution {
 public:
  explicit FileNameResolution(const FileInfoList& files) noexcept;
  ~FileNameResolution();
  FileNameResolution(const FileNameResolution&) = delete;
  FileNameResolution& operator=(const FileNameResolution&) = delete;

  // The FileInfo with that path in the innermost scope's list; null when
  // there is no scope or no such file (a null path names none).
  static FileInfo* Resolve(const char* path);
  static FileInfo* Resolve(std::string_view path);
  // The same for a stored file name: the bytes of a stored string, its
  // terminator included.  Null, and nothing noted, when they are not a
  // stored string's (a zero before the last byte).
  static FileInfo* ResolveStored(std::string_view stored);

  // The first stored name this scope did not find (for the report of a
  // damaged database); empty while every name was found.
  const std::string& UnresolvedPath() const noexcept { return unresolved_; }
  bool Unresolved() const noexcept { return unresolvedSeen_; }

 private:
  void NoteUnresolved(std::string_view path);

  const FileInfoList* files_;
  FileNameResolution* outer_;
  FileInfo* lastFound_ = nullptr;
  std::uint32_t lastFoundIndex_ = 0;
  std::string_view lastFoundPath_;
  std::string unresolved_;
  bool unresolvedSeen_ = false;
};

// Makes the six list classes re-creatable from a stream (after
// ClassChain::SetUp, like DefineContainerClasses).
void DefineInformationClasses();

}  // namespace morvane::objinfo
