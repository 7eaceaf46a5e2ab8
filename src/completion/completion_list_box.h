// The completion list box port: the host's list box as the completion
// engine uses it.
//
// Each operation answers what the list box message it stands for answers:
//   Reset            LB_RESETCONTENT (no entries, no selection)
//   AddString        LB_ADDSTRING: the new entry's index, or kError when the
//                    list box refuses it.  The host's list box is unsorted:
//                    entries stay in insertion order.
//   SetItemData      LB_SETITEMDATA: the entry's record address.  Every
//                    record begins with its 32-bit IconIndex, where the
//                    owner-draw code reads the entry's icon.
//   ItemData         LB_GETITEMDATA (null for an index out of range)
//   FindStringExact  LB_FINDSTRINGEXACT over the whole list (start -1): the
//                    first entry whose text equals text, ignoring the case of
//                    ASCII letters (bytes above 127 compare as they are);
//                    kError when there is none
//   Selection        LB_GETCURSEL: the selected index, or kError
//   SetSelection     LB_SETCURSEL (kError clears it)
//   Count            LB_GETCOUNT
//   TextLength       LB_GETTEXTLEN: the entry's length, or kError
//   GetText          LB_GETTEXT into destination: at most destination.size()
//                    - 1 characters and a terminator; answers the length
//                    copied, or kError.  The Win32 adapter checks the length
//                    first: LB_GETTEXT itself writes without a bound.
//   TopIndex         LB_GETTOPINDEX: the first entry shown
//   CaretIndex       LB_GETCARETINDEX: the entry the keys move from
//   RepaintEntries   InvalidateRect of the entries (erasing): they are
//                    drawn again, icons included
//   IsVisible        IsWindowVisible
//   ShowAtCaret      the host bridge's ShowListAtCaret with the active editor:
//                    placed below (or above) the caret, shown without
//                    activation
//   Hide             ShowListAtCaret with no editor (SW_HIDE).  Hiding keeps
//                    the entries.  Hiding a hidden list changes nothing.
//   PostKeyDown      posts WM_KEYDOWN (virtualKey, keyData) to the list box,
//                    so that it moves its selection after the editor's key
//                    message has returned
//
// The Win32 adapter (src/core) sends these to the host's completion list box
// (handle record 0x9C); the simulator and the tests use MemoryListBox.  The
// Win32 adapter stops the list box's redrawing from the first change of its
// entries to the next ShowAtCaret or Hide: every change of the entries is to
// be followed by one of them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace morvane::completion {

class CompletionListBox {
 public:
  static constexpr std::int32_t kError = -1;  // LB_ERR

  virtual ~CompletionListBox() = default;

  virtual void Reset() = 0;
  // text holds no zero byte.
  virtual std::int32_t AddString(std::string_view text) = 0;
  virtual void SetItemData(std::int32_t index, const void* record) = 0;
  virtual const void* ItemData(std::int32_t index) = 0;
  virtual std::int32_t FindStringExact(std::string_view text) = 0;
  virtual std::int32_t Selection() = 0;
  virtual void SetSelection(std::int32_t index) = 0;
  virtual std::int32_t Count() = 0;
  virtual std::int32_t TextLength(std::int32_t index) = 0;
  virtual std::int32_t GetText(std::int32_t index, std::span<char> destination) = 0;
  virtual std::int32_t TopIndex() = 0;
  virtual std::int32_t CaretIndex() = 0;
  virtual void RepaintEntries() = 0;

  virtual bool IsVisible() = 0;
  virtual void ShowAtCaret() = 0;
  virtual void Hide() = 0;
  virtual void PostKeyDown(std::uint32_t virtualKey, std::uint32_t keyData) = 0;
};

}  // namespace morvane::completion
