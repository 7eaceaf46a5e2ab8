// StdioChannel: the process's standard input and output as a byte channel,
// both in binary mode (the framing counts bytes).  Natively a read waits
// with a limit (poll); the Windows build cannot wait on a pipe with a limit
// without Win32, so given a limit it answers TimedOut at once, and idle work
// runs whenever the input has nothing complete.
#pragma once

#include "lsp/byte_channel.h"

namespace morvane::lsp {

class StdioChannel final : public ByteChannel {
 public:
  StdioChannel();
  ReadStatus Read(std::span<char> destination, std::optional<std::chrono::milliseconds> timeout,
                  std::size_t& count) override;
  bool Write(std::string_view bytes) override;
};

}  // namespace morvane::lsp
