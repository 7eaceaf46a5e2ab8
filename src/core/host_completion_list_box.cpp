#include "core/host_completion_list_box.h"

#include <algorithm>
#include <cstring>

#include "core/host_add_in.h"

namespace morvane::shell {

// The pointer holds only until text_ changes next, which is enough for a sent message.
const char* HostCompletionListBox::Terminated(std::string_view text) {
  text_.assign(text);
  return text_.c_str();
}

void HostCompletionListBox::StopRedraw() {
  if (redrawStopped_) return;
  Send(WM_SETREDRAW, FALSE, 0);
  redrawStopped_ = true;
}

void HostCompletionListBox::ResumeRedraw() {
  if (!redrawStopped_) return;
  Send(WM_SETREDRAW, TRUE, 0);
  redrawStopped_ = false;
}

void HostCompletionListBox::Reset() {
  StopRedraw();
  Send(LB_RESETCONTENT, 0, 0);
}

std::int32_t HostCompletionListBox::AddString(std::string_view text) {
  StopRedraw();
  const LRESULT index = Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Terminated(text)));
  return index < 0 ? kError : static_cast<std::int32_t>(index);
}

void HostCompletionListBox::SetItemData(std::int32_t index, const void* record) {
  // The list box keeps only the address, so the record must live as long as its entry is used.
  Send(LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(record));
}

const void* HostCompletionListBox::ItemData(std::int32_t index) {
  const LRESULT data = Send(LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  // Null means either a failed request or an entry whose data is zero.
  return data == LB_ERR ? nullptr : reinterpret_cast<const void*>(data);
}

std::int32_t HostCompletionListBox::FindStringExact(std::string_view text) {
  // Starting at -1 searches the whole list from its first entry; the comparison ignores case.
  const LRESULT index = Send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(Terminated(text)));
  return index < 0 ? kError : static_cast<std::int32_t>(index);
}

std::int32_t HostCompletionListBox::Selection() {
  const LRESULT index = Send(LB_GETCURSEL, 0, 0);
  return index < 0 ? kError : static_cast<std::int32_t>(index);
}

void HostCompletionListBox::SetSelection(std::int32_t index) { Send(LB_SETCURSEL, static_cast<WPARAM>(index), 0); }

std::int32_t HostCompletionListBox::Count() {
  const LRESULT count = Send(LB_GETCOUNT, 0, 0);
  return count < 0 ? 0 : static_cast<std::int32_t>(count);
}

std::int32_t HostCompletionListBox::TextLength(std::int32_t index) {
  const LRESULT length = Send(LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  return length < 0 ? kError : static_cast<std::int32_t>(length);
}

std::int32_t HostCompletionListBox::GetText(std::int32_t index, std::span<char> destination) {
  if (destination.empty()) return kError;
  const std::int32_t length = TextLength(index);
  if (length < 0) return kError;
  // The extra byte takes the terminator that LB_GETTEXT writes after the text.
  text_.assign(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT copied = Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text_.data()));
  if (copied < 0) return kError;
  // A 12-character entry read into 8 bytes gives 7 characters and a terminator, and the answer is
  // 7.
  const std::size_t count = std::min({static_cast<std::size_t>(copied), static_cast<std::size_t>(length),
                                      destination.size() - 1});
  std::memcpy(destination.data(), text_.data(), count);
  destination[count] = '\0';
  return static_cast<std::int32_t>(count);
}

std::int32_t HostCompletionListBox::TopIndex() {
  const LRESULT index = Send(LB_GETTOPINDEX, 0, 0);
  return index < 0 ? kError : static_cast<std::int32_t>(index);
}

std::int32_t HostCompletionListBox::CaretIndex() {
  const LRESULT index = Send(LB_GETCARETINDEX, 0, 0);
  return index < 0 ? kError : static_cast<std::int32_t>(index);
}

void HostCompletionListBox::RepaintEntries() { ::InvalidateRect(listBox_, nullptr, TRUE); }

bool HostCompletionListBox::IsVisible() { return ::IsWindowVisible(listBox_) != FALSE; }

bool HostCompletionListBox::ScrollBarAppears() const {
  if ((::GetWindowLongA(listBox_, GWL_STYLE) & WS_VSCROLL) != 0) return false;  // shown already
  const LRESULT entryHeight = Send(LB_GETITEMHEIGHT, 0, 0);
  RECT client{};
  if (entryHeight <= 0 || ::GetClientRect(listBox_, &client) == FALSE) return false;
  return Send(LB_GETCOUNT, 0, 0) > client.bottom / entryHeight;
}

void HostCompletionListBox::ShowAtCaret() {
  const HWND editor = host_.HostHandles().Get(handle_record::kActiveEditor);
  // A shown list box whose new entries bring up its scroll bar draws the bar
  // as it appears, again as its client area shrinks and again with its
  // frame; hidden first, it draws it once, as it is shown.
  if (redrawStopped_ && editor != nullptr && IsVisible() && ScrollBarAppears()) {
    host_.ShowListAtCaret(listBox_, nullptr);
  }
  // Moved, drawn again (WM_SETREDRAW) and shown.
  host_.ShowListAtCaret(listBox_, editor);
  redrawStopped_ = false;
}

void HostCompletionListBox::Hide() {
  // Hidden first, so that drawing again repaints nothing.
  if (IsVisible()) host_.ShowListAtCaret(listBox_, nullptr);
  ResumeRedraw();
}

void HostCompletionListBox::PostKeyDown(std::uint32_t virtualKey, std::uint32_t keyData) {
  ::PostMessageA(listBox_, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(keyData));
}

}  // namespace morvane::shell
