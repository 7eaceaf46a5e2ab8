// The portable part of guarded sections: C++ exceptions.  The Windows build
// adds the processor-fault handler frame (guarded_section_win32.cpp).
#include "runtime/guarded_section.h"

namespace morvane::detail {

#if defined(_WIN32)
bool InvokeWithFaultFrame(GuardedBody body, void* context) noexcept;
#endif

namespace {

struct ExceptionGuard {
  GuardedBody body;
  void* context;
  bool completed;
};

void CallCatchingExceptions(void* raw) noexcept {
  auto* guard = static_cast<ExceptionGuard*>(raw);
  try {
    guard->body(guard->context);
    guard->completed = true;
  } catch (...) {
    guard->completed = false;
  }
}

}  // namespace

bool InvokeGuarded(GuardedBody body, void* context) noexcept {
  ExceptionGuard guard{body, context, false};
#if defined(_WIN32)
  if (!InvokeWithFaultFrame(&CallCatchingExceptions, &guard)) return false;
#else
  CallCatchingExceptions(&guard);
#endif
  return guard.completed;
}

}  // namespace morvane::detail
