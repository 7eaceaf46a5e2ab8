#include "checks/source_scanner.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

namespace morvane::checks {
namespace {

constexpr std::uint32_t kUnlimited = 0xFFFFFFFFu;
// After the chunk's bytes: the sentinel (or a terminator), then room for the
// line-end search's last eight-byte read.
constexpr std::uint32_t kChunkPadding = 1 + 8;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

// A name the file system could take for a pattern is no file to read: the
// existence check searches for its last component (wildcards in the
// directories before it are plain characters, as natively they may be).
bool CanNameAFile(std::string_view fileName) {
  const std::size_t lastSeparator = fileName.find_last_of("/\\");
  const std::string_view lastComponent =
      lastSeparator == std::string_view::npos ? fileName : fileName.substr(lastSeparator + 1);
  return !fileName.empty() && lastComponent.find_first_of("*?") == std::string_view::npos &&
         fileName.find('\0') == std::string_view::npos;
}

}  // namespace

SourceScanner::SourceScanner(ObjectBase* owner, std::string_view fileName, ports::FileSystem& fileSystem,
                             ports::EditorLookup* editors)
    : ObjectBase(owner), lineBuffer_(this, 0, kLineBufferStep, kUnlimited) {
  if (editors != nullptr) ownedEditor_ = editors->FindEditorByFile(fileName);
  if (ownedEditor_) {
    editor_ = ownedEditor_.get();
    return;
  }
  // Only an existing file is opened; the stream would create a missing one.
  if (!CanNameAFile(fileName) || !fileSystem.MatchExists(fileName) || fileSystem.IsDirectory(fileName)) return;
  stream_ = std::make_unique<BufferedFileStream>(this, fileName, kFileBufferSize, kReadExistingShared, fileSystem);
  if (stream_->HasError()) return;
  // File lines hold no CR or LF: their own line break ends them for the walk.
  walk_ = WordWalk(WordWalk::LineEnds::AtZeroOrLineBreak);
  const std::uint64_t size = stream_->GetSize();
  fileSize_ = size == Stream::kNoPosition ? 0 : size;
  // Room for the most a chunk takes of this file; not zeroed: FillChunk
  // writes the sentinel and the padding after the bytes it reads.
  chunk_ = std::make_unique_for_overwrite<char[]>(
      static_cast<std::size_t>(std::min<std::uint64_t>(kFileBufferSize, fileSize_)) + kChunkPadding);
}

SourceScanner::SourceScanner(ObjectBase* owner, ports::EditorText& editor)
    : ObjectBase(owner), lineBuffer_(this, 0, kLineBufferStep, kUnlimited), editor_(&editor) {}

SourceScanner::~SourceScanner() = default;

bool SourceScanner::ReadAnyLine() {
  if (editor_ != nullptr) return ReadEditorLine(nextLine_);
  return ReadFileLine();
}

bool SourceScanner::ReadLineAt(std::uint32_t line) {
  if (editor_ == nullptr) return false;
  return ReadEditorLine(line);
}

bool SourceScanner::ReadEditorLine(std::uint32_t line) {
  if (editor_->LineCount() <= line || lineBuffer_.HasError()) return false;
  const std::uint32_t length = editor_->LineLength(editor_->LineStart(line));
  if (!EnsureLineRoom(std::uint64_t{length} + 1)) return false;
  char* text = reinterpret_cast<char*>(lineBuffer_.Data());
  // The editor may copy fewer characters than it announced; the line ends
  // after those it copied, never at bytes it did not write.
  const std::uint32_t room = lineBuffer_.Capacity() - 1;
  const std::uint32_t copied = std::min(editor_->GetLine(line, std::span<char>(text, room)), room);
  text[copied] = '\0';
  nextLine_ = line + 1;
  line_ = text;
  walk_.StartLine();
  return true;
}

bool SourceScanner::ReadFileLine() {
  if (!stream_ || lineBuffer_.HasError()) return false;
  PassLineInChunk();
  DropPendingByte();
  if (fileConsumed_ >= fileSize_) return false;
  line_ = "";  // until the new line is whole
  const std::uint64_t lineStart = fileConsumed_;
  bool assembling = false;  // the line's first part is in the line buffer
  for (;;) {
    if (chunkPos_ == chunkFill_ && !FillChunk()) {
      // A failed read ends the text; what was read of the line is the line.
      if (!assembling || fileConsumed_ == lineStart) return false;
      return EndFileLine(chunkPos_, chunkPos_, true);
    }
    const std::uint32_t start = chunkPos_;
    if (wordsOnly_ && !assembling && start < chunkLinesEnd_) {
      // The line ends inside the chunk: it is walked where it lies, up to
      // its line break.
      line_ = chunk_.get() + start;
      lineInChunk_ = true;
      lineTerminated_ = false;
      walk_.StartLine();
      return true;
    }
    const std::uint32_t end = NextLineEnd(start);
    if (end < chunkFill_) {
      PassLineBreak(start, end, chunk_[end]);
      return EndFileLine(start, end, assembling);
    }
    chunkPos_ = chunkFill_;
    fileConsumed_ += chunkFill_ - start;
    if (fileRead_ >= fileSize_) return EndFileLine(start, chunkFill_, assembling);  // the end of the file ends the line
    // The line goes on in the next chunk.
    if (!assembling) {
      lineBuffer_.Seek(0);
      lineBuffer_.Truncate();
      assembling = true;
    }
    if (!AppendToLine(chunk_.get() + start, chunkFill_ - start)) return false;
  }
}

void SourceScanner::PassLineBreak(std::uint32_t start, std::uint32_t end, char lineBreak) noexcept {
  chunkPos_ = end + 1;
  fileConsumed_ += end - start + 1;
  if (lineBreak == kCarriageReturn && fileConsumed_ < fileSize_) {
    // The byte after a CR is dropped: the LF of a CR LF pair.
    if (chunkPos_ < chunkFill_) {
      ++chunkPos_;
      ++fileConsumed_;
    } else {
      dropPending_ = true;
    }
  }
}

std::uint32_t SourceScanner::LineInChunkEnd() const noexcept {
  if (lineTerminated_) return lineInChunkEnd_;
  // The walk never passes the line break; where it stopped on a zero byte
  // or a semicolon, or before the end, the search goes on from there.
  const std::uint32_t stopped = chunkPos_ + walk_.Position();
  const char c = chunk_[stopped];
  return c == kCarriageReturn || c == kLineFeed ? stopped : NextLineEnd(stopped);
}

void SourceScanner::PassLineInChunk() noexcept {
  if (!lineInChunk_) return;
  lineInChunk_ = false;
  const std::uint32_t end = LineInChunkEnd();
  const char lineBreak = lineTerminated_ ? lineInChunkBreak_ : chunk_[end];
  // Terminated, the line stays the current one when no further line comes.
  chunk_[end] = '\0';
  PassLineBreak(chunkPos_, end, lineBreak);
}

void SourceScanner::TerminateLineInChunk() const noexcept {
  const std::uint32_t end = LineInChunkEnd();
  lineInChunkEnd_ = end;
  lineInChunkBreak_ = chunk_[end];
  chunk_[end] = '\0';
  lineTerminated_ = true;
}

bool SourceScanner::EndFileLine(std::uint32_t from, std::uint32_t to, bool assembling) {
  if (!assembling) {
    chunk_[to] = '\0';  // over the line end, or in the room after the chunk
    line_ = chunk_.get() + from;
  } else {
    if (!AppendToLine(chunk_.get() + from, to - from) || !TerminateLine()) return false;
    line_ = reinterpret_cast<const char*>(lineBuffer_.Data());
  }
  lineInChunk_ = false;
  walk_.StartLine();
  return true;
}

void SourceScanner::DropPendingByte() {
  if (!dropPending_) return;
  dropPending_ = false;
  if (fileConsumed_ >= fileSize_) return;
  if (chunkPos_ == chunkFill_ && fileRead_ + 1 == fileSize_ && !stream_->HasError()) {
    // The file's last byte: read on its own, not into the chunk, which still
    // holds the line the CR ended; that line stays the current one.
    char dropped = 0;
    if (stream_->Read(&dropped, 1) != 1) {
      fileSize_ = fileConsumed_;
      return;
    }
    ++fileRead_;
    ++fileConsumed_;
    return;
  }
  if (chunkPos_ < chunkFill_ || FillChunk()) {
    ++chunkPos_;
    ++fileConsumed_;
  }
}

bool SourceScanner::FillChunk() {
  chunkPos_ = 0;
  chunkFill_ = 0;
  chunkLinesEnd_ = 0;
  if (fileRead_ >= fileSize_ || stream_->HasError()) return false;
  const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(kFileBufferSize, fileSize_ - fileRead_));
  if (stream_->Read(chunk_.get(), count) != count) {
    // The file shrank or could not be read: its text ends here.
    fileSize_ = fileConsumed_;
    return false;
  }
  fileRead_ += count;
  chunkFill_ = count;
  chunk_[chunkFill_] = kLineFeed;  // the sentinel of NextLineEnd
  std::memset(chunk_.get() + chunkFill_ + 1, 0, kChunkPadding - 1);  // what its last eight-byte read takes in
  std::uint32_t linesEnd = chunkFill_;
  while (linesEnd != 0 && chunk_[linesEnd - 1] != kCarriageReturn && chunk_[linesEnd - 1] != kLineFeed) --linesEnd;
  chunkLinesEnd_ = linesEnd;
  return true;
}

