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
//   2. Lists the definition directories (framework_layout.h) for files whose
//      name ends in ".inc" (letter case ignored; a Windows search for
//      "*.inc" also finds longer extensions by their short names): one whose
//      path and last-write time the file list holds is marked current; one
//      with another time, and an unknown one, are to be parsed.
//   3. Nothing to parse: done, the file is not written (unless it was
//      damaged or of another version: then it is written anew).
//   4. Otherwise every file that was loaded and not found current (changed
//      or gone) loses its records and its FileInfo, all in one pass over the
//      lists; then the files are parsed in the order the directories listed
//      them, and the lists replace the database file (atomically; a failed
//      save leaves the old file, and the lists as they are).
// The stored bytes are those of removing each changed file's records just
// before parsing it and the gone files' after the last parse: the same
// record order, and the same list capacities (sequential_growth.h).  A file
// that cannot be read is named in the report and not counted as parsed;
// it still counts as a change, as its old records are gone.
// An empty root (MORVANE_PATH unset or empty) means no database: nothing is
// loaded, scanned or written.
//
// While the host runs, the lists change in memory only: project files not
// yet known are parsed, and a saved editor's file is parsed again, both
// with the time 0.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
  // The definition files that could not be read, in the order listed.
  std::vector<std::string> unreadable;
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

  // Scans one definition directory (a path that ends in the separator) as
  // the build does, without sweeping; answers how many files it parsed or
  // could not read, nonzero when the lists changed.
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
  // A definition file the directories listed.
  struct ListedFile {
    std::string path;
    std::uint64_t lastWriteTime = 0;
    // Its FileInfo as loaded, when the file changed since.
    const FileInfo* stored = nullptr;
  };
  // Appends the definition files of the directory to listed; false when it
  // cannot be searched.
  bool ListDefinitionFiles(std::string_view directory, std::vector<ListedFile>& listed);
  // Marks the listed files that the file list holds with their time current,
  // and those it holds with another time not current; answers all but the
  // first, in order.
  std::vector<ListedFile> FilesToParse(std::vector<ListedFile> listed);
  // Removes, in one pass, every FileInfo for which doomed is true and the
  // records that refer to it, then parses the files in order; the lists end
  // with the capacities of removing each file's records right before its
  // parse (a FileInfo that no file names goes after the last parse).
  // Answers the number of FileInfos removed that no file named.
  template <class Doomed>
  std::uint32_t ReplaceFiles(std::span<const ListedFile> files, Doomed doomed, BuildReport& report);
  // What the build did before, one listed file at a time: for paths that
  // may have been cut at the length limit, where two names can give one
  // path and the order of the checks matters.
  void ParseOneAtATime(std::span<const ListedFile> listed, BuildReport& report);
  void Parse(const ListedFile& file, BuildReport& report);

  ObjectBase* owner_;
  InformationLists& lists_;
  DefinitionSources sources_;
};

}  // namespace morvane::objinfo
