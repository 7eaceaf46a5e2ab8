/*
 * Thin wrappers over the Win32 control calls that trade in std::string and bool and keep no state
 * of their own.
 */
#include "ui/dialog_controls.h"

#include <vector>

namespace morvane::ui {

std::string ControlText(HWND control, std::size_t limit) {
  std::vector<char> buffer(limit + 1, '\0');
  // The size passed includes the terminator, so limit 5 means a buffer of 6 bytes.
  const int length = ::GetWindowTextA(control, buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
}

// The copy supplies the terminator that a view may lack.
void SetControlText(HWND control, std::string_view text) { ::SetWindowTextA(control, std::string(text).c_str()); }

// A three-state button in its indeterminate state reads as not checked.
bool IsChecked(HWND dialog, int button) noexcept { return ::IsDlgButtonChecked(dialog, button) == BST_CHECKED; }

void SetChecked(HWND dialog, int button, bool checked) noexcept {
  ::CheckDlgButton(dialog, button, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CheckInGroup(HWND dialog, int first, int last, int button) noexcept {
  ::CheckRadioButton(dialog, first, last, button);
}

void EnableControl(HWND dialog, int control, bool enable) noexcept {
  ::EnableWindow(::GetDlgItem(dialog, control), enable ? TRUE : FALSE);
}

}  // namespace morvane::ui
