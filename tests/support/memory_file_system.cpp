/*
 * Keeps a file system in memory: files are byte vectors in a map keyed by path, and a directory
 * exists because it was added or because something lies below it. Open checks the path, the faults
 * to inject, the creation mode and the share modes, then hands out a MemoryFile that reads and
 * writes the shared FileNode at its own position. Calls and bytes are counted in a PathRecord for
 * each path, which also holds the faults, so a test can inject a failure and later ask what was
 * done. The maps, the records and a clock that advances with each change sit in one State, which
 * the open files share with the file system.
 */
#include "support/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "ports/wildcard_match.h"

namespace morvane::test_support {

using ports::DirectoryEntry;
using ports::File;
using ports::FileAccess;
using ports::FileCreation;
using ports::SeekOrigin;

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Paths compare with '/' and '\\' as the same separator.
char PathChar(char c) { return c == '/' ? '\\' : c; }

// Orders the path maps so that "a/b" and "a\b" are one key; letter case still counts. The spelling
// stored first stays the key's text, and FilePaths returns that one. is_transparent lets find and
// count take a string_view without building a std::string.
struct PathLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return PathChar(x) < PathChar(y); });
  }
};

// A plain character prefix: "src2/a" starts with "src" here. Callers that ask about directories
// must check for the separator themselves, as LiesInside and ChildOf do.
bool StartsWithPath(std::string_view path, std::string_view prefix) {
  return path.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), path.begin(), [](char x, char y) { return PathChar(x) == PathChar(y); });
}

// The size limit keeps a lone "/" as it is; without it the root would become "", which stands for
// the top level elsewhere.
std::string_view WithoutTrailingSeparators(std::string_view path) {
  while (path.size() > 1 && IsSeparator(path.back())) path.remove_suffix(1);
  return path;
}

// A pattern's last component, which its wildcards may stand in, and the
// directory that holds it ("" for the top level).
struct PatternParts {
  std::string_view directory;
  std::string_view name;
};

PatternParts SplitPattern(std::string_view pattern) {
  const std::size_t separator = pattern.find_last_of("/\\");
  if (separator == std::string_view::npos) return {std::string_view(), pattern};
  return {pattern.substr(0, separator), pattern.substr(separator + 1)};
}

// Whether path lies below directory (ChildOf without making the child).
bool LiesInside(std::string_view directory, std::string_view path) {
  // The directory must not be empty, since its last character is read below; IsDirectory returns
  // early for "". For "src", the path "src/a.inc" leaves "/a.inc" and lies inside, while
  // "src2/a.inc" leaves "2/a.inc" and does not.
  if (!StartsWithPath(path, directory)) return false;
  std::string_view rest = path.substr(directory.size());
  if (!IsSeparator(directory.back())) {
    if (rest.empty() || !IsSeparator(rest.front())) return false;
    rest.remove_prefix(1);
  }
  // The directory itself ("src/" in "src") and a doubled separator ("src//a") do not count as
  // something inside.
  return !rest.empty() && !IsSeparator(rest.front());
}

bool CanRead(FileAccess access) { return (static_cast<std::uint32_t>(access) & 1u) != 0; }
bool CanWrite(FileAccess access) { return (static_cast<std::uint32_t>(access) & 2u) != 0; }

// The child of directory that path lies in, if it lies in one; directory ""
// is the top level.
std::optional<DirectoryEntry> ChildOf(std::string_view directory, std::string_view path) {
  // Cuts the directory off and takes the next component. With "src", the path "src/inc/a.inc"
  // gives "inc" as a directory, because a separator follows it, and "src/a.inc" gives "a.inc" with
  // isDirectory false.
  std::string_view rest = path;
  if (!directory.empty()) {
    if (!StartsWithPath(path, directory)) return std::nullopt;
    rest.remove_prefix(directory.size());
    // A directory kept with its separator ("/") needs no second one.
    if (!IsSeparator(directory.back())) {
      if (rest.empty() || !IsSeparator(rest.front())) return std::nullopt;
      rest.remove_prefix(1);
    }
  }
  if (rest.empty() || IsSeparator(rest.front())) return std::nullopt;
  const std::size_t separator = rest.find_first_of("/\\");
  // Without a further separator the position is npos, and substr then takes the whole rest.
  return DirectoryEntry{std::string(rest.substr(0, separator)), separator != std::string_view::npos};
}

}  // namespace

