// The add-in's options as the host shows them: a static table of records
// {caption, mask, value when on}, ended by a record of zeros.  The option
// word handed to InstallDll uses the same bits.
#pragma once

#include <cstdint>

namespace morvane::shell {

inline constexpr std::uint32_t kOptionHideOnRun = 1;     // minimise the host on its run commands
inline constexpr std::uint32_t kOptionIntelisence = 2;   // code completion in the editors

struct OptionRecord {
  const char* caption;
  std::uint32_t mask;
  std::uint32_t value;
};
static_assert(sizeof(void*) != 4 || sizeof(OptionRecord) == 12, "the host reads three 32-bit values per record");

// The one table; the same address every time.
const OptionRecord* OptionTable() noexcept;

}  // namespace morvane::shell
