#include "checks/method_name.h"

#include "runtime/sz.h"

namespace morvane::checks {

SzString MethodNameFromObjectWord(const SourceWord& object, const SourceWord& method) {
  if (object.IsNull()) return SzString::FromText({});
  if (method.IsNull()) return SzString::FromText(object.View());
  // The words point into one zero-terminated line, which bounds the copy.
  return SzDuplicateUpTo(object.text, object.length + 1 + method.length);
}

SzString MethodNameAfterKeyword(const SourceWord& keyword, const SourceWord& object, const SourceWord& method) {
  if (object.IsNull()) return SzString::FromText({});
  // The object word stands after the keyword, so start is inside the line.
  const char* start = keyword.End() + 1;
  const char* end = method.IsNull() ? object.End() : method.End();
  if (end <= start) return SzString::FromText({});
  return SzString::FromText({start, static_cast<std::size_t>(end - start)});
}

}  // namespace morvane::checks
