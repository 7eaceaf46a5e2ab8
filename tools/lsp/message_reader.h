// MessageReader: the base protocol's framing, taken apart as bytes arrive.
//
// A message is a header block and a body:
//
//   Content-Length: 52\r\n
//   Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n
//   \r\n
//   {"jsonrpc":"2.0","id":1,"method":"initialize",...}
//
// Header names compare without letter case; fields other than
// Content-Length are accepted and ignored.  The length counts the bytes of
// the body.  Bytes may arrive in any pieces: a message split over many
// reads, or many messages in one read.
//
// Damage is reported and passed over, so the next good message is still
// served:
// - a header block without a Content-Length, or whose length is not a
//   decimal number, or a header line that is not "Name: value";
// - a length above kMaxContentLength (nothing of that body is kept);
// - a header block longer than kMaxHeaderBlock.
// After damage the reader looks for the next "Content-Length:" and starts a
// new header there (inside the damaged header too, where garbage may stand
// before a good header, but never at a length field it refused); the bytes
// in between are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::lsp {

inline constexpr std::uint64_t kMaxContentLength = 64u * 1024 * 1024;
inline constexpr std::size_t kMaxHeaderBlock = 8 * 1024;

struct ReadEvent {
  enum class Kind { Message, Damage };
  Kind kind = Kind::Message;
  std::string text;  // the body of a message, or what was wrong
};

class MessageReader {
 public:
  // Takes the next bytes of the stream.
  void Feed(std::string_view bytes);
  // The next complete message or damage report, in stream order; nothing
  // when more bytes are needed.
  std::optional<ReadEvent> Next();
  // True while part of a message is buffered (its header or body).
  bool InsideMessage() const noexcept;

 private:
  enum class State { Header, Body, Resync };

  // Takes a header block: the body's length, or what is wrong with it and
  // where in the block to look for the next header.
  std::optional<ReadEvent> TakeHeader(std::string_view block, std::size_t& resume);
  ReadEvent Damage(std::string text);
  std::string_view Unread() const noexcept { return std::string_view(pending_).substr(start_); }
  void Consume(std::size_t count) noexcept;

  State state_ = State::Header;
  std::string pending_;
  std::size_t start_ = 0;    // pending_ before start_ is consumed
  std::size_t scanned_ = 0;  // bytes after start_ already searched for the header's end
  std::uint64_t bodyLength_ = 0;
};

// The header and body of one outgoing message.
std::string FrameMessage(std::string_view body);

}  // namespace morvane::lsp
