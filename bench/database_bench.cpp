// morvane-database-bench: the information database's start-up on a
// framework tree, measured in one run beside the simple loop that splits the
// same definition files into words (word_loop.h):
// - cold build: no database file; every definition file is parsed and the
//   database written;
// - warm start: the database that the cold build wrote, nothing changed:
//   one read of the file and three directory listings;
// - every file changed (a checkout, a new framework release): each file's
//   last-write time moved, so every file loses its records and is parsed
//   again, and the database is written;
// - k files changed, for k = 1, 10, 100 and 1,000 (as far as the tree has
//   files): what a build costs above the warm start, and what each changed
//   file beyond the first adds.
//
//   morvane-database-bench ROOT [RUNS]
//
// ROOT is a framework root (bench/run-database-bench.sh generates one).
// Each measurement is the best of RUNS passes (default 5) after one that
// brings the files into the page cache; the passes take turns, and moving
// the files' times lies outside the measured part.  The bars: the cold build
// within 3 times the word loop's time, the warm start within a quarter of
// it, every file changed within 1.5 times the cold build; the exit status is
// 1 when any is missed.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "containers/container_classes.h"
#include "objinfo/framework_layout.h"
#include "objinfo/info_lists.h"
#include "objinfo/information_database.h"
#include "ports/file_system.h"
#include "runtime/class_chain.h"
#include "word_loop.h"

