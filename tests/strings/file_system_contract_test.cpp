// The behaviour every FileSystem shares, run against the process's real file
// system (the POSIX adapter natively, the Win32 adapter under Windows) in a
// fresh temporary directory, and against the in-memory one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ports/file_system.h"
#include "support/memory_file_system.h"
#include "support/temp_directory.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace morvane::ports {
namespace {

using test_support::MemoryFileSystem;
using test_support::TempDirectory;

constexpr std::uint32_t kShareAll = share::kRead | share::kWrite;

// 1601-01-01 to 1970-01-01 in 100-nanosecond intervals.
constexpr std::uint64_t kUnixEpochAsFileTime = 116444736000000000;

// A file system with one fresh directory to work in.
class Environment {
 public:
  virtual ~Environment() = default;
  virtual FileSystem& Files() = 0;
  // The working directory, without a trailing separator.
  virtual std::string Directory() const = 0;
  // The path of name inside the working directory.
  virtual std::string PathOf(std::string_view name) const = 0;
  // Whether files of several gigabytes cost no memory.
  virtual bool HasSparseFiles() const = 0;
  virtual void WriteFile(std::string_view name, std::string_view contents) = 0;
  virtual void MakeDirectory(std::string_view name) = 0;
  // Gives nullopt where there is no such file, which keeps a missing file apart from an empty one.
  virtual std::optional<std::string> ReadFile(std::string_view name) const = 0;
  // Sets the file's last-write time to whole seconds since 1970-01-01 UTC.
  virtual void SetLastWriteTime(std::string_view name, std::int64_t unixSeconds) = 0;
};

class SystemEnvironment final : public Environment {
 public:
  FileSystem& Files() override { return SystemFileSystem(); }
  std::string Directory() const override { return directory_.Path().string(); }
  bool HasSparseFiles() const override { return true; }
  std::string PathOf(std::string_view name) const override { return directory_ / std::string(name); }
  void WriteFile(std::string_view name, std::string_view contents) override {
    directory_.WriteFile(std::string(name), contents);
  }
  void MakeDirectory(std::string_view name) override {
    std::filesystem::create_directory(directory_.Path() / std::string(name));
  }
  std::optional<std::string> ReadFile(std::string_view name) const override {
    if (!std::filesystem::is_regular_file(directory_.Path() / std::string(name))) return std::nullopt;
    return directory_.ReadFile(std::string(name));
  }
  // Goes through file_clock::from_sys because the epoch of file_clock differs between standard
  // libraries.
  void SetLastWriteTime(std::string_view name, std::int64_t unixSeconds) override {
    const std::chrono::sys_seconds time{std::chrono::seconds(unixSeconds)};
    std::filesystem::last_write_time(directory_.Path() / std::string(name),
                                     std::chrono::file_clock::from_sys(time));
  }

 private:
  TempDirectory directory_;
};

class MemoryEnvironment final : public Environment {
 public:
  // Registers the working directory at once, since SetUp expects IsDirectory to hold for it before
  // a test body runs.
  MemoryEnvironment() { files_.AddDirectory(Directory()); }
  FileSystem& Files() override { return files_; }
  std::string Directory() const override { return "C:\\work"; }
  bool HasSparseFiles() const override { return false; }
  std::string PathOf(std::string_view name) const override { return Directory() + "\\" + std::string(name); }
  void WriteFile(std::string_view name, std::string_view contents) override { files_.AddFile(PathOf(name), contents); }
  void MakeDirectory(std::string_view name) override { files_.AddDirectory(PathOf(name)); }
  std::optional<std::string> ReadFile(std::string_view name) const override { return files_.Contents(PathOf(name)); }
  void SetLastWriteTime(std::string_view name, std::int64_t unixSeconds) override {
    // A second is 10,000,000 intervals, so 1 gives 116444736010000000. A time before 1970 wraps in
    // the cast, and adding the epoch wraps it back to the right value from 1601 on.
    files_.SetLastWriteTime(PathOf(name), static_cast<std::uint64_t>(unixSeconds) * 10000000 + kUnixEpochAsFileTime);
  }

