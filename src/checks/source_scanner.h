// SourceScanner: the one reader of assembly source text, one line at a time,
// each line split into words (word_walk.h).
//
// A scanner reads either
// - an editor's text, line by line through the editor-text port, so unsaved
//   changes are seen; or
// - a file on disk through a BufferedFileStream of 10,240 bytes.
// Opening by file name asks the owner's editor lookup first: a file that an
// editor shows is read from the editor, any other from the disk.
//
// Lines never hold their line end.  In a file a CR ends a line, and the byte
// after it is dropped whatever it is (the LF of a CR LF pair), so the bytes
// a CR CR b are the lines a and b; a LF that does not follow a CR ends a
// line too.  The
// end of the file ends the last line; a trailing line end gives no extra
// empty line.  A zero byte inside a line ends what the word walk sees of it.
// The line buffer grows to hold any line: there is no truncation.
//
// Files are only ever read: a missing file is not created, a read-only file
// is read, and the file is not locked against other programs meanwhile.  A
// file that cannot be opened or read gives no (further) lines.
//
// Words point into the current line and stay valid until the next line is
// read; the line is zero-terminated, so a word's text runs on to the line's
// end as a string.  A file line that lies whole inside the read buffer is
// walked where it lies; only a line that spans two buffers is assembled in
// the line buffer.  A caller that reads lines only through their words, and
// never past a word's length, may ask TakeWordsOnly(): then a file line in
// the read buffer is walked up to its own line break without being looked
// for first, and its end is searched only from where the walk stopped (when
// the next line is read, or when Line() is asked for, which still answers
// it terminated).  A scanner is short-lived: created, walked once,
// destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "checks/source_word.h"
#include "checks/word_walk.h"
#include "containers/buffered_file_stream.h"
#include "containers/memory_stream.h"
#include "ports/editor_text.h"
#include "ports/file_system.h"
#include "runtime/object_base.h"

namespace morvane::checks {

class SourceScanner final : public ObjectBase {
 public:
  static constexpr ObjectId kTypeId = object_id::kSourceScanner;
  static constexpr std::uint32_t kFileBufferSize = BufferedFileStream::kScannerBufferSize;
  // Growth step of the line buffer, which holds nothing until the first
  // line that needs it, then takes room for most lines at once and grows
  // to fit a longer one (at least doubling).
  static constexpr std::uint32_t kLineBufferStep = 1024;
  static constexpr std::uint32_t kLineBufferFirstRoom = 128;

  // Reads the text of the editor that editors finds for fileName, or else
  // the file fileName of fileSystem.  editors may be null: no editors.
  SourceScanner(ObjectBase* owner, std::string_view fileName, ports::FileSystem& fileSystem,
                ports::EditorLookup* editors);
  // Reads an editor the caller holds; editor must outlive the scanner.
  SourceScanner(ObjectBase* owner, ports::EditorText& editor);
  ~SourceScanner() override;

  ObjectId TypeId() const noexcept override { return kTypeId; }

  bool FromEditor() const noexcept { return editor_ != nullptr; }
  // False when neither an editor shows the file nor could it be opened.
  bool HasSource() const noexcept { return editor_ != nullptr || chunk_ != nullptr; }

  // From the next line on, a file line's words are not followed by its
  // terminator until Line() is asked for: their text ends at their length.
  void TakeWordsOnly() noexcept { wordsOnly_ = true; }

  // Makes the next line the current line, its walk starting at the line
  // start; false when there is no further line.
  bool ReadNextLine();
  // Editor only: makes the 0-based editor line the current line; reading
  // goes on after it.  False, and the current line unchanged, when the
  // index is not below the line count or the scanner reads a file.
  bool ReadLineAt(std::uint32_t line);

  // The next word of the current line; null when it has no further word.
  SourceWord NextWord() noexcept { return walk_.Next(line_); }
  // The first word after the next comma (skipping the rest of a list
  // element), or null.
  SourceWord NextItem() noexcept { return walk_.NextItem(line_); }
  // Hands the line's further words with characters to take (see
  // WordWalk::TakeRemainingWords).
  template <class Take>
  void TakeRemainingWords(Take&& take) {
    walk_.TakeRemainingWords(line_, std::forward<Take>(take));
  }

