/*
 * Loads a database and turns each load state into an exit status, so that a caller can return any
 * status but kDone as it is.
 */
#include "db/load_database.h"

#include "ports/file_system.h"

namespace morvane::db_tool {

int LoadForTool(ToolOwner& owner, const std::string& path, objinfo::DatabaseLoad& load) {
  using objinfo::DatabaseState;
  load = objinfo::LoadDatabaseFile(&owner, ports::SystemFileSystem(), path);
  switch (load.state) {
    case DatabaseState::Missing: return Complain("no database '" + path + "'", kUsageError);
    case DatabaseState::Unreadable: return Complain("cannot open '" + path + "'", kUsageError);
    case DatabaseState::OtherVersion:
      // A wrong version counts as damage at byte 0, where the version is stored; as a finding
      // about the file it goes to standard output.
      Print(path + ": damaged at byte 0: format version " + std::to_string(load.version) + ", not " +
            std::to_string(objinfo::kDatabaseVersion) + "\n");
      return kFailed;
    case DatabaseState::Damaged:
      Print(path + ": damaged at byte " + std::to_string(load.offset) + ": " + load.damage + "\n");
      return kFailed;
    case DatabaseState::Loaded: return kDone;
  }
  return kFailed;
}

}  // namespace morvane::db_tool