 private:
  MemoryFileSystem files_;
};

// Carries a factory and not an environment, so that each test builds its own and no files pass
// from one test to the next.
struct EnvironmentKind {
  const char* name;
  std::function<std::unique_ptr<Environment>()> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const EnvironmentKind& kind, std::ostream* out) { *out << kind.name; }

// Runs each test below once per EnvironmentKind. Handles opened in a test body are locals, so they
// close before environment_ is destroyed with the fixture.
class FileSystemContract : public ::testing::TestWithParam<EnvironmentKind> {
 protected:
  void SetUp() override {
    environment_ = GetParam().make();
    ASSERT_TRUE(Files().IsDirectory(Env().Directory()));
  }

  FileSystem& Files() { return environment_->Files(); }
  Environment& Env() { return *environment_; }
  // With the defaults this asks for an exclusive read-write handle and creates the file if it is
  // missing. A null result means the open was refused.
  std::unique_ptr<File> Open(std::string_view name, FileAccess access = FileAccess::ReadWrite,
                             std::uint32_t shareMode = share::kNone,
                             FileCreation creation = FileCreation::OpenAlways) {
    return Files().Open(Env().PathOf(name), access, shareMode, creation);
  }

 private:
  std::unique_ptr<Environment> environment_;
};

// Makes one Read of up to count bytes from the current position and cuts the string to what
// arrived, so a result shorter than count shows the end of the file.
std::string ReadAll(File& file, std::uint32_t count) {
  std::string bytes(count, '\0');
  std::uint32_t read = 0;
  EXPECT_TRUE(file.Read(bytes.data(), count, read));
  bytes.resize(read);
  return bytes;
}

// Writes in a single call and takes a short write as a failure. The size is narrowed to 32 bits,
// so bytes must be smaller than 4 GiB.
void WriteAll(File& file, std::string_view bytes) {
  std::uint32_t written = 0;
  EXPECT_TRUE(file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), written));
  EXPECT_EQ(written, bytes.size());
}

// Returns the new position counted from the start of the file, whatever the origin. A failed seek
// fails the test, so a seek that should be refused calls File::Seek directly.
std::uint64_t SeekTo(File& file, std::int64_t distance, SeekOrigin origin) {
  std::uint64_t position = 0;
  EXPECT_TRUE(file.Seek(distance, origin, position));
  return position;
}

TEST_P(FileSystemContract, CreationDispositionsAsOnWindows) {
  struct Row {
    const char* what;
    bool existsBefore;
    FileAccess access;
    FileCreation creation;
    bool opens;
    std::optional<std::string> contentsAfter;
  };
  const Row rows[] = {
      {"missing, open existing", false, FileAccess::ReadWrite, FileCreation::OpenExisting, false, std::nullopt},
      {"missing, open always", false, FileAccess::ReadWrite, FileCreation::OpenAlways, true, ""},
      {"missing, create always", false, FileAccess::Write, FileCreation::CreateAlways, true, ""},
      {"present, open existing", true, FileAccess::Read, FileCreation::OpenExisting, true, "old"},
      {"present, open always", true, FileAccess::ReadWrite, FileCreation::OpenAlways, true, "old"},
      {"present, create always", true, FileAccess::ReadWrite, FileCreation::CreateAlways, true, ""},
      {"present, create always, read only", true, FileAccess::Read, FileCreation::CreateAlways, true, ""},
      {"missing, create new", false, FileAccess::Write, FileCreation::CreateNew, true, ""},
      {"present, create new", true, FileAccess::Write, FileCreation::CreateNew, false, "old"},
  };
  int index = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string name = "file" + std::to_string(index++) + ".bin";
    if (row.existsBefore) Env().WriteFile(name, "old");
    {
      const auto file = Open(name, row.access, share::kNone, row.creation);
      EXPECT_EQ(file != nullptr, row.opens);
    }
    EXPECT_EQ(Env().ReadFile(name), row.contentsAfter);
  }
}

