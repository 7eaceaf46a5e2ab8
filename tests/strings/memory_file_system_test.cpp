// What the in-memory file system offers beyond the shared contract: the full
// share-mode rule, the records tests assert on, and injected faults.
#include "support/memory_file_system.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace morvane::test_support {
namespace {

using ports::FileAccess;
using ports::FileCreation;
namespace share = ports::share;

constexpr const char* kPath = "C:\\M\\Code\\RuzIvir.stm";

TEST(MemoryFileSystem, SecondOpenNeedsBothSidesToShare) {
  struct Row {
    FileAccess firstAccess;
    std::uint32_t firstShare;
    FileAccess secondAccess;
    std::uint32_t secondShare;
    bool secondOpens;
  };
  // The check runs both ways: the second open's access must be in the first's share mode, and the
  // first's access in the second's. In the fourth row the first handle lets others read, yet the
  // open fails because that handle writes and the second shares only reading.
  const Row rows[] = {
      {FileAccess::Read, share::kRead, FileAccess::Read, share::kRead, true},
      {FileAccess::Read, share::kRead, FileAccess::Write, share::kRead, false},  // first does not share writing
      {FileAccess::Read, share::kRead | share::kWrite, FileAccess::Write, share::kRead, true},
      {FileAccess::Write, share::kRead | share::kWrite, FileAccess::Read, share::kRead, false},  // second refuses
      {FileAccess::ReadWrite, share::kNone, FileAccess::Read, share::kRead | share::kWrite, false},
  };
  int index = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(index++);
    // A new file system for each row keeps handles and share modes of one row from deciding the
    // next.
    MemoryFileSystem files;
    files.AddFile(kPath, "x");
    const auto first = files.Open(kPath, row.firstAccess, row.firstShare, FileCreation::OpenExisting);
    ASSERT_NE(first, nullptr);
    const auto second = files.Open(kPath, row.secondAccess, row.secondShare, FileCreation::OpenExisting);
    EXPECT_EQ(second != nullptr, row.secondOpens);
    // Both handles are still held here, so a granted second open makes two; a refused one must
    // leave the count at one.
    EXPECT_EQ(files.OpenHandleCount(kPath), row.secondOpens ? 2u : 1u);
  }
}

TEST(MemoryFileSystem, RecordsOpensReadsAndWrites) {
  MemoryFileSystem files;
  files.AddFile("C:\\a.inc", "abc");
  {
    // The reader lives only in this block, so its handle is closed before the open handle count is
    // checked further down.
    const auto reader = files.Open("C:\\a.inc", FileAccess::Read, share::kNone, FileCreation::OpenExisting);
    ASSERT_NE(reader, nullptr);
    char bytes[2];
    std::uint32_t read = 0;
    EXPECT_TRUE(reader->Read(bytes, 2, read));
    // The file has three bytes: the first call takes "ab", and the second finds only "c". A short
    // read still succeeds, and only the count of 1 shows it.
    EXPECT_TRUE(reader->Read(bytes, 2, read));
    EXPECT_EQ(read, 1u);
  }
  // A refused open is recorded among the failed opens and does not appear in the opened paths.
  EXPECT_EQ(files.Open("C:\\missing.inc", FileAccess::Read, share::kNone, FileCreation::OpenExisting), nullptr);
  {
    const auto writer = files.Open("C:\\out.stm", FileAccess::Write, share::kNone, FileCreation::CreateAlways);
    ASSERT_NE(writer, nullptr);
    std::uint32_t written = 0;
    EXPECT_TRUE(writer->Write("hello", 5, written));
  }
  // Opened paths are compared as a vector, so their order counts; read and written paths are sets,
  // where two reads of a file give one entry.
  EXPECT_EQ(files.OpenedPaths(), (std::vector<std::string>{"C:\\a.inc", "C:\\out.stm"}));
  EXPECT_EQ(files.FailedOpens(), (std::vector<std::string>{"C:\\missing.inc"}));
  EXPECT_EQ(files.ReadPaths(), (std::set<std::string>{"C:\\a.inc"}));
  EXPECT_EQ(files.WrittenPaths(), (std::set<std::string>{"C:\\out.stm"}));
  // Calls are counted, not bytes: three bytes came in two reads.
  EXPECT_EQ(files.ReadCalls("C:\\a.inc"), 2u);
  EXPECT_EQ(files.WriteCalls("C:\\out.stm"), 1u);
  EXPECT_EQ(files.Contents("C:\\out.stm"), "hello");
  EXPECT_EQ(files.OpenHandleCount("C:\\a.inc"), 0u);

  files.ClearRecords();
  EXPECT_TRUE(files.OpenedPaths().empty());
  EXPECT_EQ(files.ReadCalls("C:\\a.inc"), 0u);
}