namespace {

using namespace morvane;

constexpr double kColdBar = 3.0;
constexpr double kWarmBar = 0.25;
constexpr double kAllChangedBar = 1.5;  // times the cold build
constexpr std::size_t kChangedCounts[] = {1, 10, 100, 1000};

struct Tree {
  std::vector<std::string> files;
  std::uint64_t bytes = 0;
};

// The definition files, as the database finds them.
Tree DefinitionFiles(ports::FileSystem& fileSystem, const std::string& root) {
  Tree tree;
  for (const std::string_view name : objinfo::kDefinitionDirectoryNames) {
    const std::string directory = objinfo::DefinitionDirectory(root, name);
    std::vector<ports::DirectoryEntry> entries;
    if (!fileSystem.FindEntries(directory + std::string(objinfo::kDefinitionFilePattern), entries)) continue;
    for (const ports::DirectoryEntry& entry : entries) {
      if (!entry.isFile) continue;
      tree.files.push_back(directory + entry.name);
      auto file = fileSystem.Open(tree.files.back(), ports::FileAccess::Read, ports::share::kRead,
                                  ports::FileCreation::OpenExisting);
      std::uint64_t size = 0;
      if (file && file->Size(size)) tree.bytes += size;
    }
  }
  return tree;
}

std::uint64_t FileSize(ports::FileSystem& fileSystem, const std::string& path) {
  auto file = fileSystem.Open(path, ports::FileAccess::Read, ports::share::kRead, ports::FileCreation::OpenExisting);
  std::uint64_t size = 0;
  return file && file->Size(size) ? size : 0;
}

// A measured step and what must happen before it, unmeasured.
struct Pass {
  std::function<void()> prepare;
  std::function<void()> run;
};

// Every pass once per round, in turn, keeping the best time of each.
std::vector<double> BestSeconds(int runs, const std::vector<Pass>& passes) {
  std::vector<double> best(passes.size(), 1e300);
  for (int round = 0; round < runs; ++round) {
    for (std::size_t i = 0; i < passes.size(); ++i) {
      if (passes[i].prepare) passes[i].prepare();
      const auto start = std::chrono::steady_clock::now();
      passes[i].run();
      best[i] = std::min(best[i], std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  return best;
}

// Moves the last-write time of the first count files on, each time to a
// time no file had before.
class Toucher {
 public:
  explicit Toucher(const std::vector<std::string>& files) : files_(files) {}
  bool Touch(std::size_t count) {
    time_ += std::chrono::seconds(1);
    for (std::size_t i = 0; i < count && i < files_.size(); ++i) {
      std::error_code error;
      std::filesystem::last_write_time(files_[i], time_, error);
      if (error) return false;
    }
    return true;
  }

 private:
  const std::vector<std::string>& files_;
  std::filesystem::file_time_type time_ = std::filesystem::file_time_type::clock::now();
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: morvane-database-bench ROOT [RUNS]\n", stderr);
    return 2;
  }
  const std::string root = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  ClassChain::Instance().SetUp();
  DefineContainerClasses();
  objinfo::DefineInformationClasses();

  ports::FileSystem& fileSystem = ports::SystemFileSystem();
  const Tree tree = DefinitionFiles(fileSystem, root);
  if (tree.files.empty()) {
    std::fprintf(stderr, "morvane-database-bench: no definition files below %s\n", root.c_str());
    return 2;
  }
  const std::string database = objinfo::DatabasePath(root);

  std::vector<char> block(64 * 1024);
  bench::WordTally tally;
  ObjectBase owner;
  objinfo::InformationLists lists;
  // The lists of earlier passes: the add-in starts with empty lists, so
  // ending the last pass's records is no part of a start-up.
  std::vector<objinfo::InformationLists> earlier;
  auto freshLists = [&] {
    earlier.push_back(std::move(lists));
    lists = objinfo::InformationLists::Create(&owner);
  };
  auto build = [&] { return objinfo::InformationDatabase(&owner, lists, fileSystem).BuildInfoDatabase(root); };
  Toucher toucher(tree.files);
  bool touched = true;

  objinfo::BuildReport cold;
  objinfo::BuildReport warm;
  objinfo::BuildReport allChanged;
  std::vector<std::size_t> changedCounts;
  for (const std::size_t count : kChangedCounts) {
    if (count <= tree.files.size()) changedCounts.push_back(count);
  }
  std::vector<objinfo::BuildReport> changed(changedCounts.size());

  std::vector<Pass> passes;
  passes.push_back({nullptr, [&] {
                      tally = bench::WordTally{};
                      for (const std::string& file : tree.files) bench::SplitIntoWords(fileSystem, file, block, tally);
                    }});
  passes.push_back({[&] {
                      fileSystem.RemoveFile(database);
                      freshLists();
                    },
                    [&] { cold = build(); }});
  passes.push_back({freshLists, [&] { warm = build(); }});
  passes.push_back({[&] {
                      touched = toucher.Touch(tree.files.size()) && touched;
                      freshLists();
                    },
                    [&] { allChanged = build(); }});
  for (std::size_t i = 0; i < changedCounts.size(); ++i) {
    passes.push_back({[&, i] {
                        touched = toucher.Touch(changedCounts[i]) && touched;
                        freshLists();
                      },
                      [&, i] { changed[i] = build(); }});
  }

  passes[0].run();  // warms the page cache
  passes[1].prepare();
  passes[1].run();
  const std::vector<double> seconds = BestSeconds(runs, passes);
  const double word = seconds[0];
  const double coldSeconds = seconds[1];
  const double warmSeconds = seconds[2];
  const double allChangedSeconds = seconds[3];

  bool builtAsTheyShould = touched && cold.saved && warm.loaded == objinfo::DatabaseState::Loaded &&
                           warm.filesParsed == 0 && !warm.saveAttempted && allChanged.saved &&
                           allChanged.filesParsed == tree.files.size();
  for (std::size_t i = 0; i < changedCounts.size(); ++i) {
    builtAsTheyShould = builtAsTheyShould && changed[i].saved && changed[i].filesParsed == changedCounts[i];
  }
  if (!builtAsTheyShould) {
    std::fprintf(stderr, "morvane-database-bench: the builds did not do what they should (saved %d, loaded %d, "
                         "parsed %u, all changed parsed %u)\n", cold.saved, static_cast<int>(warm.loaded),
                 warm.filesParsed, allChanged.filesParsed);
    return 2;
  }
  const std::uint64_t records = lists.Objects->Count() + lists.Methods->Count() + lists.Variables->Count() +
                                lists.Interfaces->Count() + lists.InterfaceMethods->Count();
  const double megabytes = static_cast<double>(tree.bytes) / (1024.0 * 1024.0);
  std::printf("%zu definition files, %.1f MB, %llu words, %llu records; database %.1f MB; best of %d runs\n\n",
              tree.files.size(), megabytes, static_cast<unsigned long long>(tally.words),
              static_cast<unsigned long long>(records),
              static_cast<double>(FileSize(fileSystem, database)) / (1024.0 * 1024.0), runs);
  std::printf("  %-30s %10s %12s %9s %8s\n", "", "ms", "x word loop", "x cold", "bar");
  std::printf("  %-30s %10.1f %12.2f %9s %8s\n", "word loop (reference)", word * 1000, 1.0, "", "");
  std::printf("  %-30s %10.1f %12.2f %9.2f %8.2f\n", "cold build (no database)", coldSeconds * 1000,
              coldSeconds / word, 1.0, kColdBar);
  std::printf("  %-30s %10.1f %12.2f %9.2f %8.2f\n", "warm start (nothing changed)", warmSeconds * 1000,
              warmSeconds / word, warmSeconds / coldSeconds, kWarmBar);
  std::printf("  %-30s %10.1f %12.2f %9.2f %8.2f\n", "every file changed", allChangedSeconds * 1000,
              allChangedSeconds / word, allChangedSeconds / coldSeconds, kAllChangedBar);

  // What one more changed file costs: above the build after one change, per
  // further file.
  std::printf("\n  %-30s %10s %14s %18s\n", "files changed", "ms", "above warm", "ms per further file");
  for (std::size_t i = 0; i < changedCounts.size(); ++i) {
    const double above = seconds[4 + i] - warmSeconds;
    if (i == 0) {
      std::printf("  %-30zu %10.1f %14.1f %18s\n", changedCounts[i], seconds[4 + i] * 1000, above * 1000, "");
    } else {
      std::printf("  %-30zu %10.1f %14.1f %18.3f\n", changedCounts[i], seconds[4 + i] * 1000, above * 1000,
                  (seconds[4 + i] - seconds[4]) * 1000 / static_cast<double>(changedCounts[i] - changedCounts[0]));
    }
  }

  const bool coldMeets = coldSeconds <= kColdBar * word;
  const bool warmMeets = warmSeconds <= kWarmBar * word;
  const bool allChangedMeets = allChangedSeconds <= kAllChangedBar * coldSeconds;
  auto verdict = [](bool meets) { return meets ? "meets its bar" : "is ABOVE its bar"; };
  std::printf("\ncold build %s, warm start %s, every file changed %s\n", verdict(coldMeets), verdict(warmMeets),
              verdict(allChangedMeets));
  return coldMeets && warmMeets && allChangedMeets ? 0 : 1;
}
