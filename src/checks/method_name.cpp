#include "checks/method_name.h"

#include <cstddef>

namespace morvane::checks {

std::string_view MethodNameFromObjectWordInLine(const SourceWord& object, const SourceWord& method) noexcept {
  if (object.IsNull()) return {};
  if (method.IsNull()) return object.View();
  // The method word starts at least one character after the object word, so
  // the name ends at the method word's end at the latest: inside the line.
  return {object.text, std::size_t{object.length} + 1 + method.length};
}

std::string_view MethodNameAfterKeywordInLine(const SourceWord& keyword, const SourceWord& object,
                                              const SourceWord& method) noexcept {
  if (object.IsNull()) return {};
  // The object word stands after the keyword, so start is inside the line.
  const char* start = keyword.End() + 1;
  const char* end = method.IsNull() ? object.End() : method.End();
  if (end <= start) return {};
  return {start, static_cast<std::size_t>(end - start)};
}

SzString MethodNameFromObjectWord(const SourceWord& object, const SourceWord& method) {
  return SzString::FromText(MethodNameFromObjectWordInLine(object, method));
}

SzString MethodNameAfterKeyword(const SourceWord& keyword, const SourceWord& object, const SourceWord& method) {
  return SzString::FromText(MethodNameAfterKeywordInLine(keyword, object, method));
}

}  // namespace morvane::checks