TEST(MemoryFileSystem, InjectedFaultsFailThatOperationOnThatPath) {
  using Fault = MemoryFileSystem::Fault;
  MemoryFileSystem files;
  files.AddFile(kPath, "abc");
  files.AddFile("C:\\other.inc", "abc");
  // Faults on one path add up: this path gets both Read and Truncate, while opening and writing it
  // still work.
  files.InjectFault(kPath, Fault::Read);
  files.InjectFault(kPath, Fault::Truncate);
  files.InjectFault("C:\\other.inc", Fault::Open);

  EXPECT_EQ(files.Open("C:\\other.inc", FileAccess::Read, share::kNone, FileCreation::OpenExisting), nullptr);
  const auto file = files.Open(kPath, FileAccess::ReadWrite, share::kNone, FileCreation::OpenExisting);
  ASSERT_NE(file, nullptr);
  char byte = 0;
  std::uint32_t count = 0;
  EXPECT_FALSE(file->Read(&byte, 1, count));
  // The failed read left the position at 0, so this write replaces 'a' and moves the position to
  // 1.
  EXPECT_TRUE(file->Write("x", 1, count));
  EXPECT_FALSE(file->Truncate());

  // The handle opened before this call must notice the change, so faults are looked up at each
  // operation. Reading resumes at position 1 of "xbc", which gives 'b'.
  files.ClearFaults();
  EXPECT_TRUE(file->Read(&byte, 1, count));
  EXPECT_EQ(byte, 'b');
}

TEST(MemoryFileSystem, DirectoriesAreImpliedByThePathsTheyHold) {
  MemoryFileSystem files;
  files.AddFile("C:\\M\\Code\\Objects\\Point.inc");
  files.AddFile("C:\\M\\Code\\Objects\\Point.asm");
  files.AddFile("C:/M/Code/RuzIvir.stm");  // either separator
  files.AddDirectory("C:\\M\\Code\\Lib\\");

  std::vector<ports::DirectoryEntry> entries;
  ASSERT_TRUE(files.ListDirectory("C:\\M\\Code", entries));
  // A set makes the comparison independent of the order in which the directory is listed.
  std::set<std::pair<std::string, bool>> listed;
  for (const auto& entry : entries) listed.emplace(entry.name, entry.isDirectory);
  EXPECT_EQ(listed, (std::set<std::pair<std::string, bool>>{{"Objects", true}, {"Lib", true}, {"RuzIvir.stm", false}}));

  EXPECT_TRUE(files.IsDirectory("C:\\M"));
  EXPECT_TRUE(files.IsDirectory("C:\\M\\Code\\Lib"));
  EXPECT_FALSE(files.IsDirectory("C:\\M\\Code\\Objects\\Point.inc"));
  EXPECT_TRUE(files.MatchExists("C:\\M\\Code\\Objects\\*.inc"));
  // Lib was added as a directory without files, so even the widest pattern finds nothing in it.
  EXPECT_FALSE(files.MatchExists("C:\\M\\Code\\Lib\\*"));
  EXPECT_TRUE(files.MatchExists("C:/M/Code/*.stm"));
  EXPECT_TRUE(files.HasFile("C:\\M\\Code\\RuzIvir.stm"));
}

TEST(MemoryFileSystem, OpenFilesOutliveTheFileSystem) {
  std::unique_ptr<ports::File> file;
  {
    MemoryFileSystem files;
    files.AddFile(kPath, "abc");
    // The handle leaves the block while the file system is destroyed at its end, so the handle
    // itself must keep the contents alive.
    file = files.Open(kPath, FileAccess::ReadWrite, share::kNone, FileCreation::OpenExisting);
  }
  ASSERT_NE(file, nullptr);
  std::uint32_t written = 0;
  EXPECT_TRUE(file->Write("xyz", 3, written));
  std::uint64_t size = 0;
  EXPECT_TRUE(file->Size(size));
  // The three bytes are written from position 0 over "abc", so the size stays 3 and does not grow
  // to 6.
  EXPECT_EQ(size, 3u);
}

}  // namespace
}  // namespace morvane::test_support
