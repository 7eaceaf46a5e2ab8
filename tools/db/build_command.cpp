// morvane-db build [ROOT]: exactly the add-in's start-up build for the
// framework root ROOT (default: MORVANE_PATH), without editors: the
// database ROOT/Code/RuzIvir.stm is loaded, the definition directories are
// scanned, and the database is written when something was parsed.  Prints
// what became of the old database, how many files were parsed and whether
// the database was written; a definition file that could not be read is
// named on standard error and makes the exit status 1.
#include <string>

#include "db/db_tool.h"
#include "objinfo/framework_layout.h"
#include "objinfo/information_database.h"
#include "ports/file_system.h"

namespace morvane::db_tool {
namespace {

std::string LoadLine(const std::string& path, const objinfo::BuildReport& report) {
  using objinfo::DatabaseState;
  switch (report.loaded) {
    case DatabaseState::Missing: return path + ": none yet\n";
    case DatabaseState::Unreadable: return path + ": cannot be opened, not loaded\n";
    case DatabaseState::OtherVersion: return path + ": another format version, not loaded\n";
    case DatabaseState::Damaged:
      return path + ": damaged at byte " + std::to_string(report.damageOffset) + ": " + report.damage +
             "; not loaded\n";
    case DatabaseState::Loaded: return path + ": loaded\n";
  }
  return {};
}

}  // namespace

int RunBuild(Arguments arguments) {
  if (arguments.size() > 1) return UsageError("build takes at most one ROOT");
  const std::string root = arguments.empty() ? FrameworkRootFromEnvironment() : std::string(arguments[0]);
  if (root.empty()) return UsageError(arguments.empty() ? "no ROOT given and " + NoRootInEnvironment() : "empty ROOT");
  ports::FileSystem& fileSystem = ports::SystemFileSystem();
  const std::string code = objinfo::CodeDirectory(root);
  if (!fileSystem.IsDirectory(code)) return Complain("'" + root + "' has no Code directory", kUsageError);

  ToolOwner owner;
  objinfo::InformationLists lists = objinfo::InformationLists::Create(&owner);
  const objinfo::BuildReport report = objinfo::InformationDatabase(&owner, lists, fileSystem).BuildInfoDatabase(root);

  const std::string database = objinfo::DatabasePath(root);
  std::string text = LoadLine(database, report);
  text += "definition files parsed: " + std::to_string(report.filesParsed) + "\n";
  if (report.filesSwept != 0) text += "files gone and removed: " + std::to_string(report.filesSwept) + "\n";
  if (!report.saveAttempted) {
    text += "not written: nothing changed\n";
  } else if (report.saved) {
    text += "written: " + database + "\n";
  }
  Print(text);
  int status = kDone;
  for (const std::string& path : report.unreadable) status = Complain("cannot read '" + path + "'", kFailed);
  if (report.saveAttempted && !report.saved) status = Complain("cannot write '" + database + "'", kFailed);
  return status;
}

}  // namespace morvane::db_tool
