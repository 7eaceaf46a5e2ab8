// The file-system port: the only way the portable core touches files.
//
// SystemFileSystem() is the process's real file system: the POSIX adapter in
// native builds, the Win32 adapter (src/core) in the Windows build.  Tests use
// an in-memory implementation (tests/support/memory_file_system.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::ports {

// Access rights, as GENERIC_READ / GENERIC_WRITE.
enum class FileAccess : std::uint32_t { Read = 1, Write = 2, ReadWrite = 3 };

// Share modes, as the FILE_SHARE_* bits.  0 is exclusive: no other open of the
// same file succeeds while this one is open.
namespace share {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kRead = 1;
inline constexpr std::uint32_t kWrite = 2;
}  // namespace share

// Creation dispositions, with their Win32 values.  CreateNew fails when the
// name is taken, also by a link (dangling or not), so that what it opens is
// a file it made.
enum class FileCreation : std::uint32_t { CreateNew = 1, CreateAlways = 2, OpenExisting = 3, OpenAlways = 4 };

enum class SeekOrigin : std::uint32_t { Begin = 0, Current = 1, End = 2 };

// An open file; the destructor closes it.
class File {
 public:
  virtual ~File() = default;

  // Reads up to count bytes.  Fewer at the end of the file is no failure.
  virtual bool Read(void* destination, std::uint32_t count, std::uint32_t& bytesRead) = 0;
  virtual bool Write(const void* source, std::uint32_t count, std::uint32_t& bytesWritten) = 0;
  // Moves the file pointer; newPosition receives the absolute position.
  virtual bool Seek(std::int64_t distance, SeekOrigin origin, std::uint64_t& newPosition) = 0;
  virtual bool Size(std::uint64_t& size) = 0;
  // Sets the end of the file at the current position.
  virtual bool Truncate() = 0;
};

struct DirectoryEntry {
  std::string name;  // the last path component
  bool isDirectory = false;
  // A regular file (natively after following symbolic links); neither this
  // nor isDirectory for a device, a socket or a link that leads nowhere.
  bool isFile = false;
  // The last-write time as a Win32 file time: 100-nanosecond intervals
  // since 1601-01-01 UTC (natively from the modification time).
  std::uint64_t lastWriteTime = 0;
};

// The Win32 file time of a POSIX time (seconds and nanoseconds since
// 1970-01-01 UTC); 0 for a time before 1601, all bits set beyond the range.
std::uint64_t FileTimeFromUnixTime(std::int64_t seconds, std::int64_t nanoseconds) noexcept;

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Null when the file cannot be opened with that access, share mode and
  // creation disposition.
  virtual std::unique_ptr<File> Open(std::string_view path, FileAccess access,
                                     std::uint32_t shareMode, FileCreation creation) = 0;

  // True when at least one file or directory matches the name, which may hold
  // the wildcards * and ? in its last component.
  virtual bool MatchExists(std::string_view pattern) = 0;

  // The entries of a directory (without "." and ".."), in no particular order;
  // false when it cannot be read.
  virtual bool ListDirectory(std::string_view path, std::vector<DirectoryEntry>& entries) = 0;

  // True when the path names a directory.
  virtual bool IsDirectory(std::string_view path) = 0;

  // The entries that match pattern, a path whose last component may hold
  // the wildcards * and ?, with letters matched without regard to case as a
  // Windows directory search matches them; never "." or "..".  On Windows
  // they come in the directory search's own order (FindFirstFile and
  // FindNextFile with the pattern as it is); natively and in memory in
  // ascending byte order of their names.  An existing directory without a
  // match gives no entries; false when the directory cannot be searched.
  virtual bool FindEntries(std::string_view pattern, std::vector<DirectoryEntry>& entries) = 0;

  // Moves the file from over the file to, replacing it if it exists, in one
  // step where the system can (MoveFileEx with MOVEFILE_REPLACE_EXISTING;
  // rename natively).  False, and nothing changed, on failure.
  virtual bool Rename(std::string_view from, std::string_view to) = 0;

  // Deletes the file; false when it cannot be deleted (missing, a directory).
  virtual bool RemoveFile(std::string_view path) = 0;
};

FileSystem& SystemFileSystem();

// File names as the system's file functions spell them, from UTF-8 and back
// to UTF-8 (the spelling of the language server's clients): the same bytes
// natively; on Windows the ANSI code page, a character it lacks becoming
// "?".  Bytes that are not UTF-8 stay as they are.
std::string SystemFileNameOfUtf8(std::string_view utf8);
std::string Utf8OfSystemFileName(std::string_view name);

}  // namespace morvane::ports