// Sharing has to be granted both ways: the first handle's share mode must allow the second's
// access, and the second's share mode must allow the access the first already has. That is why a
// sharing open followed by an exclusive one is refused.
TEST_P(FileSystemContract, ShareModeZeroExcludesEveryOtherOpen) {
  struct Row {
    const char* what;
    std::uint32_t firstShare;
    FileAccess secondAccess;
    std::uint32_t secondShare;
    FileCreation secondCreation;
    bool secondOpens;
  };
  const Row rows[] = {
      {"exclusive, then exclusive", share::kNone, FileAccess::ReadWrite, share::kNone, FileCreation::OpenAlways, false},
      {"exclusive, then sharing reader", share::kNone, FileAccess::Read, kShareAll, FileCreation::OpenExisting, false},
      {"exclusive, then create always", share::kNone, FileAccess::ReadWrite, kShareAll, FileCreation::CreateAlways,
       false},
      {"sharing, then exclusive", kShareAll, FileAccess::Read, share::kNone, FileCreation::OpenExisting, false},
      {"sharing, then sharing", kShareAll, FileAccess::ReadWrite, kShareAll, FileCreation::OpenExisting, true},
  };
  int index = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string name = "shared" + std::to_string(index++) + ".stm";
    Env().WriteFile(name, "content");
    {
      const auto first = Open(name, FileAccess::ReadWrite, row.firstShare, FileCreation::OpenExisting);
      ASSERT_NE(first, nullptr);
      const auto second = Open(name, row.secondAccess, row.secondShare, row.secondCreation);
      EXPECT_EQ(second != nullptr, row.secondOpens);
    }
    // A refused CreateAlways must not have emptied the file under the first.
    EXPECT_EQ(Env().ReadFile(name), "content");
  }
}

TEST_P(FileSystemContract, ClosingTheExclusiveOpenAdmitsTheNext) {
  auto first = Open("db.stm");
  ASSERT_NE(first, nullptr);
  // Both opens come from one process, so the adapter cannot rely on locks that only bar other
  // processes.
  EXPECT_EQ(Open("db.stm"), nullptr);
  first.reset();
  EXPECT_NE(Open("db.stm"), nullptr);
}

TEST_P(FileSystemContract, ReadsShortAtTheEndOfTheFile) {
  Env().WriteFile("short.txt", "hello");
  const auto file = Open("short.txt", FileAccess::Read, share::kNone, FileCreation::OpenExisting);
  ASSERT_NE(file, nullptr);
  char buffer[10];
  std::fill(std::begin(buffer), std::end(buffer), '#');
  // Starts at a value no read here could give, so the 5 must have been set by Read.
  std::uint32_t read = 99;
  EXPECT_TRUE(file->Read(buffer, sizeof buffer, read));
  EXPECT_EQ(read, 5u);
  EXPECT_EQ(std::string_view(buffer, 5), "hello");
  EXPECT_EQ(buffer[5], '#');  // the rest of the destination is left alone
  // At the end of the file a read succeeds with 0 bytes; it is not an error.
  EXPECT_TRUE(file->Read(buffer, sizeof buffer, read));
  EXPECT_EQ(read, 0u);
}

TEST_P(FileSystemContract, SeeksFromEachOrigin) {
  const auto file = Open("seek.bin");
  ASSERT_NE(file, nullptr);
  WriteAll(*file, "abcdef");
  EXPECT_EQ(SeekTo(*file, 2, SeekOrigin::Begin), 2u);
  EXPECT_EQ(SeekTo(*file, 1, SeekOrigin::Current), 3u);
  // The file holds 6 bytes, so -2 from the end is position 4, and asking for 10 bytes from there
  // returns the last two.
  EXPECT_EQ(SeekTo(*file, -2, SeekOrigin::End), 4u);
  EXPECT_EQ(ReadAll(*file, 10), "ef");
  std::uint64_t position = 0;
  EXPECT_FALSE(file->Seek(-1, SeekOrigin::Begin, position));
}