// One successful Open that is still in force. The access and share mode stay on the node so that
// later opens can be checked against them.
struct OpenHandle {
  std::uint64_t id;
  FileAccess access;
  std::uint32_t shareMode;
};

// What was done to a path, and what is to fail there.  Kept by path, so a
// file removed and added again, or renamed, goes on counting under its path.
struct PathRecord {
  std::uint32_t readCalls = 0;
  std::uint32_t writeCalls = 0;
  std::uint32_t seekCalls = 0;
  std::uint32_t sizeCalls = 0;
  std::uint64_t bytesRead = 0;
  std::set<MemoryFileSystem::Fault> faults;

  bool Faulty(MemoryFileSystem::Fault fault) const { return faults.count(fault) != 0; }
};

// The file itself, apart from its name in the map. The map and the open MemoryFiles own it
// together, so it outlives RemoveFile, or being replaced by Rename, until the last handle closes.
struct FileNode {
  std::string path;
  std::vector<unsigned char> bytes;
  std::vector<OpenHandle> openHandles;
  std::uint64_t lastWriteTime = 0;
  // The record of the path the file has now (records are never erased, so
  // an open file counts without looking its path up).
  PathRecord* record = nullptr;
};

struct MemoryFileSystem::State {
  std::map<std::string, std::shared_ptr<FileNode>, PathLess> files;
  std::set<std::string, PathLess> directories;
  std::vector<std::string> openedPaths;
  std::vector<std::string> failedOpens;
  std::map<std::string, PathRecord, PathLess> records;
  std::uint64_t nextHandleId = 1;
  // 2023-01-01 as a Win32 file time; each change is one second later.
  std::uint64_t clock = 133'170'048'000'000'000;

  // A file time counts 100 ns steps, so 10'000'000 of them are one second. The clock moves before
  // it is returned: the first change gets 133'170'048'010'000'000. Times are thus repeatable and
  // differ between two changes.
  std::uint64_t Tick() { return clock += 10'000'000; }

  // Makes the record when there is none. The reference stays valid as the map grows, because a
  // std::map does not move its elements; FileNode::record depends on that.
  PathRecord& RecordOf(std::string_view path) {
    auto found = records.find(path);
    if (found == records.end()) found = records.emplace(std::string(path), PathRecord{}).first;
    return found->second;
  }
  // Looks without inserting, so asking for a count or a fault leaves no record behind.
  const PathRecord* FindRecord(std::string_view path) const {
    const auto found = records.find(path);
    return found == records.end() ? nullptr : &found->second;
  }
  bool Faulty(std::string_view path, Fault fault) const {
    const PathRecord* record = FindRecord(path);
    return record != nullptr && record->Faulty(fault);
  }
  // The paths whose record counts something.
  template <class Counted>
  std::set<std::string> PathsWhere(Counted counted) const {
    std::set<std::string> paths;
    for (const auto& [path, record] : records) {
      if (counted(record) != 0) paths.insert(path);
    }
    return paths;
  }
  // Nodes must be made here, because MemoryFile follows the record pointer without a null check.
  std::shared_ptr<FileNode> NewNode(std::string_view path) {
    auto node = std::make_shared<FileNode>(FileNode{std::string(path), {}, {}});
    node->record = &RecordOf(path);
    return node;
  }

