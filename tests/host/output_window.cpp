/*
 * Derives a window class from EDIT by putting OutputProc in front of the original procedure.
 * Registration has to come before CreateOutputWindow, because it stores the procedure that
 * OutputProc forwards to and registers the class name. Both stored pointers are shared by all
 * windows of the class.
 */
#include "host/output_window.h"

namespace morvane::standin {
namespace {

// The EDIT class's procedure and the double-click handler; one host at a
// time registers the class.
WNDPROC editProcedure = nullptr;
OutputDoubleClickHandler doubleClickHandler = nullptr;

LRESULT CALLBACK OutputProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Compared as int, so that -1 is recognized whatever the width of WPARAM and LPARAM. The
  // replacement selects from the text length to the text length, an empty selection at the end.
  if (message == EM_SETSEL && static_cast<int>(wParam) == -1 && static_cast<int>(lParam) == -1) {
    const WPARAM end = static_cast<WPARAM>(::GetWindowTextLengthA(window));
    return ::CallWindowProcA(editProcedure, window, EM_SETSEL, end, static_cast<LPARAM>(end));
  }
  const LRESULT result = ::CallWindowProcA(editProcedure, window, message, wParam, lParam);
  if (message == WM_LBUTTONDBLCLK && doubleClickHandler != nullptr) doubleClickHandler(window);
  return result;
}

}  // namespace

RegisteredClass RegisterOutputWindowClass(HINSTANCE instance, OutputDoubleClickHandler onDoubleClick) {
  WNDCLASSEXA description{};
  description.cbSize = sizeof(description);
  if (!::GetClassInfoExA(nullptr, "EDIT", &description)) return RegisteredClass();
  // The rest of the description stays as EDIT has it, above all the extra window bytes, which the
  // original procedure relies on.
  editProcedure = description.lpfnWndProc;
  doubleClickHandler = onDoubleClick;
  description.cbSize = sizeof(description);
  description.lpfnWndProc = &OutputProc;
  description.hInstance = instance;
  description.lpszClassName = kOutputClassName;
  return RegisteredClass(description);
}

HWND CreateOutputWindow(HWND parent, UINT id, HINSTANCE instance, HFONT font) {
  const HWND output = ::CreateWindowExA(
      WS_EX_CLIENTEDGE, kOutputClassName, "",
      WS_CHILD | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL,
      0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  // A limit of 0 raises the control's text limit to its maximum, so that long output is not cut
  // off.
  if (output != nullptr) {
    ::SendMessageA(output, EM_SETLIMITTEXT, 0, 0);
    ::SendMessageA(output, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  return output;
}

std::string WindowText(HWND window) {
  // One more character for the terminator that GetWindowTextA writes; the resize below removes it
  // again.
  std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
  const int copied = ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

}  // namespace morvane::standin
