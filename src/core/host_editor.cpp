// HostAddIn: the text selected in an editor, and a list shown at its caret.
#include "core/host_add_in.h"

namespace morvane::shell {

UniqueGlobalText HostAddIn::GetEditorText(HWND editor) const {
  if (editor == nullptr) return {};  // no editor, no word
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // An empty selection falls back to the host's word procedure; when the host has none, the result
  // is empty.
  if (end <= start) {
    const procedure_record::WordAtCaret wordAtCaret = hostProcs_.Get(procedure_record::kWordAtCaret);
    return wordAtCaret != nullptr ? UniqueGlobalText::Adopt(wordAtCaret(editor)) : UniqueGlobalText();
  }
  // A selection from 10 to 15 needs 6 bytes: five characters and the terminator.
  UniqueGlobalText text = UniqueGlobalText::Allocate(SIZE_T{end - start} + 1);
  if (text) ::SendMessageA(editor, kEditorGetSelectedText, 0, reinterpret_cast<LPARAM>(text.Data()));
  return text;
}

void HostAddIn::ShowListAtCaret(HWND list, HWND editor) const {
  if (editor == nullptr) {
    ::ShowWindow(list, SW_HIDE);
    return;
  }
  const HostRecord editorRecord(static_cast<std::uintptr_t>(::GetWindowLongPtrA(editor, 0)));
  const LONG lineHeight = editorRecord.Get(kEditorLineHeightPart1) + editorRecord.Get(kEditorLineHeightPart2);

  RECT listRect{};
  ::GetWindowRect(list, &listRect);
  const LONG width = listRect.right - listRect.left;
  const LONG height = listRect.bottom - listRect.top;
  const LONG screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  const LONG screenHeight = ::GetSystemMetrics(SM_CYSCREEN);

  POINT caret{};
  ::GetCaretPos(&caret);
  ::ClientToScreen(editor, &caret);

  LONG x = caret.x;
  if (x + width > screenWidth) x -= x + width - screenWidth;
  // Below the caret's line unless it would end past the screen's bottom.
  const LONG below = caret.y + lineHeight + 3;
  const LONG y = below + height > screenHeight ? caret.y - (height + 3) : below;

  // A hidden list is drawn again and then moved and shown in one step: each
  // of the two is a round trip to the window system.  A shown one is moved
  // only when its place changes, then drawn again.
  if (::IsWindowVisible(list) == FALSE) {
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    ::SetWindowPos(list, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return;
  }
  if (x != listRect.left || y != listRect.top) ::MoveWindow(list, x, y, width, height, TRUE);
  ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
}

}  // namespace morvane::shell
