// The resource names of the completion icons in IconIndex order: the
// add-in's image list loads them in this order, and the simulator names an
// entry's icon by them.  -1 (kNoIcon) stands for no icon.
//
//   0 object            4 interface method   8 inherited dynamic    12 redefined
//   1 interface         5 redefined method   9 inherited interface     variable
//   2 static method     6 variable          10 inherited redefined
//   3 dynamic method    7 inherited static  11 inherited variable
#pragma once

#include <array>

namespace morvane::completion {

inline constexpr std::array<const char*, 13> kIconResourceNames = {
    "ICON_OBJECT",   "ICON_INTERFACE", "ICON_SM",        "ICON_DM",        "ICON_IM",
    "ICON_RM",       "ICON_VAR",       "ICON_SM_INHER",  "ICON_DM_INHER",  "ICON_IM_INHER",
    "ICON_RM_INHER", "ICON_VAR_INHER", "ICON_VAR_REDEF",
};

}  // namespace morvane::completion
