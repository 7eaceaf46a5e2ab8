// DrawCompletionItem: paints one entry of the completion list box, for the
// frame window's WM_DRAWITEM.
//
//   - colours: a selected entry COLOR_HIGHLIGHTTEXT on COLOR_HIGHLIGHT,
//     any other COLOR_WINDOWTEXT on COLOR_WINDOW; background mode
//     transparent;
//   - the icon: the entry's item data is the address of its information
//     record, which begins with the record's 32-bit signed IconIndex; that
//     image of icons is drawn at the entry's left top corner.  No icon for
//     IconIndex -1 (or any index the list does not hold), for item data 0
//     or LB_ERR, or without icons.  The icons come from an image list or
//     from the strip made of it, which puts down the same pixels faster;
//   - the text (LB_GETTEXT, at most 255 characters) with ExtTextOutA at
//     x = 20, y = the entry's top, opaque from x = 18 to the right edge.
//     The icon column left of x = 18 is not filled.
//
// Only owner-draw list box entries are painted (CtlType ODT_LISTBOX); the
// answer is false for anything else, which is left untouched.  Whether the
// completion is active is the caller's test: the frame window procedure
// calls this only while CompletionState is not None.  The device context
// is handed back with its colours and mode as they were.
#pragma once

#include <windows.h>

#include "ui/icon_list.h"
#include "ui/icon_strip.h"

namespace morvane::ui {

inline constexpr int kCompletionTextLeft = 18;
inline constexpr int kCompletionTextX = 20;
inline constexpr int kCompletionTextLimit = 255;

bool DrawCompletionItem(const DRAWITEMSTRUCT& item, const IconList* icons);
bool DrawCompletionItem(const DRAWITEMSTRUCT& item, const IconStrip& icons);

}  // namespace morvane::ui
