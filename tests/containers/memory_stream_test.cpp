/*
 * Checks MemoryStream, a stream over a growing buffer, and the form in which it is saved to a
 * file. Capacity, size and position are separate: a position may reach the size, a size the
 * capacity, and the capacity grows by whole deltas up to a maximum. A failed operation changes no
 * data and puts the stream into an error state in which the operations answer failure values until
 * ClearError. Saving also works in that state, and loading checks the header's numbers before
 * taking the data.
 */
#include "containers/memory_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "stream_bytes.h"
#include "support/memory_file_system.h"

namespace morvane {
namespace {

using test_support::Bytes;
using test_support::BytesOf;
using test_support::Contents;
using test_support::Hex;
using test_support::MemoryFileSystem;

TEST(MemoryStreamTest, StartsEmptyWithTheInitialCapacity) {
  MemoryStream stream(nullptr, 1024, 1024, 0xFFFFFFFF);
  EXPECT_EQ(stream.ErrorCode(), 0u);
  EXPECT_EQ(stream.Capacity(), 1024u);
  EXPECT_EQ(stream.GetSize(), 0u);
  EXPECT_EQ(stream.GetPos(), 0u);
  EXPECT_EQ(stream.TypeId(), 14u);
}

// Nothing is allocated when the request of 9 exceeds the maximum of 8, so the capacity is 0, not
// 8.
TEST(MemoryStreamTest, InitialCapacityAboveTheMaximumGives111) {
  MemoryStream stream(nullptr, 9, 1, 8);
  EXPECT_EQ(stream.ErrorCode(), 111u);
  EXPECT_EQ(stream.Capacity(), 0u);
}

TEST(MemoryStreamTest, GrowsByWholeDeltas) {
  struct Row {
    std::uint32_t initial, delta, write, capacity;
  };
  // The capacity is the initial one plus the fewest deltas that hold the data. For 25 bytes from 4
  // by 10, two steps give 24, one short, so three give 34. Eight bytes in a capacity of 8 need no
  // growth.
  for (const Row& row : {Row{0, 10, 1, 10}, Row{0, 10, 10, 10}, Row{0, 10, 11, 20}, Row{4, 10, 25, 34},
                         Row{8, 3, 8, 8}}) {
    MemoryStream stream(nullptr, row.initial, row.delta, 100);
    const Bytes data(row.write, 0x5A);
    EXPECT_EQ(stream.Write(data.data(), row.write), row.write);
    EXPECT_EQ(stream.Capacity(), row.capacity) << row.initial << "+" << row.delta << " for " << row.write;
    EXPECT_EQ(Contents(stream), data);
  }
}

TEST(MemoryStreamTest, AWriteBeyondTheMaximumGives102AndChangesNothing) {
  struct Row {
    const char* name;
    std::uint32_t delta, maxCapacity;
  };
  // Writing 10 bytes at position 3 needs 13. The first row may grow only to 10; the second has
  // room below its maximum of 100 but no delta to get there.
  for (const Row& row : {Row{"over the maximum", 4, 10}, Row{"no delta to grow by", 0, 100}}) {
    MemoryStream stream(nullptr, 8, row.delta, row.maxCapacity);
    stream.Write("abcdefgh", 8);
    stream.Seek(3);
    EXPECT_EQ(stream.Write("0123456789", 10), Stream::kFailed) << row.name;
    EXPECT_EQ(stream.ErrorCode(), 102u) << row.name;
    // Size() and Position() still answer in the error state, where GetSize() and GetPos() give
    // kNoPosition.
    EXPECT_EQ(stream.Size(), 8u);
    EXPECT_EQ(stream.Position(), 3u);
    EXPECT_EQ(Contents(stream), BytesOf("abcdefgh"));
  }
}

TEST(MemoryStreamTest, AReadBeyondTheDataGives101AndTheErrorStateFollows) {
  MemoryStream stream(nullptr, 16, 16, 64);
  stream.Write("abcdef", 6);
  stream.Seek(2);
  char out[8] = "-------";
  // Four bytes are left at position 2 and five are asked for. The read is all or nothing: no byte
  // reaches the buffer, unlike a file stream's short read.
  EXPECT_EQ(stream.Read(out, 5), Stream::kFailed);
  EXPECT_EQ(stream.ErrorCode(), 101u);
  EXPECT_EQ(std::string(out), "-------");

  // Every operation answers its failure value until ClearError.
  EXPECT_EQ(stream.Read(out, 1), Stream::kFailed);
  EXPECT_EQ(stream.Write("x", 1), Stream::kFailed);
  EXPECT_EQ(stream.GetPos(), Stream::kNoPosition);
  EXPECT_EQ(stream.GetSize(), Stream::kNoPosition);
  EXPECT_EQ(stream.Seek(0), Stream::kFailed);
  EXPECT_EQ(stream.Truncate(), Stream::kFailed);
  EXPECT_TRUE(stream.ReadString().IsNull());
  stream.WriteString("x");
  EXPECT_EQ(stream.ErrorCode(), 101u);
  EXPECT_EQ(Contents(stream), BytesOf("abcdef"));

  stream.ClearError();
  // The failed read did not move the position, so reading can go on from 2.
  EXPECT_EQ(stream.GetPos(), 2u);
  EXPECT_EQ(stream.Read(out, 4), 4u);
  EXPECT_EQ(std::string(out, 4), "cdef");
}

TEST(MemoryStreamTest, SeekReachesSizeButNotBeyond) {
  MemoryStream stream(nullptr, 16, 16, 64);
  stream.Write("abcd", 4);
  // The end itself is a valid position, as the next write appends there. One further is refused
  // with 108.
  EXPECT_EQ(stream.Seek(4), 4u);
  EXPECT_EQ(stream.ErrorCode(), 0u);
  EXPECT_EQ(stream.Seek(5), Stream::kFailed);
  EXPECT_EQ(stream.ErrorCode(), 108u);
  stream.ClearError();
  // The high half of a 64-bit position counts: it does not wrap to 0.
  EXPECT_EQ(stream.Seek(0x100000000ull), Stream::kFailed);
  EXPECT_EQ(stream.ErrorCode(), 108u);
}

TEST(MemoryStreamTest, TruncateEndsTheDataAtThePosition) {
  MemoryStream stream(nullptr, 16, 16, 64);
  stream.Write("abcdef", 6);
  stream.Seek(2);
  EXPECT_NE(stream.Truncate(), Stream::kFailed);
  EXPECT_EQ(Contents(stream), BytesOf("ab"));
  // Truncate leaves the position at the new end, so this write continues right after "ab".
  stream.Write("Z", 1);
  EXPECT_EQ(Contents(stream), BytesOf("abZ"));
}

TEST(MemoryStreamTest, SetCapacityKeepsTheDataAndNeverCutsIt) {
  MemoryStream stream(nullptr, 4, 4, 64);
  stream.Write("abcdef", 6);
  EXPECT_EQ(stream.SetCapacity(32), 1u);
  EXPECT_EQ(stream.Capacity(), 32u);
  EXPECT_EQ(stream.SetCapacity(2), 1u);  // below Size: raised to Size
  EXPECT_EQ(stream.Capacity(), 6u);
  EXPECT_EQ(Contents(stream), BytesOf("abcdef"));
  // A request above the maximum of 64 is refused, not lowered to it, and the capacity stays as it
  // was.
  EXPECT_EQ(stream.SetCapacity(65), Stream::kFailed);
  EXPECT_EQ(stream.ErrorCode(), 106u);
  EXPECT_EQ(stream.Capacity(), 6u);
}

TEST(MemoryStreamTest, CopyInPlacesBytesAtTheStart) {
  MemoryStream stream(nullptr, 8, 4, 16);
  stream.Write("abcdef", 6);
  stream.Seek(1);
  stream.CopyIn("XY", 2);  // fits: Size and Position stay
  EXPECT_EQ(Contents(stream), BytesOf("XYcdef"));
  EXPECT_EQ(stream.Position(), 1u);

  stream.CopyIn("0123456789", 10);  // grows by whole deltas, old data dropped
  EXPECT_EQ(stream.ErrorCode(), 0u);
  EXPECT_EQ(stream.Capacity(), 12u);
  EXPECT_EQ(stream.Size(), 0u);
  EXPECT_EQ(stream.Position(), 0u);
  // Size is 0 after CopyIn had to grow, so the bytes can only be seen through Data().
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.Data()), 10), "0123456789");

  // Seventeen bytes exceed the maximum of 16: error 106, and the buffer keeps its 12.
  stream.CopyIn("0123456789abcdefg", 17);
  EXPECT_EQ(stream.ErrorCode(), 106u);
  EXPECT_EQ(stream.Capacity(), 12u);
}

