// Stream: the abstract byte stream, and how whole objects travel through one.
//
// A stream reads and writes bytes at a 64-bit position.  On top of that it
// stores strings and objects in fixed forms (all integers little-endian,
// written out byte by byte, so the bytes are the same on every build):
//
//   string   32-bit length n counting the terminating zero, then the n bytes
//            including that zero; a null string is n = 0 with no bytes
//   object   32-bit ObjectId of its class, then what the object's Store writes
//
// GetObject re-creates an object from its ObjectId through the class chain
// and the class's Load.
//
// Error state: a stream whose ErrorCode is nonzero refuses every I/O
// operation, which then does nothing and answers its failure value, until
// ClearError.  Errors are recorded with ReportError and travel up the owner
// chain:
//   100 opening the file failed                 106 capacity above MaxCapacity
//   101 read failed or not enough data          107 buffer allocation failed
//   102 write failed / MemoryStream full        108 MemoryStream seek beyond Size
//   103 unknown ObjectId (GetObject), or an     109 buffer size 0
//       object without one (PutObject)          110 LoadFromFile cannot open
//   105 PutObject of a null object              111 initial capacity too large
//
// Stored data may be damaged or hostile.  Loading never reads out of bounds
// and never allocates more than the remaining bytes could justify; a string
// or object that cannot be read back whole is answered as null with the
// error recorded, never half-made.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "runtime/object_base.h"
#include "runtime/streamable_object.h"
#include "runtime/sz_string.h"

namespace morvane {

class MonotonicArena;

namespace stream_error {
inline constexpr std::uint32_t kOpenFailed = 100;
inline constexpr std::uint32_t kReadFailed = 101;
inline constexpr std::uint32_t kWriteFailed = 102;
inline constexpr std::uint32_t kUnknownType = 103;
inline constexpr std::uint32_t kNullObject = 105;
inline constexpr std::uint32_t kCapacityTooLarge = 106;
inline constexpr std::uint32_t kAllocationFailed = 107;
inline constexpr std::uint32_t kSeekBeyondSize = 108;
inline constexpr std::uint32_t kZeroBufferSize = 109;
inline constexpr std::uint32_t kLoadOpenFailed = 110;
inline constexpr std::uint32_t kInitialCapacityTooLarge = 111;
}  // namespace stream_error

class Stream : public ObjectBase {
 public:
  static constexpr ObjectId kTypeId = object_id::kStream;
  // The failure value of the 32-bit operations that answer 0xFFFFFFFF.
  static constexpr std::uint32_t kFailed = 0xFFFFFFFF;
  // The failure value of GetPos and GetSize: all 64 bits set.
  static constexpr std::uint64_t kNoPosition = ~std::uint64_t{0};
  // CopyFrom moves at most this many bytes per Read and Write.
  static constexpr std::uint32_t kCopyChunkSize = 1024;
  // How deep stored objects may nest (objects holding objects) before the
  // data counts as damaged; it keeps a hostile stream from exhausting the
  // stack.  Real data nests two or three levels.
  static constexpr std::uint32_t kMaxObjectNesting = 100;

  using ObjectBase::ObjectBase;
  ObjectId TypeId() const noexcept override { return kTypeId; }

  // --- Bytes (each class states its results and failure values) ---
  virtual std::uint32_t Read(void* destination, std::uint32_t count) = 0;
  virtual std::uint32_t Write(const void* source, std::uint32_t count) = 0;
  virtual std::uint64_t GetPos() = 0;
  virtual std::uint64_t GetSize() = 0;
  // Moves to the absolute position; answers the low 32 bits of the new one.
  virtual std::uint32_t Seek(std::uint64_t position) = 0;
  // Ends the stream at the current position.
  virtual std::uint32_t Truncate() = 0;
  // Delivers buffered output.  Only buffered streams hold any; for the others
  // it does nothing.
  virtual void Flush() {}

