// Reading menus back: items with their captions, identifiers and states, the
// search for an item by identifier or by the captions along its path, and
// the popups a user opens on the way to an item.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::standin {

struct MenuEntry {
  UINT id = 0;          // for a popup, the identifier it was given (often 0)
  std::string caption;  // empty for separators
  bool separator = false;
  bool grayed = false;  // any of the two gray bits (MFS_GRAYED)
  bool checked = false;
  HMENU popup = nullptr;  // the submenu of a popup item
};

// The items of one menu level, in order.
std::vector<MenuEntry> ReadMenu(HMENU menu);

// The first item with identifier id, searched through all popups (a popup
// item matches by the identifier it was given).
std::optional<MenuEntry> FindMenuEntry(HMENU menu, UINT id);

// The menu that directly holds the item with identifier id; null if none.
HMENU MenuHolding(HMENU menu, UINT id);

// The popups from the menu bar down to the one that holds id, outermost
// first; empty when id is not found.
std::vector<HMENU> PopupPathTo(HMENU menu, UINT id);

// Follows captions from the menu bar, one per level.  A caption matches an
// item's caption exactly, or with its "&" marks and its "\t..." shortcut
// text left out.  Answers the last item.
std::optional<MenuEntry> FindMenuEntryByCaptions(HMENU menu, const std::vector<std::string>& path);

// "Top\tShortcut" without "&" and without the shortcut part.
std::string PlainCaption(std::string_view caption);

}  // namespace morvane::standin
