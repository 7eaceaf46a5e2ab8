// Message maps: per class, an ordered table of {message, target}.
//
// Dispatch compares the full 32-bit message number with each entry in map
// order; the first equal entry wins and there is no fall-back entry.  A
// target is either a method (a virtual member function, so that derived
// classes may override it) or a dynamic-method field of the instance.  No
// match answers 0 and calls nothing.
#pragma once

#include <cstdint>
#include <span>

namespace morvane {

template <class Object, class... Args>
struct MessageEntry {
  using Target = std::uint32_t (*)(Object&, Args...);
  std::uint32_t message;
  Target target;
};

// Target that calls a method through the object's own method table.
template <auto Method, class Object, class... Args>
std::uint32_t MethodTarget(Object& object, Args... args) {
  return static_cast<std::uint32_t>((object.*Method)(args...));
}

// Target that calls the routine stored in a dynamic-method field.
template <auto Field, class Object, class... Args>
std::uint32_t FieldTarget(Object& object, Args... args) {
  return static_cast<std::uint32_t>((object.*Field)(object, args...));
}

template <class Object, class... Args>
std::uint32_t Dispatch(std::span<const MessageEntry<Object, Args...>> map, Object& object,
                       std::uint32_t message, Args... args) {
  for (const auto& entry : map) {
    if (entry.message == message) return entry.target(object, args...);
  }
  return 0;
}

}  // namespace morvane
