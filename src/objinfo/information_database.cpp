#include "objinfo/information_database.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "objinfo/framework_layout.h"
#include "objinfo/sequential_growth.h"

namespace morvane::objinfo {
namespace {

// Ends every item of the list for which doomed answers true; the others
// keep their order, and the list its capacity.  doomed is asked once per
// item, and a list without doomed items is left as it is.
template <class List, class Doomed>
std::uint32_t DisposeWhere(List& list, Doomed&& doomed) {
  const auto items = list.Items();
  const auto first = std::find_if(items.begin(), items.end(), [&](const auto& item) { return doomed(*item); });
  if (first == items.end()) return 0;
  const auto kept = static_cast<std::size_t>(first - items.begin());
  auto taken = list.DeleteAll();
  for (std::size_t i = 0; i < kept; ++i) list.InsertAt(list.Count(), std::move(taken[i]));
  list.DestroyItem(list, std::move(taken[kept]));
  std::uint32_t disposed = 1;
  for (std::size_t i = kept + 1; i < taken.size(); ++i) {
    if (doomed(*taken[i])) {
      list.DestroyItem(list, std::move(taken[i]));
      ++disposed;
    } else {
      list.InsertAt(list.Count(), std::move(taken[i]));
    }
  }
  return disposed;
}

// Removes, in one pass over each list, the records that refer to a doomed
// file, then the doomed FileInfos; every record goes before the FileInfo it
// refers to.  gone(kind, file) hears of each record and FileInfo removed.
// Answers the number of FileInfos removed.
template <class Doomed, class Gone>
std::uint32_t RemoveFiles(InformationLists& lists, Doomed doomed, Gone gone) {
  auto recordsOf = [&](ListKind kind) {
    return [&, kind](const auto& record) {
      if (record.File == nullptr || !doomed(*record.File)) return false;
      gone(kind, *record.File);
      return true;
    };
  };
  DisposeWhere(*lists.Variables, recordsOf(ListKind::Variables));
  DisposeWhere(*lists.Methods, recordsOf(ListKind::Methods));
  DisposeWhere(*lists.Objects, recordsOf(ListKind::Objects));
  DisposeWhere(*lists.InterfaceMethods, recordsOf(ListKind::InterfaceMethods));
  DisposeWhere(*lists.Interfaces, recordsOf(ListKind::Interfaces));
  return DisposeWhere(*lists.Files, [&](const FileInfo& file) {
    if (!doomed(file)) return false;
    gone(ListKind::Files, file);
    return true;
  });
}

// Paths are cut at the length limit, so two listed names may give one path.
template <class Listed>
bool MayHaveBeenCut(const Listed& listed) {
  return std::any_of(listed.begin(), listed.end(),
                     [](const auto& file) { return file.path.size() >= kMaxPathLength; });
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
  if (load.state == DatabaseState::Loaded) lists_ = std::move(load.lists);
  const bool unusable = load.state == DatabaseState::Damaged || load.state == DatabaseState::OtherVersion;

  std::vector<ListedFile> listed;
  for (const std::string_view name : kDefinitionDirectoryNames) ListDefinitionFiles(DefinitionDirectory(root, name), listed);
  if (MayHaveBeenCut(listed)) {
    ParseOneAtATime(listed, report);
    if (report.filesParsed == 0 && report.unreadable.empty() && !unusable) return report;
    report.filesSwept = SweepStaleFiles();
  } else {
    const std::vector<ListedFile> toParse = FilesToParse(std::move(listed));
    if (toParse.empty() && !unusable) return report;
    // Changed and gone files alike: loaded, and not confirmed by a listing.
    report.filesSwept = ReplaceFiles(toParse, [](const FileInfo& file) { return file.Current == 0; }, report);
  }

  report.saveAttempted = true;
  report.saved =
      SaveDatabaseFile(owner_, sources_.fileSystem, databasePath, DatabaseTemporaryPath(root), lists_);
  return report;
}

std::uint32_t InformationDatabase::ScanDefinitionDirectory(std::string_view directory) {
  if (!lists_.Complete()) return 0;
  std::vector<ListedFile> listed;
  if (!ListDefinitionFiles(directory, listed)) return 0;
  BuildReport report;
  if (MayHaveBeenCut(listed)) {
    ParseOneAtATime(listed, report);
  } else {
    const std::vector<ListedFile> toParse = FilesToParse(std::move(listed));
    std::unordered_set<const FileInfo*> changed;
    for (const ListedFile& file : toParse) {
      if (file.stored != nullptr) changed.insert(file.stored);
    }
    ReplaceFiles(toParse, [&](const FileInfo& file) { return changed.count(&file) != 0; }, report);
  }
  return report.filesParsed + static_cast<std::uint32_t>(report.unreadable.size());
}

bool InformationDatabase::ListDefinitionFiles(std::string_view directory, std::vector<ListedFile>& listed) {
  std::string pattern(directory);
  AppendBounded(pattern, kDefinitionFilePattern);
  std::vector<ports::DirectoryEntry> entries;
  if (!sources_.fileSystem.FindEntries(pattern, entries)) return false;
  for (const ports::DirectoryEntry& entry : entries) {
    // A directory (or anything else) named like a definition file is none.
    if (!entry.isFile || !IsDefinitionFileName(entry.name)) continue;
    ListedFile& file = listed.emplace_back();
    file.path.assign(directory);
    AppendBounded(file.path, entry.name);
    file.lastWriteTime = entry.lastWriteTime;
  }
  return true;
}

std::vector<InformationDatabase::ListedFile> InformationDatabase::FilesToParse(std::vector<ListedFile> listed) {
  std::vector<ListedFile> toParse;
  // A directory lists its files mostly in the file list's order, so the
  // file after the one found last is tried before a search.
  const auto files = lists_.Files->Items();
  std::size_t next = files.size();
  auto knownFile = [&](const std::string& path) -> FileInfo* {
    if (next < files.size() && files[next]->Path.View() == path) return files[next++].get();
    const auto place = lists_.Files->Search(path.c_str());
    if (!place.found) return nullptr;
    next = place.index + 1;
    return files[place.index].get();
  };
  for (ListedFile& file : listed) {
    if (FileInfo* known = knownFile(file.path)) {
      if (known->LastWriteTime == file.lastWriteTime) {
        known->Current = 1;
        continue;
      }
      // Changed: its listing confirms it no longer, also where an earlier
      // parse had (lists kept from before, when the stored file did not
      // load), so its records go with the unconfirmed ones.
      known->Current = 0;
      file.stored = known;
    }
    toParse.push_back(std::move(file));
  }
  return toParse;
}

template <class Doomed>
std::uint32_t InformationDatabase::ReplaceFiles(std::span<const ListedFile> files, Doomed doomed,
                                                BuildReport& report) {
  SequentialGrowth growth(lists_, files.size());
  std::unordered_map<const FileInfo*, std::size_t> turnOf;
  for (std::size_t turn = 0; turn < files.size(); ++turn) {
    if (files[turn].stored != nullptr) turnOf.emplace(files[turn].stored, turn);
  }
  // A file's records lie together, so the last file asked about is the
  // best guess.
  const FileInfo* lastFile = nullptr;
  std::optional<std::size_t> lastTurn;
  std::uint32_t unnamed = 0;
  RemoveFiles(lists_, doomed, [&](ListKind kind, const FileInfo& file) {
    if (&file != lastFile) {
      lastFile = &file;
      const auto found = turnOf.find(&file);
      lastTurn = found != turnOf.end() ? std::optional<std::size_t>(found->second) : std::nullopt;
    }
    if (lastTurn) {
      growth.Removed(kind, *lastTurn);
    } else if (kind == ListKind::Files) {
      ++unnamed;
    }
  });
  for (std::size_t turn = 0; turn < files.size(); ++turn) {
    const SequentialGrowth::Counts before = SequentialGrowth::CountsOf(lists_);
    Parse(files[turn], report);
    growth.Parsed(turn, before, SequentialGrowth::CountsOf(lists_));
  }
  growth.Apply(lists_);
  return unnamed;
}

void InformationDatabase::ParseOneAtATime(std::span<const ListedFile> listed, BuildReport& report) {
  for (const ListedFile& file : listed) {
    if (FileInfo* known = lists_.Files->Find(file.path.c_str())) {
      if (known->LastWriteTime == file.lastWriteTime) {
        known->Current = 1;
        continue;
      }
      RemoveFileInfo(file.path);
    }
    Parse(file, report);
  }
}

void InformationDatabase::Parse(const ListedFile& file, BuildReport& report) {
  if (ParseDefinition(lists_, sources_, file.path, file.lastWriteTime) == ParseOutcome::Unreadable) {
    report.unreadable.push_back(file.path);
  } else {
    ++report.filesParsed;
  }
}

void InformationDatabase::RemoveFileInfo(std::string_view path) {
  if (!lists_.Complete()) return;
  const std::string key(path);
  const FileInfo* file = lists_.Files->Find(key.c_str());
  if (file == nullptr) return;
  RemoveFiles(lists_, [file](const FileInfo& candidate) { return &candidate == file; }, [](ListKind, const FileInfo&) {});
}

std::uint32_t InformationDatabase::SweepStaleFiles() {
  if (!lists_.Complete()) return 0;
  return RemoveFiles(lists_, [](const FileInfo& file) { return file.Current == 0; }, [](ListKind, const FileInfo&) {});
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
