/*
 * Reads and writes the standard streams through the C runtime's descriptors, with both put into
 * binary mode first.
 */
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <climits>

#include "lsp/stdio_channel.h"

namespace morvane::lsp {

StdioChannel::StdioChannel() {
  // Text mode would turn CR LF into LF on input and LF into CR LF on output, so byte counts would
  // no longer match.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

ByteChannel::ReadStatus StdioChannel::Read(std::span<char> destination,
                                           std::optional<std::chrono::milliseconds> timeout, std::size_t& count) {
  count = 0;
  if (timeout) return ReadStatus::TimedOut;
  // _read returns its count as an int, so a single request is capped at INT_MAX.
  const auto room = static_cast<unsigned>(std::min<std::size_t>(destination.size(), INT_MAX));
  const int got = _read(_fileno(stdin), destination.data(), room);
  if (got <= 0) return ReadStatus::EndOfInput;
  count = static_cast<std::size_t>(got);
  return ReadStatus::Data;
}

bool StdioChannel::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX));
    const int written = _write(_fileno(stdout), bytes.data(), chunk);
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace morvane::lsp
