// The POSIX adapter of the file-system port, for the native tools and tests.
//
// Win32's share modes are approximated with flock(): an open with share mode
// 0 takes an exclusive lock, any other share mode a shared one, always without
// waiting.  flock() locks belong to the open file description, so a second
// open() of the same file conflicts even inside one process.  Paths use '/'
// as their separator; names compare case-sensitively, as the file system does,
// except in FindEntries, which matches its pattern as Windows would.
// Directory entries are described after following symbolic links.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "ports/file_system.h"
#include "ports/wildcard_match.h"

namespace morvane::ports {
namespace {

// An owned file descriptor.
class UniqueFd {
 public:
  UniqueFd() noexcept = default;
  explicit UniqueFd(int fd) noexcept : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int Get() const noexcept { return fd_; }
  explicit operator bool() const noexcept { return fd_ >= 0; }
  void Reset() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// An open directory stream.
class UniqueDir {
 public:
  explicit UniqueDir(const std::string& path) : dir_(::opendir(path.c_str())) {}
  UniqueDir(const UniqueDir&) = delete;
  UniqueDir& operator=(const UniqueDir&) = delete;
  ~UniqueDir() {
    if (dir_ != nullptr) ::closedir(dir_);
  }
  explicit operator bool() const noexcept { return dir_ != nullptr; }
  // The directory's descriptor, for looking at its entries by name.
  int Fd() const noexcept { return ::dirfd(dir_); }
  // The next entry's name, or null at the end.
  const char* NextName() noexcept {
    const dirent* entry = ::readdir(dir_);
    return entry == nullptr ? nullptr : entry->d_name;
  }

