// FrameworkWorkspace: what the server knows of the framework the client
// works with: the object-information database, built and kept as the
// add-in keeps it.
//
// Open builds it once for the framework root, exactly as the add-in does at
// start-up: RuzIvir.stm in ROOT/Code/ is loaded, the definition directories
// are scanned, what changed is parsed, and the file is written when
// anything did (the same bytes the add-in writes).  An empty root means no
// database.  Afterwards the lists change in memory only:
// - Reparse: a definition file the client saved or saw change on disk
//   loses its records and is parsed again with the time 0, from its open
//   text where the client has it open, as the add-in re-parses a saved
//   editor's file (notification 0x0473);
// - ParseProjectFile: a source the client opens that the database does not
//   know yet is parsed, as the add-in parses the files of a project
//   (notification 0x046E).
// The parser reads only lower-case ".asm" and ".inc" files.  A file name
// the client spells otherwise than the database (the Windows build: another
// letter case, "/" for "\") is taken in the database's spelling, so its
// records are replaced rather than doubled.
#pragma once

#include <string>
#include <string_view>

#include "check/check_capture.h"
#include "objinfo/information_database.h"
#include "objinfo/information_lists.h"
#include "ports/editor_text.h"
#include "ports/file_system.h"

namespace morvane::lsp {

class FrameworkWorkspace {
 public:
  FrameworkWorkspace(ports::FileSystem& fileSystem, ports::EditorLookup& editors);

  objinfo::BuildReport Open(std::string root);
  const std::string& Root() const noexcept { return root_; }

  void Reparse(std::string_view fileName);
  bool ParseProjectFile(std::string_view fileName);

  objinfo::InformationLists& Lists() noexcept { return lists_; }
  ports::FileSystem& FileSystem() noexcept { return fileSystem_; }
  ports::EditorLookup& Editors() noexcept { return editors_; }
  ObjectBase* Owner() noexcept { return &owner_; }

 private:
  // The database's spelling of a file name that names the same file.
  std::string KnownSpelling(std::string_view fileName) const;

  ports::FileSystem& fileSystem_;
  ports::EditorLookup& editors_;
  check_tool::CheckOwner owner_;
  objinfo::InformationLists lists_;
  objinfo::InformationDatabase database_;
  std::string root_;
};

// One line for the log about a start-up build.
std::string DescribeBuild(std::string_view root, const objinfo::BuildReport& report);

// What the user is told about a root that does not exist or holds no Code
// directory, naming it; empty for any other root, an empty one included.
std::string FrameworkRootWarning(std::string_view root, ports::FileSystem& fileSystem);

}  // namespace morvane::lsp
