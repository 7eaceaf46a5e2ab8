// morvane-stored-list-bench: loading a large stored SortedStringList from a
// file, through an unbuffered FileStream and through a BufferedFileStream
// with the scanner's 10,240-byte buffer.
//
//   morvane-stored-list-bench DIR [STRINGS [RUNS]]
//
// Stores a list of STRINGS strings (default 100,000) in DIR/stored-list.stm,
// then loads it RUNS times (default 5) through each stream and prints the
// best time, the throughput and what the loads asked of the file: reads,
// bytes read, seeks and size queries, counted by a file system that passes
// every call on to the real one.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/buffered_file_stream.h"
#include "containers/container_classes.h"
#include "containers/file_stream.h"
#include "containers/sorted_string_list.h"
#include "ports/file_system.h"
#include "runtime/class_chain.h"

namespace {

using namespace morvane;
using Clock = std::chrono::steady_clock;

// Writes one list to disk and times reading it back through two kinds of stream, checking each
// time that the full number of strings returned. Both streams open the file through the same
// CountingFileSystem, which wraps each opened file in a CountingFile; the wrappers add to one
// shared set of counters. TakeCalls must therefore run before each load, to drop older counts, and
// again after it, to collect that load's own.
struct FileCalls {
  std::uint64_t reads = 0;
  std::uint64_t bytesRead = 0;
  std::uint64_t seeks = 0;
  std::uint64_t sizeQueries = 0;
};

class CountingFile final : public ports::File {
 public:
  // The wrapper owns the real file but only refers to the counters, which live in the
  // CountingFileSystem, so that object must outlive the files it opens.
  CountingFile(std::unique_ptr<ports::File> file, FileCalls& calls) : file_(std::move(file)), calls_(calls) {}

  bool Read(void* destination, std::uint32_t count, std::uint32_t& bytesRead) override {
    // Counted before the call is passed on, so a read that fails or returns no bytes at the end of
    // the file counts too.
    ++calls_.reads;
    const bool ok = file_->Read(destination, count, bytesRead);
    calls_.bytesRead += bytesRead;
    return ok;
  }
  bool Write(const void* source, std::uint32_t count, std::uint32_t& bytesWritten) override {
    return file_->Write(source, count, bytesWritten);
  }
  bool Seek(std::int64_t distance, ports::SeekOrigin origin, std::uint64_t& newPosition) override {
    ++calls_.seeks;
    return file_->Seek(distance, origin, newPosition);
  }
  bool Size(std::uint64_t& size) override {
    ++calls_.sizeQueries;
    return file_->Size(size);
  }
  bool Truncate() override { return file_->Truncate(); }

 private:
  std::unique_ptr<ports::File> file_;
  FileCalls& calls_;
};

class CountingFileSystem final : public ports::FileSystem {
 public:
  explicit CountingFileSystem(ports::FileSystem& real) : real_(real) {}

  std::unique_ptr<ports::File> Open(std::string_view path, ports::FileAccess access, std::uint32_t shareMode,
                                    ports::FileCreation creation) override {
    std::unique_ptr<ports::File> file = real_.Open(path, access, shareMode, creation);
    // A failed open must stay null: a wrapper around nothing would look like an open file to the
    // caller.
    if (!file) return nullptr;
    return std::make_unique<CountingFile>(std::move(file), calls_);
  }
  bool MatchExists(std::string_view pattern) override { return real_.MatchExists(pattern); }
  bool ListDirectory(std::string_view path, std::vector<ports::DirectoryEntry>& entries) override {
    return real_.ListDirectory(path, entries);
  }
  bool IsDirectory(std::string_view path) override { return real_.IsDirectory(path); }
  bool FindEntries(std::string_view pattern, std::vector<ports::DirectoryEntry>& entries) override {
    return real_.FindEntries(pattern, entries);
  }
  bool Rename(std::string_view from, std::string_view to) override { return real_.Rename(from, to); }
  bool RemoveFile(std::string_view path) override { return real_.RemoveFile(path); }

