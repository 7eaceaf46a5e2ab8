// ReadOnlyFileSystem: a view of a file system through which files can only
// be read.
//
// The scanner reads source files through a BufferedFileStream, whose file
// stream opens for reading and writing, creates missing files and locks
// everyone else out.  Reading source must do none of that: a missing file
// must stay missing, a read-only file must still be read, and the host or
// another program must still be able to open the file meanwhile.  This view
// turns every open into an open of an existing file for reading that shares
// reading and writing; writes through it fail.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ports/file_system.h"

namespace morvane::checks {

class ReadOnlyFileSystem final : public ports::FileSystem {
 public:
  explicit ReadOnlyFileSystem(ports::FileSystem& files) noexcept : files_(files) {}

  std::unique_ptr<ports::File> Open(std::string_view path, ports::FileAccess, std::uint32_t,
                                    ports::FileCreation) override {
    return files_.Open(path, ports::FileAccess::Read, ports::share::kRead | ports::share::kWrite,
                       ports::FileCreation::OpenExisting);
  }
  bool MatchExists(std::string_view pattern) override { return files_.MatchExists(pattern); }
  bool ListDirectory(std::string_view path, std::vector<ports::DirectoryEntry>& entries) override {
    return files_.ListDirectory(path, entries);
  }
  bool IsDirectory(std::string_view path) override { return files_.IsDirectory(path); }

 private:
  ports::FileSystem& files_;
};

}  // namespace morvane::checks