TEST_P(FileSystemContract, PositionsAndSizesBeyondFourGigabytes) {
  // 4294967297. Cut to 32 bits it would become 1, so a narrowed offset shows up at once as a wrong
  // position.
  constexpr std::uint64_t kBeyond32Bits = (std::uint64_t{1} << 32) + 1;
  if (!Env().HasSparseFiles()) GTEST_SKIP() << "would hold the whole file in memory";
  const auto file = Open("large.bin");
  ASSERT_NE(file, nullptr);
  // Seeks past the end of an empty file, which is allowed; the one byte written there makes the
  // size 4294967298 and leaves a hole before it.
  EXPECT_EQ(SeekTo(*file, static_cast<std::int64_t>(kBeyond32Bits), SeekOrigin::Begin), kBeyond32Bits);
  WriteAll(*file, "x");
  std::uint64_t size = 0;
  ASSERT_TRUE(file->Size(size));
  EXPECT_EQ(size, kBeyond32Bits + 1);
  EXPECT_EQ(SeekTo(*file, -1, SeekOrigin::End), kBeyond32Bits);
  EXPECT_EQ(ReadAll(*file, 4), "x");
  // Give the space back at once.
  EXPECT_EQ(SeekTo(*file, 0, SeekOrigin::Begin), 0u);
  EXPECT_TRUE(file->Truncate());
}

TEST_P(FileSystemContract, TruncatesAtTheCurrentPosition) {
  {
    const auto file = Open("cut.bin");
    ASSERT_NE(file, nullptr);
    WriteAll(*file, "abcdef");
    // Truncate cuts where the handle stands, so this seek decides the new size: 3 of 6 bytes stay.
    SeekTo(*file, 3, SeekOrigin::Begin);
    EXPECT_TRUE(file->Truncate());
    std::uint64_t size = 0;
    ASSERT_TRUE(file->Size(size));
    EXPECT_EQ(size, 3u);
  }
  EXPECT_EQ(Env().ReadFile("cut.bin"), "abc");
}

TEST_P(FileSystemContract, AWriteOfNoBytesChangesNoFile) {
  Env().WriteFile("null.bin", "abc");
  {
    const auto file = Open("null.bin");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(SeekTo(*file, 10, SeekOrigin::Begin), 10u);
    std::uint32_t written = 7;
    EXPECT_TRUE(file->Write("x", 0, written));
    EXPECT_EQ(written, 0u);
    std::uint64_t size = 0;
    ASSERT_TRUE(file->Size(size));
    EXPECT_EQ(size, 3u);
  }
  EXPECT_EQ(Env().ReadFile("null.bin"), "abc");
}

TEST_P(FileSystemContract, AccessRightsLimitTheHandle) {
  Env().WriteFile("locked.txt", "abc");
  {
    // Both handles are exclusive, so each sits in its own block and the reader is closed before
    // the writer opens.
    const auto reader = Open("locked.txt", FileAccess::Read, share::kNone, FileCreation::OpenExisting);
    ASSERT_NE(reader, nullptr);
    std::uint32_t written = 0;
    EXPECT_FALSE(reader->Write("x", 1, written));
    EXPECT_EQ(written, 0u);
  }
  {
    const auto writer = Open("locked.txt", FileAccess::Write, share::kNone, FileCreation::OpenExisting);
    ASSERT_NE(writer, nullptr);
    char byte = 0;
    std::uint32_t read = 0;
    EXPECT_FALSE(writer->Read(&byte, 1, read));
  }
  EXPECT_EQ(Env().ReadFile("locked.txt"), "abc");
}

