#include "containers/stream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "containers/little_endian.h"
#include "containers/monotonic_arena.h"
#include "runtime/class_chain.h"

namespace morvane {

bool Stream::ReadExactly(void* destination, std::uint32_t count) {
  if (HasError()) return false;
  if (Read(destination, count) == count) return true;
  // An error that Read itself recorded is more specific and is kept.
  if (!HasError()) ReportError(nullptr, stream_error::kReadFailed);
  return false;
}

bool Stream::WriteExactly(const void* source, std::uint32_t count) {
  if (HasError()) return false;
  if (Write(source, count) == count) return true;
  if (!HasError()) ReportError(nullptr, stream_error::kWriteFailed);
  return false;
}

bool Stream::ReadUInt8(std::uint8_t& value) {
  value = 0;
  return ReadExactly(&value, 1);
}

bool Stream::ReadUInt32(std::uint32_t& value) {
  std::array<std::uint8_t, 4> bytes{};
  value = 0;
  if (!ReadExactly(bytes.data(), 4)) return false;
  value = GetUInt32(bytes.data());
  return true;
}

bool Stream::WriteUInt8(std::uint8_t value) { return WriteExactly(&value, 1); }

bool Stream::WriteUInt32(std::uint32_t value) {
  std::array<std::uint8_t, 4> bytes;
  PutUInt32(bytes.data(), value);
  return WriteExactly(bytes.data(), 4);
}

std::uint64_t Stream::Remaining() {
  if (HasError()) return 0;
  const std::uint64_t position = GetPos();
  const std::uint64_t size = GetSize();
  // A position past the size would wrap the subtraction to a huge count and defeat the bound
  // callers take from it.
  if (position == kNoPosition || size == kNoPosition || position >= size) return 0;
  return size - position;
}

void Stream::CopyFrom(Stream& source, std::uint64_t count) {
  std::array<std::uint8_t, kCopyChunkSize> chunk;
  while (count > 0 && !HasError() && !source.HasError()) {
    const auto wanted = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, kCopyChunkSize));
    const std::uint32_t got = source.Read(chunk.data(), wanted);
    // The failure value 0xFFFFFFFF is caught by got > wanted, since wanted is at most 1024.
    if (got == 0 || got > wanted || source.HasError()) return;
    if (!WriteExactly(chunk.data(), got)) return;
    // A short read is written first and then ends the copy: 3000 bytes asked of a source that
    // delivers 1024 and then 476 copies 1500.
    if (got < wanted) return;
    count -= got;
  }
}

std::unique_ptr<StreamableObject> Stream::GetObject(ObjectBase* owner) {
  std::uint32_t id = 0;
  if (!ReadUInt32(id)) return nullptr;
  std::unique_ptr<StreamableObject> object;
  try {
    object = ClassChain::Instance().MakeInstance(id);
  } catch (const std::bad_alloc&) {
    ReportError(nullptr, stream_error::kAllocationFailed);
    return nullptr;
  }
  if (!object) {
    ReportError(nullptr, stream_error::kUnknownType);
    return nullptr;
  }
  // Load may call GetObject again for the objects it holds, so the counter measures recursion
  // depth. NestingLevel lowers it again even when Load throws.
  if (objectNesting_ >= kMaxObjectNesting) {
    ReportError(nullptr, stream_error::kReadFailed);
    return nullptr;
  }
  {
    struct NestingLevel {
      std::uint32_t& depth;
      explicit NestingLevel(std::uint32_t& d) : depth(d) { ++depth; }
      ~NestingLevel() { --depth; }
      NestingLevel(const NestingLevel&) = delete;
      NestingLevel& operator=(const NestingLevel&) = delete;
    } level(objectNesting_);
    object->Load(*this, owner);
  }
  // An object whose data was damaged is not answered half-made.
  if (HasError()) return nullptr;
  return object;
}

void Stream::PutObject(const StreamableObject* object) {
  if (HasError()) return;
  if (object == nullptr) {
    ReportError(nullptr, stream_error::kNullObject);
    return;
  }
  const ObjectId id = TypeIdOf(object);
  if (id == object_id::kNone) {
    ReportError(nullptr, stream_error::kUnknownType);
    return;
  }
  if (WriteUInt32(id)) object->Store(*this);
}

void Stream::SkipHeldBytes(std::uint32_t count) {
  // A stream that holds no bytes has none to skip.
  if (count != 0) ReportError(nullptr, stream_error::kReadFailed);
}

SzString Stream::StringRoom(MonotonicArena* arena, std::uint32_t length) {
  if (arena == nullptr) return SzString::Allocate(length - 1);
  // Borrowed texts lie at even addresses (sz_string.h).
  auto* room = static_cast<char*>(arena->Allocate(length, 2));
  if (room != nullptr) room[0] = '\0';
  return SzString::Borrow(room);
}

SzString Stream::ReadStoredString(MonotonicArena* arena) {
  std::uint32_t length = 0;
  if (!ReadUInt32(length) || length == 0) return {};
  if (length > Remaining()) {
    ReportError(nullptr, stream_error::kReadFailed);
    return {};
  }
  SzString text = StringRoom(arena, length);
  if (!text) {
    // Reading on would take the string's bytes for what follows it.
    ReportError(nullptr, stream_error::kAllocationFailed);
    return {};
  }
  if (!ReadExactly(text.Data(), length)) return {};
  // Only the last byte may be zero: anything else is not what WriteString
  // wrote, and would not read back as the bytes that were stored.
  if (std::memchr(text.Data(), '\0', length) != text.Data() + length - 1) {
    ReportError(nullptr, stream_error::kReadFailed);
    return {};
  }
  return text;
}

void Stream::WriteString(const char* text) {
  if (text == nullptr) {
    WriteUInt32(0);
    return;
  }
  const std::size_t characters = std::strlen(text);
  // The length plus terminator must fit 32 bits. At 0xFFFFFFFF characters the sum would wrap to 0,
  // which reads back as a null string.
  if (characters >= 0xFFFFFFFFu) {
    ReportError(nullptr, stream_error::kWriteFailed);
    return;
  }
  const auto stored = static_cast<std::uint32_t>(characters + 1);
  if (WriteUInt32(stored)) WriteExactly(text, stored);
}

}  // namespace morvane
