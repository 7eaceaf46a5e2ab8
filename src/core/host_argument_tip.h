// The Win32 adapter of the argument tip port: the host's tooltip window
// (handle record 0x50) under the caret of the active editor (0x18).
//
// Show sets the tip's text to the arguments and measures them with the
// tip's own font (WM_GETFONT): the tip is that extent plus 4 by 3 pixels,
// its top one line height plus 3 pixels below the caret (the line height is
// the sum of the two parts in the editor's private record) and its left edge
// moved left by the width of the text before the highlighted argument, so
// that this argument begins right below the caret.  It is moved there
// (repainting), shown without activation and painted at once; then the
// highlighted argument is drawn over the tip's own text in blue.  The
// device context is released and its font put back before Show returns.
#pragma once

#include <windows.h>

#include <string>

#include "completion/argument_tip.h"

namespace morvane::shell {

class HostAddIn;

class HostArgumentTip final : public completion::ArgumentTip {
 public:
  static constexpr COLORREF kHighlightColour = RGB(0, 0, 255);

  explicit HostArgumentTip(const HostAddIn& host) noexcept : host_(host) {}

  void Show(const completion::ArgumentTipText& tip) override;
  void Hide() override;

 private:
  const HostAddIn& host_;
  std::string text_;  // the arguments, zero-terminated for the tip window
};

}  // namespace morvane::shell
