/*
 * Keeps a document's bytes together with an index of where each line starts, and converts between
 * UTF-16 columns and byte offsets. Both changes to the text rebuild the index, and every lookup by
 * line relies on it. Column conversions walk the line character by character through
 * SizeOfCharacter, so both directions count alike. The scanner's view reads the same index and
 * text.
 */
#include "lsp/text_document.h"

#include <algorithm>
#include <cstring>

namespace morvane::lsp {
namespace {

// The length in bytes of the UTF-8 character that starts the bytes, and its
// UTF-16 units; an invalid sequence is one byte of one unit.
struct CharacterSize {
  std::size_t bytes;
  std::uint32_t units;
};

bool IsContinuation(unsigned char c) noexcept { return (c & 0xC0u) == 0x80u; }

// Needs at least one byte. Anything malformed, including a sequence cut off by the end of the
// bytes, counts as one byte, so callers always advance and resume at the very next byte.
CharacterSize SizeOfCharacter(std::string_view bytes) noexcept {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 1;
  std::uint32_t units = 1;
  unsigned char low = 0x80, high = 0xBF;  // the valid range of the second byte
  if (lead < 0x80) return {1, 1};
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // These narrower limits refuse overlong forms (after E0 and F0), surrogates (after ED) and
    // values above U+10FFFF (after F4).
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // Four bytes encode code points above U+FFFF, which take a surrogate pair in UTF-16.
    units = 2;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, 1};
  }
  if (bytes.size() < length) return {1, 1};
  const auto second = static_cast<unsigned char>(bytes[1]);
  if (second < low || second > high) return {1, 1};
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(bytes[i]))) return {1, 1};
  }
  return {length, units};
}

// Holds a reference and copies nothing, so the document must outlive it.
class DocumentEditorText final : public ports::EditorText {
 public:
  explicit DocumentEditorText(const TextDocument& document) : document_(document) {}

  std::uint32_t LineCount() override { return document_.LineCount(); }
  std::uint32_t LineStart(std::uint32_t line) override {
    if (line >= document_.LineCount()) return 0xFFFFFFFFu;
    // Remembered so that a LineLength call for the same line can skip the binary search.
    lastLine_ = line;
    return static_cast<std::uint32_t>(document_.LineStart(line));
  }
  std::uint32_t LineLength(std::uint32_t charIndex) override {
    // The scanner asks for the line it just found the start of.
    const bool last = lastLine_ < document_.LineCount() && document_.LineStart(lastLine_) == charIndex;
    return static_cast<std::uint32_t>(document_.Line(last ? lastLine_ : LineOfOffset(charIndex)).size());
  }
  std::uint32_t GetLine(std::uint32_t line, std::span<char> destination) override {
    const std::string_view text = document_.Line(line);
    // A line longer than the destination is cut to fit, and no terminator is written.
    const std::size_t count = std::min(text.size(), destination.size());
    std::memcpy(destination.data(), text.data(), count);
    return static_cast<std::uint32_t>(count);
  }

 private:
  // The line that holds the byte at offset (the last line past the end).
  std::uint32_t LineOfOffset(std::uint32_t offset) const {
    std::uint32_t low = 0, high = document_.LineCount();
    while (high - low > 1) {
      const std::uint32_t middle = low + (high - low) / 2;
      if (document_.LineStart(middle) <= offset) {
        low = middle;
      } else {
        high = middle;
      }
    }
    return low;
  }

  const TextDocument& document_;
  std::uint32_t lastLine_ = 0xFFFFFFFFu;
};

}  // namespace

std::uint32_t Utf16Length(std::string_view bytes) noexcept {
  std::uint32_t units = 0;
  while (!bytes.empty()) {
    const CharacterSize size = SizeOfCharacter(bytes);
    units += size.units;
    bytes.remove_prefix(size.bytes);
  }
  return units;
}

std::size_t BytesOfUtf16Prefix(std::string_view bytes, std::uint32_t units) noexcept {
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    const CharacterSize size = SizeOfCharacter(bytes.substr(offset));
    // A pair that does not fit whole is left out: for "a" followed by a four-byte character, 2
    // units give 1 byte and 3 units give 5.
    if (size.units > units) break;
    units -= size.units;
    offset += size.bytes;
  }
  return offset;
}

TextDocument::TextDocument(std::string uri, std::string fileName, std::int64_t version, std::string text)
    : uri_(std::move(uri)), fileName_(std::move(fileName)), version_(version), text_(std::move(text)) {
  IndexLines();
}

void TextDocument::IndexLines() {
  lineStarts_.clear();
  // The first line exists even in an empty text.
  lineStarts_.push_back(0);
  const char* const data = text_.data();
  const std::size_t size = text_.size();
  for (std::size_t i = 0; i < size; ++i) {
    const char c = data[i];
    if (c == '\n') {
      lineStarts_.push_back(i + 1);
    } else if (c == '\r') {
      // Stepping over the LF makes CR LF one line end: "a\r\nb" gives the starts 0 and 3. A line
      // end that closes the text adds an empty last line.
      if (i + 1 < size && data[i + 1] == '\n') ++i;
      lineStarts_.push_back(i + 1);
    }
  }
}

bool TextDocument::Replace(std::string text) {
  if (text.size() > kMaxDocumentSize) return false;
  text_ = std::move(text);
  IndexLines();
  return true;
}

bool TextDocument::Apply(const Range& range, std::string_view newText) {
  // Both offsets are taken from the old text, before anything changes.
  const std::size_t start = OffsetOf(range.start);
  const std::size_t end = OffsetOf(range.end);
  if (end < start) return false;
  // The replaced part is subtracted first, so a full document still accepts an edit that does not
  // lengthen it. The check above keeps end - start from wrapping.
  if (text_.size() - (end - start) + newText.size() > kMaxDocumentSize) return false;
  text_.replace(start, end - start, newText);
  IndexLines();
  return true;
}

std::size_t TextDocument::LineStart(std::uint32_t line) const noexcept {
  return line < lineStarts_.size() ? lineStarts_[line] : text_.size();
}

std::string_view TextDocument::Line(std::uint32_t line) const noexcept {
  if (line >= lineStarts_.size()) return {};
  const std::size_t start = lineStarts_[line];
  std::size_t end = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : text_.size();
  // LF goes before CR, so "ab\r\n" shrinks from 4 bytes to 3 and then 2. The comparisons with
  // start keep an empty last line from losing the line end before it.
  if (end > start && text_[end - 1] == '\n') --end;
  if (end > start && text_[end - 1] == '\r') --end;
  return std::string_view(text_).substr(start, end - start);
}

std::size_t TextDocument::OffsetOf(Position position) const noexcept {
  if (position.line >= lineStarts_.size()) return text_.size();
  // The column is cut to the line without its line end, so the offset never lands beyond a CR or
  // LF.
  return lineStarts_[position.line] + ByteColumn(position.line, position.character);
}

std::uint32_t TextDocument::ByteColumn(std::uint32_t line, std::uint32_t character) const noexcept {
  return static_cast<std::uint32_t>(BytesOfUtf16Prefix(Line(line), character));
}

std::uint32_t TextDocument::Utf16Column(std::uint32_t line, std::uint32_t byteColumn) const noexcept {
  const std::string_view text = Line(line);
  // substr gets a length within the line, so a column past its end gives the whole line's units.
  return Utf16Length(text.substr(0, std::min<std::size_t>(byteColumn, text.size())));
}

std::unique_ptr<ports::EditorText> TextDocument::EditorText() const {
  return std::make_unique<DocumentEditorText>(*this);
}

}  // namespace morvane::lsp
