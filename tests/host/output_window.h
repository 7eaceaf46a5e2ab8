// The host's output windows: multi-line, read-only edit controls of the
// window class "StandinOutput", a superclass of EDIT with two changes:
//
// - EM_SETSEL with both positions -1 moves the caret to the end of the text,
//   so that a following EM_REPLACESEL appends (a plain EDIT control only
//   drops its selection there);
// - a double click, after the edit control has handled it, calls the
//   double-click handler given at registration (the host sends add-ins the
//   output double-click notification from there).
#pragma once

#include <windows.h>

#include <string>

#include "host/win32_owned.h"

namespace morvane::standin {

inline constexpr char kOutputClassName[] = "StandinOutput";

using OutputDoubleClickHandler = void (*)(HWND output);

// Registers the class; the handler may be null.
RegisteredClass RegisterOutputWindowClass(HINSTANCE instance, OutputDoubleClickHandler onDoubleClick);

// Creates a hidden output window, child of parent.
HWND CreateOutputWindow(HWND parent, UINT id, HINSTANCE instance, HFONT font);

std::string WindowText(HWND window);

}  // namespace morvane::standin
