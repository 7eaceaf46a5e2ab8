#include <limits>

#include "ports/file_system.h"

namespace morvane::ports {

std::uint64_t FileTimeFromUnixTime(std::int64_t seconds, std::int64_t nanoseconds) noexcept {
  constexpr std::int64_t kIntervalsPerSecond = 10'000'000;
  // 1601-01-01 to 1970-01-01 in 100-nanosecond intervals.
  constexpr std::int64_t kUnixEpoch = 116'444'736'000'000'000;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const std::int64_t intervals = nanoseconds / 100;
  // Seconds at which the sum would leave the signed 64-bit range.
  if (seconds > (kMax - kUnixEpoch - kIntervalsPerSecond) / kIntervalsPerSecond) return ~std::uint64_t{0};
  if (seconds < -kUnixEpoch / kIntervalsPerSecond - 1) return 0;
  const std::int64_t time = seconds * kIntervalsPerSecond + intervals + kUnixEpoch;
  return time < 0 ? 0 : static_cast<std::uint64_t>(time);
}

}  // namespace morvane::ports
