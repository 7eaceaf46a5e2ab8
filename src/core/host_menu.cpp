// HostAddIn: items of the host's menus.  The add-in's own popup hangs off the
// menu bar; two of its items go into the popup of the host's item 49901.
#include "core/host_add_in.h"
#include "core/menu_search.h"

namespace morvane::shell {

std::uintptr_t HostAddIn::AddMenuItem(std::uint32_t parent, std::uint32_t id, UINT flags, const char* caption) {
  HMENU target = MainMenu();
  if (parent != kMenuBar) {
    const auto place = FindMenuItem(target, parent);
    // An item that is not found leaves a null target, which AddItemTo reports as an error.
    target = place ? place->submenu : nullptr;
  }
  const std::uintptr_t result = AddItemTo(target, id, flags, caption);
  // Windows does not redraw a changed menu bar by itself.
  if (result != 0) ::DrawMenuBar(hostWindow_);
  return result;
}

std::uintptr_t HostAddIn::AddHostMenuItem(std::uint32_t id, UINT flags, const char* caption) {
  const auto place = FindMenuItem(MainMenu(), kHostPopupItemId);
  return AddItemTo(place ? place->submenu : nullptr, id, flags, caption);
}

// Works in two steps for a popup: the item is appended as a plain one with its identifier, then
// found again by that identifier and given an empty popup.
std::uintptr_t HostAddIn::AddItemTo(HMENU target, std::uint32_t id, UINT flags, const char* caption) {
  if (target == nullptr) {
    ReportError(nullptr, host_error::kMenuItemNotFound);
    return 0;
  }
  const char* text = (flags & MF_SEPARATOR) != 0 ? nullptr : caption;
  // MF_POPUP is removed because AppendMenuA would otherwise take id for a menu handle.
  if (!::AppendMenuA(target, flags & ~UINT{MF_POPUP}, id, text)) {
    ReportError(nullptr, host_error::kMenuItemNotAppended);
    return 0;
  }
  if ((flags & MF_POPUP) == 0) return 1;

  UniqueMenu popup(::CreatePopupMenu());
  const auto item = FindMenuItem(target, id);
  MENUITEMINFOA info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_SUBMENU;
  info.hSubMenu = popup.Get();
  // The item was found by its identifier but is changed by position, hence TRUE.
  if (!popup || !item || !::SetMenuItemInfoA(item->menu, item->position, TRUE, &info)) {
    ReportError(nullptr, host_error::kMenuItemNotAppended);
    return 0;
  }
  // The item owns the popup from here on.
  return reinterpret_cast<std::uintptr_t>(popup.Release());
}

std::uint32_t HostAddIn::EnableMenuItem(std::uint32_t id, std::uint32_t enable) {
  const std::uint32_t result = SetItemEnabled(id, enable);
  if (result != 0) ::DrawMenuBar(hostWindow_);
  return result;
}

std::uint32_t HostAddIn::EnableHostMenuItem(std::uint32_t id, std::uint32_t enable) {
  // The menu bar needs no redraw here, as an item inside a popup is drawn when the popup opens.
  return SetItemEnabled(id, enable);
}

// Reads the item's state before writing it back, so that other flags such as a check mark survive.
// A checked item (8) becomes 11 when greyed, since MFS_GRAYED is 3, and 8 again when enabled.
std::uint32_t HostAddIn::SetItemEnabled(std::uint32_t id, std::uint32_t enable) {
  const auto place = FindMenuItem(MainMenu(), id);
  MENUITEMINFOA info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STATE;
  if (!place || !::GetMenuItemInfoA(place->menu, place->position, TRUE, &info)) {
    ReportError(nullptr, host_error::kMenuItemNotFound);
    return 0;
  }
  if (enable == 0) {
    info.fState |= MFS_GRAYED;
  } else {
    info.fState &= ~UINT{MFS_GRAYED};
  }
  return ::SetMenuItemInfoA(place->menu, place->position, TRUE, &info) ? 1 : 0;
}

std::uint32_t HostAddIn::RemoveMenuItem(std::uint32_t id) {
  const std::uint32_t result = DeleteItem(id);
  if (result != 0) ::DrawMenuBar(hostWindow_);
  return result;
}

std::uint32_t HostAddIn::RemoveHostMenuItem(std::uint32_t id) { return DeleteItem(id); }

std::uint32_t HostAddIn::DeleteItem(std::uint32_t id) {
  const auto place = FindMenuItem(MainMenu(), id);
  // Deleting by position hits just the place that was found; DeleteMenu also destroys a popup
  // attached to the item.
  if (!place || !::DeleteMenu(place->menu, place->position, MF_BYPOSITION)) {
    ReportError(nullptr, host_error::kMenuItemNotFound);
    return 0;
  }
  return 1;
}

}  // namespace morvane::shell
