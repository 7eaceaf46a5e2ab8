// Finding a menu item by its command identifier anywhere in a menu tree.
//
// The search visits the items of a menu in order and descends into each
// popup right after looking at the popup's own item, so the first item in
// that order whose identifier matches is found.  Popup items count too: the
// add-in gives its popups command identifiers of their own.
//
// Identifier 0 names no item: it is what separators and plain items of the
// host commonly carry, and what the add-in holds for an item it has not
// created, so looking it up must never hit (and then delete) a host item.
#pragma once

#include <windows.h>

#include <optional>

namespace morvane::shell {

struct MenuItemPlace {
  HMENU menu = nullptr;     // the menu that holds the item
  UINT position = 0;        // the item's position in that menu
  HMENU submenu = nullptr;  // the item's popup, null for a plain item
};

std::optional<MenuItemPlace> FindMenuItem(HMENU root, UINT id);

}  // namespace morvane::shell
