// TextDocument: the text of one document open in the client, kept as the
// client edits it.
//
// The text is the client's UTF-8 bytes.  Lines end at CR LF, LF or CR.
// Positions are the protocol's: a 0-based line and a column counted in
// UTF-16 code units.  A column past the end of its line means the line's
// end, a line past the last line the end of the text; a column inside a
// character counted as two units (a surrogate pair) means that character's
// start.  A byte that does not begin a valid UTF-8 sequence counts as one
// unit, so any bytes have positions.
//
// EditorText() serves the document to the scanner as an editor shows it:
// the lines without their line ends, a line's character index being the
// byte offset of its start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ports/editor_text.h"

namespace morvane::lsp {

struct Position {
  std::uint32_t line = 0;
  std::uint32_t character = 0;  // UTF-16 code units
  bool operator==(const Position&) const = default;
};

struct Range {
  Position start;
  Position end;
  bool operator==(const Range&) const = default;
};

// The largest text a document may grow to.
inline constexpr std::size_t kMaxDocumentSize = 64u * 1024 * 1024;

class TextDocument {
 public:
  TextDocument(std::string uri, std::string fileName, std::int64_t version, std::string text);

  const std::string& Uri() const noexcept { return uri_; }
  // The name the checks and the database know the document by (document_uri.h).
  const std::string& FileName() const noexcept { return fileName_; }
  std::int64_t Version() const noexcept { return version_; }
  void SetVersion(std::int64_t version) noexcept { version_ = version; }

  const std::string& Text() const noexcept { return text_; }
  // Replaces the whole text; false (and the text unchanged) when it is
  // longer than kMaxDocumentSize.
  bool Replace(std::string text);
  // Replaces the range with newText; false (and the text unchanged) when the
  // range ends before it starts or the text would grow past
  // kMaxDocumentSize.
  bool Apply(const Range& range, std::string_view newText);

  std::uint32_t LineCount() const noexcept { return static_cast<std::uint32_t>(lineStarts_.size()); }
  // The line's bytes without its line end; empty past the last line.
  std::string_view Line(std::uint32_t line) const noexcept;
  std::size_t LineStart(std::uint32_t line) const noexcept;

  std::size_t OffsetOf(Position position) const noexcept;
  // The byte column of a UTF-16 column in the line.
  std::uint32_t ByteColumn(std::uint32_t line, std::uint32_t character) const noexcept;
  // The UTF-16 column of a byte column in the line (cut to the line).
  std::uint32_t Utf16Column(std::uint32_t line, std::uint32_t byteColumn) const noexcept;

  std::unique_ptr<ports::EditorText> EditorText() const;

 private:
  void IndexLines();

  std::string uri_;
  std::string fileName_;
  std::int64_t version_ = 0;
  std::string text_;
  std::vector<std::size_t> lineStarts_;  // never empty
};

// UTF-16 code units in UTF-8 bytes, with the counting rules above.
std::uint32_t Utf16Length(std::string_view bytes) noexcept;
// The number of leading bytes that hold at most `units` UTF-16 code units,
// ending at a character boundary.
std::size_t BytesOfUtf16Prefix(std::string_view bytes, std::uint32_t units) noexcept;

}  // namespace morvane::lsp
