// morvane-db verify FILE: loads the database as the add-in would and says
// whether it loads cleanly (with what it holds) or what is damaged where.
#include <string>

#include "db/db_tool.h"
#include "db/load_database.h"

namespace morvane::db_tool {

int RunVerify(Arguments arguments) {
  if (arguments.size() != 1) return UsageError("verify takes one FILE");
  const std::string path(arguments[0]);
  ToolOwner owner;
  objinfo::DatabaseLoad load;
  if (const int status = LoadForTool(owner, path, load); status != kDone) return status;
  const objinfo::InformationLists& lists = load.lists;
  Print(path + ": loads cleanly: " + std::to_string(lists.Files->Count()) + " files, " +
        std::to_string(lists.Objects->Count()) + " objects, " + std::to_string(lists.Methods->Count()) +
        " methods, " + std::to_string(lists.Variables->Count()) + " variables, " +
        std::to_string(lists.Interfaces->Count()) + " interfaces, " +
        std::to_string(lists.InterfaceMethods->Count()) + " interface methods\n");
  return kDone;
}

}  // namespace morvane::db_tool