TEST_P(FileSystemContract, RefusesDirectoriesAndPathsWithAZeroByte) {
  Env().MakeDirectory("sub");
  Env().WriteFile("real.txt", "abc");
  // On POSIX a plain open() of a directory for reading succeeds, so the adapter has to turn
  // directories away itself.
  EXPECT_EQ(Open("sub", FileAccess::Read, kShareAll, FileCreation::OpenExisting), nullptr);
  // The length 5 is needed, because without it the string would end at the zero byte and append
  // nothing. Read as a C string, the path would name real.txt, which exists.
  const std::string sneaky = Env().PathOf("real.txt") + std::string("\0.bak", 5);
  EXPECT_EQ(Files().Open(sneaky, FileAccess::Read, kShareAll, FileCreation::OpenExisting), nullptr);
  EXPECT_FALSE(Files().MatchExists(sneaky));
}

TEST_P(FileSystemContract, MatchesWildcardsInTheLastComponent) {
  Env().WriteFile("Point.inc", "");
  Env().WriteFile("Point.asm", "");
  // In a glob pattern [1] would be a set that matches a1.inc; the rows below expect a[1].* to find
  // this name and a1.inc to find nothing.
  Env().WriteFile("a[1].inc", "");
  Env().MakeDirectory("sub");
  Env().WriteFile("sub/Inner.inc", "");
  struct Row { const char* name; bool matches; };
  // A ? stands for exactly one character, which is why P?.asm misses Point.asm, and directories
  // such as sub match like files.
  const Row rows[] = {
      {"Point.inc", true},
      {"point.txt", false},
      {"*.inc", true},
      {"*.lib", false},
      {"Po?nt.asm", true},
      {"P?.asm", false},
      {"a[1].*", true},  // brackets stand for themselves
      {"a1.inc", false},
      {"sub", true},
      {"s*", true},
      {"Inner.inc", false},     // subdirectories are not searched
      {"s*/Inner.inc", false},  // wildcards only in the last component
      {"missing", false},
      {"missing/*.inc", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Files().MatchExists(Env().PathOf(row.name)), row.matches);
  }
  EXPECT_TRUE(Files().MatchExists(Env().Directory()));
}

TEST_P(FileSystemContract, ListsADirectoryAndTellsDirectoriesApart) {
  Env().WriteFile("Point.inc", "");
  Env().MakeDirectory("sub");
  Env().WriteFile("sub/Inner.inc", "");

  std::vector<DirectoryEntry> entries;
  // One level only: two entries are expected, so Inner.inc is left out, and so are . and .. if the
  // system lists them.
  ASSERT_TRUE(Files().ListDirectory(Env().Directory(), entries));
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Point.inc");
  EXPECT_FALSE(entries[0].isDirectory);
  EXPECT_TRUE(entries[0].isFile);
  EXPECT_EQ(entries[1].name, "sub");
  EXPECT_TRUE(entries[1].isDirectory);
  EXPECT_FALSE(entries[1].isFile);

  EXPECT_FALSE(Files().ListDirectory(Env().PathOf("missing"), entries));
  EXPECT_FALSE(Files().ListDirectory(Env().PathOf("Point.inc"), entries));

  struct Row { const char* name; bool isDirectory; };
  const Row rows[] = {{"sub", true}, {"Point.inc", false}, {"missing", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Files().IsDirectory(Env().PathOf(row.name)), row.isDirectory);
  }
}

std::vector<std::string> NamesOf(const std::vector<DirectoryEntry>& entries) {
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : entries) names.push_back(entry.name);
  return names;
}

