/*
 * Copies menu levels into plain MenuEntry values and searches them depth first. Each search reads
 * the levels afresh through ReadMenu, so a result is a snapshot that later menu changes do not
 * reach. PathTo serves the questions about where an item sits, Find the one about the item itself.
 */
#include "host/menu_reader.h"

namespace morvane::standin {
namespace {

// The top level has depth 0, so nine levels are searched; the limit also ends the walk in a menu
// that contains itself.
constexpr int kMaxDepth = 8;

MenuEntry ReadEntry(HMENU menu, int position) {
  MenuEntry entry;
  MENUITEMINFOA info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STATE | MIIM_FTYPE | MIIM_STRING;
  // An item that cannot be read still yields a default entry, which keeps vector indexes equal to
  // menu positions.
  if (!::GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) return entry;
  entry.id = info.wID;
  entry.popup = info.hSubMenu;
  entry.separator = (info.fType & MFT_SEPARATOR) != 0;
  entry.grayed = (info.fState & MFS_GRAYED) != 0;
  entry.checked = (info.fState & MFS_CHECKED) != 0;
  // The first call had no buffer and reported only the length. For "&File" that is 5, so the
  // second call gets 6 characters with the terminator, and the text is cut back to 5.
  if (!entry.separator && info.cch > 0) {
    std::string caption(info.cch + 1, '\0');
    info.fMask = MIIM_STRING;
    info.dwTypeData = caption.data();
    info.cch = static_cast<UINT>(caption.size());
    if (::GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) {
      caption.resize(info.cch);
      entry.caption = std::move(caption);
    }
  }
  return entry;
}

// Adds the popups leading to id onto path. A branch without a match takes its popup off again, so
// a failed search leaves path as it was.
bool PathTo(HMENU menu, UINT id, int depth, std::vector<HMENU>& path) {
  if (menu == nullptr || depth > kMaxDepth) return false;
  for (const MenuEntry& entry : ReadMenu(menu)) {
    if (entry.popup != nullptr) {
      path.push_back(entry.popup);
      if (entry.id == id || PathTo(entry.popup, id, depth + 1, path)) {
        if (entry.id == id) path.pop_back();  // a popup item is chosen in the menu that holds it
        return true;
      }
      path.pop_back();
    } else if (!entry.separator && entry.id == id) {
      return true;
    }
  }
  return false;
}

std::optional<MenuEntry> Find(HMENU menu, UINT id, int depth) {
  if (menu == nullptr || depth > kMaxDepth) return std::nullopt;
  for (const MenuEntry& entry : ReadMenu(menu)) {
    // A popup item is tested before its contents, so it wins over an inner item with the same
    // identifier.
    if (!entry.separator && entry.id == id) return entry;
    if (entry.popup != nullptr) {
      if (auto inner = Find(entry.popup, id, depth + 1)) return inner;
    }
  }
  return std::nullopt;
}

bool CaptionMatches(std::string_view caption, std::string_view wanted) {
  return caption == wanted || PlainCaption(caption) == PlainCaption(wanted);
}

}  // namespace

std::vector<MenuEntry> ReadMenu(HMENU menu) {
  std::vector<MenuEntry> entries;
  const int count = menu != nullptr ? ::GetMenuItemCount(menu) : 0;
  for (int i = 0; i < count; ++i) entries.push_back(ReadEntry(menu, i));
  return entries;
}

std::optional<MenuEntry> FindMenuEntry(HMENU menu, UINT id) { return Find(menu, id, 0); }

HMENU MenuHolding(HMENU menu, UINT id) {
  std::vector<HMENU> path;
  if (!PathTo(menu, id, 0, path)) return nullptr;
  // An empty path after a successful search means that the item sits in menu itself.
  return path.empty() ? menu : path.back();
}

std::vector<HMENU> PopupPathTo(HMENU menu, UINT id) {
  std::vector<HMENU> path;
  if (!PathTo(menu, id, 0, path)) path.clear();
  return path;
}

std::optional<MenuEntry> FindMenuEntryByCaptions(HMENU menu, const std::vector<std::string>& path) {
  std::optional<MenuEntry> found;
  HMENU level = menu;
  for (const std::string& wanted : path) {
    found.reset();
    for (const MenuEntry& entry : ReadMenu(level)) {
      if (!entry.separator && CaptionMatches(entry.caption, wanted)) {
        found = entry;
        break;
      }
    }
    if (!found) return std::nullopt;
    // Null after a plain item; a further caption then finds an empty level and the search fails.
    level = found->popup;
  }
  return found;
}

std::string PlainCaption(std::string_view caption) {
  caption = caption.substr(0, caption.find('\t'));
  std::string plain;
  for (const char c : caption) {
    if (c != '&') plain.push_back(c);
  }
  return plain;
}

}  // namespace morvane::standin
