// Which notifications an add-in receives.  InstallDll answers three 32-bit
// masks (EAX, ECX, EDX); each notification the stand-in host sends has one
// bit in one of them, and the host delivers the notification only to add-ins
// that set that bit.  The third mask has no bits yet.
//
//   mask 1  bit 0   WM_COMMAND          bit 13  project opened (0x046E)
//           bit 2   WM_CLOSE            bit 14  menu refresh (0x046F)
//           bit 3   WM_INITMENUPOPUP    bit 18  file saved (0x0473)
//           bit 5   operation ended     bit 21  MDI child (de)activated (0x0476)
//                   (0x0465)            bit 30  output line double-clicked (0x047F)
//   mask 2  bit 3   window procedure replaced (0x0484); also the value an
//                   add-in passes as the broadcast's fifth argument
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace morvane::standin {

struct NotificationMasks {
  std::uint32_t first = 0;   // EAX
  std::uint32_t second = 0;  // ECX
  std::uint32_t third = 0;   // EDX
};

struct MaskBit {
  int mask;  // 1, 2 or 3
  std::uint32_t bit;
};

// The bit that asks for message; none for a message the host never sends.
std::optional<MaskBit> MaskBitFor(UINT message) noexcept;

// True when masks ask for message.
bool WantsNotification(const NotificationMasks& masks, UINT message) noexcept;

// Masks that ask for every notification the host sends.
NotificationMasks AllNotifications() noexcept;

}  // namespace morvane::standin