TEST_P(FileSystemContract, FindsEntriesByPatternWithoutRegardToLetterCase) {
  Env().WriteFile("Point.inc", "");
  Env().WriteFile("RECT.INC", "");
  Env().WriteFile("notes.txt", "");
  Env().MakeDirectory("dir.inc");
  Env().MakeDirectory("sub");
  Env().WriteFile("sub/Inner.inc", "");

  std::vector<DirectoryEntry> entries;
  // Matches RECT.INC through the lower-case pattern and dir.inc although it is a directory; sub is
  // not entered, so Inner.inc stays out.
  ASSERT_TRUE(Files().FindEntries(Env().PathOf("*.inc"), entries));
#if defined(_WIN32)
  // The directory search's own order.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
#endif
  // Ascending byte order: upper-case letters come before lower-case ones.
  ASSERT_EQ(NamesOf(entries), (std::vector<std::string>{"Point.inc", "RECT.INC", "dir.inc"}));
  EXPECT_TRUE(entries[0].isFile);
  EXPECT_FALSE(entries[0].isDirectory);
  EXPECT_TRUE(entries[1].isFile);
  EXPECT_TRUE(entries[2].isDirectory);
  EXPECT_FALSE(entries[2].isFile);

  // The ? takes the o of Point. The vector still holds three entries from the last call, so the
  // single name expected shows that the results replace them.
  ASSERT_TRUE(Files().FindEntries(Env().PathOf("p?INT.*"), entries));
  EXPECT_EQ(NamesOf(entries), std::vector<std::string>{"Point.inc"});
  // No match in an existing directory is success with no entries; the missing directory below is a
  // failure, and also leaves the vector empty.
  ASSERT_TRUE(Files().FindEntries(Env().PathOf("*.lib"), entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(Files().FindEntries(Env().PathOf("missing/*.inc"), entries));
  EXPECT_TRUE(entries.empty());
}

TEST_P(FileSystemContract, EntriesCarryTheLastWriteTimeAsAWin32FileTime) {
  constexpr std::int64_t kSeconds = 1700000000;  // 2023-11-14 22:13:20 UTC
  constexpr std::uint64_t kFileTime = 133444736000000000;
  static_assert(kFileTime == kSeconds * 10000000 + kUnixEpochAsFileTime);
  Env().WriteFile("Point.inc", "x");
  Env().SetLastWriteTime("Point.inc", kSeconds);

  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(Files().FindEntries(Env().PathOf("*.inc"), entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].lastWriteTime, kFileTime);
  ASSERT_TRUE(Files().ListDirectory(Env().Directory(), entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].lastWriteTime, kFileTime);

  // One second later has to move the result by 10,000,000. The name is given without a wildcard,
  // which FindEntries accepts as a pattern for one entry.
  Env().SetLastWriteTime("Point.inc", kSeconds + 1);
  ASSERT_TRUE(Files().FindEntries(Env().PathOf("Point.inc"), entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].lastWriteTime, kFileTime + 10000000);
}

TEST_P(FileSystemContract, RenameReplacesTheTargetAndRemoveFileDeletes) {
  Env().WriteFile("db.tmp", "new");
  Env().WriteFile("db.stm", "old");
  Env().MakeDirectory("dir");
  // The target takes the contents of the source, and the source name is gone; both are checked,
  // since a copy would leave db.tmp behind.
  EXPECT_TRUE(Files().Rename(Env().PathOf("db.tmp"), Env().PathOf("db.stm")));
  EXPECT_EQ(Env().ReadFile("db.stm"), "new");
  EXPECT_EQ(Env().ReadFile("db.tmp"), std::nullopt);

  EXPECT_FALSE(Files().Rename(Env().PathOf("db.tmp"), Env().PathOf("db.stm")));  // no source
  EXPECT_FALSE(Files().Rename(Env().PathOf("db.stm"), Env().PathOf("dir")));     // a directory in the way
  EXPECT_FALSE(Files().Rename(Env().PathOf("dir"), Env().PathOf("other")));      // not a file
  EXPECT_EQ(Env().ReadFile("db.stm"), "new");
  EXPECT_TRUE(Files().Rename(Env().PathOf("db.stm"), Env().PathOf("fresh.stm")));  // no target yet
  EXPECT_EQ(Env().ReadFile("fresh.stm"), "new");

  EXPECT_TRUE(Files().RemoveFile(Env().PathOf("fresh.stm")));
  EXPECT_EQ(Env().ReadFile("fresh.stm"), std::nullopt);
  EXPECT_FALSE(Files().RemoveFile(Env().PathOf("fresh.stm")));
  EXPECT_FALSE(Files().RemoveFile(Env().PathOf("dir")));
  EXPECT_TRUE(Files().IsDirectory(Env().PathOf("dir")));
}

// The first two lambdas run in SetUp, giving one environment for each test. The last one supplies
// the test name suffix, so kind names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    FileSystems, FileSystemContract,
    ::testing::Values(EnvironmentKind{"System", [] { return std::make_unique<SystemEnvironment>(); }},
                      EnvironmentKind{"Memory", [] { return std::make_unique<MemoryEnvironment>(); }}),
    [](const ::testing::TestParamInfo<EnvironmentKind>& info) { return std::string(info.param.name); });

#if !defined(_WIN32)
// The POSIX adapter describes what a symbolic link leads to, and keeps the
// sub-second part of a modification time.
TEST(PosixFileSystem, FollowsSymbolicLinksAndKeepsHundredsOfNanoseconds) {
  TempDirectory directory;
  const std::string file = directory.WriteFile("target.inc", "x");
  std::filesystem::create_directory(directory.Path() / "folder.inc");
  std::filesystem::create_symlink(file, directory.Path() / "link.inc");
  std::filesystem::create_directory_symlink(directory.Path() / "folder.inc", directory.Path() / "dirlink.inc");
  // The target is never created, so this link leads nowhere and must be listed as neither file nor
  // directory.
  std::filesystem::create_symlink(directory.Path() / "nowhere", directory.Path() / "dangling.inc");
  // utimensat takes the access time first and the modification time second. 123456789 nanoseconds
  // are 1234567 whole intervals, and the remaining 89 nanoseconds are dropped.
  const timespec times[2] = {{1700000000, 123456789}, {1700000000, 123456789}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(SystemFileSystem().FindEntries(directory / "*.INC", entries));
  ASSERT_EQ(NamesOf(entries),
            (std::vector<std::string>{"dangling.inc", "dirlink.inc", "folder.inc", "link.inc", "target.inc"}));
  struct Row { bool isFile; bool isDirectory; };
  // In the order of the sorted names above: a link is described by its target, so dirlink.inc
  // counts as a directory and link.inc as a file.
  const Row rows[] = {{false, false}, {false, true}, {false, true}, {true, false}, {true, false}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i].name);
    EXPECT_EQ(entries[i].isFile, rows[i].isFile);
    EXPECT_EQ(entries[i].isDirectory, rows[i].isDirectory);
  }
  // seconds x 10,000,000 + nanoseconds / 100 + the epoch of Win32 file times.
  EXPECT_EQ(entries[3].lastWriteTime, 133444736001234567u);
  // Entry 4 is the file itself and entry 3 the link to it. Only the file's time was set, so equal
  // values show that the link's own time is not used.
  EXPECT_EQ(entries[4].lastWriteTime, 133444736001234567u);
}
#endif

// Intervals are rounded down, and times outside the unsigned 64-bit range are held at its ends
// instead of wrapping.
TEST(FileTimeFromUnixTime, CountsHundredsOfNanosecondsSince1601) {
  struct Row { std::int64_t seconds; std::int64_t nanoseconds; std::uint64_t fileTime; };
  // -11644473600 seconds are -116444736000000000 intervals, which the epoch brings to exactly 0;
  // one second less is held at 0. INT64_MIN and INT64_MAX times 10,000,000 would overflow 64 bits,
  // so a plain multiplication cannot serve there.
  const Row rows[] = {
      {0, 0, kUnixEpochAsFileTime},
      {0, 99, kUnixEpochAsFileTime},
      {0, 100, kUnixEpochAsFileTime + 1},
      {1700000000, 123456789, 133444736001234567},
      {-11644473600, 0, 0},             // 1601-01-01 itself
      {-11644473601, 0, 0},             // before it
      {INT64_MIN, 0, 0},
      {INT64_MAX, 999999999, ~std::uint64_t{0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.seconds);
    EXPECT_EQ(FileTimeFromUnixTime(row.seconds, row.nanoseconds), row.fileTime);
  }
}

}  // namespace
}  // namespace morvane::ports
