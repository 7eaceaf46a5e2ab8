// Loading a database file for the completion simulator, as the add-in loads
// "RuzIvir.stm": the 32-bit version 104, then the six lists, each re-created
// by its ObjectId, the file list first and the other five with their stored
// file names found again in it.
#pragma once

#include <string>
#include <string_view>

#include "objinfo/information_lists.h"

namespace morvane::db_tool {

// Replaces lists with the file's; false, with what is wrong in error, when
// the file cannot be read, has another version or is damaged.
bool LoadDatabaseForCompletion(std::string_view path, ObjectBase* owner, objinfo::InformationLists& lists,
                               std::string& error);

}  // namespace morvane::db_tool
