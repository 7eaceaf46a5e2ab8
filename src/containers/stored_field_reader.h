// StoredFieldReader: reads the fields of stored items (32-bit values,
// strings, bytes) as streams store them, taking each field that lies whole
// in the bytes the stream holds already (Stream::HeldBytes) in place,
// without a call into the stream per field.  A field that does not lie
// whole there, or is not what a stream writes, the stream reads itself from
// the field's start, so values, errors and where reading stops are the
// stream's own either way.
//
// While a reader lives nothing else may use its stream: the bytes it took
// are skipped in the stream when it hands a field over to the stream and
// when it ends.
#pragma once

#include <cstdint>
#include <cstring>

#include "containers/little_endian.h"
#include "containers/monotonic_arena.h"
#include "containers/stream.h"
#include "runtime/sz_string.h"

namespace morvane {

class StoredFieldReader {
 public:
  explicit StoredFieldReader(Stream& stream) : stream_(stream) { Hold(); }
  ~StoredFieldReader() { Settle(); }
  StoredFieldReader(const StoredFieldReader&) = delete;
  StoredFieldReader& operator=(const StoredFieldReader&) = delete;

  // As Stream::ReadUInt32.
  bool ReadUInt32(std::uint32_t& value) {
    if (HeldCount() < kLengthSize) return ReadUInt32ThroughStream(value);
    value = GetUInt32(next_);
    next_ += kLengthSize;
    return true;
  }

  // As Stream::ReadString(arena).
  SzString ReadString(MonotonicArena& arena) {
    if (HeldCount() >= kLengthSize) {
      const std::uint32_t length = GetUInt32(next_);
      if (length == 0) {
        next_ += kLengthSize;
        return {};
      }
      if (length <= HeldCount() - kLengthSize) {
        const auto* text = reinterpret_cast<const char*>(next_ + kLengthSize);
        // Borrowed texts lie at even addresses (sz_string.h).
        auto* room = IsStoredText(text, length) ? static_cast<char*>(arena.Allocate(length, 2)) : nullptr;
        if (room != nullptr) {
          std::memcpy(room, text, length);
          next_ += kLengthSize + length;
          return SzString::Borrow(room);
        }
      }
    }
    return ReadStringThroughStream(arena);
  }

  // A text in an arena that consecutive items may share, and its stored
  // length (the terminator included).
  struct SharedText {
    char* text = nullptr;
    std::uint32_t length = 0;
  };
  // As ReadString(arena), but a string whose stored bytes are those of
  // shared borrows shared's text instead of a copy; any other becomes the
  // shared text.  For a field that repeats from one item to the next.
  SzString ReadSharedString(MonotonicArena& arena, SharedText& shared) {
    if (shared.text != nullptr && HeldCount() >= kLengthSize && GetUInt32(next_) == shared.length &&
        shared.length <= HeldCount() - kLengthSize &&
        std::memcmp(next_ + kLengthSize, shared.text, shared.length) == 0) {
      next_ += kLengthSize + shared.length;
      return SzString::Borrow(shared.text);
    }
    SzString text = ReadString(arena);
    shared = text.IsBorrowed() ? SharedText{text.Data(), static_cast<std::uint32_t>(text.View().size() + 1)}
                               : SharedText{};
    return text;
  }

  // The next count bytes, taken, when they lie whole among the held ones;
  // otherwise null, and nothing is taken.  They stay valid until the next
  // call of the reader.
  const char* TakeHeldBytes(std::uint32_t count) {
    if (count > HeldCount()) return nullptr;
    const auto* bytes = reinterpret_cast<const char*>(next_);
    next_ += count;
    return bytes;
  }

  // As the stream's.
  bool ReadExactly(void* destination, std::uint32_t count);
  std::uint64_t Remaining();
  void ReportError(std::uint32_t code);

  // True when the length bytes at text are a stored string's: the last one
  // zero, and no other.
  static bool IsStoredText(const char* text, std::uint32_t length) noexcept {
    return text[length - 1] == '\0' && std::memchr(text, '\0', length - 1) == nullptr;
  }

 private:
  static constexpr std::uint32_t kLengthSize = 4;

  std::uint32_t HeldCount() const noexcept { return static_cast<std::uint32_t>(end_ - next_); }
  // Takes what the stream holds now.
  void Hold();
  // Moves the stream on over what was taken; nothing is held after.
  void Settle();
  // The field read by the stream itself, from its start.
  bool ReadUInt32ThroughStream(std::uint32_t& value);
  SzString ReadStringThroughStream(MonotonicArena& arena);

  Stream& stream_;
  const std::uint8_t* start_ = nullptr;
  const std::uint8_t* next_ = nullptr;
  const std::uint8_t* end_ = nullptr;
};

}  // namespace morvane
