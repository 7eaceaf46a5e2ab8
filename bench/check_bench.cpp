// morvane-check-bench: throughput of the two method checks on a source tree,
// measured in one run on the same files against two references:
// - a simple byte loop that splits the text into words (reads each file in
//   64 KB blocks, finds each word's start and end with a character table
//   and hands the word on), and
// - `wc -l` over the same files.
//
//   morvane-check-bench DIR [RUNS]
//
// Each measurement is the best of RUNS passes (default 5) over every .asm and
// .inc file under DIR, after one pass that brings the files into the page
// cache; the passes of the four take turns.  The bar: each check runs at no
// less than 0.67 of the word loop's speed; the exit status is 1 when a check
// falls below it.
#include <algorithm>
#include <array>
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

#include "checks/check_environment.h"
#include "checks/checked_file.h"
#include "checks/locals_check.h"
#include "checks/register_check.h"
#include "ports/file_system.h"
#include "ports/output_pane.h"
#include "word_loop.h"

namespace {

using namespace morvane;
using bench::BestSecondsInTurn;
using bench::SplitIntoWords;
using bench::WordTally;

constexpr double kBar = 0.67;

// A pane that only counts what it is given.
class CountingPane final : public ports::OutputPane {
 public:
  void Clear(std::uint32_t) override {}
  std::uint32_t Select(std::uint32_t) override { return 2; }
  void Append(std::uint32_t, std::string_view text) override { bytes_ += text.size(); }
  void Refresh(std::uint32_t) override {}
  void FocusSelected() override {}
  std::uint64_t Bytes() const { return bytes_; }

 private:
  std::uint64_t bytes_ = 0;
};

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: morvane-check-bench DIR [RUNS]\n", stderr);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

  std::vector<std::string> files;
  std::uint64_t totalBytes = 0;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file() && checks::HasSourceExtension(it->path().filename().string())) {
      files.push_back(it->path().string());
      totalBytes += it->file_size();
    }
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "morvane-check-bench: no .asm or .inc files under %s\n", root.string().c_str());
    return 2;
  }

  ports::FileSystem& fileSystem = ports::SystemFileSystem();
  std::vector<char> block(64 * 1024);
  WordTally tally;
  for (const std::string& file : files) SplitIntoWords(fileSystem, file, block, tally);  // warms the page cache

  const std::string listPath = (std::filesystem::temp_directory_path() / "morvane-check-bench.files").string();
  if (std::FILE* list = std::fopen(listPath.c_str(), "wb")) {
    for (const std::string& file : files) std::fwrite(file.c_str(), 1, file.size() + 1, list);
    std::fclose(list);
  }
  const std::string wcCommand = "xargs -0 wc -l < " + ShellQuoted(listPath) + " > /dev/null";
  bool wcRan = true;

  CountingPane pane;
  const checks::CheckEnvironment environment{nullptr, pane, fileSystem, nullptr};
  const std::vector<double> seconds = BestSecondsInTurn(
      runs, {
                [&] {
                  tally = WordTally{};
                  for (const std::string& file : files) SplitIntoWords(fileSystem, file, block, tally);
                },
                [&] { wcRan = std::system(wcCommand.c_str()) == 0 && wcRan; },
                [&] {
                  for (const std::string& file : files) checks::CheckRegisterPreservation(environment, file);
                },
                [&] {
                  for (const std::string& file : files) checks::CheckLocalVariables(environment, file);
                },
            });
  std::remove(listPath.c_str());
  const double wordLoop = seconds[0];
  const double wc = seconds[1];
  const double registers = seconds[2];
  const double locals = seconds[3];

  const double megabytes = static_cast<double>(totalBytes) / (1024.0 * 1024.0);
  auto rate = [&](double seconds) { return megabytes / seconds; };
  std::printf("%zu files, %.1f MB, %llu words; best of %d runs\n\n", files.size(), megabytes,
              static_cast<unsigned long long>(tally.words), runs);
  std::printf("  %-22s %10s %14s %10s\n", "", "MB/s", "x word loop", "x wc -l");
  auto row = [&](const char* name, double seconds) {
    std::printf("  %-22s %10.1f %14.2f %10.2f\n", name, rate(seconds), wordLoop / seconds, wcRan ? wc / seconds : 0.0);
  };
  row("word loop (reference)", wordLoop);
  if (wcRan) {
    row("wc -l", wc);
  } else {
    std::printf("  %-22s did not run\n", "wc -l");
  }
  row("register check", registers);
  row("locals check", locals);

  const bool registersMeet = wordLoop / registers >= kBar;
  const bool localsMeet = wordLoop / locals >= kBar;
  std::printf("\nbar: each check at least %.2f x the word loop: register check %s, locals check %s\n", kBar,
              registersMeet ? "meets it" : "BELOW", localsMeet ? "meets it" : "BELOW");
  std::printf("(report text written: %llu bytes)\n", static_cast<unsigned long long>(pane.Bytes()));
  return registersMeet && localsMeet ? 0 : 1;
}
