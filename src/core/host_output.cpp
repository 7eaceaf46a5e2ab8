// HostAddIn: the host's three output windows.
#include "core/host_add_in.h"

namespace morvane::shell {

void HostAddIn::ClearOutput(std::uint32_t n) {
  const std::uint32_t previous = SelectOutput(n);
  CallHost(procedure_record::kClearOutput);
  SelectOutput(previous);
}

std::uint32_t HostAddIn::SelectOutput(std::uint32_t n) {
  const HWND current = hostHandles_.Get(handle_record::kCurrentOutput);
  std::uint32_t previous = 3;
  if (current == OutputWindow(1)) {
    previous = 1;
  } else if (current == OutputWindow(2)) {
    previous = 2;
  }
  CallHost(procedure_record::kSelectOutput, n);
  return previous;
}

void HostAddIn::RefreshOutput(std::uint32_t n) {
  ::RedrawWindow(OutputWindow(n), nullptr, nullptr, RDW_UPDATENOW | RDW_ERASENOW);
}

void HostAddIn::WriteOutput(std::uint32_t n, const char* text) {
  const HWND window = OutputWindow(n);
  // The host's output windows take this pair as "append at the end".
  ::SendMessageA(window, EM_SETSEL, static_cast<WPARAM>(-1), static_cast<LPARAM>(-1));
  ::SendMessageA(window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
}

}  // namespace morvane::shell