 private:
  DIR* dir_;
};

// A path for the system calls; false when it holds a zero byte, which would
// silently name another file.
bool ToSystemPath(std::string_view path, std::string& systemPath) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  systemPath.assign(path);
  return true;
}

// The last component of a path, which a pattern's wildcards may stand in,
// and the directory that holds it.
std::string_view LastComponent(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string ParentDirectory(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string(".")
         : slash == 0                    ? std::string("/")
                                         : std::string(path.substr(0, slash));
}

bool IsDirectoryPath(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The entry name of the open directory, described by what it leads to.
DirectoryEntry DescribeEntry(const UniqueDir& directory, std::string_view name) {
  DirectoryEntry entry{std::string(name)};
  struct stat status {};
  if (::fstatat(directory.Fd(), entry.name.c_str(), &status, 0) != 0) return entry;
  entry.isDirectory = S_ISDIR(status.st_mode);
  entry.isFile = S_ISREG(status.st_mode);
  entry.lastWriteTime = FileTimeFromUnixTime(status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
  return entry;
}

class PosixFile final : public File {
 public:
  explicit PosixFile(UniqueFd fd) noexcept : fd_(std::move(fd)) {}

  bool Read(void* destination, std::uint32_t count, std::uint32_t& bytesRead) override {
    bytesRead = 0;
    auto* bytes = static_cast<char*>(destination);
    while (bytesRead < count) {
      const ssize_t n = ::read(fd_.Get(), bytes + bytesRead, count - bytesRead);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) break;  // end of file
      bytesRead += static_cast<std::uint32_t>(n);
    }
    return true;
  }

  bool Write(const void* source, std::uint32_t count, std::uint32_t& bytesWritten) override {
    bytesWritten = 0;
    const auto* bytes = static_cast<const char*>(source);
    while (bytesWritten < count) {
      const ssize_t n = ::write(fd_.Get(), bytes + bytesWritten, count - bytesWritten);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytesWritten += static_cast<std::uint32_t>(n);
    }
    return true;
  }

  bool Seek(std::int64_t distance, SeekOrigin origin, std::uint64_t& newPosition) override {
    int whence = SEEK_SET;
    switch (origin) {
      case SeekOrigin::Begin: whence = SEEK_SET; break;
      case SeekOrigin::Current: whence = SEEK_CUR; break;
      case SeekOrigin::End: whence = SEEK_END; break;
      default: return false;
    }
    static_assert(sizeof(off_t) >= sizeof(std::int64_t), "64-bit file offsets required");
    const off_t position = ::lseek(fd_.Get(), static_cast<off_t>(distance), whence);
    if (position < 0) return false;
    newPosition = static_cast<std::uint64_t>(position);
    return true;
  }

  bool Size(std::uint64_t& size) override {
    struct stat status {};
    if (::fstat(fd_.Get(), &status) != 0) return false;
    size = static_cast<std::uint64_t>(status.st_size);
    return true;
  }

  bool Truncate() override {
    const off_t position = ::lseek(fd_.Get(), 0, SEEK_CUR);
    return position >= 0 && ::ftruncate(fd_.Get(), position) == 0;
  }

 private:
  UniqueFd fd_;
};

int OpenFlags(FileAccess access, FileCreation creation) {
  int flags = O_CLOEXEC;
  switch (access) {
    case FileAccess::Read: flags |= O_RDONLY; break;
    case FileAccess::Write: flags |= O_WRONLY; break;
    case FileAccess::ReadWrite: flags |= O_RDWR; break;
    default: return -1;
  }
  switch (creation) {
    case FileCreation::OpenExisting: break;
    case FileCreation::CreateNew: flags |= O_CREAT | O_EXCL; break;
    // Creating truncates only once the lock is held: see Open.
    case FileCreation::CreateAlways:
    case FileCreation::OpenAlways: flags |= O_CREAT; break;
    default: return -1;
  }
  return flags;
}

class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> Open(std::string_view path, FileAccess access, std::uint32_t shareMode,
                             FileCreation creation) override {
    std::string systemPath;
    const int flags = OpenFlags(access, creation);
    if (flags < 0 || !ToSystemPath(path, systemPath)) return nullptr;

    UniqueFd fd;
    do {
      fd = UniqueFd(::open(systemPath.c_str(), flags, 0666));
    } while (!fd && errno == EINTR);
    if (!fd) return nullptr;

    // A directory is no file, as on Windows.
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0 || S_ISDIR(status.st_mode)) return nullptr;

    const int lock = (shareMode == share::kNone ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int locked = -1;
    do {
      locked = ::flock(fd.Get(), lock);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) return nullptr;

    if (creation == FileCreation::CreateAlways && !TruncateToEmpty(fd, access, systemPath)) return nullptr;
    return std::make_unique<PosixFile>(std::move(fd));
  }

  bool MatchExists(std::string_view pattern) override {
    std::string systemPath;
    if (!ToSystemPath(pattern, systemPath)) return false;
    const std::string_view name = LastComponent(systemPath);
    if (!HasWildcard(name)) {
      struct stat status {};
      return ::stat(systemPath.c_str(), &status) == 0;
    }
    UniqueDir dir(ParentDirectory(systemPath));
    if (!dir) return false;
    // "." and ".." take part, as they do in a Windows directory search.
    while (const char* entry = dir.NextName()) {
      if (MatchesWildcard(name, entry)) return true;
    }
    return false;
  }

  bool ListDirectory(std::string_view path, std::vector<DirectoryEntry>& entries) override {
    entries.clear();
    std::string directory;
    if (!ToSystemPath(path, directory)) return false;
    UniqueDir dir(directory);
    if (!dir) return false;
    while (const char* entry = dir.NextName()) {
      const std::string_view name(entry);
      if (name == "." || name == "..") continue;
      entries.push_back(DescribeEntry(dir, name));
    }
    return true;
  }

  bool FindEntries(std::string_view pattern, std::vector<DirectoryEntry>& entries) override {
    entries.clear();
    std::string systemPath;
    if (!ToSystemPath(pattern, systemPath)) return false;
    const std::string_view name = LastComponent(systemPath);
    UniqueDir dir(ParentDirectory(systemPath));
    if (!dir) return false;
    // The names first, in order; then each is described where it goes.
    std::vector<std::string> names;
    while (const char* entry = dir.NextName()) {
      const std::string_view entryName(entry);
      if (entryName == "." || entryName == ".." || !MatchesWildcardNoCase(name, entryName)) continue;
      names.emplace_back(entryName);
    }
    std::sort(names.begin(), names.end());
    entries.reserve(names.size());
    for (const std::string& entryName : names) entries.push_back(DescribeEntry(dir, entryName));
    return true;
  }

  bool Rename(std::string_view from, std::string_view to) override {
    std::string source;
    std::string target;
    if (!ToSystemPath(from, source) || !ToSystemPath(to, target)) return false;
    // A directory is no file, as on Windows.
    struct stat status {};
    if (::stat(source.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return false;
    return std::rename(source.c_str(), target.c_str()) == 0;
  }

  bool RemoveFile(std::string_view path) override {
    std::string systemPath;
    return ToSystemPath(path, systemPath) && ::unlink(systemPath.c_str()) == 0;
  }

  bool IsDirectory(std::string_view path) override {
    std::string systemPath;
    return ToSystemPath(path, systemPath) && IsDirectoryPath(systemPath);
  }

 private:
  // Empties a file opened for CreateAlways; a descriptor without write access
  // cannot be truncated itself, so the path is.
  static bool TruncateToEmpty(const UniqueFd& fd, FileAccess access, const std::string& path) {
    if (access == FileAccess::Read) return ::truncate(path.c_str(), 0) == 0;
    return ::ftruncate(fd.Get(), 0) == 0;
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem fileSystem;
  return fileSystem;
}

std::string SystemFileNameOfUtf8(std::string_view utf8) { return std::string(utf8); }
std::string Utf8OfSystemFileName(std::string_view name) { return std::string(name); }

}  // namespace morvane::ports
