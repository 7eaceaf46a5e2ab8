// The database file "RuzIvir.stm": the format version, 104 (32-bit), then
// the six lists as streams store objects (ObjectId, list header, records),
// in the order Files, Objects, Methods, Variables, Interfaces,
// InterfaceMethods, and nothing after the last record.  The version lies at
// offset 0, the first ObjectId at 4, the file list's header at 8 and its
// first record at 24.  With all six lists empty the file is 125 bytes.
//
// Reading treats the file as hostile.  Another version is not read further.
// The file is damaged, and nothing of it is kept, when it ends before the
// version, when a list cannot be re-created whole (an identifier that is
// unknown or not the one that belongs there, a list header or record that
// does not fit the bytes, a string that is not what a stream writes), when a
// list header holds another growth step or maximum than its class makes,
// when the file list's paths are not in strictly ascending order (the list
// is searched by halving) or its Duplicates byte is not 0 (it would take a
// repeated path), when a record names a file that the file list
// does not hold, or when bytes follow the last list.  A damaged file is described by the byte offset at which
// reading failed and what was being read there.
//
// Saving replaces the file in one step: the lists go to the temporary file
// beside it (created anew, share mode 0), which is then moved over the
// database.  After any failure the temporary file is removed and the old
// database is left as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "containers/file_stream.h"
#include "containers/stream.h"
#include "objinfo/information_lists.h"
#include "ports/file_system.h"
#include "runtime/object_base.h"

namespace morvane::objinfo {

inline constexpr std::uint32_t kDatabaseVersion = 104;
// The stream buffer of reading and writing the file.
inline constexpr std::uint32_t kDatabaseBufferSize = 65536;

enum class DatabaseState : std::uint8_t {
  Missing,       // no such file
  Unreadable,    // it exists but cannot be opened (locked, no access, a directory)
  OtherVersion,  // its first four bytes are not the version 104
  Damaged,       // see above
  Loaded,
};

struct DatabaseLoad {
  DatabaseState state = DatabaseState::Missing;
  // Loaded: the six lists; otherwise none.
  InformationLists lists;
  // The stored version (OtherVersion, Damaged after the version, Loaded).
  std::uint32_t version = 0;
  // Damaged: where reading failed, and what was damaged there.
  std::uint64_t offset = 0;
  std::string damage;
};

// Reads the database from the stream's position; the lists get owner.
DatabaseLoad ReadDatabase(Stream& stream, ObjectBase* owner);
// Writes the version and the six lists, none of which may be null.
void WriteDatabase(Stream& stream, const InformationLists& lists);

// How the add-in opens the database to read it: an existing file, share
// mode 0.
inline constexpr FileOpenMode kDatabaseReadMode{ports::FileAccess::Read, ports::share::kNone,
                                                ports::FileCreation::OpenExisting};

// The file at path, opened with mode, read through a buffered stream owned
// by owner (which hears the stream's errors).
DatabaseLoad LoadDatabaseFile(ObjectBase* owner, ports::FileSystem& fileSystem, std::string_view path,
                              const FileOpenMode& mode = kDatabaseReadMode);
// Replaces the file at path by way of temporaryPath; true when the new
// database is in place.
bool SaveDatabaseFile(ObjectBase* owner, ports::FileSystem& fileSystem, std::string_view path,
                      std::string_view temporaryPath, const InformationLists& lists);

}  // namespace morvane::objinfo
