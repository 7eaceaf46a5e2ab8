// Small helpers over a dialog's controls: texts with a bound, check states,
// radio groups, enabling.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane::ui {

// The window text of a control (of a combo box: its edit text), at most
// limit characters.
std::string ControlText(HWND control, std::size_t limit);
void SetControlText(HWND control, std::string_view text);

bool IsChecked(HWND dialog, int button) noexcept;
void SetChecked(HWND dialog, int button, bool checked) noexcept;
// Checks button and unchecks the other buttons first..last.
void CheckInGroup(HWND dialog, int first, int last, int button) noexcept;
void EnableControl(HWND dialog, int control, bool enable) noexcept;

}  // namespace morvane::ui
