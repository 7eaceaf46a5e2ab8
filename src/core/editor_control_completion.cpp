/*
 * Carries out the completion engine's selection requests as synchronous messages to one edit
 * control. ReplaceSelection acts on whatever selection stands, so a caller replacing a given range
 * calls SetSelection first.
 */
#include "core/editor_control_completion.h"

namespace morvane::shell {

completion::EditorSelection EditorControlCompletion::GetSelection() {
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageA(editor_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

void EditorControlCompletion::SetSelection(std::uint32_t start, std::uint32_t end) {
  ::SendMessageA(editor_, EM_SETSEL, start, static_cast<LPARAM>(end));
}

void EditorControlCompletion::ReplaceSelection(std::string_view text) {
  // A view need not end in a zero, which EM_REPLACESEL relies on, hence the copy.
  const std::string terminated(text);
  ::SendMessageA(editor_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(terminated.c_str()));
}

}  // namespace morvane::shell
