// Made-up keystrokes for the stand-in host: key and character messages as
// the system would queue them, and a scope that holds modifier keys down in
// the thread's keyboard state (which the accelerator translation and
// GetKeyState read).
#pragma once

#include <windows.h>

#include <array>

namespace morvane::standin {

struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

inline constexpr Modifiers kNoModifiers{};
inline constexpr Modifiers kShift{true, false, false};
inline constexpr Modifiers kControl{false, true, false};
inline constexpr Modifiers kControlAlt{false, true, true};

// Where a navigation key comes from: the separate cursor block (extended key
// flag set) or the numeric keypad (flag clear).
enum class KeySource { CursorBlock, NumericKeypad };

// Holds the modifiers (and, while a key is down, the key itself) down in the
// thread's keyboard state; the previous state comes back at scope end.
class HeldKeys {
 public:
  explicit HeldKeys(Modifiers modifiers) noexcept;
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;
  ~HeldKeys();

  void SetKey(UINT virtualKey, bool down) noexcept;

 private:
  std::array<BYTE, 256> saved_{};
  std::array<BYTE, 256> current_{};
};

// WM_KEYDOWN / WM_KEYUP, or WM_SYSKEYDOWN / WM_SYSKEYUP when Alt is held
// without Control, with the scan code, extended flag and transition bits.
MSG KeyMessage(HWND target, UINT virtualKey, bool down, Modifiers modifiers, KeySource source = KeySource::CursorBlock);

// WM_CHAR for one 8-bit character.
MSG CharMessage(HWND target, char character);

}  // namespace morvane::standin
