#include "objinfo/info_lists.h"

#include <concepts>
#include <cstring>
#include <string>
#include <string_view>

#include "containers/stored_field_reader.h"
#include "containers/stream.h"
#include "runtime/class_chain.h"

namespace morvane::objinfo {

namespace {

// Byte order of unsigned bytes, as SzCompare gives it (only the sign
// matters to the list); strcmp compares unsigned bytes too, and many at a
// time, which counts where paths share long leading directories.
std::int32_t ComparePaths(const BasicSortedItemList<std::unique_ptr<FileInfo>, const char*>&, const char* a,
                          const char* b) {
  return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "");
}

const char* PathOf(const BasicSortedItemList<std::unique_ptr<FileInfo>, const char*>&, FileInfo* file) {
  return file != nullptr ? file->Path.CStr() : nullptr;
}

std::unique_ptr<FileInfo> LoadFileInfo(BasicItemList<std::unique_ptr<FileInfo>>&, Stream& stream) {
  auto file = std::make_unique<FileInfo>();
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  file->Path = stream.ReadString();
  if (!stream.ReadUInt32(low) || !stream.ReadUInt32(high)) return nullptr;
  file->LastWriteTime = std::uint64_t{high} << 32 | low;
  file->Current = 0;
  return file;
}

void StoreFileInfo(const BasicItemList<std::unique_ptr<FileInfo>>&, Stream& stream,
                   const std::unique_ptr<FileInfo>& file) {
  stream.WriteString(file->Path);
  stream.WriteUInt32(static_cast<std::uint32_t>(file->LastWriteTime));
  stream.WriteUInt32(static_cast<std::uint32_t>(file->LastWriteTime >> 32));
}

// The file reference of a loaded record, from its stored path: looked up
// where the reader holds it, or else read into a buffer on the stack (a
// longer path into one on the heap), since the path is only looked up,
// never kept.  No thread-local buffer: in the add-in's library a
// thread-local object with a destructor pins the library, which then never
// unloads.
FileInfo* ReadFileReference(StoredFieldReader& fields) {
  constexpr std::uint32_t kOnStack = 1024;
  std::uint32_t length = 0;
  if (!fields.ReadUInt32(length)) return nullptr;
  FileInfo* file = nullptr;
  if (length == 0) {
    FileNameResolution::Resolve(nullptr);  // a record without a file: noted as unresolved
  } else if (const char* stored = fields.TakeHeldBytes(length)) {
    file = FileNameResolution::ResolveStored(std::string_view(stored, length));
  } else if (length <= fields.Remaining()) {
    char onStack[kOnStack];
    std::string onHeap;
    char* path = onStack;
    if (length > kOnStack) {
      onHeap.resize(length);
      path = onHeap.data();
    }
    if (!fields.ReadExactly(path, length)) return nullptr;
    file = FileNameResolution::ResolveStored(std::string_view(path, length));
  }
  if (file == nullptr) fields.ReportError(stream_error::kReadFailed);
  return file;
}

void WriteFileReference(Stream& stream, const FileInfo* file) {
  stream.WriteString(file != nullptr ? file->Path.CStr() : nullptr);
}

// Objects and interfaces are stored alike.
template <class Record>
  requires std::same_as<Record, ObjectInfo> || std::same_as<Record, InterfaceInfo>
void Read(StoredFieldReader& fields, LoadedRecords& loaded, Record& record) {
  record.Name = fields.ReadString(loaded.arena);
  record.AncestorName = fields.ReadString(loaded.arena);
  record.File = ReadFileReference(fields);
}
template <class Record>
  requires std::same_as<Record, ObjectInfo> || std::same_as<Record, InterfaceInfo>
void Write(Stream& stream, const Record& record) {
  stream.WriteString(record.Name);
  stream.WriteString(record.AncestorName);
  WriteFileReference(stream, record.File);
}

void Read(StoredFieldReader& fields, LoadedRecords& loaded, MethodInfo& record) {
  record.OwnerName = fields.ReadSharedString(loaded.arena, loaded.lastOwnerName);
  record.Name = fields.ReadString(loaded.arena);
  record.File = ReadFileReference(fields);
  record.Arguments = fields.ReadString(loaded.arena);
  fields.ReadUInt32(record.Kind);
}
void Write(Stream& stream, const MethodInfo& record) {
  stream.WriteString(record.OwnerName);
  stream.WriteString(record.Name);
  WriteFileReference(stream, record.File);
  stream.WriteString(record.Arguments);
  stream.WriteUInt32(record.Kind);
}

void Read(StoredFieldReader& fields, LoadedRecords& loaded, VariableInfo& record) {
  record.OwnerName = fields.ReadSharedString(loaded.arena, loaded.lastOwnerName);
  record.Name = fields.ReadString(loaded.arena);
  fields.ReadUInt32(record.Kind);
  record.File = ReadFileReference(fields);
  record.Definition = fields.ReadString(loaded.arena);
}
void Write(Stream& stream, const VariableInfo& record) {
  stream.WriteString(record.OwnerName);
  stream.WriteString(record.Name);
  stream.WriteUInt32(record.Kind);
  WriteFileReference(stream, record.File);
  stream.WriteString(record.Definition);
}

void Read(StoredFieldReader& fields, LoadedRecords& loaded, InterfaceMethodInfo& record) {
  record.OwnerName = fields.ReadSharedString(loaded.arena, loaded.lastOwnerName);
  record.Name = fields.ReadString(loaded.arena);
  record.File = ReadFileReference(fields);
  record.Arguments = fields.ReadString(loaded.arena);
}
void Write(Stream& stream, const InterfaceMethodInfo& record) {
  stream.WriteString(record.OwnerName);
  stream.WriteString(record.Name);
  WriteFileReference(stream, record.File);
  stream.WriteString(record.Arguments);
}

// Loading runs on one thread (the host's, or a tool's only one), so a plain
// pointer will do; see ReadFileReference on thread-local storage.
FileNameResolution* innermostResolution = nullptr;

}  // namespace