  // The current line, zero-terminated; empty before the first line.
  const char* Line() const noexcept {
    if (lineInChunk_ && !lineTerminated_) TerminateLineInChunk();
    return line_;
  }
  std::uint32_t ScanPosition() const noexcept { return walk_.Position(); }
  unsigned char CommentDelimiter() const noexcept { return walk_.CommentDelimiter(); }

 private:
  // Words only, after a line that lies in the chunk: when the next line lies
  // in the chunk too, it becomes the current line at once.  False, nothing
  // changed, otherwise.
  bool TakeNextLineInChunk() noexcept;
  bool ReadAnyLine();
  bool ReadEditorLine(std::uint32_t line);
  bool ReadFileLine();
  // Drops the byte after a CR that ended the previous line at the end of
  // the read buffer.
  void DropPendingByte();
  // Ends the current file line: the bytes [from, to) of the chunk, after
  // whatever the line buffer already holds of it (when assembling).
  bool EndFileLine(std::uint32_t from, std::uint32_t to, bool assembling);
  // Passes the line break at end that ends the line starting at start:
  // the next line starts after it (and after the byte a CR drops).
  void PassLineBreak(std::uint32_t start, std::uint32_t end, char lineBreak) noexcept;
  // A line walked where it lies in the chunk: its line break, found from
  // where the walk stands.
  std::uint32_t LineInChunkEnd() const noexcept;
  // Passes the current line when it was walked where it lies in the chunk.
  void PassLineInChunk() noexcept;
  // Writes the terminator over the line break of a line in the chunk.
  void TerminateLineInChunk() const noexcept;
  // Refills the file chunk; false at the end of the file or on a failure.
  bool FillChunk();
  // The index in the chunk of the next CR or LF at or after from, or the
  // chunk's fill when there is none.
  std::uint32_t NextLineEnd(std::uint32_t from) const noexcept;
  // Appends bytes to the current line, growing the buffer geometrically.
  bool AppendToLine(const char* bytes, std::uint32_t count);
  bool EnsureLineRoom(std::uint64_t bytes);
  bool TerminateLine();

  MemoryStream lineBuffer_;
  WordWalk walk_;
  const char* line_ = "";

  // Editor source.
  std::unique_ptr<ports::EditorText> ownedEditor_;
  ports::EditorText* editor_ = nullptr;
  std::uint32_t nextLine_ = 0;

  // File source.
  std::unique_ptr<BufferedFileStream> stream_;
  std::uint64_t fileSize_ = 0;
  std::uint64_t fileRead_ = 0;      // bytes taken from the stream into the chunk
  std::uint64_t fileConsumed_ = 0;  // bytes of the file delivered into lines (or dropped)
  std::unique_ptr<char[]> chunk_;  // kFileBufferSize bytes, then a sentinel or terminator and padding
  std::uint32_t chunkPos_ = 0;     // the start of the current line while it lies in the chunk
  std::uint32_t chunkFill_ = 0;
  // One past the chunk's last CR or LF (0: it holds none): a line that
  // starts before it ends inside the chunk.
  std::uint32_t chunkLinesEnd_ = 0;
  bool dropPending_ = false;
  bool wordsOnly_ = false;
  // The current line lies in the chunk at chunkPos_, unterminated, and is
  // not passed yet (TakeWordsOnly only).
  bool lineInChunk_ = false;
  // Line() was asked for such a line: its line break, at lineInChunkEnd_,
  // was overwritten by the terminator and is kept here.
  mutable bool lineTerminated_ = false;
  mutable char lineInChunkBreak_ = 0;
  mutable std::uint32_t lineInChunkEnd_ = 0;
};

inline bool SourceScanner::TakeNextLineInChunk() noexcept {
  if (!lineInChunk_ || lineTerminated_) return false;
  const std::uint32_t start = chunkPos_;
  std::uint32_t end = start + walk_.Position();
  if (chunk_[end] != '\r' && chunk_[end] != '\n') end = NextLineEnd(end);
  // The byte after a CR is dropped; both lie before the chunk's last line
  // break, so inside the file.
  const std::uint32_t next = end + (chunk_[end] == '\r' ? 2 : 1);
  if (next >= chunkLinesEnd_) return false;
  chunk_[end] = '\0';
  fileConsumed_ += next - start;
  chunkPos_ = next;
  line_ = chunk_.get() + next;
  walk_.StartLine();
  return true;
}

inline bool SourceScanner::ReadNextLine() { return TakeNextLineInChunk() || ReadAnyLine(); }

}  // namespace morvane::checks
