/*
 * Supplies the output steps that need more than forwarding: giving a text its terminator and
 * moving the keyboard focus to the current window.
 */
#include "core/host_output_pane.h"

#include <string>

namespace morvane::shell {

void HostOutputPane::Append(std::uint32_t window, std::string_view text) {
  const std::string terminated(text);
  host_.WriteOutput(window, terminated.c_str());
}

void HostOutputPane::FocusSelected() {
  const HWND selected = host_.HostHandles().Get(handle_record::kCurrentOutput);
  if (selected != nullptr) ::SetFocus(selected);
}

}  // namespace morvane::shell