TEST(MemoryStreamTest, CopyOutCopiesTheData) {
  MemoryStream stream(nullptr, 8, 8, 64);
  stream.Write("abc", 3);
  char out[4] = "---";
  // Copies as many bytes as the data holds and adds no terminator; the one already in out[3] ends
  // the string.
  stream.CopyOut(out);
  EXPECT_EQ(std::string(out), "abc");
}

TEST(MemoryStreamTest, TheFileFormRoundTrips) {
  MemoryFileSystem files;
  MemoryStream stream(nullptr, 8, 8, 64);
  stream.Write("hello", 5);
  // Makes the position differ from the size, so the two header fields cannot be confused
  // unnoticed.
  stream.Seek(2);
  stream.SaveToFile("line.bin", files);
  EXPECT_EQ(stream.ErrorCode(), 0u);
  const auto saved = files.Contents("line.bin");
  ASSERT_TRUE(saved.has_value());
  // The header is four 32-bit numbers, low byte first: error code 0, capacity 8, size 5, position
  // 2. The five data bytes follow.
  EXPECT_EQ(BytesOf(*saved), Hex("00 00 00 00  08 00 00 00  05 00 00 00  02 00 00 00  68 65 6C 6C 6F"));
  EXPECT_EQ(files.OpenHandleCount("line.bin"), 0u);

  MemoryStream loaded(nullptr, 0, 8, 64);
  loaded.LoadFromFile("line.bin", files);
  EXPECT_EQ(loaded.ErrorCode(), 0u);
  EXPECT_EQ(loaded.Capacity(), 8u);
  EXPECT_EQ(loaded.Position(), 2u);
  EXPECT_EQ(Contents(loaded), BytesOf("hello"));
  EXPECT_EQ(files.OpenHandleCount("line.bin"), 0u);
}

