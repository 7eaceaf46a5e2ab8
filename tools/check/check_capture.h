// What a check writes and reports, kept for a caller that is not the IDE:
// the text of output window 2, and the last error code that reached the
// owner of the check's lists and scanner (a file that could not be opened or
// read), not its source, which is gone when the check returns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "ports/output_pane.h"
#include "runtime/object_base.h"

namespace morvane::check_tool {

// Window 2 of the pane, kept as text.
class CapturedOutputPane final : public ports::OutputPane {
 public:
  void Clear(std::uint32_t window) override {
    if (window == ports::kCheckOutputWindow) text_.clear();
  }
  std::uint32_t Select(std::uint32_t window) override {
    const std::uint32_t previous = selected_;
    selected_ = window;
    return previous;
  }
  void Append(std::uint32_t window, std::string_view text) override {
    if (window == ports::kCheckOutputWindow) text_.append(text);
  }
  void Refresh(std::uint32_t) override {}
  void FocusSelected() override {}

  // The text written since the last call (or ClearText).
  std::string TakeText() { return std::exchange(text_, std::string()); }
  // The text written since the last TakeText or ClearText.
  std::string_view Text() const noexcept { return text_; }
  // Forgets the text, keeping its room for the next.
  void ClearText() noexcept { text_.clear(); }

 private:
  std::string text_;
  std::uint32_t selected_ = ports::kCheckOutputWindow;
};

class CheckOwner final : public ObjectBase {
 public:
  void ReportError(ObjectBase*, std::uint32_t code) override { lastError_ = code; }
  std::uint32_t TakeLastError() { return std::exchange(lastError_, 0u); }

 private:
  std::uint32_t lastError_ = 0;
};

}  // namespace morvane::check_tool