// --- FileInfoList ------------------------------------------------------------

FileInfoList::FileInfoList() noexcept : BasicSortedItemList(&ComparePaths) { PresetHandlers(); }

FileInfoList::FileInfoList(ObjectBase* owner)
    : BasicSortedItemList(&ComparePaths, owner, kInitialCapacity, kDelta, kInformationListMaxCapacity) {
  PresetHandlers();
}

void FileInfoList::PresetHandlers() noexcept {
  KeyOf.Replace(&PathOf);
  LoadItem.Replace(&LoadFileInfo);
  StoreItem.Replace(&StoreFileInfo);
}

FileInfo* FileInfoList::Find(const char* path) const {
  const SearchResult place = Search(path);
  return place.found ? Items()[place.index].get() : nullptr;
}

// --- The record lists --------------------------------------------------------

// Stream operations do nothing once an error stands, so a record is read
// whole and then judged.
template <class Record, ObjectId Id, std::uint32_t InitialCapacity, std::uint32_t Delta>
auto InformationList<Record, Id, InitialCapacity, Delta>::LoadRecord(Base& list, Stream& stream) -> Item {
  LoadedRecords& loaded = static_cast<InformationList&>(list).loaded_;
  Item record = MakeInArena<Record>(loaded.arena);
  if (!record) {
    stream.ReportError(nullptr, stream_error::kAllocationFailed);
    return nullptr;
  }
  {
    StoredFieldReader fields(stream);
    Read(fields, loaded, *record);
  }
  if (stream.HasError()) return nullptr;
  return record;
}

template <class Record, ObjectId Id, std::uint32_t InitialCapacity, std::uint32_t Delta>
void InformationList<Record, Id, InitialCapacity, Delta>::StoreRecord(const Base&, Stream& stream,
                                                                      const Item& record) {
  Write(stream, *record);
}

