// The argument tip port: the host's tooltip window showing the arguments of
// the method just accepted, the argument under the caret highlighted.
//
// The engine works out the text; the Win32 adapter (src/core) measures and
// paints it: it sets the tip's text to ArgumentTipText::arguments, sizes the
// tip to the text's extent plus 4 by 3 pixels, places it one line height plus
// 3 pixels below the caret and moved left by the width of the characters
// before alignColumn (so that the highlighted argument begins right below
// the caret), shows it without activation, lets it paint, and then draws the
// highlighted characters [highlightStart, highlightEnd) in blue over its own
// text.  The simulator and the tests use MemoryArgumentTip.
#pragma once

#include <cstdint>
#include <string_view>

namespace morvane::completion {

struct ArgumentTipText {
  std::string_view arguments;  // the method's argument text
  // The commas typed between the anchor and the caret: the index of the
  // argument being typed.
  std::uint32_t commas = 0;
  // Whether an argument is highlighted: false when the text has fewer than
  // `commas` commas (more arguments typed than the method has).
  bool highlighted = false;
  // The highlighted argument's characters: from its start (0, or just after
  // the commas-th comma) to the next comma or the end of the text.  Without
  // a highlight both are the text's length.
  std::uint32_t highlightStart = 0;
  std::uint32_t highlightEnd = 0;
  // The character that stands right below the caret: highlightStart.
  std::uint32_t AlignColumn() const noexcept { return highlightStart; }
};

class ArgumentTip {
 public:
  virtual ~ArgumentTip() = default;

  // Shows (or moves and repaints) the tip.  The text is valid during the
  // call only.
  virtual void Show(const ArgumentTipText& tip) = 0;
  // SW_HIDE.
  virtual void Hide() = 0;
};

// The tip of arguments when commas commas were typed after the anchor.
ArgumentTipText MakeArgumentTipText(std::string_view arguments, std::uint32_t commas) noexcept;

}  // namespace morvane::completion
