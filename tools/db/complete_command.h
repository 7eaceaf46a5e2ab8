// morvane-db complete: the completion simulator on the command line.
//
//   morvane-db complete --db FILE SOURCE LINE KEYS
//
// Loads the database FILE as the add-in loads its database (but shared with
// other readers, so that several runs may read one file), puts the text of
// SOURCE into an editor in memory with "&Intelisence" on, clears line LINE
// (counted from 1), puts the caret at its start, types KEYS there
// (completion/completion_simulator.h names the keys) and prints the caret
// line, the completion state, the anchor, the list and the tip, one item
// per line, each ending in LF.
//
// Exit status: 0; 2 for a usage error, a bad key, a LINE out of range, a
// SOURCE that cannot be read or a database that cannot be loaded (missing,
// unreadable, of another version or damaged), with a message on standard
// error.
#pragma once

#include "db/db_tool.h"

namespace morvane::db_tool {

int RunComplete(Arguments arguments);

}  // namespace morvane::db_tool
