// Placeholder until the structured-exception handler frame lands.
#include "runtime/guarded_section.h"
namespace morvane::detail {
bool InvokeWithFaultFrame(GuardedBody body, void* context) noexcept {
  body(context);
  return true;
}
}  // namespace morvane::detail
