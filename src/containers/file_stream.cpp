#include "containers/file_stream.h"

#include <limits>

namespace morvane {

FileStream::FileStream(ObjectBase* owner, std::string_view fileName, const FileOpenMode& mode,
                       ports::FileSystem& fileSystem)
    : Stream(owner), file_(fileSystem.Open(fileName, mode.access, mode.shareMode, mode.creation)) {
  if (!file_) ReportError(nullptr, stream_error::kOpenFailed);
}

FileStream::~FileStream() = default;

std::uint32_t FileStream::Read(void* destination, std::uint32_t count) {
  if (HasError() || !file_) return 0;
  std::uint32_t got = 0;
  if (!file_->Read(destination, count, got)) {
    ReportError(nullptr, stream_error::kReadFailed);
    return 0;
  }
  return got;
}

std::uint32_t FileStream::Write(const void* source, std::uint32_t count) {
  if (HasError() || !file_) return 0;
  std::uint32_t written = 0;
  if (!file_->Write(source, count, written)) {
    ReportError(nullptr, stream_error::kWriteFailed);
    return 0;
  }
  return written;
}

std::uint64_t FileStream::GetPos() {
  if (HasError() || !file_) return kNoPosition;
  std::uint64_t position = 0;
  if (!file_->Seek(0, ports::SeekOrigin::Current, position)) return kNoPosition;
  return position;
}

std::uint64_t FileStream::GetSize() {
  if (HasError() || !file_) return kNoPosition;
  std::uint64_t size = 0;
  if (!file_->Size(size)) return kNoPosition;
  return size;
}

std::uint32_t FileStream::Seek(std::uint64_t position) {
  if (HasError() || !file_) return kFailed;
  if (position > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return kFailed;
  std::uint64_t reached = 0;
  if (!file_->Seek(static_cast<std::int64_t>(position), ports::SeekOrigin::Begin, reached)) return kFailed;
  return static_cast<std::uint32_t>(reached);
}

std::uint32_t FileStream::Truncate() {
  if (HasError() || !file_) return kFailed;
  return file_->Truncate() ? 1 : kFailed;
}

bool FileStream::MoveBy(std::int64_t distance) {
  if (!file_) return false;
  std::uint64_t reached = 0;
  return file_->Seek(distance, ports::SeekOrigin::Current, reached);
}

}  // namespace morvane
