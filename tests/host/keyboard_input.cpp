/*
 * Makes keystrokes without a keyboard. HeldKeys changes what the thread's key state reports, while
 * KeyMessage and CharMessage only fill in MSG structures and leave sending to the caller. The two
 * sides do not know each other, so a caller has to hold the modifiers first and pass the same
 * Modifiers to KeyMessage, or message and key state disagree.
 */
#include "host/keyboard_input.h"

namespace morvane::standin {
namespace {

constexpr BYTE kDown = 0x80;

bool IsExtendedKey(UINT virtualKey) noexcept {
  switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_INSERT:
    case VK_DELETE:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_DIVIDE:
    case VK_RCONTROL:
    case VK_RMENU:
      return true;
    default:
      return false;
  }
}

// Scan codes (set 1) of the keys add-ins tell apart by code, fixed so that
// they do not depend on the keyboard layout; the rest from the layout.
UINT ScanCodeOf(UINT virtualKey) noexcept {
  switch (virtualKey) {
    case VK_HOME:
      return 0x47;
    case VK_UP:
      return 0x48;
    case VK_PRIOR:
      return 0x49;
    case VK_LEFT:
      return 0x4B;
    case VK_RIGHT:
      return 0x4D;
    case VK_END:
      return 0x4F;
    case VK_DOWN:
      return 0x50;
    case VK_NEXT:
      return 0x51;
    case VK_INSERT:
      return 0x52;
    case VK_DELETE:
      return 0x53;
    case VK_LWIN:
      return 0x5B;
    case VK_RWIN:
      return 0x5C;
    case VK_APPS:
      return 0x5D;
    default:
      return ::MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
  }
}

}  // namespace

HeldKeys::HeldKeys(Modifiers modifiers) noexcept {
  ::GetKeyboardState(saved_.data());
  current_ = saved_;
  // Writes the general key and its left-hand twin together, since code may ask for either. A
  // modifier not asked for is written as up; other keys, right-hand modifiers included, keep their
  // saved state.
  const auto hold = [this](UINT key, UINT left, bool down) {
    current_[key] = down ? kDown : 0;
    current_[left] = down ? kDown : 0;
  };
  hold(VK_SHIFT, VK_LSHIFT, modifiers.shift);
  hold(VK_CONTROL, VK_LCONTROL, modifiers.control);
  hold(VK_MENU, VK_LMENU, modifiers.alt);
  ::SetKeyboardState(current_.data());
}

HeldKeys::~HeldKeys() { ::SetKeyboardState(saved_.data()); }

void HeldKeys::SetKey(UINT virtualKey, bool down) noexcept {
  current_[virtualKey & 0xFF] = down ? kDown : 0;
  ::SetKeyboardState(current_.data());
}

MSG KeyMessage(HWND target, UINT virtualKey, bool down, Modifiers modifiers, KeySource source) {
  // Ctrl+Alt makes ordinary key messages, though bit 29 is still set for it below.
  const bool system = modifiers.alt && !modifiers.control;
  MSG message{};
  message.hwnd = target;
  message.message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  message.wParam = virtualKey;
  // Repeat count 1, then the scan code in bits 16 to 23. Without Alt, VK_LEFT from the cursor
  // block gives 0x014B0001 going down and 0xC14B0001 coming up.
  LPARAM bits = 1 | static_cast<LPARAM>((ScanCodeOf(virtualKey) & 0xFF) << 16);
  if (IsExtendedKey(virtualKey) && source == KeySource::CursorBlock) bits |= 1L << 24;
  if (modifiers.alt) bits |= 1L << 29;
  if (!down) bits |= static_cast<LPARAM>(3UL << 30);
  message.lParam = bits;
  message.time = ::GetTickCount();
  return message;
}

MSG CharMessage(HWND target, char character) {
  MSG message{};
  message.hwnd = target;
  message.message = WM_CHAR;
  // Through unsigned char, so that 0xE9 stays 0xE9 instead of being sign-extended.
  message.wParam = static_cast<unsigned char>(character);
  const SHORT scan = ::VkKeyScanA(character);
  const UINT virtualKey = scan == -1 ? 0 : static_cast<UINT>(scan & 0xFF);
  message.lParam = 1 | static_cast<LPARAM>((::MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC) & 0xFF) << 16);
  message.time = ::GetTickCount();
  return message;
}

}  // namespace morvane::standin