TEST(MemoryStreamTest, SaveToFileRecordsTheErrorState) {
  MemoryFileSystem files;
  MemoryStream stream(nullptr, 4, 4, 64);
  // The stream is empty, so position 9 lies beyond its end and gives error 108, which is the 6C at
  // the start of the saved header.
  stream.Seek(9);
  stream.SaveToFile("failed.bin", files);
  EXPECT_EQ(BytesOf(*files.Contents("failed.bin")), Hex("6C 00 00 00  04 00 00 00  00 00 00 00  00 00 00 00"));

  // Loading it takes the stored capacity, then refuses the data with 101.
  MemoryStream loaded(nullptr, 0, 8, 64);
  loaded.LoadFromFile("failed.bin", files);
  EXPECT_EQ(loaded.ErrorCode(), 101u);
  EXPECT_EQ(loaded.Capacity(), 4u);
  EXPECT_EQ(loaded.Size(), 0u);
  EXPECT_EQ(loaded.Position(), 0u);
}

// One file to load and the error it must give. bytes is hex text; present set to false means that
// no file exists at all, which is not the same as an empty one.
struct FileFormCase {
  const char* name;
  bool present;
  const char* bytes;
  std::uint32_t error;
};

class MemoryStreamFileFormTest : public ::testing::TestWithParam<FileFormCase> {};

TEST_P(MemoryStreamFileFormTest, DamagedFilesAreRefused) {
  const FileFormCase& row = GetParam();
  MemoryFileSystem files;
  if (row.present) {
    const Bytes bytes = Hex(row.bytes);
    files.AddFile("line.bin", std::string(bytes.begin(), bytes.end()));
  }
  MemoryStream stream(nullptr, 0, 8, 64);
  stream.LoadFromFile("line.bin", files);
  EXPECT_EQ(stream.ErrorCode(), row.error);
  // A refused load must close the file too.
  EXPECT_EQ(files.OpenHandleCount("line.bin"), 0u);
}

// Each file breaks one rule: no file; 10 of the 16 header bytes; capacity 0x41, which is 65, above
// the maximum of 64; size 5 above capacity 4; position 3 above size 2; 5 bytes promised but 2
// there. The names become parts of test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, MemoryStreamFileFormTest,
    ::testing::Values(FileFormCase{"Missing", false, "", 110},
                      FileFormCase{"ShortHeader", true, "00 00 00 00  08 00 00 00  05 00", 101},
                      FileFormCase{"CapacityAboveMaximum", true, "00 00 00 00  41 00 00 00  00 00 00 00  00 00 00 00",
                                   106},
                      FileFormCase{"SizeAboveCapacity", true, "00 00 00 00  04 00 00 00  05 00 00 00  00 00 00 00",
                                   101},
                      FileFormCase{"PositionAboveSize", true, "00 00 00 00  08 00 00 00  02 00 00 00  03 00 00 00  61 62",
                                   101},
                      FileFormCase{"DataShorterThanSize", true,
                                   "00 00 00 00  08 00 00 00  05 00 00 00  00 00 00 00  61 62", 101}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane
