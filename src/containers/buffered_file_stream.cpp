#include "containers/buffered_file_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "containers/little_endian.h"

namespace morvane {

BufferedFileStream::BufferedFileStream(ObjectBase* owner, std::string_view fileName, std::uint32_t bufferSize,
                                       const FileOpenMode& mode, ports::FileSystem& fileSystem)
    : FileStream(owner, fileName, mode, fileSystem), bufferSize_(bufferSize) {
  if (bufferSize_ == 0) {
    ReportError(nullptr, stream_error::kZeroBufferSize);
    return;
  }
  // Reading only, no read takes more than the file holds (a file that grows
  // meanwhile is read in more steps).
  if (mode.access == ports::FileAccess::Read && !HasError()) {
    const std::uint64_t size = FileStream::GetSize();
    if (size != kNoPosition && size < bufferSize_) bufferSize_ = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(size));
  }
  buffer_.reset(new (std::nothrow) std::uint8_t[bufferSize_]);
  if (!buffer_) ReportError(nullptr, stream_error::kAllocationFailed);
}

BufferedFileStream::~BufferedFileStream() { Flush(); }

void BufferedFileStream::Synchronise(SyncMode mode) {
  // In the error state the buffer is kept as it is: nothing can reach the
  // file, and pending output is not thrown away.
  if (HasError()) return;
  if (bufferPos_ == bufferFill_) {
    bufferPos_ = 0;
    bufferFill_ = 0;
  } else if (bufferPos_ > bufferFill_) {
    if (mode == SyncMode::Write) return;
    const std::uint32_t pending = bufferPos_ - bufferFill_;
    const std::uint32_t written = FileStream::Write(buffer_.get(), pending);
    bufferPos_ = 0;
    bufferFill_ = 0;
    if (written != pending && !HasError()) ReportError(nullptr, stream_error::kWriteFailed);
  } else {
    if (mode == SyncMode::Read) return;
    const std::uint32_t unread = bufferFill_ - bufferPos_;
    bufferPos_ = 0;
    bufferFill_ = 0;
    // Writing must land where the caller is, not where reading ahead got to.
    if (!MoveBy(-static_cast<std::int64_t>(unread))) ReportError(nullptr, stream_error::kWriteFailed);
  }
}

std::uint32_t BufferedFileStream::Read(void* destination, std::uint32_t count) {
  auto* out = static_cast<std::uint8_t*>(destination);
  const auto fail = [&] {
    if (count != 0) std::memset(out, 0, count);
    return std::uint32_t{0};
  };
  if (HasError() || !buffer_) return fail();
  // Most reads (an integer, a stored string) lie whole in the read-ahead.
  if (bufferPos_ < bufferFill_ && count <= bufferFill_ - bufferPos_) {
    std::memcpy(out, buffer_.get() + bufferPos_, count);
    bufferPos_ += count;
    return count;
  }
  Synchronise(SyncMode::Read);
  if (HasError()) return fail();
  std::uint32_t delivered = 0;
  while (delivered < count) {
    if (bufferPos_ == bufferFill_) {
      const std::uint32_t got = FileStream::Read(buffer_.get(), bufferSize_);
      bufferPos_ = 0;
      bufferFill_ = std::min(got, bufferSize_);
      if (bufferFill_ == 0) {
        if (!HasError()) ReportError(nullptr, stream_error::kReadFailed);
        return fail();
      }
    }
    const std::uint32_t step = std::min(count - delivered, bufferFill_ - bufferPos_);
    std::memcpy(out + delivered, buffer_.get() + bufferPos_, step);
    bufferPos_ += step;
    delivered += step;
  }
  return count;
}

std::uint32_t BufferedFileStream::Write(const void* source, std::uint32_t count) {
  const auto* in = static_cast<const std::uint8_t*>(source);
  if (HasError() || !buffer_) return 0;
  Synchronise(SyncMode::Write);
  if (HasError()) return 0;
  std::uint32_t taken = 0;
  while (taken < count) {
    if (bufferPos_ == bufferSize_) {
      Synchronise(SyncMode::Read);
      if (HasError()) return 0;
    }
    const std::uint32_t step = std::min(count - taken, bufferSize_ - bufferPos_);
    std::memcpy(buffer_.get() + bufferPos_, in + taken, step);
    bufferPos_ += step;
    taken += step;
  }
  return count;
}

std::uint64_t BufferedFileStream::GetPos() {
  if (HasError()) return kNoPosition;
  const std::uint64_t filePosition = FileStream::GetPos();
  if (filePosition == kNoPosition) return kNoPosition;
  return filePosition - bufferFill_ + bufferPos_;
}

std::uint64_t BufferedFileStream::GetSize() {
  Flush();
  return FileStream::GetSize();
}

std::uint64_t BufferedFileStream::Remaining() {
  if (HasError()) return 0;
  // Read-ahead lies inside the file; pending output ends at the position,
  // so whether it extends the file or not, what remains is what the file
  // holds beyond the position.
  const std::uint64_t position = GetPos();
  const std::uint64_t fileSize = FileStream::GetSize();
  if (position == kNoPosition || fileSize == kNoPosition || position >= fileSize) return 0;
  return fileSize - position;
}

std::span<const std::uint8_t> BufferedFileStream::HeldBytes() {
  if (HasError() || !buffer_ || bufferPos_ >= bufferFill_) return {};
  return {buffer_.get() + bufferPos_, bufferFill_ - bufferPos_};
}

void BufferedFileStream::SkipHeldBytes(std::uint32_t count) {
  if (count == 0) return;
  if (HasError() || bufferPos_ >= bufferFill_ || count > bufferFill_ - bufferPos_) {
    if (!HasError()) ReportError(nullptr, stream_error::kReadFailed);
    return;
  }
  bufferPos_ += count;
}

SzString BufferedFileStream::ReadStoredString(MonotonicArena* arena) {
  // Only the plain case is taken here: the length and the bytes in the
  // read-ahead (which lies inside the file), and the bytes what WriteString
  // writes.  Anything else, failures included, is read by Stream's own
  // ReadString from the same place, with the same outcome.
  constexpr std::uint32_t kLengthSize = 4;
  if (HasError() || !buffer_ || bufferPos_ >= bufferFill_ || bufferFill_ - bufferPos_ < kLengthSize) {
    return Stream::ReadStoredString(arena);
  }
  const std::uint8_t* at = buffer_.get() + bufferPos_;
  const std::uint32_t length = GetUInt32(at);
  if (length == 0) {
    bufferPos_ += kLengthSize;
    return {};
  }
  if (length > bufferFill_ - bufferPos_ - kLengthSize) return Stream::ReadStoredString(arena);
  const auto* bytes = reinterpret_cast<const char*>(at + kLengthSize);
  if (std::memchr(bytes, '\0', length) != bytes + length - 1) return Stream::ReadStoredString(arena);
  SzString text = StringRoom(arena, length);
  if (!text) return Stream::ReadStoredString(arena);
  std::memcpy(text.Data(), bytes, length);
  bufferPos_ += kLengthSize + length;
  return text;
}

std::uint32_t BufferedFileStream::Seek(std::uint64_t position) {
  if (HasError()) return kFailed;
  Flush();
  return FileStream::Seek(position);
}

std::uint32_t BufferedFileStream::Truncate() {
  Flush();
  return FileStream::Truncate();
}

void BufferedFileStream::Flush() {
  if (!HasError()) Synchronise(SyncMode::Flush);
}

}  // namespace morvane
