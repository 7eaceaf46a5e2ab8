// The output-pane port: the host's output pane as the checks see it.
//
// The pane has three numbered output windows (1, 2, 3), each an edit window
// that only ever grows at its end.  The checks write their reports to window
// 2 (kCheckOutputWindow); the commands around them clear and select it first.
// The Win32 adapter (src/core) serves it with the host's output windows;
// tests use tests/support/memory_output_pane.h.
#pragma once

#include <cstdint>
#include <string_view>

namespace morvane::ports {

inline constexpr std::uint32_t kCheckOutputWindow = 2;

class OutputPane {
 public:
  virtual ~OutputPane() = default;

  // Empties window n.
  virtual void Clear(std::uint32_t window) = 0;
  // Makes window n the selected one; answers the number of the window that
  // was selected before.
  virtual std::uint32_t Select(std::uint32_t window) = 0;
  // Appends text at the end of window n, after everything written before.
  // The text holds no zero byte.
  virtual void Append(std::uint32_t window, std::string_view text) = 0;
  // Repaints window n at once: long operations block the user-interface
  // thread, so this is the only way their progress marks become visible.
  virtual void Refresh(std::uint32_t window) = 0;
  // Gives the keyboard focus to the output window currently selected.
  virtual void FocusSelected() = 0;
};

}  // namespace morvane::ports
