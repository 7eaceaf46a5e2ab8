/*
 * Passes each operation to the opened file and mirrors its effect in a cached position and size,
 * where kNoPosition means unknown. Success updates the cache; a failed read, write, seek, move or
 * truncation clears both values. Failed reads and writes also set the error state, while a failed
 * Seek or Truncate is told only by its return value.
 */
#include "containers/file_stream.h"

#include <algorithm>
#include <limits>

namespace morvane {

FileStream::FileStream(ObjectBase* owner, std::string_view fileName, const FileOpenMode& mode,
                       ports::FileSystem& fileSystem)
    : Stream(owner),
      file_(fileSystem.Open(fileName, mode.access, mode.shareMode, mode.creation)),
      sizeFollowsWrites_((mode.shareMode & ports::share::kWrite) == 0) {
  if (!file_) ReportError(nullptr, stream_error::kOpenFailed);
}

FileStream::~FileStream() = default;

void FileStream::ForgetFileState() noexcept {
  position_ = kNoPosition;
  size_ = kNoPosition;
}

std::uint32_t FileStream::Read(void* destination, std::uint32_t count) {
  if (HasError() || !file_) return 0;
  std::uint32_t got = 0;
  if (!file_->Read(destination, count, got)) {
    ForgetFileState();
    ReportError(nullptr, stream_error::kReadFailed);
    return 0;
  }
  // An unknown position must stay unknown: all bits set plus 10 would wrap to 9.
  if (position_ != kNoPosition) position_ += got;
  return got;
}

std::uint32_t FileStream::Write(const void* source, std::uint32_t count) {
  if (HasError() || !file_) return 0;
  std::uint32_t written = 0;
  if (!file_->Write(source, count, written)) {
    ForgetFileState();
    ReportError(nullptr, stream_error::kWriteFailed);
    return 0;
  }
  if (position_ == kNoPosition) {
    size_ = kNoPosition;  // where the file grew to is not known
  } else {
    // With size 100 and position 90, writing 4 bytes keeps the size at 100, writing 20 makes it
    // 110.
    position_ += written;
    // A null write leaves the file as it is, even beyond its end.
    if (size_ != kNoPosition && written != 0) size_ = std::max(size_, position_);
  }
  return written;
}

std::uint64_t FileStream::GetPos() {
  if (HasError() || !file_) return kNoPosition;
  if (position_ == kNoPosition) {
    std::uint64_t position = 0;
    if (!file_->Seek(0, ports::SeekOrigin::Current, position)) return kNoPosition;
    position_ = position;
  }
  return position_;
}

std::uint64_t FileStream::GetSize() {
  if (HasError() || !file_) return kNoPosition;
  if (size_ == kNoPosition || !sizeFollowsWrites_) {
    std::uint64_t size = 0;
    if (!file_->Size(size)) return kNoPosition;
    size_ = size;
  }
  return size_;
}

std::uint32_t FileStream::Seek(std::uint64_t position) {
  if (HasError() || !file_) return kFailed;
  // A larger position would turn negative in the signed cast below.
  if (position > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return kFailed;
  std::uint64_t reached = 0;
  if (!file_->Seek(static_cast<std::int64_t>(position), ports::SeekOrigin::Begin, reached)) {
    ForgetFileState();
    return kFailed;
  }
  position_ = reached;
  // The answer holds the low 32 bits only: reaching 0x100000005 answers 5, while GetPos gives it
  // whole.
  return static_cast<std::uint32_t>(reached);
}

std::uint32_t FileStream::Truncate() {
  if (HasError() || !file_) return kFailed;
  if (!file_->Truncate()) {
    ForgetFileState();
    return kFailed;
  }
  size_ = position_;  // not known when the position is not
  return 1;
}

// Needs no known position, since the file moves from its own pointer. BufferedFileStream passes
// negative distances: 100 bytes read ahead, 30 delivered, gives -70.
bool FileStream::MoveBy(std::int64_t distance) {
  if (!file_) return false;
  std::uint64_t reached = 0;
  if (!file_->Seek(distance, ports::SeekOrigin::Current, reached)) {
    ForgetFileState();
    return false;
  }
  position_ = reached;
  return true;
}

}  // namespace morvane