std::uint32_t SourceScanner::NextLineEnd(std::uint32_t from) const noexcept {
  // Eight bytes at a time: a byte of x is zero exactly where x had the
  // searched value, and (v - 0x01..) & ~v & 0x80.. marks the first zero byte
  // (marks above it may be false, so only the lowest counts).  The sentinel
  // after the chunk's bytes ends the search; the padding after it makes the
  // last eight-byte read safe.
  const char* bytes = chunk_.get();
  std::uint32_t p = from;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    for (;; p += 8) {
      std::uint64_t v = 0;
      std::memcpy(&v, bytes + p, sizeof v);
      const std::uint64_t cr = v ^ (kOnes * static_cast<unsigned char>(kCarriageReturn));
      const std::uint64_t lf = v ^ (kOnes * static_cast<unsigned char>(kLineFeed));
      const std::uint64_t marks = ((cr - kOnes) & ~cr & kHighs) | ((lf - kOnes) & ~lf & kHighs);
      if (marks != 0) return p + static_cast<std::uint32_t>(std::countr_zero(marks)) / 8;
    }
  }
  while (bytes[p] != kCarriageReturn && bytes[p] != kLineFeed) ++p;
  return p;
}

bool SourceScanner::EnsureLineRoom(std::uint64_t bytes) {
  const std::uint64_t needed = std::uint64_t{lineBuffer_.Size()} + bytes;
  if (needed <= lineBuffer_.Capacity()) return true;
  if (needed > kUnlimited) return false;
  // Doubling keeps very long lines linear.
  const std::uint64_t doubled = std::max<std::uint64_t>(std::uint64_t{lineBuffer_.Capacity()} * 2, kLineBufferFirstRoom);
  const auto capacity = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::max(needed, doubled), kUnlimited));
  return lineBuffer_.SetCapacity(capacity) != Stream::kFailed && !lineBuffer_.HasError();
}

bool SourceScanner::AppendToLine(const char* bytes, std::uint32_t count) {
  if (count == 0) return true;
  // One byte more stays free for the terminator.
  if (!EnsureLineRoom(std::uint64_t{count} + 1)) return false;
  return lineBuffer_.Write(bytes, count) == count;
}

bool SourceScanner::TerminateLine() {
  if (!EnsureLineRoom(1)) return false;
  // Past the line's Size: the terminator ends the line, it is not part of it.
  lineBuffer_.Data()[lineBuffer_.Size()] = 0;
  return true;
}

}  // namespace morvane::checks
