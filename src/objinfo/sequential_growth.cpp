/*
 * Works out from counts alone how far each list would have grown one file at a time. The
 * constructor notes the counts and capacities before any removal, Removed and Parsed fill a table
 * of steps, and Apply, called last, replays it.
 */
#include "objinfo/sequential_growth.h"

#include <algorithm>

namespace morvane::objinfo {

std::uint32_t CapacityAtPeak(std::uint32_t capacity, std::uint32_t delta, std::uint32_t maxCapacity,
                             std::uint64_t peak) noexcept {
  if (peak <= capacity || delta == 0 || capacity >= maxCapacity) return capacity;
  // Rounds up to whole steps: capacity 10, delta 4 and peak 15 give (5 + 3) / 4 = 2 steps, so 18,
  // or maxCapacity if that is lower.
  const std::uint64_t steps = (peak - capacity + delta - 1) / delta;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(capacity + steps * delta, maxCapacity));
}

SequentialGrowth::SequentialGrowth(const InformationLists& lists, std::size_t files)
    : steps_(files * kListKindCount), files_(files) {
  ForEachList(lists, [&](ListKind kind, const auto& list) {
    starts_[static_cast<std::size_t>(kind)] = {list.Count(), list.Capacity()};
  });
}

SequentialGrowth::Counts SequentialGrowth::CountsOf(const InformationLists& lists) {
  Counts counts{};
  ForEachList(lists, [&](ListKind kind, const auto& list) { counts[static_cast<std::size_t>(kind)] = list.Count(); });
  return counts;
}

void SequentialGrowth::Parsed(std::size_t file, const Counts& before, const Counts& after) noexcept {
  for (std::size_t list = 0; list < kListKindCount; ++list) {
    // A parse only appends.
    if (after[list] > before[list]) Step(static_cast<ListKind>(list), file).added += after[list] - before[list];
  }
}

void SequentialGrowth::Apply(InformationLists& lists) const {
  ForEachList(lists, [&](ListKind kind, auto& list) {
    const std::size_t index = static_cast<std::size_t>(kind);
    std::int64_t count = starts_[index].count;
    std::int64_t peak = count;
    for (std::size_t file = 0; file < files_; ++file) {
      const FileStep& step = steps_[file * kListKindCount + index];
      count += static_cast<std::int64_t>(step.added) - static_cast<std::int64_t>(step.removed);
      // Within a file's turn removals come before additions, so the count is highest at the end of
      // a turn or the start. From 10, losing 3 and gaining 5 gives 12; losing 4 and gaining 1 then
      // gives 9, and the peak stays 12.
      peak = std::max(peak, count);
    }
    const std::uint32_t capacity = CapacityAtPeak(starts_[index].capacity, list.Delta(), list.MaxCapacity(),
                                                  static_cast<std::uint64_t>(peak));
    if (list.Capacity() < capacity) list.SetCapacity(capacity);
  });
}

}  // namespace morvane::objinfo
