// Helpers for tests that look at the bytes of a stream.
#pragma once

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/memory_stream.h"

namespace morvane::test_support {

using Bytes = std::vector<std::uint8_t>;

// "16 00 00 00 61" -> the bytes; blanks separate nothing in particular.
inline Bytes Hex(std::string_view text) {
  Bytes bytes;
  int high = -1;
  for (char c : text) {
    if (std::isxdigit(static_cast<unsigned char>(c)) == 0) continue;
    const int digit = std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0' : (std::tolower(c) - 'a' + 10);
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  return bytes;
}

// An empty stream that grows without practical limit.
inline std::unique_ptr<MemoryStream> NewMemoryStream(ObjectBase* owner = nullptr) {
  return std::make_unique<MemoryStream>(owner, 0, 1024, 0xFFFFFFFF);
}

// A stream holding bytes, positioned at its start.
inline std::unique_ptr<MemoryStream> StreamOver(const Bytes& bytes) {
  auto stream = NewMemoryStream();
  if (!bytes.empty()) stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  stream->Seek(0);
  return stream;
}

// The data of a memory stream.
inline Bytes Contents(const MemoryStream& stream) {
  return stream.Size() == 0 ? Bytes{} : Bytes(stream.Data(), stream.Data() + stream.Size());
}

inline Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

}  // namespace morvane::test_support
