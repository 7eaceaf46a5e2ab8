// Guarded sections: keep a fault inside the add-in from reaching the host.
//
// RunGuarded runs a routine's body.  When the body throws any C++ exception
// or, in the Windows build, raises a processor fault (access violation,
// integer division by zero, ...) that no inner section catches, the innermost
// section catches it: the inner sections' recovery code does not run, the
// routine's recovery runs (it releases what the routine holds), and the
// routine answers its failure result.
//
// A processor fault abandons the body's own stack frames without running
// their destructors, as resuming at a recovery point does.  Keep whatever the
// recovery must release in the routine's state outside the body (declared
// before RunGuarded), never only inside the body.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

namespace morvane {
namespace detail {

using GuardedBody = void (*)(void* context);

// Calls body(context) inside a guarded section.  True when the body ran to
// its end; false when a C++ exception or a processor fault ended it.
bool InvokeGuarded(GuardedBody body, void* context) noexcept;

}  // namespace detail

// Runs body() guarded; on a fault calls recover() and answers failure.
template <class Result, class Body, class Recover>
Result RunGuarded(Result failure, Body&& body, Recover&& recover) noexcept {
  struct Frame {
    std::remove_reference_t<Body>* body;  // Body is a reference type for a named body
    std::optional<Result> result;
  } frame{&body, std::nullopt};
  auto trampoline = [](void* context) {
    auto* f = static_cast<Frame*>(context);
    f->result.emplace((*f->body)());
  };
  if (detail::InvokeGuarded(trampoline, &frame) && frame.result) return std::move(*frame.result);
  recover();
  return failure;
}

template <class Result, class Body>
Result RunGuarded(Result failure, Body&& body) noexcept {
  return RunGuarded(std::move(failure), std::forward<Body>(body), [] {});
}

}  // namespace morvane
