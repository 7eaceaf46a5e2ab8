// SelectionChange: the host editor's selection-change notification, as the
// completion engine reads it.
//
// The editor control sends it to its MDI child (WM_NOTIFY) after every
// selection change.  The stored record, little-endian:
//   0   12 bytes  NMHDR, not examined
//   12  32 bits   selection start
//   16  32 bits   selection end (the caret)
//   20  16 bits   selection type; the engine acts only on 1
//   22  32 bits   line number of the caret (0-based)
//   26  32 bits   document position of the caret line's first character
//   30  32 bits   address of the host's line record: a 32-bit length, three
//                 32-bit fields not used, the characters from byte 16
//   42  32 bits   changed flag: nonzero when the text changed since the
//                 previous notification
// The Win32 adapter turns the record into this struct, lineText being the
// line record's characters (the engine copies at most kTextLimit of
// them); the simulator's editor makes one directly.
#pragma once

#include <cstdint>
#include <string_view>

namespace morvane::completion {

inline constexpr std::uint16_t kCharacterSelection = 1;

struct SelectionChange {
  std::uint32_t selectionStart = 0;
  std::uint32_t selectionEnd = 0;
  std::uint16_t selectionType = kCharacterSelection;
  std::uint32_t line = 0;
  std::uint32_t lineStart = 0;
  std::string_view lineText;
  std::uint32_t changed = 0;
};

}  // namespace morvane::completion
