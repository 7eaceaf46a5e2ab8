// The behaviour every FileSystem shares, run against the process's real file
// system (the POSIX adapter natively, the Win32 adapter under Windows) in a
// fresh temporary directory, and against the in-memory one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

namespace morvane::ports {
namespace {

using test_support::MemoryFileSystem;
using test_support::TempDirectory;

constexpr std::uint32_t kShareAll = share::kRead | share::kWrite;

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
  virtual std::optional<std::string> ReadFile(std::string_view name) const = 0;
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

 private:
  TempDirectory directory_;
};

class MemoryEnvironment final : public Environment {
 public:
  MemoryEnvironment() { files_.AddDirectory(Directory()); }
  FileSystem& Files() override { return files_; }
  std::string Directory() const override { return "C:\\work"; }
  bool HasSparseFiles() const override { return false; }
  std::string PathOf(std::string_view name) const override { return Directory() + "\\" + std::string(name); }
  void WriteFile(std::string_view name, std::string_view contents) override { files_.AddFile(PathOf(name), contents); }
  void MakeDirectory(std::string_view name) override { files_.AddDirectory(PathOf(name)); }
  std::optional<std::string> ReadFile(std::string_view name) const override { return files_.Contents(PathOf(name)); }

 private:
  MemoryFileSystem files_;
};

struct EnvironmentKind {
  const char* name;
  std::function<std::unique_ptr<Environment>()> make;
};

void PrintTo(const EnvironmentKind& kind, std::ostream* out) { *out << kind.name; }

class FileSystemContract : public ::testing::TestWithParam<EnvironmentKind> {
 protected:
  void SetUp() override {
    environment_ = GetParam().make();
    ASSERT_TRUE(Files().IsDirectory(Env().Directory()));
  }

  FileSystem& Files() { return environment_->Files(); }
  Environment& Env() { return *environment_; }
  std::unique_ptr<File> Open(std::string_view name, FileAccess access = FileAccess::ReadWrite,
                             std::uint32_t shareMode = share::kNone,
                             FileCreation creation = FileCreation::OpenAlways) {
    return Files().Open(Env().PathOf(name), access, shareMode, creation);
  }

 private:
  std::unique_ptr<Environment> environment_;
};

std::string ReadAll(File& file, std::uint32_t count) {
  std::string bytes(count, '\0');
  std::uint32_t read = 0;
  EXPECT_TRUE(file.Read(bytes.data(), count, read));
  bytes.resize(read);
  return bytes;
}

void WriteAll(File& file, std::string_view bytes) {
  std::uint32_t written = 0;
  EXPECT_TRUE(file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), written));
  EXPECT_EQ(written, bytes.size());
}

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
  std::uint32_t read = 99;
  EXPECT_TRUE(file->Read(buffer, sizeof buffer, read));
  EXPECT_EQ(read, 5u);
  EXPECT_EQ(std::string_view(buffer, 5), "hello");
  EXPECT_EQ(buffer[5], '#');  // the rest of the destination is left alone
  EXPECT_TRUE(file->Read(buffer, sizeof buffer, read));
  EXPECT_EQ(read, 0u);
}

TEST_P(FileSystemContract, SeeksFromEachOrigin) {
  const auto file = Open("seek.bin");
  ASSERT_NE(file, nullptr);
  WriteAll(*file, "abcdef");
  EXPECT_EQ(SeekTo(*file, 2, SeekOrigin::Begin), 2u);
  EXPECT_EQ(SeekTo(*file, 1, SeekOrigin::Current), 3u);
  EXPECT_EQ(SeekTo(*file, -2, SeekOrigin::End), 4u);
  EXPECT_EQ(ReadAll(*file, 10), "ef");
  std::uint64_t position = 0;
  EXPECT_FALSE(file->Seek(-1, SeekOrigin::Begin, position));
}

TEST_P(FileSystemContract, PositionsAndSizesBeyondFourGigabytes) {
  constexpr std::uint64_t kBeyond32Bits = (std::uint64_t{1} << 32) + 1;
  if (!Env().HasSparseFiles()) GTEST_SKIP() << "would hold the whole file in memory";
  const auto file = Open("large.bin");
  ASSERT_NE(file, nullptr);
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
  EXPECT_EQ(Open("sub", FileAccess::Read, kShareAll, FileCreation::OpenExisting), nullptr);
  const std::string sneaky = Env().PathOf("real.txt") + std::string("\0.bak", 5);
  EXPECT_EQ(Files().Open(sneaky, FileAccess::Read, kShareAll, FileCreation::OpenExisting), nullptr);
  EXPECT_FALSE(Files().MatchExists(sneaky));
}

TEST_P(FileSystemContract, MatchesWildcardsInTheLastComponent) {
  Env().WriteFile("Point.inc", "");
  Env().WriteFile("Point.asm", "");
  Env().WriteFile("a[1].inc", "");
  Env().MakeDirectory("sub");
  Env().WriteFile("sub/Inner.inc", "");
  struct Row { const char* name; bool matches; };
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
  ASSERT_TRUE(Files().ListDirectory(Env().Directory(), entries));
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Point.inc");
  EXPECT_FALSE(entries[0].isDirectory);
  EXPECT_EQ(entries[1].name, "sub");
  EXPECT_TRUE(entries[1].isDirectory);

  EXPECT_FALSE(Files().ListDirectory(Env().PathOf("missing"), entries));
  EXPECT_FALSE(Files().ListDirectory(Env().PathOf("Point.inc"), entries));

  struct Row { const char* name; bool isDirectory; };
  const Row rows[] = {{"sub", true}, {"Point.inc", false}, {"missing", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Files().IsDirectory(Env().PathOf(row.name)), row.isDirectory);
  }
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, FileSystemContract,
    ::testing::Values(EnvironmentKind{"System", [] { return std::make_unique<SystemEnvironment>(); }},
                      EnvironmentKind{"Memory", [] { return std::make_unique<MemoryEnvironment>(); }}),
    [](const ::testing::TestParamInfo<EnvironmentKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::ports
