// How often the file streams touch the file: stored strings and lists read
// through a buffered stream cost one file read per buffer and no size query
// per item; an unbuffered stream asks the file for nothing but the bytes.
// And the bytes that remain, which the loaders bound their allocations by,
// are the same whatever the buffer holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "containers/buffered_file_stream.h"
#include "containers/file_stream.h"
#include "containers/sorted_string_list.h"
#include "stream_bytes.h"
#include "support/memory_file_system.h"

namespace morvane {
namespace {

using test_support::MemoryFileSystem;

constexpr const char* kPath = "strings.stm";
constexpr std::uint32_t kShareAll = ports::share::kRead | ports::share::kWrite;

// Multiplying by 7919, which shares no factor with 100000, gives distinct numbers in mixed order
// for the counts used here: 1 gives 7919, 13 gives 2947. StoredList needs them distinct, since its
// list refuses a repeated string.
std::string StoredText(std::uint32_t i) { return "stored string " + std::to_string(i * 7919 % 100000); }

// N stored strings, as WriteString writes them.
std::string StoredStrings(std::uint32_t count) {
  auto stream = test_support::NewMemoryStream();
  for (std::uint32_t i = 0; i < count; ++i) stream->WriteString(StoredText(i).c_str());
  const test_support::Bytes bytes = test_support::Contents(*stream);
  return std::string(bytes.begin(), bytes.end());
}

// A stored SortedStringList of count strings.
std::string StoredList(std::uint32_t count) {
  SortedStringList list(nullptr, count, 16, 0);
  for (std::uint32_t i = 0; i < count; ++i) list.InsertText(StoredText(i));
  auto stream = test_support::NewMemoryStream();
  stream->PutObject(&list);
  const test_support::Bytes bytes = test_support::Contents(*stream);
  return std::string(bytes.begin(), bytes.end());
}

// Rounds up so that a last, partly filled buffer counts as one read: 15 bytes in buffers of 7 give
// 21 / 7 = 3. b must not be 0.
std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }

struct BufferCase {
  std::uint32_t strings;
  std::uint32_t bufferSize;
};

class BufferedStringsTest : public ::testing::TestWithParam<BufferCase> {};

// Checks the contents first and the traffic afterwards, since the call counts mean something only
// if every string came back right.
TEST_P(BufferedStringsTest, ReadingStoredStringsReadsTheFileOncePerBuffer) {
  const BufferCase row = GetParam();
  MemoryFileSystem files;
  const std::string stored = StoredStrings(row.strings);
  files.AddFile(kPath, stored);
  BufferedFileStream stream(nullptr, kPath, row.bufferSize, files);
  for (std::uint32_t i = 0; i < row.strings; ++i) {
    const SzString text = stream.ReadString();
    ASSERT_EQ(text.View(), StoredText(i)) << "string " << i;
  }
  EXPECT_EQ(stream.ErrorCode(), 0u);
  EXPECT_EQ(stream.Remaining(), 0u);
  // The bound leaves no room for an extra read that merely finds the end of the file.
  EXPECT_LE(files.ReadCalls(kPath), CeilDiv(stored.size(), row.bufferSize));
  // Equality means that no byte is fetched twice, even where a string straddles two buffers.
  EXPECT_EQ(files.BytesRead(kPath), stored.size());
  EXPECT_LE(files.SizeCalls(kPath), 1u) << "the size is asked once, not per string";
  EXPECT_EQ(files.SeekCalls(kPath), 0u) << "the read-ahead is never given back";
}

// The buffer of 7 is smaller than any stored string. The shortest, "stored string 0", takes 4
// bytes of length, 15 characters and a zero, 20 in all, so each string is pieced together from
// several buffers and a length itself may be split.
INSTANTIATE_TEST_SUITE_P(Sizes, BufferedStringsTest,
                         ::testing::Values(BufferCase{1000, BufferedFileStream::kScannerBufferSize},
                                           BufferCase{1000, 256}, BufferCase{300, 7}, BufferCase{1, 4096}));

TEST(StreamFileAccessTest, AStoredListLoadsThroughABufferOnePerBuffer) {
  MemoryFileSystem files;
  const std::string stored = StoredList(2000);
  files.AddFile(kPath, stored);
  BufferedFileStream stream(nullptr, kPath, BufferedFileStream::kScannerBufferSize, files);
  const auto list = stream.GetObjectAs<SortedStringList>(nullptr);
  ASSERT_NE(list, nullptr);
  // A count below 2000 would mean a repeated text was refused while the list was built, or that
  // loading stopped early.
  EXPECT_EQ(list->Count(), 2000u);
  EXPECT_LE(files.ReadCalls(kPath), CeilDiv(stored.size(), BufferedFileStream::kScannerBufferSize));
  EXPECT_LE(files.SizeCalls(kPath), 1u);
  EXPECT_EQ(files.SeekCalls(kPath), 0u);
}

TEST(StreamFileAccessTest, AnUnbufferedStreamAsksTheFileOnlyForTheBytes) {
  MemoryFileSystem files;
  constexpr std::uint32_t kStrings = 500;
  files.AddFile(kPath, StoredStrings(kStrings));
  FileStream stream(nullptr, kPath, 0, files);
  for (std::uint32_t i = 0; i < kStrings; ++i) ASSERT_EQ(stream.ReadString().View(), StoredText(i));
  EXPECT_EQ(stream.ErrorCode(), 0u);
  // With no buffer each request goes straight to the file: 4 bytes for the length, then the
  // characters with their zero. 500 strings make 1000 reads.
  EXPECT_EQ(files.ReadCalls(kPath), 2 * kStrings) << "a length and its bytes";
  EXPECT_LE(files.SizeCalls(kPath), 1u);
  EXPECT_EQ(files.SeekCalls(kPath), 0u) << "GetPos answers without asking the file";
}

// --- What remains -------------------------------------------------------------

struct RemainingCase {
  const char* name;
  // Runs on a newly opened stream over the ten bytes "0123456789", positioned at 0.
  std::function<void(Stream&)> steps;
  // Bytes from the position to the end, counting output not yet flushed; 0 when the position lies
  // past the end.
  std::uint64_t remaining;
};

const std::vector<RemainingCase>& RemainingCases() {
  // The answers follow from size and position. Reading 3 and writing 2 leaves position 5 of 10, so
  // 5. Writing 3 at the end makes the size 13, and from position 4 that leaves 9. Truncating at 4
  // and going back to 1 leaves 3. The buffered stream has a buffer of 4 bytes, so the write of 6
  // exceeds it while the shorter ones may stay in it. Being static, the table outlives the
  // reference returned.
  static const std::vector<RemainingCase> cases = {
      {"fresh", [](Stream&) {}, 10},
      {"after reading 3", [](Stream& s) { char b[3]; s.Read(b, 3); }, 7},
      {"after reading everything", [](Stream& s) { char b[10]; s.Read(b, 10); }, 0},
      {"reading, then writing over", [](Stream& s) { char b[3]; s.Read(b, 3); s.Write("xy", 2); }, 5},
      {"writing more than a buffer", [](Stream& s) { s.Write("abcdef", 6); }, 4},
      {"writing inside near the end", [](Stream& s) { s.Seek(8); s.Write("x", 1); }, 1},
      {"writing beyond the end", [](Stream& s) { s.Seek(8); s.Write("abcde", 5); }, 0},
      {"writing after the end, then back", [](Stream& s) { s.Seek(10); s.Write("abc", 3); s.Seek(4); }, 9},
      {"seeking past the end", [](Stream& s) { s.Seek(12); }, 0},
      {"truncating, then back", [](Stream& s) { s.Seek(4); s.Truncate(); s.Seek(1); }, 3},
  };
  return cases;
}

// Each case through each kind of file stream: the answer, that asking
// twice asks the file nothing and leaves buffered output where it is, and
// that it agrees with the size and position once everything is flushed.
TEST(StreamRemainingTest, AnswersWithoutTouchingTheFileOrTheBuffer) {
  const struct {
    const char* name;
    std::function<std::unique_ptr<FileStream>(MemoryFileSystem&)> open;
  } streams[] = {
      {"FileStream", [](MemoryFileSystem& f) { return std::make_unique<FileStream>(nullptr, kPath, 0, f); }},
      {"BufferedFileStream", [](MemoryFileSystem& f) { return std::make_unique<BufferedFileStream>(nullptr, kPath, 4, f); }},
  };
  for (const auto& kind : streams) {
    for (const RemainingCase& row : RemainingCases()) {
      SCOPED_TRACE(std::string(kind.name) + ", " + row.name);
      MemoryFileSystem files;
      files.AddFile(kPath, "0123456789");
      const std::unique_ptr<FileStream> stream = kind.open(files);
      row.steps(*stream);
      ASSERT_EQ(stream->ErrorCode(), 0u);
      EXPECT_EQ(stream->Remaining(), row.remaining);

      // Taken after the first Remaining, which may still ask for the size. The second call must
      // then change none of the four counters, nor the file's bytes, which would change if it
      // flushed pending output.
      const std::string contents = *files.Contents(kPath);
      const std::uint32_t calls = files.ReadCalls(kPath) + files.WriteCalls(kPath) + files.SeekCalls(kPath) +
                                  files.SizeCalls(kPath);
      EXPECT_EQ(stream->Remaining(), row.remaining);
      EXPECT_EQ(files.ReadCalls(kPath) + files.WriteCalls(kPath) + files.SeekCalls(kPath) + files.SizeCalls(kPath),
                calls);
      EXPECT_EQ(files.Contents(kPath), contents);

      const std::uint64_t position = stream->GetPos();
      // The clamp matters after seeking to 12 in a file of 10: min(12, 10) gives 10 and the
      // difference is 0, where an unsigned 10 - 12 would wrap to a huge number.
      EXPECT_EQ(stream->GetSize() - std::min(position, stream->GetSize()), row.remaining);
    }
  }
}

TEST(StreamRemainingTest, TheSizeIsAskedOnceWhileNoOtherHandleMayWrite) {
  MemoryFileSystem files;
  files.AddFile(kPath, "0123456789");
  FileStream stream(nullptr, kPath, ports::share::kRead, files);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(stream.GetSize(), 10u);
  stream.Seek(10);
  stream.Write("ab", 2);
  // The stream's own write past the end moves the size it remembers from 10 to 12, so the file is
  // still asked only once.
  EXPECT_EQ(stream.GetSize(), 12u);
  EXPECT_EQ(files.SizeCalls(kPath), 1u);
}

TEST(StreamRemainingTest, TheSizeIsAskedEveryTimeWhenOthersMayWrite) {
  MemoryFileSystem files;
  files.AddFile(kPath, "0123456789");
  FileStream reader(nullptr, kPath, kReadExistingShared, files);
  // Gives the reader a size it could wrongly hold on to; the write through the other handle then
  // makes 10 out of date.
  ASSERT_EQ(reader.GetSize(), 10u);
  {
    // The inner scope closes the writer before the reader asks again.
    FileStream writer(nullptr, kPath, kShareAll, files);
    writer.Seek(10);
    writer.Write("abc", 3);
  }
  EXPECT_EQ(reader.GetSize(), 13u);
  EXPECT_EQ(reader.Remaining(), 13u);
}

TEST(StreamRemainingTest, AfterAFailedOperationPositionAndSizeAreAskedAgain) {
  const struct {
    const char* name;
    MemoryFileSystem::Fault fault;
    std::function<void(FileStream&)> failing;
    // Expected after the failure. Both equal the values before it, because a failed operation
    // neither moves the position nor changes the size.
    std::uint64_t position, size;
  } rows[] = {
      {"read", MemoryFileSystem::Fault::Read, [](FileStream& s) { char b[2]; s.Read(b, 2); }, 3, 10},
      {"write", MemoryFileSystem::Fault::Write, [](FileStream& s) { s.Write("ab", 2); }, 3, 10},
      {"seek", MemoryFileSystem::Fault::Seek, [](FileStream& s) { s.Seek(7); }, 3, 10},
      {"truncate", MemoryFileSystem::Fault::Truncate, [](FileStream& s) { s.Truncate(); }, 3, 10},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MemoryFileSystem files;
    files.AddFile(kPath, "0123456789");
    FileStream stream(nullptr, kPath, 0, files);
    // These two calls make the stream learn position and size beforehand, so a later query can be
    // put down to the failure and not to a first use.
    ASSERT_EQ(stream.Seek(3), 3u);
    ASSERT_EQ(stream.GetSize(), 10u);
    files.InjectFault(kPath, row.fault);
    row.failing(stream);
    // The fault is lifted and the error cleared before the counters are noted, so that only the
    // two queries below are measured.
    files.ClearFaults();
    stream.ClearError();
    const std::uint32_t seeks = files.SeekCalls(kPath);
    const std::uint32_t sizes = files.SizeCalls(kPath);
    EXPECT_EQ(stream.GetPos(), row.position);
    EXPECT_EQ(stream.GetSize(), row.size);
    // Exactly one more of each: the remembered 3 and 10 were dropped and asked for anew. GetPos
    // asks the file by a seek, so it shows up in the seek count.
    EXPECT_EQ(files.SeekCalls(kPath), seeks + 1);
    EXPECT_EQ(files.SizeCalls(kPath), sizes + 1);
  }
}

}  // namespace
}  // namespace morvane