  // Moves count bytes from source to this stream, at most kCopyChunkSize per
  // step.  Only the bytes the source delivered are written; the copy stops
  // when the source has no more or either stream fails.
  void CopyFrom(Stream& source, std::uint64_t count);

  // --- Objects ---
  // Reads an ObjectId and re-creates the object of that class with Load(this
  // stream, owner).  Null, with the error recorded, in the error state, when
  // the identifier cannot be read (101), when no re-creatable class has it
  // (103), when objects nest deeper than kMaxObjectNesting (101), or when the
  // object's own data was damaged (the error Load met).
  std::unique_ptr<StreamableObject> GetObject(ObjectBase* owner);
  // GetObject for an object that must be a T; any other class gives 103.
  template <class T>
  std::unique_ptr<T> GetObjectAs(ObjectBase* owner);
  // Writes the object's ObjectId, then calls its Store.  Null: 105; an
  // object whose class has ObjectId 0: 103; nothing is written then.
  void PutObject(const StreamableObject* object);

  // --- Strings ---
  // Null for a stored null string, and (with 101) for a length beyond the
  // remaining bytes or a stored string whose only zero byte is not its last.
  SzString ReadString() { return ReadStoredString(nullptr); }
  // The same, but the text goes to the arena and the string borrows it from
  // there; no arena piece (107) is reported as a failed allocation is.
  SzString ReadString(MonotonicArena& arena) { return ReadStoredString(&arena); }
  // Null writes the length 0; otherwise the length + 1, then the bytes with
  // the terminator.
  void WriteString(const char* text);
  void WriteString(const SzString& text) { WriteString(text.CStr()); }

  // --- Fixed-width little-endian values ---
  // Reads or writes exactly that many bytes.  A short read reports 101, a
  // short write 102 (unless an error already stands); the answer is false
  // then, and a value read is 0.
  bool ReadExactly(void* destination, std::uint32_t count);
  bool WriteExactly(const void* source, std::uint32_t count);
  bool ReadUInt8(std::uint8_t& value);
  bool ReadUInt32(std::uint32_t& value);
  bool WriteUInt8(std::uint8_t value);
  bool WriteUInt32(std::uint32_t value);

  // Bytes between the position and the end; 0 when either is unknown.  The
  // loaders bound what they allocate by it, once per string and list, so it
  // must be cheap and leave the stream as it is: no class answers it by
  // delivering buffered output or dropping read-ahead.
  virtual std::uint64_t Remaining();

  // The bytes the next reads would deliver that the stream holds already
  // (a buffered stream's read-ahead, the rest of a memory stream's data),
  // so that a reader may take them in place; none in the error state, and
  // none from a stream that holds none.  They stay valid until the next
  // operation on the stream; SkipHeldBytes(n) then moves on over the first
  // n of them, as reading them would.
  virtual std::span<const std::uint8_t> HeldBytes() { return {}; }
  virtual void SkipHeldBytes(std::uint32_t count);

 protected:
  // ReadString, with the text in arena when it is not null.  Virtual so
  // that a buffered stream can take a string from its buffer.
  virtual SzString ReadStoredString(MonotonicArena* arena);
  // Room for a stored string of length bytes (its terminator included): in
  // the arena when there is one, else a block of its own; null when none
  // can be had.
  static SzString StringRoom(MonotonicArena* arena, std::uint32_t length);

 private:
  std::uint32_t objectNesting_ = 0;  // GetObject calls in progress
};

template <class T>
std::unique_ptr<T> Stream::GetObjectAs(ObjectBase* owner) {
  std::unique_ptr<StreamableObject> object = GetObject(owner);
  if (!object) return nullptr;
  if (auto* typed = dynamic_cast<T*>(object.get())) {
    object.release();
    return std::unique_ptr<T>(typed);
  }
  ReportError(nullptr, stream_error::kUnknownType);
  return nullptr;
}

}  // namespace morvane