  // A directory need not have been added: "src" is one as soon as "src/a.inc" exists, and stops
  // being one when that file goes, unless it was added or something else lies below it.
  bool IsDirectory(std::string_view path) const {
    path = WithoutTrailingSeparators(path);
    if (path.empty()) return false;
    if (directories.count(path) != 0) return true;
    auto inside = [&](std::string_view key) { return LiesInside(path, key); };
    return std::any_of(files.begin(), files.end(), [&](const auto& file) { return inside(file.first); }) ||
           std::any_of(directories.begin(), directories.end(), [&](const std::string& dir) { return inside(dir); });
  }

  // The entries of a directory in ascending byte order of their names.
  std::vector<DirectoryEntry> Children(std::string_view directory) const {
    std::map<std::string, DirectoryEntry> children;  // names compare exactly
    // Several keys can lead to the same child, so they are merged by name. With the files
    // "src/a.inc", "src/inc/b.inc" and "src/inc/c.inc", listing "src" gives "a.inc" as a file and
    // one directory "inc".
    auto add = [&](std::string_view key, bool keyIsDirectory, const FileNode* node) {
      auto child = ChildOf(directory, key);
      if (!child) return;
      DirectoryEntry& entry = children.try_emplace(child->name, DirectoryEntry{child->name}).first->second;
      // keyIsDirectory covers an added directory that is itself the child: "src/inc" in "src" has
      // no separator after "inc", so ChildOf alone would not call it a directory.
      if (child->isDirectory || keyIsDirectory) {
        entry.isDirectory = true;
      } else if (node != nullptr) {
        entry.isFile = true;
        entry.lastWriteTime = node->lastWriteTime;
      }
    };
    for (const auto& [key, node] : files) add(key, false, node.get());
    for (const std::string& dir : directories) add(dir, true, nullptr);
    std::vector<DirectoryEntry> entries;
    for (auto& [name, entry] : children) entries.push_back(std::move(entry));
    return entries;
  }
};

namespace {

// Sharing must hold both ways, as with CreateFile: the earlier handle must permit the new access,
// and the new share mode must permit the access already held. A reader that shares only kRead is
// therefore refused while a writer is open, even if that writer shares kRead.
bool SharesWith(FileAccess access, std::uint32_t shareMode, const OpenHandle& other) {
  using ports::share::kRead;
  using ports::share::kWrite;
  if (CanRead(access) && (other.shareMode & kRead) == 0) return false;
  if (CanWrite(access) && (other.shareMode & kWrite) == 0) return false;
  if (CanRead(other.access) && (shareMode & kRead) == 0) return false;
  if (CanWrite(other.access) && (shareMode & kWrite) == 0) return false;
  return true;
}

// One open handle with its own position over shared bytes; a write through one handle is seen at
// once by the others on the same node. Holding the State keeps the records alive that the node
// points to, even after the MemoryFileSystem is gone.
class MemoryFile final : public File {
 public:
  MemoryFile(std::shared_ptr<MemoryFileSystem::State> state, std::shared_ptr<FileNode> node, OpenHandle handle)
      : state_(std::move(state)), node_(std::move(node)), handle_(handle) {}
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  ~MemoryFile() override {
    // Removes just this handle by its id, since others may have the same access and share mode.
    // Until then it can make later opens fail.
    std::erase_if(node_->openHandles, [&](const OpenHandle& open) { return open.id == handle_.id; });
  }

