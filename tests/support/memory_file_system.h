// MemoryFileSystem: an in-memory file system for tests.
//
// Files are byte vectors keyed by their path; '/' and '\\' both separate and
// count as the same character, everything else compares exactly (letter case
// included).  Directories are implied by the paths of what they hold, or added
// on their own with AddDirectory.  Opening follows the Windows rules:
// the creation dispositions, the access rights (a read-only handle cannot
// write), and the share modes (an open succeeds only when every open handle
// of the file shares the new handle's access and the new share mode shares
// every open handle's access, so share mode 0 is exclusive).  Wildcards * and
// ? match case-sensitively in the last path component.
//
// Every file has a last-write time.  A file's time is set when it is added,
// written or truncated, from a clock that advances by one second each time,
// so a later change always gives a later time; SetLastWriteTime sets one.
// FindEntries matches letters without regard to case and answers the
// entries in ascending byte order of their names.
//
// It records what was done, so tests can assert which files were opened, read
// and written, and how often; and it can be told to fail a given operation on
// a given path.  Open files keep working after the file system is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ports/file_system.h"

namespace morvane::test_support {

class MemoryFileSystem final : public ports::FileSystem {
 public:
  enum class Fault { Open, Read, Write, Seek, Size, Truncate, Rename, Remove };

  MemoryFileSystem();
  ~MemoryFileSystem() override;
  MemoryFileSystem(const MemoryFileSystem&) = delete;
  MemoryFileSystem& operator=(const MemoryFileSystem&) = delete;

  // --- Contents ---
  // Creates or replaces a file.
  void AddFile(std::string_view path, std::string_view contents = {});
  void AddDirectory(std::string_view path);
  bool HasFile(std::string_view path) const;
  // The paths of every file, in ascending order.
  std::vector<std::string> FilePaths() const;
  // The file's last-write time (0 when there is no such file), and setting it.
  std::uint64_t LastWriteTime(std::string_view path) const;
  void SetLastWriteTime(std::string_view path, std::uint64_t time);
  // The file's bytes; nothing when there is no such file.
  std::optional<std::string> Contents(std::string_view path) const;
  // How many handles of the file are open now.
  std::uint32_t OpenHandleCount(std::string_view path) const;

  // --- Records ---
  // Every successful Open, in order.
  const std::vector<std::string>& OpenedPaths() const;
  // Every Open that failed, in order.
  const std::vector<std::string>& FailedOpens() const;
  // The paths read from (at least one Read call) and written to.
  std::set<std::string> ReadPaths() const;
  std::set<std::string> WrittenPaths() const;
  // Read and Write calls on the file's handles.
  std::uint32_t ReadCalls(std::string_view path) const;
  std::uint32_t WriteCalls(std::string_view path) const;
  void ClearRecords();

  // --- Faults ---
  // Makes every later operation of that kind on that path fail.
  void InjectFault(std::string_view path, Fault fault);
  void ClearFaults();

  // --- ports::FileSystem ---
  std::unique_ptr<ports::File> Open(std::string_view path, ports::FileAccess access, std::uint32_t shareMode,
                                    ports::FileCreation creation) override;
  bool MatchExists(std::string_view pattern) override;
  bool ListDirectory(std::string_view path, std::vector<ports::DirectoryEntry>& entries) override;
  bool IsDirectory(std::string_view path) override;
  bool FindEntries(std::string_view pattern, std::vector<ports::DirectoryEntry>& entries) override;
  bool Rename(std::string_view from, std::string_view to) override;
  // Open handles of the file keep working.
  bool RemoveFile(std::string_view path) override;

  struct State;  // shared with the open files

 private:
  std::shared_ptr<State> state_;
};

}  // namespace morvane::test_support
