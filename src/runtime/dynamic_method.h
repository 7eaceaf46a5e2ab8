// DynamicMethod: a per-instance operation.
//
// The class presets the routine (every new instance starts with it), a
// derived class presets another one, and a single instance may be given a
// different routine at run time.  It is called like a method: the object
// first, then the arguments.
#pragma once

#include <utility>

namespace morvane {

template <class Signature>
class DynamicMethod;

template <class Result, class Self, class... Args>
class DynamicMethod<Result(Self&, Args...)> {
 public:
  using Routine = Result (*)(Self&, Args...);

  constexpr explicit DynamicMethod(Routine preset) noexcept : routine_(preset) {}

  void Replace(Routine routine) noexcept { routine_ = routine; }
  Routine Get() const noexcept { return routine_; }

  Result operator()(Self& self, Args... args) const {
    return routine_(self, std::forward<Args>(args)...);
  }

 private:
  Routine routine_;
};

}  // namespace morvane
