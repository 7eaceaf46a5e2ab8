// InformationDatabase: keeps the information lists up to date with the
// framework's definition files, and caches them in "RuzIvir.stm" between
// runs, so that at start-up only new and changed files are parsed.  The
// add-in and the morvane-db tool are its two users; each passes its own
// lists, file system, editors and owner (which hears the errors of the
// streams and scanners it makes).
//
// BuildInfoDatabase(root), once at start-up:
//   1. Loads the database file.  Unless it loads cleanly the lists stay as
//      they are (empty at start-up): a missing, unreadable, damaged or
//      other-version file is as good as none.
//   2. Scans the definition directories (framework_layout.h) for "*.inc" entries
//      that are files: one whose path and last-write time the file list
//      holds is marked current; one with another time has its records
//      removed and is parsed again; an unknown one is parsed.
//   3. Nothing parsed: done, the file is not written (unless it was
//      damaged or of another version: then it is written anew).
//   4. Otherwise every file that was loaded and not found current loses its
//      records, and the lists replace the database file (atomically; a
//      failed save leaves the old file, and the lists as they are).
// An empty root (MORVANE_PATH unset or empty) means no database: nothing is
// loaded, scanned or written.
//
// While the host runs, the lists change in memory only: project files not
// yet known are parsed, and a saved editor's file is parsed again, both
// with the time 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "objinfo/database_file.h"
#include "objinfo/definition_parser.h"
#include "objinfo/information_lists.h"
#include "ports/editor_text.h"
#include "ports/file_system.h"
#include "runtime/object_base.h"

namespace morvane::objinfo {

// What a start-up build did.
struct BuildReport {
  bool hasRoot = false;
  DatabaseState loaded = DatabaseState::Missing;
  // Damaged: where and what (as DatabaseLoad describes it).
  std::uint64_t damageOffset = 0;
  std::string damage;
  std::uint32_t filesParsed = 0;
  std::uint32_t filesSwept = 0;
  bool saveAttempted = false;
  bool saved = false;
};

class InformationDatabase {
 public:
  // The lists must have been created (InformationLists::Create).
  InformationDatabase(ObjectBase* owner, InformationLists& lists, ports::FileSystem& fileSystem,
                      ports::EditorLookup* editors = nullptr) noexcept
      : owner_(owner), lists_(lists), sources_{owner, fileSystem, editors} {}

  BuildReport BuildInfoDatabase(std::string_view root);

  // Scans one definition directory (a path that ends in the separator);
  // answers how many files it parsed, nonzero when the lists changed.
  std::uint32_t ScanDefinitionDirectory(std::string_view directory);

  // Removes the records of the file at path and then its FileInfo; nothing
  // when the file list does not hold the path.
  void RemoveFileInfo(std::string_view path);

  // Every FileInfo with Current 0 (loaded, not found again) and its records.
  std::uint32_t SweepStaleFiles();

  std::uint32_t ParseDefinitionFile(std::string_view path, std::uint64_t lastWriteTime) {
    return objinfo::ParseDefinitionFile(lists_, sources_, path, lastWriteTime);
  }

  // A project file (its full, long path): parsed with the time 0 unless the
  // file list holds it already.  True when it was parsed.
  bool ParseProjectFile(std::string_view path);

  // A file whose editor reported it saved: its records go, and it is parsed
  // again (the editor's text, with the time 0).
  void ReparseEditorFile(std::string_view path);

 private:
  ObjectBase* owner_;
  InformationLists& lists_;
  DefinitionSources sources_;
};

}  // namespace morvane::objinfo
