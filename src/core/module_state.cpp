/*
 * Holds the library's one ModuleState, empty when first asked for.
 */
#include "core/module_state.h"

namespace morvane::shell {

ModuleState& Module() noexcept {
  static ModuleState state;
  return state;
}

}  // namespace morvane::shell
