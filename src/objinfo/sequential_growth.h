// SequentialGrowth: the capacities the six information lists reach when a
// build takes the files it parses again one at a time, each file's old
// records removed just before it is parsed, and the records of vanished
// files removed after the last parse.
//
// A build removes all of them in one pass before it parses anything, so its
// lists never grow as far as they would one file at a time.  A list's
// Capacity is part of its stored form, and the database's bytes must not
// depend on how the build went about it: the build counts, per list, the
// records each file lost and gained, and then raises every list to the
// capacity the one-at-a-time order would have left (an insertion into a full
// list adds Delta, up to MaxCapacity: item_list.h).  Raising a capacity
// costs no memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "objinfo/information_lists.h"

namespace morvane::objinfo {

// The lists in the order of InformationLists.
enum class ListKind : std::uint8_t { Files, Objects, Methods, Variables, Interfaces, InterfaceMethods };
inline constexpr std::size_t kListKindCount = 6;

// Calls visit(kind, list) for each of the six lists, none of which may be
// null.
template <class Lists, class Visit>
void ForEachList(Lists& lists, Visit&& visit) {
  visit(ListKind::Files, *lists.Files);
  visit(ListKind::Objects, *lists.Objects);
  visit(ListKind::Methods, *lists.Methods);
  visit(ListKind::Variables, *lists.Variables);
  visit(ListKind::Interfaces, *lists.Interfaces);
  visit(ListKind::InterfaceMethods, *lists.InterfaceMethods);
}

// The capacity of a list that had capacity when its Count climbed to peak.
std::uint32_t CapacityAtPeak(std::uint32_t capacity, std::uint32_t delta, std::uint32_t maxCapacity,
                             std::uint64_t peak) noexcept;

class SequentialGrowth {
 public:
  // Over the complete lists before anything is removed, for files parsed in
  // turn.
  SequentialGrowth(const InformationLists& lists, std::size_t files);

  // A record of the list that belonged to the file parsed in turn file.
  void Removed(ListKind list, std::size_t file) noexcept { Step(list, file).removed += 1; }
  // The counts of the lists right before and after the file's parse.
  using Counts = std::array<std::uint32_t, kListKindCount>;
  static Counts CountsOf(const InformationLists& lists);
  void Parsed(std::size_t file, const Counts& before, const Counts& after) noexcept;

  // Raises every list to the capacity the one-at-a-time order gives.
  void Apply(InformationLists& lists) const;

 private:
  struct FileStep {
    std::uint32_t removed = 0;
    std::uint32_t added = 0;
  };
  struct ListStart {
    std::uint32_t count = 0;
    std::uint32_t capacity = 0;
  };
  FileStep& Step(ListKind list, std::size_t file) noexcept {
    return steps_[file * kListKindCount + static_cast<std::size_t>(list)];
  }

  std::array<ListStart, kListKindCount> starts_{};
  std::vector<FileStep> steps_;  // file by file, the lists in order
  std::size_t files_;
};

}  // namespace morvane::objinfo
