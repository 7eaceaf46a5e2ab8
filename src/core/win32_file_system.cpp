// The Win32 adapter of the file-system port: the add-in's real file system.
// Access, share mode and creation disposition go to CreateFileA unchanged;
// wildcard matching is the system's own directory search.
#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "core/win32_handle.h"
#include "ports/file_system.h"

namespace morvane::ports {
namespace {

using shell::FindHandle;
using shell::UniqueHandle;

// A path for the ANSI functions; false when it holds a zero byte, which would
// silently name another file.
bool ToSystemPath(std::string_view path, std::string& systemPath) {
  // An empty path is refused as well, so ListDirectory can look at the last character without a
  // check of its own.
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  systemPath.assign(path);
  return true;
}

bool IsDirectoryEntry(const WIN32_FIND_DATAA& data) { return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// Compares the whole name, so an entry such as ".config" is kept.
bool IsDotEntry(const WIN32_FIND_DATAA& data) {
  const std::string_view name(data.cFileName);
  return name == "." || name == "..";
}

// What a directory search found; everything that is no directory is a file.
DirectoryEntry EntryOf(const WIN32_FIND_DATAA& data) {
  const bool isDirectory = IsDirectoryEntry(data);
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // High 1 and low 5 give 4294967301, in FILETIME units of 100 nanoseconds.
  const std::uint64_t time =
      std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32 | data.ftLastWriteTime.dwLowDateTime;
  return DirectoryEntry{data.cFileName, isDirectory, !isDirectory, time};
}

// The entries a directory search for the pattern finds, "." and ".." left
// out; no match is no failure.
bool SearchEntries(const std::string& systemPattern, std::vector<DirectoryEntry>& entries) {
  WIN32_FIND_DATAA data{};
  const FindHandle search(::FindFirstFileA(systemPattern.c_str(), &data));
  // Only a missing match counts as success with nothing added. A folder in the pattern that does
  // not exist reports ERROR_PATH_NOT_FOUND and so answers false.
  if (!search) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    if (!IsDotEntry(data)) entries.push_back(EntryOf(data));
  } while (::FindNextFileA(search.Get(), &data));
  // The loop ends on any failure of FindNextFileA, so the error code tells the normal end from a
  // broken search, which leaves the entries found so far in the list. The code is read before the
  // holder's destructor calls FindClose, which could change it.
  return ::GetLastError() == ERROR_NO_MORE_FILES;
}

// An open file that owns its handle and closes it on destruction. Read, Write, Seek and Truncate
// share the handle's one file position, so the order of calls matters.
class Win32File final : public File {
 public:
  explicit Win32File(UniqueHandle handle) noexcept : handle_(std::move(handle)) {}

  // At the end of the file this succeeds with bytesRead 0, so a caller that loops must test the
  // count as well as the result.
  bool Read(void* destination, std::uint32_t count, std::uint32_t& bytesRead) override {
    DWORD read = 0;
    const BOOL ok = ::ReadFile(handle_.Get(), destination, count, &read, nullptr);
    bytesRead = read;
    return ok != FALSE;
  }

  bool Write(const void* source, std::uint32_t count, std::uint32_t& bytesWritten) override {
    DWORD written = 0;
    const BOOL ok = ::WriteFile(handle_.Get(), source, count, &written, nullptr);
    bytesWritten = written;
    return ok != FALSE;
  }

  // A negative distance moves back: -10 from End in a file of 100 bytes gives position 90. A
  // target before the start fails and leaves newPosition untouched.
  bool Seek(std::int64_t distance, SeekOrigin origin, std::uint64_t& newPosition) override {
    // Open and Seek cast the port's enum values straight to the Win32 ones; these checks stop the
    // build if the two sets drift apart.
    static_assert(static_cast<DWORD>(SeekOrigin::Begin) == FILE_BEGIN &&
                  static_cast<DWORD>(SeekOrigin::Current) == FILE_CURRENT &&
                  static_cast<DWORD>(SeekOrigin::End) == FILE_END);
    LARGE_INTEGER move{};
    move.QuadPart = distance;
    LARGE_INTEGER position{};
    if (!::SetFilePointerEx(handle_.Get(), move, &position, static_cast<DWORD>(origin))) return false;
    newPosition = static_cast<std::uint64_t>(position.QuadPart);
    return true;
  }

  bool Size(std::uint64_t& size) override {
    LARGE_INTEGER fileSize{};
    if (!::GetFileSizeEx(handle_.Get(), &fileSize)) return false;
    size = static_cast<std::uint64_t>(fileSize.QuadPart);
    return true;
  }

  // Cuts or extends the file to the current position, so Seek comes first: after a seek to 100,
  // the file is 100 bytes long.
  bool Truncate() override { return ::SetEndOfFile(handle_.Get()) != FALSE; }

