// MemoryStream: a stream over a growable byte buffer.
//
// The buffer grows linearly: when a write needs more room the capacity is
// raised by Delta, as many times as it takes, never beyond MaxCapacity.
// Invariant: Position <= Size <= Capacity <= MaxCapacity.
//
// Failure values: Read and Write answer 0xFFFFFFFF (kFailed), GetPos and
// GetSize all bits set (kNoPosition), Seek, Truncate and SetCapacity kFailed.
//
// File form (SaveToFile / LoadFromFile), little-endian:
//   offset 0   status: the stream's ErrorCode when saved (0 normally)
//          4   Capacity
//          8   Size
//         12   Position
//         16   the Size bytes of data
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "containers/stream.h"
#include "ports/file_system.h"

namespace morvane {

class MemoryStream : public Stream {
 public:
  static constexpr ObjectId kTypeId = object_id::kMemoryStream;
  static constexpr std::uint32_t kFileHeaderSize = 16;

  // Stores delta and maxCapacity; an initial capacity above maxCapacity
  // reports 111 (and allocates nothing), otherwise SetCapacity(initial).
  MemoryStream(ObjectBase* owner, std::uint32_t initialCapacity, std::uint32_t delta,
               std::uint32_t maxCapacity);
  ~MemoryStream() override;

  ObjectId TypeId() const noexcept override { return kTypeId; }

  // Size - Position < count: 101 and nothing is copied.  Answers count.
  std::uint32_t Read(void* destination, std::uint32_t count) override;
  // Grows as needed; more than MaxCapacity (or no Delta to grow by) reports
  // 102 and changes nothing.  Answers count.
  std::uint32_t Write(const void* source, std::uint32_t count) override;
  std::uint64_t GetPos() override;
  std::uint64_t GetSize() override;
  // Beyond Size: 108; the whole 64-bit position counts, so one past 4 GiB
  // never wraps to a position inside the data.  Answers the new position.
  std::uint32_t Seek(std::uint64_t position) override;
  // Size = Position.  Answers 1.
  std::uint32_t Truncate() override;
  // The data from Position to Size.
  std::span<const std::uint8_t> HeldBytes() override;
  void SkipHeldBytes(std::uint32_t count) override;

  // Reallocates to exactly n bytes, keeping the data.  n below Size is
  // raised to Size; n above MaxCapacity reports 106; a failed allocation
  // reports 107 and keeps the old buffer.  Answers 1, or kFailed.
  std::uint32_t SetCapacity(std::uint32_t n);
  // Places count bytes at the start of the buffer.  When they do not fit the
  // capacity first grows by whole Deltas (Size becomes 0 before, so no old
  // data is copied); more than MaxCapacity: 106 and nothing is copied.
  // Size and Position are left as they are otherwise.
  void CopyIn(const void* source, std::uint32_t count);
  // Copies the Size bytes of data to destination.
  void CopyOut(void* destination);

  // Creates or replaces the file (write access, no sharing) and writes the
  // file form; a failed open or write reports 102.
  void SaveToFile(std::string_view fileName, ports::FileSystem& fileSystem = ports::SystemFileSystem());
  // Opens an existing file (read access, no sharing; failure 110) and reads
  // the file form.  The stored status becomes the ErrorCode; a stored
  // capacity above MaxCapacity gives 106; a header that breaks the invariant
  // gives 101; otherwise Size becomes 0 and the stored capacity is taken,
  // and then a nonzero status, a failed allocation or data shorter than the
  // stored Size give 101.  The file is closed in every case.
  void LoadFromFile(std::string_view fileName, ports::FileSystem& fileSystem = ports::SystemFileSystem());

  // --- Raw buffer access (the source scanner builds its lines in place) ---
  std::uint8_t* Data() noexcept { return buffer_.get(); }
  const std::uint8_t* Data() const noexcept { return buffer_.get(); }
  std::uint32_t Size() const noexcept { return size_; }
  std::uint32_t Position() const noexcept { return position_; }
  std::uint32_t Capacity() const noexcept { return capacity_; }
  std::uint32_t Delta() const noexcept { return delta_; }
  std::uint32_t MaxCapacity() const noexcept { return maxCapacity_; }

 private:
  // The capacity that holds needed bytes: Capacity + k * Delta for the
  // smallest k >= 1; more than 32 bits when it cannot be reached.
  std::uint64_t GrownCapacity(std::uint64_t needed) const noexcept;
  bool Reallocate(std::uint32_t n, bool keepData);

  std::unique_ptr<std::uint8_t[]> buffer_;
  std::uint32_t size_ = 0;
  std::uint32_t position_ = 0;
  std::uint32_t capacity_ = 0;
  std::uint32_t delta_ = 0;
  std::uint32_t maxCapacity_ = 0;
};

}  // namespace morvane