  // Returns the counts and sets them to zero in one step, so the next call sees only what came
  // after this one.
  FileCalls TakeCalls() { return std::exchange(calls_, FileCalls{}); }

 private:
  ports::FileSystem& real_;
  FileCalls calls_;
};

// Framework-like names of varying length.
std::string NameOf(std::uint32_t i) {
  static constexpr std::string_view kStems[] = {"Object", "Method", "Window", "Stream", "Collection", "Dialog"};
  return std::string(kStems[i % 6]) + "Item" + std::to_string(i * 2654435761u % 10000019u) + "_" +
         std::to_string(i);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: morvane-stored-list-bench DIR [STRINGS [RUNS]]\n");
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  const auto strings = static_cast<std::uint32_t>(argc > 2 ? std::max(1L, std::atol(argv[2])) : 100000L);
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  const std::string path = (directory / "stored-list.stm").string();

  ClassChain::Instance().SetUp();
  DefineContainerClasses();
  CountingFileSystem files(ports::SystemFileSystem());

  {
    // The enclosing block ends the life of the list and the writing stream before the file is
    // measured and loaded.
    SortedStringList list(nullptr, strings, 1024, 0);
    for (std::uint32_t i = 0; i < strings; ++i) list.InsertText(NameOf(i));
    std::filesystem::remove(path, error);
    // Writing goes through the counting file system as well; the first TakeCalls in measure
    // discards those counts.
    BufferedFileStream out(nullptr, path, 65536, files);
    out.PutObject(&list);
    if (out.HasError()) {
      std::fprintf(stderr, "morvane-stored-list-bench: cannot write %s (error %u)\n", path.c_str(), out.ErrorCode());
      return 1;
    }
  }
  // Decimal megabytes of the stored file. The throughput divides this by the best time, not the
  // bytes that the stream requested.
  const double megabytes = static_cast<double>(std::filesystem::file_size(path, error)) / 1e6;
  std::printf("stored SortedStringList of %u strings, %.2f MB; best of %d runs\n\n", strings, megabytes, runs);
  std::printf("  %-26s %9s %9s %10s %12s %8s %8s\n", "", "ms", "MB/s", "reads", "bytes read", "seeks", "sizes");

  // Takes a function that opens the stream, so that each run starts with a new one and the opening
  // is part of the time. The time printed is the best of the runs, while the counts are those of
  // the last run.
  const auto measure = [&](const char* name, const std::function<std::unique_ptr<Stream>()>& open) {
    double best = 1e30;
    FileCalls calls;
    bool loaded = true;
    for (int run = 0; run < runs; ++run) {
      files.TakeCalls();
      const Clock::time_point start = Clock::now();
      const std::unique_ptr<Stream> stream = open();
      const auto list = stream->GetObjectAs<SortedStringList>(nullptr);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      calls = files.TakeCalls();
      // One bad run marks the whole measurement as failed, even if later runs succeed. The exact
      // count can be expected because the stored names are distinct.
      loaded = loaded && list != nullptr && list->Count() == strings;
      best = std::min(best, seconds);
    }
    std::printf("  %-26s %9.1f %9.1f %10llu %12llu %8llu %8llu%s\n", name, best * 1e3, megabytes / best,
                static_cast<unsigned long long>(calls.reads), static_cast<unsigned long long>(calls.bytesRead),
                static_cast<unsigned long long>(calls.seeks), static_cast<unsigned long long>(calls.sizeQueries),
                loaded ? "" : "  (load failed)");
    return loaded;
  };

  bool ok = measure("FileStream", [&] { return std::make_unique<FileStream>(nullptr, path, 0, files); });
  // The call stands to the left of &&, so the buffered stream is measured even when the first
  // measurement failed.
  ok = measure("BufferedFileStream 10240", [&] {
         return std::make_unique<BufferedFileStream>(nullptr, path, BufferedFileStream::kScannerBufferSize, files);
       }) && ok;
  // Removed only after both measurements, since they load the same file.
  std::filesystem::remove(path, error);
  return ok ? 0 : 1;
}
