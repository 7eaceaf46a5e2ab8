// morvane-db complete: the completion simulator on the command line.
//
//   morvane-db complete --db FILE SOURCE LINE KEYS
//
// Loads the database FILE, puts the text of SOURCE into an editor in memory
// with "&Intelisence" on, clears line LINE (counted from 1), puts the caret
// at its start, types KEYS there (completion/completion_simulator.h names
// the keys) and prints the caret line, the completion state, the anchor,
// the list and the tip, one item per line.
//
// Exit status: 0; 2 for a usage error, a bad key, a LINE out of range, a
// SOURCE that cannot be read or a database that cannot be loaded, with a
// message on standard error.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace morvane::db_tool {

inline constexpr std::string_view kCompleteUsage = "usage: morvane-db complete --db FILE SOURCE LINE KEYS\n";

struct CompleteResult {
  int status = 0;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// arguments: what follows "complete" on the command line.
CompleteResult RunCompleteCommand(std::span<const std::string_view> arguments);

}  // namespace morvane::db_tool