 private:
  UniqueHandle handle_;
};

// Tests each bit on its own, so a value with both bits set asks for both rights.
DWORD DesiredAccess(FileAccess access) {
  DWORD rights = 0;
  if ((static_cast<std::uint32_t>(access) & static_cast<std::uint32_t>(FileAccess::Read)) != 0) rights |= GENERIC_READ;
  if ((static_cast<std::uint32_t>(access) & static_cast<std::uint32_t>(FileAccess::Write)) != 0) rights |= GENERIC_WRITE;
  return rights;
}

class Win32FileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> Open(std::string_view path, FileAccess access, std::uint32_t shareMode,
                             FileCreation creation) override {
    static_assert(static_cast<DWORD>(FileCreation::CreateNew) == CREATE_NEW &&
                  static_cast<DWORD>(FileCreation::CreateAlways) == CREATE_ALWAYS &&
                  static_cast<DWORD>(FileCreation::OpenExisting) == OPEN_EXISTING &&
                  static_cast<DWORD>(FileCreation::OpenAlways) == OPEN_ALWAYS);
    static_assert(share::kRead == FILE_SHARE_READ && share::kWrite == FILE_SHARE_WRITE);
    std::string systemPath;
    if (!ToSystemPath(path, systemPath)) return nullptr;
    UniqueHandle handle(::CreateFileA(systemPath.c_str(), DesiredAccess(access), shareMode, nullptr,
                                      static_cast<DWORD>(creation), FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) return nullptr;
    return std::make_unique<Win32File>(std::move(handle));
  }

  // Directories count as matches, and "." and ".." are not filtered out here, unlike in the
  // listing methods. Any search failure answers false.
  bool MatchExists(std::string_view pattern) override {
    std::string systemPath;
    if (!ToSystemPath(pattern, systemPath)) return false;
    WIN32_FIND_DATAA data{};
    const FindHandle search(::FindFirstFileA(systemPath.c_str(), &data));
    return static_cast<bool>(search);
  }

  bool ListDirectory(std::string_view path, std::vector<DirectoryEntry>& entries) override {
    entries.clear();
    std::string pattern;
    // The directory test makes a missing path, a plain file or a path with wildcards fail here,
    // before a pattern is built from it.
    if (!ToSystemPath(path, pattern) || !IsDirectory(path)) return false;
    // Adds a separator only where none ends the path: "C:\work" becomes "C:\work\*", and "C:\"
    // becomes "C:\*".
    if (pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
    pattern += '*';
    // A drive's root holds no "." entry, so an empty one finds nothing at all.
    return SearchEntries(pattern, entries);
  }

  bool FindEntries(std::string_view pattern, std::vector<DirectoryEntry>& entries) override {
    // SearchEntries only appends, so the list is emptied first; a refused pattern then leaves it
    // empty too.
    entries.clear();
    std::string systemPattern;
    return ToSystemPath(pattern, systemPattern) && SearchEntries(systemPattern, entries);
  }

  bool Rename(std::string_view from, std::string_view to) override {
    std::string source;
    std::string target;
    if (!ToSystemPath(from, source) || !ToSystemPath(to, target)) return false;
    // MoveFileExA would also move a directory, so the source must be an existing file.
    const DWORD attributes = ::GetFileAttributesA(source.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
    // An existing target file is replaced. Copying is not allowed by the flags, so a move to
    // another volume fails.
    return ::MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
  }

  bool RemoveFile(std::string_view path) override {
    std::string systemPath;
    return ToSystemPath(path, systemPath) && ::DeleteFileA(systemPath.c_str()) != FALSE;
  }

  bool IsDirectory(std::string_view path) override {
    std::string systemPath;
    if (!ToSystemPath(path, systemPath)) return false;
    const DWORD attributes = ::GetFileAttributesA(systemPath.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit among them, so it must be ruled
    // out or a missing path would pass as a directory.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static Win32FileSystem fileSystem;
  return fileSystem;
}

namespace {

// The text from one code page in another, through UTF-16; nothing when it
// is not text of the first.
std::optional<std::string> Recoded(std::string_view text, UINT from, DWORD fromFlags, UINT to) {
  // MultiByteToWideChar rejects a length of 0, so empty text is answered here and is not taken for
  // a failure.
  if (text.empty()) return std::string();
  if (text.size() > 0x7FFFFFFF) return std::nullopt;
  const int size = static_cast<int>(text.size());
  // The first call only measures. With an explicit length no terminator is counted, so the strings
  // get exactly the converted size.
  const int units = ::MultiByteToWideChar(from, fromFlags, text.data(), size, nullptr, 0);
  if (units <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  ::MultiByteToWideChar(from, fromFlags, text.data(), size, wide.data(), units);
  // Both default-character arguments must be null when the target is UTF-8, or the call fails.
  const int bytes = ::WideCharToMultiByte(to, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::nullopt;
  std::string recoded(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(to, 0, wide.data(), units, recoded.data(), bytes, nullptr, nullptr);
  return recoded;
}

}  // namespace

std::string SystemFileNameOfUtf8(std::string_view utf8) {
  // The strict flag makes malformed UTF-8 fail, and the bytes then come back unchanged: a lone
  // 0xE9 stays 0xE9.
  return Recoded(utf8, CP_UTF8, MB_ERR_INVALID_CHARS, CP_ACP).value_or(std::string(utf8));
}

std::string Utf8OfSystemFileName(std::string_view name) {
  return Recoded(name, CP_ACP, 0, CP_UTF8).value_or(std::string(name));
}

}  // namespace morvane::ports
