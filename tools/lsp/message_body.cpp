/*
 * Parses a message body, first rewriting escapes that name half a surrogate pair. The body is
 * copied only when such an escape turns up; otherwise it is parsed as it came.
 */
#include "lsp/message_body.h"

#include <cstdint>

namespace morvane::lsp {
namespace {

constexpr std::size_t kEscapeLength = 6;  // \uXXXX
constexpr std::string_view kReplacementEscape = "\\ufffd";

int HexValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of the \uXXXX escape at `at`; nullopt where there is none.
std::optional<std::uint32_t> UnitEscapeAt(std::string_view text, std::size_t at) noexcept {
  // Needs at <= text.size(), or the subtraction would wrap; at the very end it gives 0 and so
  // nullopt.
  if (text.size() - at < kEscapeLength || text[at] != '\\' || text[at + 1] != 'u') return std::nullopt;
  std::uint32_t unit = 0;
  for (std::size_t i = at + 2; i < at + kEscapeLength; ++i) {
    const int digit = HexValue(text[i]);
    if (digit < 0) return std::nullopt;
    unit = unit * 16 + static_cast<std::uint32_t>(digit);
  }
  return unit;
}

bool IsHighSurrogate(std::uint32_t unit) noexcept { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) noexcept { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::optional<std::string> WithLoneSurrogatesMended(std::string_view body) {
  std::optional<std::string> mended;
  // Escapes are read from left to right, each backslash with what it
  // escapes, so "\\" never starts another escape.
  for (std::size_t at = body.find('\\'); at != std::string_view::npos; at = body.find('\\', at)) {
    const std::optional<std::uint32_t> unit = UnitEscapeAt(body, at);
    if (!unit) {
      // Steps over the backslash and the character it escapes. Past the body's end, find returns
      // npos and the loop stops.
      at += 2;
      continue;
    }
    if (IsHighSurrogate(*unit)) {
      const std::optional<std::uint32_t> next = UnitEscapeAt(body, at + kEscapeLength);
      if (next && IsLowSurrogate(*next)) {
        at += 2 * kEscapeLength;
        continue;
      }
    }
    if (IsHighSurrogate(*unit) || IsLowSurrogate(*unit)) {
      if (!mended) mended.emplace(body);
      // The replacement is as long as the escape, so offsets found in body hold in mended too.
      mended->replace(at, kEscapeLength, kReplacementEscape);
    }
    at += kEscapeLength;
  }
  return mended;
}

Json ParseMessageBody(std::string_view body) {
  if (const std::optional<std::string> mended = WithLoneSurrogatesMended(body)) {
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
    return Json::parse(*mended, nullptr, false);
  }
  return Json::parse(body, nullptr, false);
}

}  // namespace morvane::lsp
