/*
 * Runs BufferedFileStream over files held in memory, so a case can compare what the caller was
 * told with the file's bytes while the stream is still open. Many cases turn on the gap between
 * the two: bytes read ahead must not show in the position, and pending output must count in
 * position and size and reach the file before a later read. The others pin the buffer size chosen
 * at opening, the error codes, and the error state, which refuses work until it is cleared.
 */
#include "containers/buffered_file_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/memory_file_system.h"

namespace morvane {
namespace {

using test_support::MemoryFileSystem;

// Asks for the widest sharing, so a refused second open can only come from how the first stream
// holds the file.
constexpr std::uint32_t kShareAll = ports::share::kRead | ports::share::kWrite;

// The pattern repeats every 26 bytes, which divides neither 10,240 nor 65,536, so a buffer skipped
// or delivered twice would shift the letters and fail the comparison.
std::string Letters(std::size_t count) {
  std::string text(count, '\0');
  for (std::size_t i = 0; i < count; ++i) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

// The count that Read returns is dropped; a failed read shows up as zero bytes in the returned
// text.
std::string ReadText(Stream& stream, std::uint32_t count) {
  std::string text(count, '\0');
  stream.Read(text.data(), count);
  return text;
}

TEST(BufferedFileStreamTest, ReadsByteByByteWithOneFileReadPerBuffer) {
  MemoryFileSystem files;
  const std::string contents = Letters(25000);
  files.AddFile("big.asm", contents);
  BufferedFileStream stream(nullptr, "big.asm", BufferedFileStream::kScannerBufferSize, files);
  std::string read;
  // The loop checks the position before it reads, because one read past the end would set error
  // 101 and spoil the check below.
  char byte = 0;
  while (stream.GetPos() < contents.size() && stream.Read(&byte, 1) == 1) read.push_back(byte);
  EXPECT_EQ(read, contents);
  EXPECT_EQ(stream.ErrorCode(), 0u);
  EXPECT_EQ(files.ReadCalls("big.asm"), 3u);  // 10,240 + 10,240 + 4,520
}

// A stream that only reads needs no buffer beyond the file; one that may
// write keeps the size it was given.
TEST(BufferedFileStreamTest, AReadingStreamHoldsNoMoreBufferThanTheFile) {
  struct Row {
    const char* name;
    std::size_t fileSize;
    FileOpenMode mode;
    // The size expected after opening; each row asks for 65536.
    std::uint32_t bufferSize;
  };
  constexpr FileOpenMode kReadOnly{ports::FileAccess::Read, ports::share::kNone, ports::FileCreation::OpenExisting};
  const Row rows[] = {
      {"small file, reading", 10, kReadOnly, 10},
      {"small file, reading shared", 10, kReadExistingShared, 10},
      {"empty file, reading", 0, kReadOnly, 1},
      {"large file, reading", 70000, kReadOnly, 65536},
      {"small file, reading and writing", 10, FileOpenMode{}, 65536},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MemoryFileSystem files;
    files.AddFile("f.bin", Letters(row.fileSize));
    BufferedFileStream stream(nullptr, "f.bin", 65536, row.mode, files);
    ASSERT_EQ(stream.ErrorCode(), 0u);
    EXPECT_EQ(stream.BufferSize(), row.bufferSize);
    std::string read(row.fileSize, '\0');
    if (row.fileSize != 0) {
      EXPECT_EQ(stream.Read(read.data(), static_cast<std::uint32_t>(row.fileSize)), row.fileSize);
    }
    EXPECT_EQ(read, Letters(row.fileSize));
    // One file read per started buffer: 70000 bytes give (70000 + 65535) / 65536 = 2, and 10 bytes
    // give 1.
    EXPECT_EQ(files.ReadCalls("f.bin"), row.fileSize == 0 ? 0u : (row.fileSize + 65535) / 65536);
  }
}

TEST(BufferedFileStreamTest, OpensExclusively) {
  MemoryFileSystem files;
  files.AddFile("a.asm", "x");
  BufferedFileStream stream(nullptr, "a.asm", 16, files);
  ASSERT_EQ(stream.ErrorCode(), 0u);
  FileStream second(nullptr, "a.asm", kShareAll, files);
  EXPECT_EQ(second.ErrorCode(), 100u);
}

TEST(BufferedFileStreamTest, GetPosCountsOnlyDeliveredBytes) {
  MemoryFileSystem files;
  files.AddFile("ten.bin", "0123456789");
  BufferedFileStream stream(nullptr, "ten.bin", 64, files);
  // The buffer is larger than the file, so the fill can take all ten bytes; the position must
  // still be 3.
  EXPECT_EQ(ReadText(stream, 3), "012");
  EXPECT_EQ(stream.GetPos(), 3u);
  stream.Write("AB", 2);
  EXPECT_EQ(stream.GetPos(), 5u);  // pending output counts
}

TEST(BufferedFileStreamTest, AReadAfterWritingWritesFirstThenReadsWhatFollows) {
  MemoryFileSystem files;
  files.AddFile("ten.bin", "0123456789");
  BufferedFileStream stream(nullptr, "ten.bin", 64, files);
  stream.Write("ABCDE", 5);
  EXPECT_EQ(files.Contents("ten.bin"), "0123456789");  // still buffered
  // The five pending bytes cover offsets 0 to 4 and must go out before the buffer is filled, so
  // that reading resumes at offset 5.
  EXPECT_EQ(ReadText(stream, 3), "567");
  EXPECT_EQ(files.Contents("ten.bin"), "ABCDE56789");
}

TEST(BufferedFileStreamTest, AWriteAfterReadingLandsWhereTheReaderIs) {
  MemoryFileSystem files;
  files.AddFile("ten.bin", "0123456789");
  {
    BufferedFileStream stream(nullptr, "ten.bin", 64, files);
    EXPECT_EQ(ReadText(stream, 3), "012");
    // The fill has already moved past offset 3, so the stream must drop the unread bytes and step
    // back, or "xy" would not land over "34".
    stream.Write("xy", 2);
    EXPECT_EQ(ReadText(stream, 2), "56");
  }
  EXPECT_EQ(files.Contents("ten.bin"), "012xy56789");
}

TEST(BufferedFileStreamTest, ReadingPastTheEndGives101AndZeroes) {
  MemoryFileSystem files;
  files.AddFile("short.bin", "abc");
  BufferedFileStream stream(nullptr, "short.bin", 64, files);
  char out[6] = "-----";
  // Five bytes are asked of a file of three: the result is 0, not 3, and the three that exist are
  // zeroed too.
  EXPECT_EQ(stream.Read(out, 5), 0u);
  EXPECT_EQ(stream.ErrorCode(), 101u);
  EXPECT_EQ(std::string(out, 5), std::string(5, '\0'));
  // The error state: nothing is read, the destination is zeroed again.
  out[0] = '-';
  EXPECT_EQ(stream.Read(out, 1), 0u);
  EXPECT_EQ(out[0], '\0');
  EXPECT_EQ(stream.GetPos(), Stream::kNoPosition);
}

TEST(BufferedFileStreamTest, ASeekToTheCurrentPositionLeavesTheFileAsItIs) {
  struct Row {
    const char* name;
    std::uint32_t read;
    const char* written;
    const char* file;
  };
  for (const Row& row : {Row{"after reading", 3, "", "0123456789"}, Row{"after writing", 0, "AB", "AB23456789"},
                         Row{"after both", 4, "CD", "0123CD6789"}}) {
    MemoryFileSystem files;
    files.AddFile("ten.bin", "0123456789");
    BufferedFileStream stream(nullptr, "ten.bin", 64, files);
    // Rows with nothing to read or write still make the call with a count of 0, which must set no
    // error.
    ReadText(stream, row.read);
    const std::string written = row.written;
    stream.Write(written.data(), static_cast<std::uint32_t>(written.size()));
    const std::uint64_t position = stream.GetPos();
    EXPECT_EQ(stream.Seek(position), position) << row.name;
    EXPECT_EQ(stream.GetPos(), position) << row.name;
    EXPECT_EQ(files.Contents("ten.bin"), row.file) << row.name;
    EXPECT_EQ(stream.ErrorCode(), 0u) << row.name;
  }
}

TEST(BufferedFileStreamTest, OutputReachesTheFileInWholeBuffersThenTheRest) {
  MemoryFileSystem files;
  {
    BufferedFileStream stream(nullptr, "out.bin", 4, files);
    // Two full buffers of 4 go out at once; "ij" stays pending, yet the position counts all ten.
    stream.Write("abcdefghij", 10);
    EXPECT_EQ(files.Contents("out.bin"), "abcdefgh");
    EXPECT_EQ(stream.GetPos(), 10u);
  }
  EXPECT_EQ(files.Contents("out.bin"), "abcdefghij");  // the rest at destruction
}

TEST(BufferedFileStreamTest, GetSizeAndTruncateSeePendingOutput) {
  MemoryFileSystem files;
  files.AddFile("ten.bin", "0123456789");
  BufferedFileStream stream(nullptr, "ten.bin", 64, files);
  stream.Seek(10);
  stream.Write("AB", 2);
  EXPECT_EQ(stream.GetSize(), 12u);
  // Truncating at 4 must also leave nothing of the "AB" written at offset 10 to come back later.
  stream.Seek(4);
  EXPECT_NE(stream.Truncate(), Stream::kFailed);
  EXPECT_EQ(files.Contents("ten.bin"), "0123");
}

TEST(BufferedFileStreamTest, TheErrorStateKeepsPendingOutputUntilCleared) {
  MemoryFileSystem files;
  files.AddFile("ten.bin", "0123456789");
  BufferedFileStream stream(nullptr, "ten.bin", 64, files);
  stream.Write("abc", 3);
  // Putting a null object sets error 105 without touching the file, while "abc" is still pending.
  stream.PutObject(nullptr);
  ASSERT_EQ(stream.ErrorCode(), 105u);

  char out[2] = "-";
  EXPECT_EQ(stream.Write("x", 1), 0u);
  EXPECT_EQ(stream.Read(out, 1), 0u);
  EXPECT_EQ(stream.Seek(0), Stream::kFailed);
  EXPECT_EQ(stream.GetSize(), Stream::kNoPosition);
  EXPECT_EQ(stream.Truncate(), Stream::kFailed);
  stream.Flush();
  EXPECT_EQ(files.Contents("ten.bin"), "0123456789");
  EXPECT_EQ(stream.ErrorCode(), 105u);

  // Clearing the error brings back the position, 3, and the three held bytes, which the next flush
  // writes over "012".
  stream.ClearError();
  EXPECT_EQ(stream.GetPos(), 3u);
  stream.Flush();
  EXPECT_EQ(files.Contents("ten.bin"), "abc3456789");
}

TEST(BufferedFileStreamTest, BufferSizeZeroGives109) {
  MemoryFileSystem files;
  BufferedFileStream stream(nullptr, "a.bin", 0, files);
  EXPECT_EQ(stream.ErrorCode(), 109u);
  EXPECT_EQ(stream.Write("x", 1), 0u);
}

TEST(BufferedFileStreamTest, AFailedFlushGives102) {
  MemoryFileSystem files;
  files.AddFile("a.bin", "");
  BufferedFileStream stream(nullptr, "a.bin", 8, files);
  // The fault is set after opening, so only writing fails; three bytes fit in the buffer of 8, so
  // the error appears at Flush and not at Write.
  files.InjectFault("a.bin", MemoryFileSystem::Fault::Write);
  stream.Write("abc", 3);
  EXPECT_EQ(stream.ErrorCode(), 0u);
  stream.Flush();
  EXPECT_EQ(stream.ErrorCode(), 102u);
}

}  // namespace
}  // namespace morvane
