/*
 * Reads and writes the standard streams with POSIX calls, retrying those that a signal interrupts.
 * Only a read with a timeout polls first; without one it blocks in read itself.
 */
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "lsp/stdio_channel.h"

namespace morvane::lsp {

StdioChannel::StdioChannel() {
  // A client that goes away makes writes fail instead of ending the process.
  ::signal(SIGPIPE, SIG_IGN);
}

ByteChannel::ReadStatus StdioChannel::Read(std::span<char> destination,
                                           std::optional<std::chrono::milliseconds> timeout, std::size_t& count) {
  count = 0;
  if (timeout) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready;
    do {
      ready = ::poll(&input, 1, static_cast<int>(timeout->count()));
    } while (ready < 0 && errno == EINTR);
    // Any other outcome goes on to the read: a closed pipe also wakes poll, and read then returns
    // 0, which is reported as the end of input.
    if (ready == 0) return ReadStatus::TimedOut;
  }
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, destination.data(), destination.size());
    if (got > 0) {
      count = static_cast<std::size_t>(got);
      return ReadStatus::Data;
    }
    if (got < 0 && errno == EINTR) continue;
    return ReadStatus::EndOfInput;
  }
}

bool StdioChannel::Write(std::string_view bytes) {
  // write may take only part of the bytes, so the rest is offered again until none is left.
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace morvane::lsp
