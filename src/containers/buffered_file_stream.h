// BufferedFileStream: a FileStream (share mode 0) with one buffer that serves
// both reading and writing.
//
// The buffer is either read-ahead (BufferPos <= BufferFill: the bytes from
// BufferPos to BufferFill came from the file but were not delivered yet) or
// pending output (BufferPos > BufferFill = 0: the first BufferPos bytes were
// written by the caller but not yet to the file); both 0 is empty.  Before a
// Read, pending output goes to the file; before a Write, unread read-ahead is
// given back by moving the file pointer back over it; Flush does both.
// Output reaches the file in whole buffers, and the rest at the next Read,
// Flush, Seek, GetSize, Truncate or at destruction.
//
// GetPos accounts for both: the file's position minus undelivered read-ahead
// plus pending output.  Remaining answers from that position and the file's
// size as the stream knows it, leaving the buffer alone, so that stored
// strings and lists read through the buffer too.  Seeking to the current
// position leaves the file as it is.  Reading byte by byte, or string by
// string, costs one file read per buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "containers/file_stream.h"

namespace morvane {

class BufferedFileStream : public FileStream {
 public:
  static constexpr ObjectId kTypeId = object_id::kBufferedFileStream;
  // The buffer the source scanner reads files with.
  static constexpr std::uint32_t kScannerBufferSize = 10240;

  // Opens with share mode 0, or with the mode given.  Buffer size 0 reports
  // 109, a failed buffer allocation 107.  A stream that only reads holds a
  // buffer no larger than the file was when it opened (at least 1 byte).
  BufferedFileStream(ObjectBase* owner, std::string_view fileName, std::uint32_t bufferSize,
                     ports::FileSystem& fileSystem = ports::SystemFileSystem())
      : BufferedFileStream(owner, fileName, bufferSize, FileOpenMode{}, fileSystem) {}
  BufferedFileStream(ObjectBase* owner, std::string_view fileName, std::uint32_t bufferSize,
                     const FileOpenMode& mode, ports::FileSystem& fileSystem = ports::SystemFileSystem());
  // Flushes, then closes the file.
  ~BufferedFileStream() override;

  ObjectId TypeId() const noexcept override { return kTypeId; }

  // Answers count, or 0 when the file ends first (101) or reading fails;
  // then, and in the error state, all count bytes of destination are zeroed.
  std::uint32_t Read(void* destination, std::uint32_t count) override;
  // Answers count, or 0 on failure or in the error state.
  std::uint32_t Write(const void* source, std::uint32_t count) override;
  // All bits set in the error state.
  std::uint64_t GetPos() override;
  // Flushes, then answers the file's size.
  std::uint64_t GetSize() override;
  // Pending output that reaches beyond the file's end counts as its end.
  std::uint64_t Remaining() override;
  // The unread read-ahead.
  std::span<const std::uint8_t> HeldBytes() override;
  void SkipHeldBytes(std::uint32_t count) override;
  std::uint32_t Seek(std::uint64_t position) override;
  std::uint32_t Truncate() override;
  void Flush() override;

  std::uint32_t BufferSize() const noexcept { return bufferSize_; }

 protected:
  // As Stream's, but a string that lies whole in the read-ahead is copied
  // from there in one step.
  SzString ReadStoredString(MonotonicArena* arena) override;

 private:
  enum class SyncMode { Read, Write, Flush };
  // Brings buffer and file in step for the coming operation: pending output
  // is written unless writing goes on, read-ahead is given back unless
  // reading goes on.
  void Synchronise(SyncMode mode);

  std::unique_ptr<std::uint8_t[]> buffer_;
  std::uint32_t bufferSize_ = 0;
  std::uint32_t bufferPos_ = 0;
  std::uint32_t bufferFill_ = 0;
};

}  // namespace morvane
