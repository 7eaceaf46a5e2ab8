// The keywords that begin a member line inside an object's body, in the
// order they are tried: the first one a line's first word matches wins (so
// "Redefine" is a redefined method and "D" a dynamic one).
#pragma once

#include <cstdint>

#include "objinfo/info_records.h"

namespace morvane::objinfo {

struct MemberKeyword {
  const char* keyword;
  std::uint32_t kind;  // a method_kind, or a variable_kind for a variable
  bool variable;
};

inline constexpr MemberKeyword kMemberKeywords[] = {
    {"StaticMethod", method_kind::kStatic, false},      {"RedefineMethod", method_kind::kRedefined, false},
    {"DynamicMethod", method_kind::kDynamic, false},    {"InterfaceMethod", method_kind::kInterface, false},
    {"StaticAbstract", method_kind::kStatic, false},    {"DynamicAbstract", method_kind::kDynamic, false},
    {"DefineVariable", variable_kind::kDefined, true},  {"RedefineVariable", variable_kind::kRedefined, true},
};

}  // namespace morvane::objinfo
