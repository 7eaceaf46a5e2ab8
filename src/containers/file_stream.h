// FileStream: an unbuffered stream over a file opened through the file-system
// port.
//
// The file is opened by the constructor, normally for reading and writing,
// created when it does not exist (OPEN_ALWAYS), with the share mode given;
// share mode 0 is exclusive, so no other open of the file succeeds while this
// one is open.  A reader of other programs' files passes kReadExistingShared
// instead.  The destructor closes it.
//
// Failure values: Read and Write 0, GetPos and GetSize all bits set
// (kNoPosition), Seek and Truncate 0xFFFFFFFF (kFailed).  A short read at
// the end of the file is no error: Read answers the bytes it got.
//
// The stream keeps the file's position and size itself, so that GetPos and
// GetSize (and the damage checks of the loaders, which ask for the bytes
// that remain) cost no call to the file system: the position moves with
// this stream's own reads, writes and seeks; the size is asked once, then
// follows this stream's writes and truncation.  A file that others may
// write meanwhile (a share mode with write sharing) has its size asked
// afresh every time.  After a failed operation both are asked again.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "containers/stream.h"
#include "ports/file_system.h"

namespace morvane {

// How a file stream opens its file.
struct FileOpenMode {
  ports::FileAccess access = ports::FileAccess::ReadWrite;
  std::uint32_t shareMode = ports::share::kNone;
  ports::FileCreation creation = ports::FileCreation::OpenAlways;
};

// Reading an existing file that others may read and write meanwhile: a
// missing file stays missing, a read-only file can be read, writes fail.
inline constexpr FileOpenMode kReadExistingShared{ports::FileAccess::Read, ports::share::kRead | ports::share::kWrite,
                                                  ports::FileCreation::OpenExisting};

class FileStream : public Stream {
 public:
  static constexpr ObjectId kTypeId = object_id::kFileStream;

  // A failed open reports 100 and leaves the stream in the error state.
  FileStream(ObjectBase* owner, std::string_view fileName, std::uint32_t shareMode,
             ports::FileSystem& fileSystem = ports::SystemFileSystem())
      : FileStream(owner, fileName, FileOpenMode{.shareMode = shareMode}, fileSystem) {}
  FileStream(ObjectBase* owner, std::string_view fileName, const FileOpenMode& mode,
             ports::FileSystem& fileSystem = ports::SystemFileSystem());
  ~FileStream() override;

  ObjectId TypeId() const noexcept override { return kTypeId; }

  // A failed read reports 101.
  std::uint32_t Read(void* destination, std::uint32_t count) override;
  // A failed write reports 102.
  std::uint32_t Write(const void* source, std::uint32_t count) override;
  std::uint64_t GetPos() override;
  std::uint64_t GetSize() override;
  std::uint32_t Seek(std::uint64_t position) override;
  // Nonzero on success.
  std::uint32_t Truncate() override;

  bool IsOpen() const noexcept { return file_ != nullptr; }

 protected:
  // Moves the file pointer by distance from where it is; false on failure.
  bool MoveBy(std::int64_t distance);

 private:
  // Forgets the position and size after a failure: the file may have moved
  // or changed by any part of the operation.
  void ForgetFileState() noexcept;

  std::unique_ptr<ports::File> file_;
  // kNoPosition: not known, ask the file.
  std::uint64_t position_ = 0;
  std::uint64_t size_ = kNoPosition;
  // False when others may change the file's size while it is open.
  bool sizeFollowsWrites_ = true;
};

}  // namespace morvane
