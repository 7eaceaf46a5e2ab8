/*
 * Serves fields straight from the bytes the stream holds and turns to the stream itself for the
 * rest. Settle must run before the stream is used directly and Hold after it, or the two would
 * disagree about the position.
 */
#include "containers/stored_field_reader.h"

namespace morvane {

void StoredFieldReader::Hold() {
  const auto held = stream_.HeldBytes();
  start_ = held.data();
  next_ = start_;
  end_ = start_ + held.size();
}

// Only now does the stream learn how far next_ has advanced; until then its own position stays at
// start_.
void StoredFieldReader::Settle() {
  if (next_ != start_) stream_.SkipHeldBytes(static_cast<std::uint32_t>(next_ - start_));
  start_ = next_ = end_ = nullptr;
}

bool StoredFieldReader::ReadUInt32ThroughStream(std::uint32_t& value) {
  Settle();
  const bool read = stream_.ReadUInt32(value);
  Hold();
  return read;
}

SzString StoredFieldReader::ReadStringThroughStream(MonotonicArena& arena) {
  Settle();
  SzString text = stream_.ReadString(arena);
  Hold();
  return text;
}

bool StoredFieldReader::ReadExactly(void* destination, std::uint32_t count) {
  if (const char* bytes = TakeHeldBytes(count)) {
    if (count != 0) std::memcpy(destination, bytes, count);
    return true;
  }
  Settle();
  const bool read = stream_.ReadExactly(destination, count);
  Hold();
  return read;
}

std::uint64_t StoredFieldReader::Remaining() {
  Settle();
  const std::uint64_t remaining = stream_.Remaining();
  Hold();
  return remaining;
}

// Nothing is held again afterwards, so the held range stays empty.
void StoredFieldReader::ReportError(std::uint32_t code) {
  Settle();
  stream_.ReportError(nullptr, code);
}

}  // namespace morvane
