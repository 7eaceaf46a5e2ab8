// What the library entry point records at process attach: the module handle
// (for dialog templates and icons) and the process heap.
#pragma once

#include <windows.h>

namespace morvane::shell {

struct ModuleState {
  HINSTANCE module = nullptr;
  HANDLE processHeap = nullptr;
};

ModuleState& Module() noexcept;

}  // namespace morvane::shell