template class InformationList<ObjectInfo, object_id::kObjectInfoList, 50, 50>;
template class InformationList<MethodInfo, object_id::kMethodInfoList, 100, 100>;
template class InformationList<VariableInfo, object_id::kVariableInfoList, 100, 100>;
template class InformationList<InterfaceInfo, object_id::kInterfaceInfoList, 50, 50>;
template class InformationList<InterfaceMethodInfo, object_id::kInterfaceMethodInfoList, 100, 100>;

// --- File name resolution ------------------------------------------------------

FileNameResolution::FileNameResolution(const FileInfoList& files) noexcept
    : files_(&files), outer_(innermostResolution) {
  innermostResolution = this;
}

FileNameResolution::~FileNameResolution() { innermostResolution = outer_; }

FileInfo* FileNameResolution::Resolve(const char* path) {
  if (path == nullptr) {
    if (FileNameResolution* scope = innermostResolution) scope->NoteUnresolved("");
    return nullptr;
  }
  return Resolve(std::string_view(path));
}

FileInfo* FileNameResolution::Resolve(std::string_view path) {
  FileNameResolution* scope = innermostResolution;
  if (scope == nullptr) return nullptr;
  if (scope->lastFound_ != nullptr && scope->lastFoundPath_ == path) return scope->lastFound_;
  // Records come file by file, mostly in the file list's order: the file
  // after the last one found is the next best guess.
  const auto files = scope->files_->Items();
  std::uint32_t index = scope->lastFoundIndex_ + 1;
  if (scope->lastFound_ == nullptr || index >= files.size() || files[index]->Path.View() != path) {
    // The list's key is a zero-terminated path; a stored name holds no zero.
    const auto place = path.find('\0') == std::string_view::npos ? scope->files_->Search(std::string(path).c_str())
                                                                   : FileInfoList::SearchResult{};
    if (!place.found) {
      scope->NoteUnresolved(path);
      return nullptr;
    }
    index = place.index;
  }
  scope->lastFoundIndex_ = index;
  scope->lastFound_ = files[index].get();
  scope->lastFoundPath_ = scope->lastFound_->Path.View();
  return scope->lastFound_;
}

FileInfo* FileNameResolution::ResolveStored(std::string_view stored) {
  // Most records name the file the one before named: a path whose bytes,
  // terminator and all, are those of the last one found is a stored string.
  if (const FileNameResolution* scope = innermostResolution;
      scope != nullptr && scope->lastFound_ != nullptr && stored.size() == scope->lastFoundPath_.size() + 1 &&
      std::memcmp(stored.data(), scope->lastFoundPath_.data(), stored.size()) == 0) {
    return scope->lastFound_;
  }
  if (stored.empty() || !StoredFieldReader::IsStoredText(stored.data(), static_cast<std::uint32_t>(stored.size()))) {
    return nullptr;
  }
  return Resolve(stored.substr(0, stored.size() - 1));
}

void FileNameResolution::NoteUnresolved(std::string_view path) {
  if (unresolvedSeen_) return;
  unresolvedSeen_ = true;
  unresolved_.assign(path);
}

// --- Class chain ---------------------------------------------------------------

namespace {
template <class List>
std::unique_ptr<StreamableObject> MakeList() {
  return std::make_unique<List>();
}
}  // namespace

void DefineInformationClasses() {
  ClassChain& chain = ClassChain::Instance();
  chain.DefineFactory(FileInfoList::kTypeId, &MakeList<FileInfoList>);
  chain.DefineFactory(ObjectInfoList::kTypeId, &MakeList<ObjectInfoList>);
  chain.DefineFactory(MethodInfoList::kTypeId, &MakeList<MethodInfoList>);
  chain.DefineFactory(VariableInfoList::kTypeId, &MakeList<VariableInfoList>);
  chain.DefineFactory(InterfaceInfoList::kTypeId, &MakeList<InterfaceInfoList>);
  chain.DefineFactory(InterfaceMethodInfoList::kTypeId, &MakeList<InterfaceMethodInfoList>);
}

}  // namespace morvane::objinfo
