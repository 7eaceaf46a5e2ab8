// ByteChannel: the server's two byte streams, standard input and output, as
// the message loop sees them.  stdio_channel.h has the real one; tests
// script their own.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace morvane::lsp {

class ByteChannel {
 public:
  enum class ReadStatus { Data, TimedOut, EndOfInput };

  virtual ~ByteChannel() = default;
  // Reads what is there, at most destination.size() bytes, into
  // destination, waiting for it at most timeout (without a timeout: as long
  // as it takes).  A channel that cannot wait with a limit answers TimedOut
  // at once when given one.
  virtual ReadStatus Read(std::span<char> destination, std::optional<std::chrono::milliseconds> timeout,
                          std::size_t& count) = 0;
  // Writes all the bytes; false when the output is gone.
  virtual bool Write(std::string_view bytes) = 0;
};

}  // namespace morvane::lsp
