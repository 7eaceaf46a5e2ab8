// morvane-database-bench: the information database's start-up on a
// framework tree, measured in one run beside the simple loop that splits the
// same definition files into words (word_loop.h):
// - cold build: no database file; every definition file is parsed and the
//   database written;
// - warm start: the database that the cold build wrote, nothing changed:
//   one read of the file and three directory listings.
//
//   morvane-database-bench ROOT [RUNS]
//
// ROOT is a framework root (bench/run-database-bench.sh generates one).
// Each measurement is the best of RUNS passes (default 5) after one that
// brings the files into the page cache; the passes take turns.  The bars:
// the cold build within 3 times the word loop's time, the warm start within
// half of it; the exit status is 1 when either is missed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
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
constexpr double kWarmBar = 0.5;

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
  objinfo::BuildReport cold;
  objinfo::BuildReport warm;
  auto wordLoop = [&] {
    tally = bench::WordTally{};
    for (const std::string& file : tree.files) bench::SplitIntoWords(fileSystem, file, block, tally);
  };
  auto coldBuild = [&] {
    fileSystem.RemoveFile(database);
    freshLists();
    cold = objinfo::InformationDatabase(&owner, lists, fileSystem).BuildInfoDatabase(root);
  };
  auto warmStart = [&] {
    freshLists();
    warm = objinfo::InformationDatabase(&owner, lists, fileSystem).BuildInfoDatabase(root);
  };
  wordLoop();  // warms the page cache
  coldBuild();
  const std::vector<double> seconds = bench::BestSecondsInTurn(runs, {wordLoop, coldBuild, warmStart});
  const double word = seconds[0];

  if (!cold.saved || warm.loaded != objinfo::DatabaseState::Loaded || warm.filesParsed != 0 || warm.saveAttempted) {
    std::fprintf(stderr, "morvane-database-bench: the builds did not do what they should (saved %d, loaded %d, "
                         "parsed %u)\n", cold.saved, static_cast<int>(warm.loaded), warm.filesParsed);
    return 2;
  }
  const std::uint64_t records = lists.Objects->Count() + lists.Methods->Count() + lists.Variables->Count() +
                                lists.Interfaces->Count() + lists.InterfaceMethods->Count();
  const double megabytes = static_cast<double>(tree.bytes) / (1024.0 * 1024.0);
  std::printf("%zu definition files, %.1f MB, %llu words, %llu records; database %.1f MB; best of %d runs\n\n",
              tree.files.size(), megabytes, static_cast<unsigned long long>(tally.words),
              static_cast<unsigned long long>(records),
              static_cast<double>(FileSize(fileSystem, database)) / (1024.0 * 1024.0), runs);
  std::printf("  %-28s %10s %14s %8s\n", "", "ms", "x word loop", "bar");
  std::printf("  %-28s %10.1f %14.2f %8s\n", "word loop (reference)", word * 1000, 1.0, "");
  std::printf("  %-28s %10.1f %14.2f %8.2f\n", "cold build (no database)", seconds[1] * 1000, seconds[1] / word,
              kColdBar);
  std::printf("  %-28s %10.1f %14.2f %8.2f\n", "warm start (nothing changed)", seconds[2] * 1000, seconds[2] / word,
              kWarmBar);
  const bool coldMeets = seconds[1] <= kColdBar * word;
  const bool warmMeets = seconds[2] <= kWarmBar * word;
  std::printf("\ncold build %s, warm start %s\n", coldMeets ? "meets its bar" : "is ABOVE its bar",
              warmMeets ? "meets its bar" : "is ABOVE its bar");
  return coldMeets && warmMeets ? 0 : 1;
}
