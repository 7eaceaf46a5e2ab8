#include "objinfo/database_file.h"

#include <memory>
#include <utility>

#include "containers/buffered_file_stream.h"
#include "objinfo/info_lists.h"
#include "runtime/object_id.h"

namespace morvane::objinfo {
namespace {

std::string ClassName(ObjectId id) {
  for (const ClassDefinition& definition : kClassDefinitions) {
    if (definition.id == id) return std::string(definition.name);
  }
  return "an unknown class";
}

std::string Described(ObjectId id) { return ClassName(id) + " (" + std::to_string(id) + ")"; }

void MarkDamaged(DatabaseLoad& load, std::uint64_t offset, std::string damage) {
  load.state = DatabaseState::Damaged;
  load.offset = offset;
  load.damage = std::move(damage);
}

// Why the list that began at start could not be re-created, from the
// stream's error and where reading stopped.
template <class List>
void DescribeFailure(Stream& stream, const FileNameResolution* resolution, DatabaseLoad& load) {
  // Stream operations do nothing while an error stands, so the error is cleared before the
  // position and size are asked for.
  stream.ClearError();
  const std::uint64_t reached = stream.GetPos();
  const std::uint64_t size = stream.GetSize();
  const std::string list = Described(List::kTypeId);
  // Tested first because an unresolved path is also reported as a read failure; the later cases
  // would hide the path behind a vaguer message. The file list is read with a null resolution,
  // since its records refer to no other file.
  if (resolution != nullptr && resolution->Unresolved()) {
    MarkDamaged(load, reached,
                "a record of the " + list + " names a file that the file list does not hold: \"" +
                    resolution->UnresolvedPath() + "\"");
  } else if (reached != Stream::kNoPosition && size != Stream::kNoPosition && reached >= size) {
    MarkDamaged(load, reached, "the file ends inside the " + list);
  } else {
    MarkDamaged(load, reached, "the " + list + " cannot be read");
  }
}

// The list that belongs at the stream's position, re-created whole; null
// (and load describing the damage) when it is not there.
template <class List>
std::unique_ptr<List> ReadList(Stream& stream, ObjectBase* owner, const FileNameResolution* resolution,
                               DatabaseLoad& load) {
  // Kept because the identifier is read twice: here to check it, then again by GetObjectAs, which
  // needs the stream back at this position. Damage to the header is also reported relative to it.
  const std::uint64_t start = stream.GetPos();
  std::uint32_t id = 0;
  if (!stream.ReadUInt32(id)) {
    stream.ClearError();
    MarkDamaged(load, start, "the file ends where the " + Described(List::kTypeId) + " belongs");
    return nullptr;
  }
  // Another list would read this one's records as its own.
  if (id != List::kTypeId) {
    MarkDamaged(load, start,
                "object identifier " + std::to_string(id) + " where the " + Described(List::kTypeId) + " belongs");
    return nullptr;
  }
  if (stream.Seek(start) == Stream::kFailed) {
    MarkDamaged(load, start, "the " + Described(List::kTypeId) + " cannot be read");
    return nullptr;
  }
  std::unique_ptr<List> list = stream.GetObjectAs<List>(owner);
  if (!list) {
    DescribeFailure<List>(stream, resolution, load);
    return nullptr;
  }
  // Every list grows by its class's step up to the common maximum; another
  // step (0, or a huge one) or maximum would lose records or claim
  // gigabytes at the next insertion.
  constexpr std::uint64_t kDeltaOffset = 12;  // identifier, Count, Capacity
  constexpr std::uint64_t kMaxCapacityOffset = 16;
  // If both values are wrong, the growth step is the one reported. For the file list at offset 4
  // that is byte 16, and a wrong maximum is byte 20.
  if (list->Delta() != List::kDelta || list->MaxCapacity() != kInformationListMaxCapacity) {
    MarkDamaged(load, start + (list->Delta() != List::kDelta ? kDeltaOffset : kMaxCapacityOffset),
                "the " + Described(List::kTypeId) + " does not grow as it was made");
    return nullptr;
  }
  return list;
}

// The file list is searched by halving: its paths must come in strictly
// ascending order (which also rules out a repeated or missing path), and
// it must not take a path that it holds already (its Duplicates byte,
// after the last record, is 0).
bool FileListSound(const FileInfoList& files, std::uint64_t listStart, DatabaseLoad& load) {
  constexpr std::uint64_t kHeaderSize = 20;  // identifier, Count, Capacity, Delta, MaxCapacity
  constexpr std::uint64_t kTimeSize = 8;
  std::uint64_t offset = listStart + kHeaderSize;
  const FileInfo* previous = nullptr;
  for (const std::unique_ptr<FileInfo>& file : files.Items()) {
    if (file->Path.IsNull() ||
        (previous != nullptr && files.Compare(files, previous->Path.CStr(), file->Path.CStr()) >= 0)) {
      MarkDamaged(load, offset, "the " + Described(FileInfoList::kTypeId) + " is not in order of its paths");
      return false;
    }
    offset += 4 + file->Path.View().size() + 1 + kTimeSize;
    previous = file.get();
  }
  if (files.Duplicates() != 0) {
    MarkDamaged(load, offset,
                "the " + Described(FileInfoList::kTypeId) + " takes repeated paths (Duplicates " +
                    std::to_string(files.Duplicates()) + ")");
    return false;
  }
  return true;
}

}  // namespace

DatabaseLoad ReadDatabase(Stream& stream, ObjectBase* owner) {
  DatabaseLoad load;
  const std::uint64_t start = stream.GetPos();
  if (!stream.ReadUInt32(load.version)) {
    stream.ClearError();
    MarkDamaged(load, start, "the file ends inside the format version");
    return load;
  }
  if (load.version != kDatabaseVersion) {
    load.state = DatabaseState::OtherVersion;
    return load;
  }

  InformationLists lists;
  const std::uint64_t filesStart = stream.GetPos();
  lists.Files = ReadList<FileInfoList>(stream, owner, nullptr, load);
  if (!lists.Files || !FileListSound(*lists.Files, filesStart, load)) return load;
  {
    FileNameResolution resolution(*lists.Files);
    if (!(lists.Objects = ReadList<ObjectInfoList>(stream, owner, &resolution, load))) return load;
    if (!(lists.Methods = ReadList<MethodInfoList>(stream, owner, &resolution, load))) return load;
    if (!(lists.Variables = ReadList<VariableInfoList>(stream, owner, &resolution, load))) return load;
    if (!(lists.Interfaces = ReadList<InterfaceInfoList>(stream, owner, &resolution, load))) return load;
    if (!(lists.InterfaceMethods = ReadList<InterfaceMethodInfoList>(stream, owner, &resolution, load))) {
      return load;
    }
  }
  if (const std::uint64_t rest = stream.Remaining(); rest != 0) {
    MarkDamaged(load, stream.GetPos(),
                rest == 1 ? std::string("1 byte follows the last list") : std::to_string(rest) + " bytes follow the last list");
    return load;
  }
  load.state = DatabaseState::Loaded;
  load.lists = std::move(lists);
  return load;
}

// The order must match ReadDatabase exactly, because each list is accepted only in its own place.
// Write errors are not returned here; they stay on the stream, where SaveDatabaseFile looks for
// them.
void WriteDatabase(Stream& stream, const InformationLists& lists) {
  stream.WriteUInt32(kDatabaseVersion);
  stream.PutObject(lists.Files.get());
  stream.PutObject(lists.Objects.get());
  stream.PutObject(lists.Methods.get());
  stream.PutObject(lists.Variables.get());
  stream.PutObject(lists.Interfaces.get());
  stream.PutObject(lists.InterfaceMethods.get());
}

DatabaseLoad LoadDatabaseFile(ObjectBase* owner, ports::FileSystem& fileSystem, std::string_view path,
                              const FileOpenMode& mode) {
  // The default result has the state Missing, which keeps an absent file apart from one that
  // exists but cannot be opened.
  if (!fileSystem.MatchExists(path)) return {};
  BufferedFileStream stream(owner, path, kDatabaseBufferSize, mode, fileSystem);
  if (!stream.IsOpen()) {
    DatabaseLoad load;
    load.state = DatabaseState::Unreadable;
    return load;
  }
  return ReadDatabase(stream, owner);
}

bool SaveDatabaseFile(ObjectBase* owner, ports::FileSystem& fileSystem, std::string_view path,
                      std::string_view temporaryPath, const InformationLists& lists) {
  // Checked before anything is created: opening the temporary file empties whatever is there,
  // which would destroy the database if both paths were the same, and WriteDatabase needs all the
  // lists.
  if (temporaryPath == path || !lists.Complete()) return false;
  constexpr FileOpenMode kCreateExclusive{ports::FileAccess::ReadWrite, ports::share::kNone,
                                          ports::FileCreation::CreateAlways};
  // Declared outside the block because the stream must be gone before the file is renamed or
  // removed, while the outcome is still needed afterwards.
  bool written = false;
  {
    BufferedFileStream stream(owner, temporaryPath, kDatabaseBufferSize, kCreateExclusive, fileSystem);
    // Not opened: nothing was created (or the file is another writer's).
    if (!stream.IsOpen()) return false;
    WriteDatabase(stream, lists);
    const bool truncated = stream.Truncate() != Stream::kFailed;
    stream.Flush();
    // The error state is read after Flush, so a failure to write out the last buffered bytes
    // counts too.
    written = truncated && !stream.HasError();
  }
  // The database at path is not touched before this rename. A failed write skips it, and either
  // failure leads to the removal below.
  if (written && fileSystem.Rename(temporaryPath, path)) return true;
  fileSystem.RemoveFile(temporaryPath);
  return false;
}

}  // namespace morvane::objinfo
