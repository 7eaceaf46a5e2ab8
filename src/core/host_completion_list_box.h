// The Win32 adapter of the completion list box port: the host's completion
// list box (handle record 0x9C), spoken to with the list box messages, and
// shown at the caret of the active editor or hidden through the host
// bridge's ShowListAtCaret.
//
// Texts handed to the list box are zero-terminated in a buffer the adapter
// keeps, so that a fill of many entries allocates once.  GetText asks for
// the entry's length first: LB_GETTEXT writes the whole entry whatever the
// room.
//
// The list box stops redrawing (WM_SETREDRAW) from the first change of its
// entries until it is next shown or hidden, which every fill of the engine
// ends with: a list box that redraws updates its scroll bar at every entry
// added, and one that is shown at the time repaints as well.  A shown list
// box whose scroll bar the new entries bring up (more entries than its
// client area holds, and no scroll bar yet) is hidden before it is shown
// again: appearing on a shown list box, the scroll bar is drawn three times
// (under Wine about 4.5 ms each), on a hidden one once, when it is shown.
#pragma once

#include <windows.h>

#include <string>

#include "completion/completion_list_box.h"

namespace morvane::shell {

class HostAddIn;

class HostCompletionListBox final : public completion::CompletionListBox {
 public:
  HostCompletionListBox(const HostAddIn& host, HWND listBox) noexcept : host_(host), listBox_(listBox) {}

  void Reset() override;
  std::int32_t AddString(std::string_view text) override;
  void SetItemData(std::int32_t index, const void* record) override;
  const void* ItemData(std::int32_t index) override;
  std::int32_t FindStringExact(std::string_view text) override;
  std::int32_t Selection() override;
  void SetSelection(std::int32_t index) override;
  std::int32_t Count() override;
  std::int32_t TextLength(std::int32_t index) override;
  std::int32_t GetText(std::int32_t index, std::span<char> destination) override;
  std::int32_t TopIndex() override;
  std::int32_t CaretIndex() override;
  void RepaintEntries() override;
  bool IsVisible() override;
  void ShowAtCaret() override;
  void Hide() override;
  void PostKeyDown(std::uint32_t virtualKey, std::uint32_t keyData) override;

 private:
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const noexcept {
    return ::SendMessageA(listBox_, message, wParam, lParam);
  }
  // text, zero-terminated, in text_.
  const char* Terminated(std::string_view text);
  // Whether the entries need a scroll bar the list box does not show yet.
  bool ScrollBarAppears() const;
  // Before a change of the entries.
  void StopRedraw();
  void ResumeRedraw();

  const HostAddIn& host_;
  HWND listBox_;
  std::string text_;
  bool redrawStopped_ = false;
};

}  // namespace morvane::shell
