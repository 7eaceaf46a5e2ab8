/*
 * Cuts a growing byte buffer into message bodies and damage reports with a three-state loop. Feed
 * only appends; Next does the work and returns one event per call, so a caller repeats it until it
 * returns nothing. A good header moves the state to Body and a complete body moves it back to
 * Header, while damage moves it to Resync until the next length field turns up. Views of the
 * unread bytes go stale once Consume clears or erases the buffer, so text that leaves Next is
 * copied first.
 */
#include "lsp/message_reader.h"

#include <algorithm>

namespace morvane::lsp {
namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kLengthField = "content-length";
constexpr std::string_view kLengthFieldStart = "content-length:";
// Consumed bytes kept at the front of the buffer before it is compacted.
constexpr std::size_t kCompactAt = 64 * 1024;

char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The sizes are compared first because std::equal reads as many characters from b as a has.
bool EqualsNoCase(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trim(std::string_view text) noexcept {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A decimal number without sign; nothing when it is not one or overflows.
std::optional<std::uint64_t> ParseLength(std::string_view text) noexcept {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since the product could wrap: after 1844674407370955161 a digit 5
    // gives exactly UINT64_MAX and passes, while a 6 is refused.
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::string Printable(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string shown;
  for (const char c : text.substr(0, kShown)) {
    // Without the cast, a signed char would make bytes from 128 up negative, and they would become
    // '?' too.
    shown += static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c;
  }
  if (text.size() > kShown) shown += "...";
  return shown;
}

}  // namespace

void MessageReader::Feed(std::string_view bytes) { pending_.append(bytes); }

// Body counts even before a byte of the body has arrived; while resyncing, the buffered bytes are
// leftovers of damage, not a message.
bool MessageReader::InsideMessage() const noexcept {
  if (state_ == State::Body) return true;
  if (state_ == State::Resync) return false;
  return Unread().find_first_not_of("\r\n") != std::string_view::npos;
}

void MessageReader::Consume(std::size_t count) noexcept {
  start_ += count;
  scanned_ = 0;
  if (start_ == pending_.size()) {
    pending_.clear();
    start_ = 0;
  } else if (start_ >= kCompactAt && start_ * 2 >= pending_.size()) {
    // Erasing waits until the consumed part is at least half the buffer, so it never moves more
    // bytes than it drops.
    pending_.erase(0, start_);
    start_ = 0;
  }
}

ReadEvent MessageReader::Damage(std::string text) {
  state_ = State::Resync;
  return {ReadEvent::Kind::Damage, std::move(text)};
}

std::optional<ReadEvent> MessageReader::Next() {
  for (;;) {
    const std::string_view unread = Unread();
    switch (state_) {
      case State::Header: {
        // Line ends between messages are passed over: no header line starts with one.
        const std::size_t skip = std::min(unread.find_first_not_of("\r\n"), unread.size());
        if (skip != 0) {
          Consume(skip);
          if (skip == unread.size()) return std::nullopt;
          continue;
        }
        // The end mark may straddle two feeds, so the search backs up three bytes: with 100 bytes
        // searched it starts again at 97.
        const std::size_t from = scanned_ >= kHeaderEnd.size() ? scanned_ - (kHeaderEnd.size() - 1) : 0;
        const std::size_t end = unread.find(kHeaderEnd, from);
        // A block is too long however its bytes arrive: whether its end is
        // there or cannot come soon enough, the search for the next header
        // resumes at the same place.
        if (end == std::string_view::npos ? unread.size() >= kMaxHeaderBlock + kHeaderEnd.size()
                                          : end > kMaxHeaderBlock) {
          // Drops 8192 + 4 - 14 = 8182 bytes; the 14 kept may be the start of a "content-length:"
          // cut by the limit.
          Consume(kMaxHeaderBlock + kHeaderEnd.size() - (kLengthFieldStart.size() - 1));
          return Damage("a header longer than " + std::to_string(kMaxHeaderBlock) + " bytes");
        }
        if (end == std::string_view::npos) {
          scanned_ = unread.size();
          return std::nullopt;
        }
        std::size_t resume = 0;
        if (std::optional<ReadEvent> damage = TakeHeader(unread.substr(0, end), resume)) {
          // TakeHeader sets resume to at least 1 here, so each refused header shrinks the buffer
          // and is not reported forever.
          Consume(resume);
          return damage;
        }
        Consume(end + kHeaderEnd.size());
        continue;
      }
      case State::Body: {
        // A length of 0 passes at once and gives a message with an empty body.
        if (unread.size() < bodyLength_) return std::nullopt;
        ReadEvent message{ReadEvent::Kind::Message, std::string(unread.substr(0, bodyLength_))};
        Consume(static_cast<std::size_t>(bodyLength_));
        state_ = State::Header;
        return message;
      }
      case State::Resync: {
        const auto found = std::search(unread.begin(), unread.end(), kLengthFieldStart.begin(), kLengthFieldStart.end(),
                                       [](char x, char y) { return Lower(x) == y; });
        if (found != unread.end()) {
          Consume(static_cast<std::size_t>(found - unread.begin()));
          state_ = State::Header;
          continue;
        }
        // Keep what may be the start of the field name.
        const std::size_t keep = std::min(unread.size(), kLengthFieldStart.size() - 1);
        Consume(unread.size() - keep);
        return std::nullopt;
      }
    }
  }
}

std::optional<ReadEvent> MessageReader::TakeHeader(std::string_view block, std::size_t& resume) {
  // After damage the search for the next header starts inside the block,
  // where a good header may follow garbage, but after a length field that
  // was refused, so that it is not found again.
  resume = 1;
  std::optional<std::uint64_t> length;
  std::size_t lineStart = 0;
  for (;;) {
    const std::size_t end = block.find(kLineEnd, lineStart);
    // The block ends before its closing line ends, so the last line finds none and npos takes the
    // rest.
    const std::string_view line = block.substr(lineStart, end == std::string_view::npos ? end : end - lineStart);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return Damage("a header line that is not 'Name: value': '" + Printable(line) + "'");
    if (EqualsNoCase(Trim(line.substr(0, colon)), kLengthField)) {
      const std::string_view value = Trim(line.substr(colon + 1));
      const std::optional<std::uint64_t> parsed = ParseLength(value);
      // Set before the value is checked: resuming at the colon leaves the name behind, so the
      // search cannot match this field again.
      resume = lineStart + colon;
      if (!parsed) return Damage("a Content-Length that is not a number: '" + Printable(value) + "'");
      if (*parsed > kMaxContentLength) {
        return Damage("a Content-Length of " + std::to_string(*parsed) + " bytes, above the limit of " +
                      std::to_string(kMaxContentLength));
      }
      // The same length given twice is accepted.
      if (length && *length != *parsed) return Damage("two different Content-Length fields in one header");
      length = parsed;
    }
    if (end == std::string_view::npos) break;
    lineStart = end + kLineEnd.size();
  }
  if (!length) {
    // For "xxContent-Length: 5" the name does not match, so the header is damage; the search then
    // finds the field at offset 2 and the body is still served.
    resume = 1;
    return Damage("a header without Content-Length");
  }
  bodyLength_ = *length;
  state_ = State::Body;
  return std::nullopt;
}

std::string FrameMessage(std::string_view body) {
  std::string message = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  message.append(body);
  return message;
}

}  // namespace morvane::lsp