  bool Read(void* destination, std::uint32_t count, std::uint32_t& bytesRead) override {
    bytesRead = 0;
    // Counted before the checks, so a refused read shows up in ReadCalls too.
    ++node_->record->readCalls;
    if (!CanRead(handle_.access) || Faulty(Fault::Read)) return false;
    const std::vector<unsigned char>& bytes = node_->bytes;
    // At or beyond the end the read succeeds with 0 bytes, as ReadFile does. With 10 bytes and the
    // position at 8, a read of 4 returns 2 and the next one 0.
    if (position_ < bytes.size()) {
      bytesRead = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, bytes.size() - position_));
      std::memcpy(destination, bytes.data() + position_, bytesRead);
      position_ += bytesRead;
      node_->record->bytesRead += bytesRead;
    }
    return true;
  }

  bool Write(const void* source, std::uint32_t count, std::uint32_t& bytesWritten) override {
    bytesWritten = 0;
    ++node_->record->writeCalls;
    if (!CanWrite(handle_.access) || Faulty(Fault::Write)) return false;
    if (count == 0) return true;  // as WriteFile and write(2): a null write changes no file
    std::vector<unsigned char>& bytes = node_->bytes;
    // A position beyond the end is filled up with zeros: with 3 bytes, position 5 and count 2, the
    // file grows to 7 and bytes 3 and 4 are 0.
    if (bytes.size() < position_ + count) bytes.resize(position_ + count);
    std::memcpy(bytes.data() + position_, source, count);
    position_ += count;
    bytesWritten = count;
    node_->lastWriteTime = state_->Tick();
    return true;
  }

  bool Seek(std::int64_t distance, SeekOrigin origin, std::uint64_t& newPosition) override {
    ++node_->record->seekCalls;
    if (Faulty(Fault::Seek)) return false;
    std::int64_t base = 0;
    switch (origin) {
      case SeekOrigin::Begin: base = 0; break;
      case SeekOrigin::Current: base = static_cast<std::int64_t>(position_); break;
      case SeekOrigin::End: base = static_cast<std::int64_t>(node_->bytes.size()); break;
      default: return false;
    }
    // base is not negative, so negating it cannot overflow. From 10, a distance of -10 reaches 0
    // and -11 fails, leaving the position and newPosition untouched. Going beyond the end is
    // allowed; the file grows only on a later Write or Truncate.
    if (distance < -base) return false;  // before the start of the file
    position_ = static_cast<std::uint64_t>(base + distance);
    newPosition = position_;
    return true;
  }

  bool Size(std::uint64_t& size) override {
    ++node_->record->sizeCalls;
    if (Faulty(Fault::Size)) return false;
    size = node_->bytes.size();
    return true;
  }

  bool Truncate() override {
    if (!CanWrite(handle_.access) || Faulty(Fault::Truncate)) return false;
    // Sets the size to the position, so this also extends the file with zeros when the position
    // lies beyond the end.
    node_->bytes.resize(position_);
    node_->lastWriteTime = state_->Tick();
    return true;
  }

 private:
  using Fault = MemoryFileSystem::Fault;
  // Asks the record at the time of the call, so a fault injected after Open hits handles that are
  // already open.
  bool Faulty(Fault fault) const { return node_->record->Faulty(fault); }

  std::shared_ptr<MemoryFileSystem::State> state_;
  std::shared_ptr<FileNode> node_;
  OpenHandle handle_;
  std::uint64_t position_ = 0;
};

}  // namespace

MemoryFileSystem::MemoryFileSystem() : state_(std::make_shared<State>()) {}
MemoryFileSystem::~MemoryFileSystem() = default;

void MemoryFileSystem::AddFile(std::string_view path, std::string_view contents) {
  // An existing node is refilled in place, so open handles see the new contents; share modes and
  // faults are not consulted.
  auto& node = state_->files[std::string(path)];
  if (!node) node = state_->NewNode(path);
  node->bytes.assign(contents.begin(), contents.end());
  node->lastWriteTime = state_->Tick();
}

void MemoryFileSystem::AddDirectory(std::string_view path) {
  state_->directories.emplace(WithoutTrailingSeparators(path));
}

bool MemoryFileSystem::HasFile(std::string_view path) const { return state_->files.count(path) != 0; }

std::vector<std::string> MemoryFileSystem::FilePaths() const {
  std::vector<std::string> paths;
  for (const auto& [path, node] : state_->files) paths.push_back(path);
  return paths;
}

std::uint64_t MemoryFileSystem::LastWriteTime(std::string_view path) const {
  const auto found = state_->files.find(path);
  return found == state_->files.end() ? 0 : found->second->lastWriteTime;
}

