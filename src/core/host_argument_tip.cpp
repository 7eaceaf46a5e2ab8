/*
 * Places the host's tooltip window below the caret and draws one argument over its text in a
 * second colour. Show looks up both windows afresh and does nothing when either is missing. One
 * device context, holding the tip's own font, serves for measuring and drawing, so the pixel
 * offset it computes also fits the text it draws.
 */
#include "core/host_argument_tip.h"

#include <algorithm>

#include "core/host_add_in.h"

namespace morvane::shell {
namespace {

// A window's device context with one object selected into it; the object
// that was selected before is put back and the context released at scope
// end.
class WindowDcWithObject {
 public:
  WindowDcWithObject(HWND window, HGDIOBJ object) noexcept : window_(window), dc_(::GetDC(window)) {
    if (dc_ != nullptr && object != nullptr) previous_ = ::SelectObject(dc_, object);
  }
  WindowDcWithObject(const WindowDcWithObject&) = delete;
  WindowDcWithObject& operator=(const WindowDcWithObject&) = delete;
  ~WindowDcWithObject() {
    if (dc_ == nullptr) return;
    if (previous_ != nullptr) ::SelectObject(dc_, previous_);
    ::ReleaseDC(window_, dc_);
  }

  HDC Get() const noexcept { return dc_; }

 private:
  HWND window_;
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

SIZE TextExtent(HDC dc, std::string_view text) noexcept {
  SIZE size{};
  if (!text.empty()) ::GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  return size;
}

}  // namespace

void HostArgumentTip::Show(const completion::ArgumentTipText& tip) {
  const HWND window = host_.HostHandles().Get(handle_record::kTooltip);
  const HWND editor = host_.HostHandles().Get(handle_record::kActiveEditor);
  if (window == nullptr || editor == nullptr) return;

  const HostRecord editorRecord(static_cast<std::uintptr_t>(::GetWindowLongPtrA(editor, 0)));
  const LONG lineHeight = editorRecord.Get(kEditorLineHeightPart1) + editorRecord.Get(kEditorLineHeightPart2);
  POINT caret{};
  ::GetCaretPos(&caret);
  ::ClientToScreen(editor, &caret);
  // The caret position is the top of the caret, so a full line height is added to clear the line
  // being typed.
  caret.y += lineHeight + 3;

  text_.assign(tip.arguments);
  ::SetWindowTextA(window, text_.c_str());
  const auto font = reinterpret_cast<HGDIOBJ>(::SendMessageA(window, WM_GETFONT, 0, 0));
  const WindowDcWithObject dc(window, font);
  if (dc.Get() == nullptr) return;

  const std::string_view text(text_);
  const SIZE extent = TextExtent(dc.Get(), text);
  const std::size_t start = std::min<std::size_t>(tip.highlightStart, text.size());
  // start is limited first because std::clamp needs its lower bound not above its upper one. With
  // 10 characters, a range of 12 to 15 becomes 10 to 10 and nothing is highlighted.
  const std::size_t end = std::clamp<std::size_t>(tip.highlightEnd, start, text.size());
  // With the caret at x 300 and 40 pixels before the argument, the tip starts at 260 and the
  // argument is drawn at 40 inside it.
  const LONG before = TextExtent(dc.Get(), text.substr(0, start)).cx;

  ::MoveWindow(window, caret.x - before, caret.y, extent.cx + 4, extent.cy + 3, TRUE);
  ::ShowWindow(window, SW_SHOWNA);
  ::UpdateWindow(window);

  ::SetBkMode(dc.Get(), TRANSPARENT);
  ::SetTextColor(dc.Get(), kHighlightColour);
  // This must follow UpdateWindow: a paint still pending would cover the highlight with the tip's
  // plain text.
  if (tip.highlighted && end > start) {
    ::TextOutA(dc.Get(), before, 0, text.data() + start, static_cast<int>(end - start));
  }
}

void HostArgumentTip::Hide() {
  const HWND window = host_.HostHandles().Get(handle_record::kTooltip);
  if (window != nullptr) ::ShowWindow(window, SW_HIDE);
}

}  // namespace morvane::shell
