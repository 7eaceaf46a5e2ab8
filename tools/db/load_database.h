// The database file as dump and verify read it: kDone with the loaded lists,
// kFailed with one line on standard output that says what is damaged and
// where, kUsageError when there is no file to read.
#pragma once

#include <string>

#include "db/db_tool.h"
#include "objinfo/database_file.h"

namespace morvane::db_tool {

int LoadForTool(ToolOwner& owner, const std::string& path, objinfo::DatabaseLoad& load);

}  // namespace morvane::db_tool