void MemoryFileSystem::SetLastWriteTime(std::string_view path, std::uint64_t time) {
  // Leaves the clock alone: the next change stamps the file from the clock again, even if that is
  // earlier than the time set here. An unknown path is ignored.
  if (auto found = state_->files.find(path); found != state_->files.end()) found->second->lastWriteTime = time;
}

std::optional<std::string> MemoryFileSystem::Contents(std::string_view path) const {
  const auto found = state_->files.find(path);
  if (found == state_->files.end()) return std::nullopt;
  const std::vector<unsigned char>& bytes = found->second->bytes;
  return std::string(bytes.begin(), bytes.end());
}

// Counts the node now under the path; handles still open on a removed or replaced file are not
// included.
std::uint32_t MemoryFileSystem::OpenHandleCount(std::string_view path) const {
  const auto found = state_->files.find(path);
  return found == state_->files.end() ? 0 : static_cast<std::uint32_t>(found->second->openHandles.size());
}

const std::vector<std::string>& MemoryFileSystem::OpenedPaths() const { return state_->openedPaths; }
const std::vector<std::string>& MemoryFileSystem::FailedOpens() const { return state_->failedOpens; }

std::set<std::string> MemoryFileSystem::ReadPaths() const {
  return state_->PathsWhere([](const PathRecord& record) { return record.readCalls; });
}

std::set<std::string> MemoryFileSystem::WrittenPaths() const {
  return state_->PathsWhere([](const PathRecord& record) { return record.writeCalls; });
}

namespace {

// What the record of the path counts; 0 when nothing was done there.
template <class Count>
Count Recorded(const PathRecord* record, Count PathRecord::*count) {
  return record == nullptr ? 0 : record->*count;
}

}  // namespace

std::uint32_t MemoryFileSystem::ReadCalls(std::string_view path) const {
  return Recorded(state_->FindRecord(path), &PathRecord::readCalls);
}

std::uint32_t MemoryFileSystem::WriteCalls(std::string_view path) const {
  return Recorded(state_->FindRecord(path), &PathRecord::writeCalls);
}

std::uint32_t MemoryFileSystem::SeekCalls(std::string_view path) const {
  return Recorded(state_->FindRecord(path), &PathRecord::seekCalls);
}

std::uint32_t MemoryFileSystem::SizeCalls(std::string_view path) const {
  return Recorded(state_->FindRecord(path), &PathRecord::sizeCalls);
}

std::uint64_t MemoryFileSystem::BytesRead(std::string_view path) const {
  return Recorded(state_->FindRecord(path), &PathRecord::bytesRead);
}

void MemoryFileSystem::ClearRecords() {
  state_->openedPaths.clear();
  state_->failedOpens.clear();
  // Resets the counts in place and carries the faults over. Erasing the records instead would
  // leave the nodes' record pointers dangling.
  for (auto& [path, record] : state_->records) record = PathRecord{0, 0, 0, 0, 0, std::move(record.faults)};
}

// The file need not exist yet, so a fault can be set up for a path that is created later.
void MemoryFileSystem::InjectFault(std::string_view path, Fault fault) { state_->RecordOf(path).faults.insert(fault); }

void MemoryFileSystem::ClearFaults() {
  for (auto& [path, record] : state_->records) record.faults.clear();
}

