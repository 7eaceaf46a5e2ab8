// The completion icons: the icon resources of the add-in's image list in
// index order (completion/icon_names.h).  An information record's IconIndex
// is an index into it; -1 stands for no icon.
#pragma once

#include <array>

#include "completion/icon_names.h"

namespace morvane::shell {

inline constexpr int kCompletionIconSize = 16;

inline constexpr const std::array<const char*, 13>& kCompletionIconNames = completion::kIconResourceNames;

}  // namespace morvane::shell
