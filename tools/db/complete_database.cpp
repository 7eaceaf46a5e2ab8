/*
 * Reads a database in one pass over a stream: the version, then the lists in the order in which
 * the file stores them. The first failure stops the reading and fills error; lists then keeps what
 * was replaced so far, so a caller may use it only after true.
 */
#include "db/complete_database.h"

#include "containers/file_stream.h"

namespace morvane::db_tool {

namespace {

// The message for a wrong version spells this number out as well, so the two change together.
constexpr std::uint32_t kDatabaseVersion = 104;

template <class List>
bool LoadList(FileStream& stream, ObjectBase* owner, std::unique_ptr<List>& list) {
  list = stream.GetObjectAs<List>(owner);
  return list != nullptr && !stream.HasError();
}

}  // namespace

bool LoadDatabaseForCompletion(std::string_view path, ObjectBase* owner, objinfo::InformationLists& lists,
                               std::string& error) {
  FileStream stream(owner, path, kReadExistingShared);
  if (stream.HasError()) {
    error = "cannot read the database '" + std::string(path) + "'";
    return false;
  }
  std::uint32_t version = 0;
  if (!stream.ReadUInt32(version) || version != kDatabaseVersion) {
    error = "'" + std::string(path) + "' is no database of version 104";
    return false;
  }
  bool loaded = LoadList(stream, owner, lists.Files);
  if (loaded) {
    // Must exist while the other lists are read, because their stored file names are looked up in
    // the file list.
    const objinfo::FileNameResolution resolution(*lists.Files);
    loaded = LoadList(stream, owner, lists.Objects) && LoadList(stream, owner, lists.Methods) &&
             LoadList(stream, owner, lists.Variables) && LoadList(stream, owner, lists.Interfaces) &&
             LoadList(stream, owner, lists.InterfaceMethods);
  }
  if (!loaded) {
    error = "the database '" + std::string(path) + "' is damaged";
    return false;
  }
  return true;
}

}  // namespace morvane::db_tool
