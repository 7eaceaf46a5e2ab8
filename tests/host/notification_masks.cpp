/*
 * Ties each notification to its mask number and bit in one table, which serves both directions:
 * looking up the bit of a single message and gathering the bits of all. A new notification
 * therefore needs only a new row.
 */
#include "host/notification_masks.h"

#include <array>

#include "host/host_records.h"

namespace morvane::standin {
namespace {

struct MaskEntry {
  UINT message;
  MaskBit bit;
};

constexpr std::array<MaskEntry, 10> kMaskTable{{
    {WM_COMMAND, {1, 1u << 0}},
    {WM_CLOSE, {1, 1u << 2}},
    {WM_INITMENUPOPUP, {1, 1u << 3}},
    {kOperationEndedNotification, {1, 1u << 5}},
    {kProjectOpenedNotification, {1, 1u << 13}},
    {kMenuRefreshNotification, {1, 1u << 14}},
    {kFileSavedNotification, {1, 1u << 18}},
    {kChildActivationNotification, {1, 1u << 21}},
    {kOutputDoubleClickNotification, {1, 1u << 30}},
    {kWindowProcReplacedNotification, {2, 1u << 3}},
}};

std::uint32_t MaskWord(const NotificationMasks& masks, int mask) noexcept {
  switch (mask) {
    case 1:
      return masks.first;
    case 2:
      return masks.second;
    default:
      return masks.third;
  }
}

}  // namespace

std::optional<MaskBit> MaskBitFor(UINT message) noexcept {
  for (const MaskEntry& entry : kMaskTable) {
    if (entry.message == message) return entry.bit;
  }
  return std::nullopt;
}

bool WantsNotification(const NotificationMasks& masks, UINT message) noexcept {
  const std::optional<MaskBit> bit = MaskBitFor(message);
  // A message without a row is never wanted, whatever the masks hold. WM_CLOSE needs the value 4
  // in the first mask.
  return bit && (MaskWord(masks, bit->mask) & bit->bit) != 0;
}

NotificationMasks AllNotifications() noexcept {
  NotificationMasks masks;
  for (const MaskEntry& entry : kMaskTable) {
    // A reference, so that the OR lands in masks. The table adds up to 0x4024602D in first and 8
    // in second.
    std::uint32_t& word = entry.bit.mask == 1 ? masks.first : entry.bit.mask == 2 ? masks.second : masks.third;
    word |= entry.bit.bit;
  }
  return masks;
}

}  // namespace morvane::standin
