/*
 * Checks FileStream against two file systems: an in-memory one that can inject faults and count
 * read calls, and the real one of the build. Each test opens streams by name, drives them through
 * the Stream operations and reads ErrorCode() for the outcome. A stream holds its file handle
 * until it ends, so the inner scopes matter: they close the file before its bytes are read back or
 * before it is opened again.
 */
#include "containers/file_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "containers/buffered_file_stream.h"
#include "containers/memory_stream.h"
#include "containers/sorted_string_list.h"
#include "ports/file_system.h"
#include "stream_bytes.h"
#include "support/memory_file_system.h"
#include "support/temp_directory.h"

namespace morvane {
namespace {

using test_support::MemoryFileSystem;
using test_support::TempDirectory;

// Lets other handles read and write while this one is open. It does not override the mode of a
// handle that is already there.
constexpr std::uint32_t kShareAll = ports::share::kRead | ports::share::kWrite;

// Reading and writing share one position. After six bytes it stands at 6, so the read needs the
// seek to 2 and then takes offsets 2 to 4, "cde".
TEST(FileStreamTest, CreatesAMissingFileAndReadsAndWrites) {
  MemoryFileSystem files;
  FileStream stream(nullptr, "data.stm", 0, files);
  ASSERT_EQ(stream.ErrorCode(), 0u);
  EXPECT_TRUE(files.HasFile("data.stm"));
  EXPECT_EQ(stream.Write("abcdef", 6), 6u);
  EXPECT_EQ(stream.GetPos(), 6u);
  EXPECT_EQ(stream.GetSize(), 6u);
  EXPECT_EQ(stream.Seek(2), 2u);
  char out[3] = {};
  EXPECT_EQ(stream.Read(out, 3), 3u);
  EXPECT_EQ(std::string(out, 3), "cde");
}

// The returned count is the only sign of the end. Seven bytes are asked for and three arrive, so
// the last four dashes and the terminator must stay untouched.
TEST(FileStreamTest, AShortReadAtTheEndIsNoError) {
  MemoryFileSystem files;
  files.AddFile("data.stm", "abc");
  FileStream stream(nullptr, "data.stm", 0, files);
  char out[8] = "-------";
  EXPECT_EQ(stream.Read(out, 7), 3u);
  EXPECT_EQ(stream.ErrorCode(), 0u);
  EXPECT_EQ(std::string(out), "abc----");
  EXPECT_EQ(stream.Read(out, 7), 0u);
  EXPECT_EQ(stream.ErrorCode(), 0u);
}

TEST(FileStreamTest, TruncateEndsTheFileAtThePosition) {
  MemoryFileSystem files;
  files.AddFile("data.stm", "abcdef");
  {
    FileStream stream(nullptr, "data.stm", 0, files);
    stream.Seek(4);
    // Success is only known as "not kFailed"; the test fixes no other value.
    EXPECT_NE(stream.Truncate(), Stream::kFailed);
    EXPECT_EQ(stream.GetSize(), 4u);
  }
  EXPECT_EQ(files.Contents("data.stm"), "abcd");
  EXPECT_EQ(files.OpenHandleCount("data.stm"), 0u);
}

// A write of no bytes changes no file, not even beyond its end (WriteFile
// and write(2) alike), so the size the stream keeps stays the file's.
TEST(FileStreamTest, ANullWriteBeyondTheEndLeavesTheSizeAsItIs) {
  TempDirectory directory;
  ASSERT_TRUE(directory.Valid());
  MemoryFileSystem memory;
  memory.AddFile("data.stm", "abcd");
  // contents is a callback because the bytes must be read after the stream has worked on the file,
  // not when the table is built.
  const struct {
    const char* name;
    ports::FileSystem& files;
    std::string path;
    std::function<std::string()> contents;
  } rows[] = {
      {"memory", memory, "data.stm", [&] { return *memory.Contents("data.stm"); }},
      {"real", ports::SystemFileSystem(), directory.WriteFile("data.stm", "abcd"),
       [&] { return directory.ReadFile("data.stm"); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    {
      FileStream stream(nullptr, row.path, 0, row.files);
      ASSERT_EQ(stream.GetSize(), 4u);
      // A file stream may stand beyond its end: position 10 in a file of 4 bytes is no error.
      ASSERT_EQ(stream.Seek(10), 10u);
      EXPECT_EQ(stream.Write("", 0), 0u);
      EXPECT_EQ(stream.ErrorCode(), 0u);
      EXPECT_EQ(stream.GetSize(), 4u);
      // The answer is 0, not 4 - 10 wrapped round to a huge unsigned number.
      EXPECT_EQ(stream.Remaining(), 0u);
    }
    EXPECT_EQ(row.contents(), "abcd");
  }
}

// The first failure sticks. With the Open fault the constructor already sets 100; with Read the
// first read sets 101 and the write after it must not replace it; with Write the read succeeds and
// the write sets 102.
TEST(FileStreamTest, FailuresGiveTheirErrorCodes) {
  struct Row {
    MemoryFileSystem::Fault fault;
    std::uint32_t error;
  };
  for (const Row& row : {Row{MemoryFileSystem::Fault::Open, 100}, Row{MemoryFileSystem::Fault::Read, 101},
                         Row{MemoryFileSystem::Fault::Write, 102}}) {
    MemoryFileSystem files;
    files.AddFile("data.stm", "abc");
    files.InjectFault("data.stm", row.fault);
    FileStream stream(nullptr, "data.stm", 0, files);
    char out[4] = {};
    stream.Read(out, 3);
    stream.Write("x", 1);
    EXPECT_EQ(stream.ErrorCode(), row.error);
    // In the error state every operation answers its failure value.
    EXPECT_EQ(stream.Read(out, 3), 0u);
    // Read and Write fail with 0, which is also what a read at the end gives, so only ErrorCode()
    // tells the two apart.
    EXPECT_EQ(stream.Write("x", 1), 0u);
    EXPECT_EQ(stream.GetPos(), Stream::kNoPosition);
    EXPECT_EQ(stream.GetSize(), Stream::kNoPosition);
    EXPECT_EQ(stream.Seek(0), Stream::kFailed);
    EXPECT_EQ(stream.Truncate(), Stream::kFailed);
    EXPECT_EQ(stream.ErrorCode(), row.error);
  }
}

TEST(FileStreamTest, OpensWithTheShareModeGiven) {
  MemoryFileSystem files;
  {
    FileStream exclusive(nullptr, "data.stm", 0, files);
    // This handle would share everything, but the mode 0 of the first one decides and the open
    // gives 100.
    FileStream second(nullptr, "data.stm", kShareAll, files);
    EXPECT_EQ(second.ErrorCode(), 100u);
  }
  // Works only because the scope above has ended the exclusive stream.
  FileStream shared(nullptr, "data.stm", kShareAll, files);
  FileStream alongside(nullptr, "data.stm", kShareAll, files);
  EXPECT_EQ(shared.ErrorCode(), 0u);
  EXPECT_EQ(alongside.ErrorCode(), 0u);
}

TEST(FileStreamTest, CopyFromAFileCopiesOnlyWhatItHolds) {
  MemoryFileSystem files;
  std::string contents(2500, '\0');
  // 1024 is no multiple of 26, so a chunk copied twice or to the wrong place breaks the alphabet
  // and shows in the comparison.
  for (std::size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<char>('a' + i % 26);
  files.AddFile("data.stm", contents);
  FileStream source(nullptr, "data.stm", 0, files);
  auto destination = test_support::NewMemoryStream();
  destination->CopyFrom(source, 5000);
  EXPECT_EQ(destination->ErrorCode(), 0u);
  EXPECT_EQ(test_support::Contents(*destination), test_support::BytesOf(contents));
  // In chunks of 1024 bytes: 1024, 1024, then the 452 that are left.
  EXPECT_EQ(files.ReadCalls("data.stm"), 3u);
}

// The real file system of the build: POSIX natively, Win32 under Wine.
TEST(FileStreamTest, ObjectsRoundTripThroughARealFile) {
  TempDirectory directory;
  ASSERT_TRUE(directory.Valid());
  const std::string path = directory / "objects.stm";
  SortedStringList list(nullptr, 3, 1, 0x3FFFFFFF);
  list.InsertText("bc");
  list.InsertText("a");
  {
    FileStream stream(nullptr, path, 0);
    ASSERT_EQ(stream.ErrorCode(), 0u);
    stream.WriteUInt32(104);
    stream.PutObject(&list);
    stream.Truncate();
    EXPECT_EQ(stream.ErrorCode(), 0u);
  }
  EXPECT_EQ(directory.ReadFile("objects.stm").size(), 38u);
  {
    FileStream stream(nullptr, path, 0);
    // Values carry no names in the file, so they must be read in the order they were written: the
    // number, then the object.
    std::uint32_t version = 0;
    EXPECT_TRUE(stream.ReadUInt32(version));
    EXPECT_EQ(version, 104u);
    auto back = stream.GetObjectAs<SortedStringList>(nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Count(), 2u);
    // The capacity of 3 is stored with the list and not reduced to the count of 2.
    EXPECT_EQ(back->Capacity(), 3u);
  }
}

TEST(FileStreamTest, ShareModeZeroIsExclusiveOnTheRealFileSystem) {
  TempDirectory directory;
  ASSERT_TRUE(directory.Valid());
  const std::string path = directory.WriteFile("locked.asm", "mov eax, 1");
  {
    // No share mode is passed here; the refused second open shows that the reader takes the file
    // exclusively.
    BufferedFileStream reader(nullptr, path, BufferedFileStream::kScannerBufferSize);
    ASSERT_EQ(reader.ErrorCode(), 0u);
    FileStream second(nullptr, path, kShareAll);
    EXPECT_EQ(second.ErrorCode(), 100u);
  }
  FileStream afterwards(nullptr, path, 0);
  EXPECT_EQ(afterwards.ErrorCode(), 0u);
}

}  // namespace
}  // namespace morvane
