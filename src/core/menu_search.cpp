#include "core/menu_search.h"

namespace morvane::shell {
namespace {

// A menu tree is shallow; the bound only keeps a menu that holds itself
// from recursing without end.
constexpr int kMaxMenuDepth = 16;

std::optional<MenuItemPlace> FindIn(HMENU menu, UINT id, int depth) {
  if (menu == nullptr || depth > kMaxMenuDepth) return std::nullopt;
  const int count = ::GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_SUBMENU;
    if (!::GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) continue;
    if (info.wID == id) return MenuItemPlace{menu, static_cast<UINT>(position), info.hSubMenu};
    if (info.hSubMenu != nullptr) {
      if (auto found = FindIn(info.hSubMenu, id, depth + 1)) return found;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<MenuItemPlace> FindMenuItem(HMENU root, UINT id) {
  if (id == 0) return std::nullopt;
  return FindIn(root, id, 0);
}

}  // namespace morvane::shell
