/*
 * Ties the framework's database to the file system and the client's open documents, and puts its
 * state into words. Opening builds the database from a root; later calls parse single files, whose
 * names are first brought to the spelling the database already uses. The free functions describe a
 * finished build and explain why a root cannot serve.
 */
#include "lsp/framework_workspace.h"

#include "lsp/document_uri.h"
#include "objinfo/framework_layout.h"

namespace morvane::lsp {

// Members are initialised in the order of their declaration, so owner_ must be declared before
// lists_, and both before database_.
FrameworkWorkspace::FrameworkWorkspace(ports::FileSystem& fileSystem, ports::EditorLookup& editors)
    : fileSystem_(fileSystem),
      editors_(editors),
      lists_(objinfo::InformationLists::Create(&owner_)),
      database_(&owner_, lists_, fileSystem, &editors) {}

objinfo::BuildReport FrameworkWorkspace::Open(std::string root) {
  root_ = std::move(root);
  // Must read root_, since the parameter has been moved from.
  return database_.BuildInfoDatabase(root_);
}

// Keeps one file from being handled under two spellings. If the list holds "ROOT//Code/A.asm" and
// the client says "ROOT/Code/A.asm", the listed form is returned. The scan over all files runs
// when the direct lookup finds nothing; an unlisted name comes back unchanged.
std::string FrameworkWorkspace::KnownSpelling(std::string_view fileName) const {
  const std::string name(fileName);
  if (lists_.Files == nullptr || lists_.Files->Find(name.c_str()) != nullptr) return name;
  for (const std::unique_ptr<objinfo::FileInfo>& file : lists_.Files->Items()) {
    if (SameFileName(file->Path.View(), fileName)) return std::string(file->Path.View());
  }
  return name;
}

void FrameworkWorkspace::Reparse(std::string_view fileName) { database_.ReparseEditorFile(KnownSpelling(fileName)); }

bool FrameworkWorkspace::ParseProjectFile(std::string_view fileName) {
  return database_.ParseProjectFile(KnownSpelling(fileName));
}

// Builds one line of text, such as "framework /fw: no database yet, 12 definition files parsed".
// Without a root the other fields of the report are not read, and saving is mentioned only if it
// was attempted.
std::string DescribeBuild(std::string_view root, const objinfo::BuildReport& report) {
  if (!report.hasRoot) return "no framework root (initializationOptions.frameworkRoot or MORVANE_PATH): no database";
  std::string text = "framework " + std::string(root) + ": ";
  switch (report.loaded) {
    case objinfo::DatabaseState::Loaded: text += "database loaded"; break;
    case objinfo::DatabaseState::Missing: text += "no database yet"; break;
    case objinfo::DatabaseState::Unreadable: text += "the database cannot be read"; break;
    case objinfo::DatabaseState::OtherVersion: text += "a database of another version"; break;
    case objinfo::DatabaseState::Damaged:
      text += "a damaged database (" + report.damage + " at byte " + std::to_string(report.damageOffset) + ")";
      break;
  }
  text += ", " + std::to_string(report.filesParsed) + " definition files parsed";
  if (report.saveAttempted) {
    text += report.saved ? ", " + objinfo::DatabasePath(root) + " written"
                         : ", " + objinfo::DatabasePath(root) + " could not be written";
  }
  return text;
}

namespace {

// Why the root cannot be the framework's; empty when it can.
std::string_view RootProblem(std::string_view root, ports::FileSystem& fileSystem) {
  if (!fileSystem.IsDirectory(root)) {
    // Opening for reading tells a plain file from a name that cannot be opened, which is reported
    // as not existing.
    const bool isFile =
        fileSystem.Open(root, ports::FileAccess::Read, ports::share::kRead | ports::share::kWrite,
                        ports::FileCreation::OpenExisting) != nullptr;
    return isFile ? "is not a directory" : "does not exist";
  }
  // Paths below the root are cut at kMaxPathLength characters: a root
  // whose database path would be cut cannot keep its database.
  const std::size_t databasePathLength = root.size() + objinfo::kCodeDirectoryName.size() + 2 +
                                         objinfo::kDatabaseFileName.size();
  if (databasePathLength > objinfo::kMaxPathLength) return "is too long for the framework's paths";
  if (!fileSystem.IsDirectory(objinfo::CodeDirectory(root))) return "holds no Code directory";
  return {};
}

}  // namespace

// An empty root gives no warning here, as DescribeBuild already reports it. The problem text
// continues the sentence after the quoted root, so each one must begin with a verb.
std::string FrameworkRootWarning(std::string_view root, ports::FileSystem& fileSystem) {
  if (root.empty()) return {};
  const std::string_view problem = RootProblem(root, fileSystem);
  if (problem.empty()) return {};
  return "the framework root '" + ports::Utf8OfSystemFileName(root) + "' " + std::string(problem) +
         ": no completion, definitions or hover from the framework (point the editor's framework root setting, "
         "or MORVANE_PATH, at the directory that holds Code)";
}

}  // namespace morvane::lsp
