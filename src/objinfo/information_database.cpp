/*
 * Keeps the information lists in step with the definition files on disk, and with project and
 * editor files while the host runs. A build loads the stored lists, scans the definition
 * directories, sweeps the files whose Current is still 0 and saves the outcome. The scan, the
 * sweep and a re-parse all remove through one helper, which takes out the referring records before
 * the FileInfo. Changes are made in the caller's lists, and only a build writes them to disk.
 */
#include "objinfo/information_database.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "objinfo/framework_layout.h"

namespace morvane::objinfo {
namespace {

// Ends every item of the list for which doomed answers true; the others
// keep their order, and the list its capacity.  One pass, however many go.
template <class List, class Doomed>
std::uint32_t DisposeWhere(List& list, Doomed doomed) {
  // Looks first, so that a list with nothing to remove is not emptied and refilled.
  const auto items = list.Items();
  if (std::none_of(items.begin(), items.end(), [&](const auto& item) { return doomed(*item); })) return 0;
  std::uint32_t disposed = 0;
  for (auto& item : list.DeleteAll()) {
    if (doomed(*item)) {
      list.DestroyItem(list, std::move(item));
      ++disposed;
    } else {
      // Appending at Count() keeps the order, and with it the file list's sorting by Path: of A,
      // B, C with B doomed, A goes to 0 and C to 1.
      list.InsertAt(list.Count(), std::move(item));
    }
  }
  return disposed;
}

// Removes the records that refer to a doomed file, then the files; every
// record goes before the FileInfo it refers to.
template <class Doomed>
std::uint32_t RemoveFiles(InformationLists& lists, Doomed doomed) {
  // Reads the FileInfo through the record, so the files must outlive the five passes below; a
  // record without a file stays.
  auto refersToDoomed = [&](const auto& record) { return record.File != nullptr && doomed(*record.File); };
  DisposeWhere(*lists.Variables, refersToDoomed);
  DisposeWhere(*lists.Methods, refersToDoomed);
  DisposeWhere(*lists.Objects, refersToDoomed);
  DisposeWhere(*lists.InterfaceMethods, refersToDoomed);
  DisposeWhere(*lists.Interfaces, refersToDoomed);
  return DisposeWhere(*lists.Files, doomed);
}

}  // namespace

BuildReport InformationDatabase::BuildInfoDatabase(std::string_view root) {
  BuildReport report;
  if (root.empty() || !lists_.Complete()) return report;
  report.hasRoot = true;

  const std::string databasePath = DatabasePath(root);
  DatabaseLoad load = LoadDatabaseFile(owner_, sources_.fileSystem, databasePath);
  report.loaded = load.state;
  report.damageOffset = load.offset;
  report.damage = std::move(load.damage);
  // Frees the caller's former lists, so no pointer to their records may be kept across a build.
  if (load.state == DatabaseState::Loaded) lists_ = std::move(load.lists);

  for (const std::string_view name : kDefinitionDirectoryNames) {
    report.filesParsed += ScanDefinitionDirectory(DefinitionDirectory(root, name));
  }
  const bool unusable = load.state == DatabaseState::Damaged || load.state == DatabaseState::OtherVersion;
  if (report.filesParsed == 0 && !unusable) return report;

  // Must follow the scans, since a loaded file has Current 0 until a scan confirms it.
  report.filesSwept = SweepStaleFiles();
  report.saveAttempted = true;
  report.saved =
      SaveDatabaseFile(owner_, sources_.fileSystem, databasePath, DatabaseTemporaryPath(root), lists_);
  return report;
}

std::uint32_t InformationDatabase::ScanDefinitionDirectory(std::string_view directory) {
  if (!lists_.Complete()) return 0;
  std::string pattern(directory);
  AppendBounded(pattern, kDefinitionFilePattern);
  std::vector<ports::DirectoryEntry> entries;
  if (!sources_.fileSystem.FindEntries(pattern, entries)) return 0;

  std::uint32_t parsed = 0;
  std::string path;
  for (const ports::DirectoryEntry& entry : entries) {
    // A directory (or anything else) named like a definition file is none.
    if (!entry.isFile) continue;
    path.assign(directory);
    AppendBounded(path, entry.name);
    if (FileInfo* known = lists_.Files->Find(path.c_str())) {
      if (known->LastWriteTime == entry.lastWriteTime) {
        known->Current = 1;
        continue;
      }
      // Leaves known dangling; without this call the old records would stay beside the newly
      // parsed ones.
      RemoveFileInfo(path);
    }
    ParseDefinitionFile(path, entry.lastWriteTime);
    ++parsed;
  }
  return parsed;
}

void InformationDatabase::RemoveFileInfo(std::string_view path) {
  if (!lists_.Complete()) return;
  const std::string key(path);
  const FileInfo* file = lists_.Files->Find(key.c_str());
  if (file == nullptr) return;
  // Comparing addresses is enough: refilling a list moves only the unique_ptrs, so the FileInfo
  // stays where it is until it is destroyed.
  RemoveFiles(lists_, [file](const FileInfo& candidate) { return &candidate == file; });
}

std::uint32_t InformationDatabase::SweepStaleFiles() {
  if (!lists_.Complete()) return 0;
  return RemoveFiles(lists_, [](const FileInfo& file) { return file.Current == 0; });
}

bool InformationDatabase::ParseProjectFile(std::string_view path) {
  if (!lists_.Complete()) return false;
  const std::string key(path);
  if (lists_.Files->Find(key.c_str()) != nullptr) return false;
  ParseDefinitionFile(path, 0);
  return true;
}

void InformationDatabase::ReparseEditorFile(std::string_view path) {
  // Does nothing for a path the file list does not hold, so an unknown file is simply parsed.
  RemoveFileInfo(path);
  ParseDefinitionFile(path, 0);
}

}  // namespace morvane::objinfo
