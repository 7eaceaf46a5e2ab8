/*
 * Keeps a stream's bytes in one heap buffer and moves a position through them. Reading, skipping
 * and writing start at that position, while CopyIn and CopyOut work from the start of the buffer.
 * Write and CopyIn ask GrownCapacity how large the buffer must become and check the answer against
 * MaxCapacity before anything changes. Reallocate alone replaces the buffer, so pointers and spans
 * into it end there. A reported error stops the stream operations, but SetCapacity and SaveToFile
 * do not ask for one.
 */
#include "containers/memory_stream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "containers/little_endian.h"

namespace morvane {
namespace {

// A count of 0 must skip the call, because an empty stream has a null buffer and memmove may not
// be given null even for no bytes.
void CopyBytes(void* destination, const void* source, std::uint32_t count) {
  if (count != 0) std::memmove(destination, source, count);
}

}  // namespace

MemoryStream::MemoryStream(ObjectBase* owner, std::uint32_t initialCapacity, std::uint32_t delta,
                           std::uint32_t maxCapacity)
    : Stream(owner), delta_(delta), maxCapacity_(maxCapacity) {
  // Tested here because SetCapacity would report the same excess under another code,
  // kCapacityTooLarge.
  if (initialCapacity > maxCapacity_) {
    ReportError(nullptr, stream_error::kInitialCapacityTooLarge);
    return;
  }
  SetCapacity(initialCapacity);
}

MemoryStream::~MemoryStream() = default;

std::uint32_t MemoryStream::Read(void* destination, std::uint32_t count) {
  if (HasError()) return kFailed;
  // This difference cannot wrap while Position <= Size, whereas position_ + count could. With Size
  // 10 and Position 4, a count of 7 fails because 6 < 7.
  if (size_ - position_ < count) {
    ReportError(nullptr, stream_error::kReadFailed);
    return kFailed;
  }
  CopyBytes(destination, buffer_.get() + position_, count);
  position_ += count;
  return count;
}

// Leaves the position where it is; the caller passes what it used to SkipHeldBytes. The span ends
// when the buffer is reallocated.
std::span<const std::uint8_t> MemoryStream::HeldBytes() {
  if (HasError() || position_ >= size_) return {};
  return {buffer_.get() + position_, size_ - position_};
}

void MemoryStream::SkipHeldBytes(std::uint32_t count) {
  if (HasError()) return;
  if (size_ - position_ < count) {
    ReportError(nullptr, stream_error::kReadFailed);
    return;
  }
  position_ += count;
}

std::uint64_t MemoryStream::GrownCapacity(std::uint64_t needed) const noexcept {
  if (needed <= capacity_) return capacity_;
  // Without a Delta the answer exceeds any 32-bit MaxCapacity, so the callers' limit check refuses
  // the growth.
  if (delta_ == 0) return ~std::uint64_t{0};
  // Rounds the shortfall up to whole Deltas: Capacity 100, Delta 64 and 230 bytes needed give (130
  // + 63) / 64 = 3 steps, so 292.
  const std::uint64_t steps = (needed - capacity_ + delta_ - 1) / delta_;
  return capacity_ + steps * delta_;
}

std::uint32_t MemoryStream::Write(const void* source, std::uint32_t count) {
  if (HasError()) return kFailed;
  // Summed in 64 bits so that a position near 4 GiB plus count cannot wrap and pass for a small
  // end.
  const std::uint64_t end = std::uint64_t{position_} + count;
  if (end > capacity_) {
    const std::uint64_t grown = GrownCapacity(end);
    if (grown > maxCapacity_) {
      ReportError(nullptr, stream_error::kWriteFailed);
      return kFailed;
    }
    if (SetCapacity(static_cast<std::uint32_t>(grown)) == kFailed) return kFailed;
  }
  CopyBytes(buffer_.get() + position_, source, count);
  position_ += count;
  size_ = std::max(size_, position_);
  return count;
}

std::uint64_t MemoryStream::GetPos() { return HasError() ? kNoPosition : position_; }

std::uint64_t MemoryStream::GetSize() { return HasError() ? kNoPosition : size_; }

std::uint32_t MemoryStream::Seek(std::uint64_t position) {
  if (HasError()) return kFailed;
  if (position > size_) {
    ReportError(nullptr, stream_error::kSeekBeyondSize);
    return kFailed;
  }
  position_ = static_cast<std::uint32_t>(position);
  return position_;
}

std::uint32_t MemoryStream::Truncate() {
  if (HasError()) return kFailed;
  size_ = position_;
  return 1;
}

// The new block is obtained before the old one is released, so a failed allocation changes
// nothing. Size is not adjusted here: a caller either keeps n at or above it or sets it to 0. With
// n = 0 the buffer becomes null.
bool MemoryStream::Reallocate(std::uint32_t n, bool keepData) {
  std::unique_ptr<std::uint8_t[]> fresh;
  if (n != 0) {
    fresh.reset(new (std::nothrow) std::uint8_t[n]);
    if (!fresh) return false;
    if (keepData) CopyBytes(fresh.get(), buffer_.get(), std::min(size_, n));
  }
  buffer_ = std::move(fresh);
  capacity_ = n;
  return true;
}

std::uint32_t MemoryStream::SetCapacity(std::uint32_t n) {
  n = std::max(n, size_);
  if (n > maxCapacity_) {
    ReportError(nullptr, stream_error::kCapacityTooLarge);
    return kFailed;
  }
  if (n == capacity_ && (buffer_ || n == 0)) return 1;
  if (!Reallocate(n, true)) {
    ReportError(nullptr, stream_error::kAllocationFailed);
    return kFailed;
  }
  return 1;
}

void MemoryStream::CopyIn(const void* source, std::uint32_t count) {
  if (HasError()) return;
  if (capacity_ < count) {
    const std::uint64_t grown = GrownCapacity(count);
    if (grown > maxCapacity_) {
      ReportError(nullptr, stream_error::kCapacityTooLarge);
      return;
    }
    // The old data is not worth copying: it is about to be overwritten.  The
    // position goes with it, so that it never lies beyond the data.
    if (!Reallocate(static_cast<std::uint32_t>(grown), false)) {
      ReportError(nullptr, stream_error::kAllocationFailed);
      return;
    }
    size_ = 0;
    position_ = 0;
  }
  CopyBytes(buffer_.get(), source, count);
}

void MemoryStream::CopyOut(void* destination) {
  if (HasError()) return;
  CopyBytes(destination, buffer_.get(), size_);
}

void MemoryStream::SaveToFile(std::string_view fileName, ports::FileSystem& fileSystem) {
  auto file = fileSystem.Open(fileName, ports::FileAccess::Write, ports::share::kNone,
                              ports::FileCreation::CreateAlways);
  if (!file) {
    ReportError(nullptr, stream_error::kWriteFailed);
    return;
  }
  std::array<std::uint8_t, kFileHeaderSize> header{};
  // No HasError check comes before this, so a stream in its error state is saved too, with its
  // code as the status.
  PutUInt32(header.data(), ErrorCode());
  PutUInt32(header.data() + 4, capacity_);
  PutUInt32(header.data() + 8, size_);
  PutUInt32(header.data() + 12, position_);
  std::uint32_t written = 0;
  bool complete = file->Write(header.data(), kFileHeaderSize, written) && written == kFileHeaderSize;
  if (complete && size_ != 0) complete = file->Write(buffer_.get(), size_, written) && written == size_;
  if (!complete) ReportError(nullptr, stream_error::kWriteFailed);
}

void MemoryStream::LoadFromFile(std::string_view fileName, ports::FileSystem& fileSystem) {
  if (HasError()) return;
  auto file = fileSystem.Open(fileName, ports::FileAccess::Read, ports::share::kNone,
                              ports::FileCreation::OpenExisting);
  if (!file) {
    ReportError(nullptr, stream_error::kLoadOpenFailed);
    return;
  }
  std::array<std::uint8_t, kFileHeaderSize> header{};
  std::uint32_t got = 0;
  if (!file->Read(header.data(), kFileHeaderSize, got) || got != kFileHeaderSize) {
    ReportError(nullptr, stream_error::kReadFailed);
    return;
  }
  const std::uint32_t status = GetUInt32(header.data());
  const std::uint32_t capacity = GetUInt32(header.data() + 4);
  const std::uint32_t size = GetUInt32(header.data() + 8);
  const std::uint32_t position = GetUInt32(header.data() + 12);

  SetErrorCode(status);
  if (capacity > maxCapacity_) {
    ReportError(nullptr, stream_error::kCapacityTooLarge);
    return;
  }
  // Must come before the data is read, since a Size above Capacity would make that read overrun
  // the buffer.
  if (size > capacity || position > size) {
    ReportError(nullptr, stream_error::kReadFailed);
    return;
  }
  // Size stays 0 until all the data has arrived, so a failed allocation or a short file leaves an
  // empty stream, not one that claims bytes it never got.
  size_ = 0;
  position_ = 0;
  // The stored capacity is taken whatever the status; a failed allocation or
  // a stream saved in its error state then ends the load.
  if (!Reallocate(capacity, false)) ReportError(nullptr, stream_error::kAllocationFailed);
  if (HasError()) {
    ReportError(nullptr, stream_error::kReadFailed);
    return;
  }
  if (size != 0 && (!file->Read(buffer_.get(), size, got) || got != size)) {
    ReportError(nullptr, stream_error::kReadFailed);
    return;
  }
  size_ = size;
  position_ = position;
}

}  // namespace morvane
