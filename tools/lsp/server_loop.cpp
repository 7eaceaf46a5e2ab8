/*
 * Moves bytes from the channel through a MessageReader into the server and writes back what the
 * server has queued. The reader outlives each read, since one read may bring several messages or
 * only part of one. Idle work is tracked by a single deadline, which also limits how long the next
 * read may wait.
 */
#include "lsp/server_loop.h"

#include <array>
#include <optional>

#include "lsp/message_reader.h"

namespace morvane::lsp {
namespace {

constexpr std::size_t kReadSize = 64 * 1024;

bool Flush(LanguageServer& server, ByteChannel& channel) {
  for (const std::string& body : server.TakeOutgoing()) {
    if (!channel.Write(FrameMessage(body))) return false;
  }
  return true;
}

}  // namespace

int RunServer(LanguageServer& server, ByteChannel& channel, std::chrono::milliseconds idleDelay) {
  using Clock = std::chrono::steady_clock;
  constexpr int kOutputGone = 1;
  MessageReader reader;
  std::array<char, kReadSize> buffer;
  std::optional<Clock::time_point> idleDue;
  while (!server.Finished()) {
    std::optional<std::chrono::milliseconds> timeout;
    if (idleDue) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*idleDue - Clock::now());
      // A deadline already passed gives a negative remainder; zero makes the read return at once,
      // where poll would take a negative limit as no limit.
      timeout = std::max(left, std::chrono::milliseconds(0));
    }
    std::size_t count = 0;
    const ByteChannel::ReadStatus status = channel.Read(buffer, timeout, count);
    if (status == ByteChannel::ReadStatus::EndOfInput) {
      if (reader.InsideMessage()) server.HandleDamage("the input ended inside a message");
      server.HandleEndOfInput();
      break;
    }
    if (status == ByteChannel::ReadStatus::Data) {
      reader.Feed(std::string_view(buffer.data(), count));
      // Finished is tested before each message, so whatever follows the finishing one in the same
      // read is left unhandled.
      while (!server.Finished()) {
        std::optional<ReadEvent> event = reader.Next();
        if (!event) break;
        if (event->kind == ReadEvent::Kind::Message) {
          server.HandleMessage(event->text);
        } else {
          server.HandleDamage(event->text);
        }
        if (!Flush(server, channel)) return kOutputGone;
      }
    }
    if (!server.HasIdleWork()) {
      idleDue.reset();
    } else if (!idleDue) {
      // The deadline is set once and later input does not move it, so steady traffic cannot
      // postpone the work forever.
      idleDue = Clock::now() + idleDelay;
    } else if (status == ByteChannel::ReadStatus::TimedOut || Clock::now() >= *idleDue) {
      server.RunIdleWork();
      idleDue.reset();
      if (!Flush(server, channel)) return kOutputGone;
    }
  }
  Flush(server, channel);
  return server.ExitCode();
}

}  // namespace morvane::lsp