std::unique_ptr<File> MemoryFileSystem::Open(std::string_view path, FileAccess access, std::uint32_t shareMode,
                                             FileCreation creation) {
  State& state = *state_;
  auto fail = [&]() -> std::unique_ptr<File> {
    state.failedOpens.emplace_back(path);
    return nullptr;
  };
  const bool knownCreation = creation == FileCreation::CreateNew || creation == FileCreation::CreateAlways ||
                             creation == FileCreation::OpenExisting || creation == FileCreation::OpenAlways;
  // These checks come before the lookup and the creation, so an open refused here leaves neither a
  // new file nor a path record, just an entry in failedOpens.
  if (path.empty() || path.find('\0') != std::string_view::npos || !knownCreation ||
      (!CanRead(access) && !CanWrite(access)) || state.Faulty(path, Fault::Open) || state.IsDirectory(path))
    return fail();

  auto found = state.files.find(path);
  if (found != state.files.end() && creation == FileCreation::CreateNew) return fail();
  if (found == state.files.end()) {
    if (creation == FileCreation::OpenExisting) return fail();
    found = state.files.emplace(std::string(path), state.NewNode(path)).first;
    found->second->lastWriteTime = state.Tick();
  }
  const std::shared_ptr<FileNode>& node = found->second;
  for (const OpenHandle& other : node->openHandles) {
    if (!SharesWith(access, shareMode, other)) return fail();
  }
  // Emptied only after the share check, so a refused CreateAlways leaves the old contents. A file
  // just created passes here too and takes a second clock step.
  if (creation == FileCreation::CreateAlways) {
    node->bytes.clear();
    node->lastWriteTime = state.Tick();
  }

  const OpenHandle handle{state.nextHandleId++, access, shareMode};
  node->openHandles.push_back(handle);
  state.openedPaths.emplace_back(path);
  return std::make_unique<MemoryFile>(state_, node, handle);
}

bool MemoryFileSystem::MatchExists(std::string_view pattern) {
  const PatternParts parts = SplitPattern(pattern);
  // Without a wildcard the whole pattern is an ordinary path, which may name a file or a
  // directory.
  if (!ports::HasWildcard(parts.name)) return HasFile(pattern) || state_->IsDirectory(pattern);
  const std::vector<DirectoryEntry> entries = state_->Children(parts.directory);
  return std::any_of(entries.begin(), entries.end(),
                     [&](const DirectoryEntry& entry) { return ports::MatchesWildcard(parts.name, entry.name); });
}

bool MemoryFileSystem::ListDirectory(std::string_view path, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  // The empty path fails here, although FindEntries takes an empty directory part as the top
  // level.
  if (!state_->IsDirectory(path)) return false;
  entries = state_->Children(WithoutTrailingSeparators(path));
  return true;
}

bool MemoryFileSystem::IsDirectory(std::string_view path) { return state_->IsDirectory(path); }

bool MemoryFileSystem::FindEntries(std::string_view pattern, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  if (pattern.find('\0') != std::string_view::npos) return false;
  const auto [directory, name] = SplitPattern(pattern);
  if (!directory.empty() && !state_->IsDirectory(directory)) return false;
  for (DirectoryEntry& entry : state_->Children(directory)) {
    // Finding nothing is still success with an empty list; false is kept for a null character in
    // the pattern or a directory that does not exist.
    if (ports::MatchesWildcardNoCase(name, entry.name)) entries.push_back(std::move(entry));
  }
  return true;
}

bool MemoryFileSystem::Rename(std::string_view from, std::string_view to) {
  State& state = *state_;
  const auto source = state.files.find(from);
  if (source == state.files.end() || from.find('\0') != std::string_view::npos ||
      to.find('\0') != std::string_view::npos || to.empty() || state.IsDirectory(to) ||
      state.Faulty(from, Fault::Rename) || state.Faulty(to, Fault::Rename))
    return false;
  // This copy keeps the node alive across the erase. Erasing first also lets a file be renamed to
  // its own path with other separators, which is the same key.
  std::shared_ptr<FileNode> node = source->second;
  state.files.erase(source);
  node->path.assign(to);
  // Handles already open count, and meet faults, under the new path from here on.
  node->record = &state.RecordOf(to);
  // Replaces a file already at the target; handles open on that one keep its old node. Share modes
  // are not checked, and the moved file keeps its last write time.
  state.files[std::string(to)] = std::move(node);
  return true;
}

bool MemoryFileSystem::RemoveFile(std::string_view path) {
  const auto found = state_->files.find(path);
  if (found == state_->files.end() || state_->Faulty(path, Fault::Remove)) return false;
  // Drops just the map's share of the node, so open handles go on working on the detached bytes. A
  // file added again under the path gets a new node but the same record.
  state_->files.erase(found);
  return true;
}

}  // namespace morvane::test_support
