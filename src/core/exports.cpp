// The three functions the host calls, exported under their plain names by
// MorvaneAddIn.def:
//
//   InstallDll(frame window, option word)  once after loading: initialises
//       the add-in object, then answers the three notification masks, which
//       the host reads from EAX, ECX and EDX in that order;
//   GetOptions()  the address of the option table, at any time;
//   DllProc(window, message, wParam, lParam)  every notification the masks
//       ask for, dispatched through the add-in object's message map.
//
// Both InstallDll and DllProc run guarded, so that no fault inside the
// add-in reaches the host.  After a fault during installation the add-in
// still answers its masks and keeps what did initialise.
#include <windows.h>

#include <cstdint>

#include "core/framework_add_in.h"
#include "core/option_table.h"
#include "runtime/guarded_section.h"

namespace morvane::shell {

struct NotificationMasks {
  std::uint32_t eax;
  std::uint32_t ecx;
  std::uint32_t edx;
};
static_assert(sizeof(NotificationMasks) == 12, "the thunk below reads three 32-bit values");

inline constexpr NotificationMasks kNotificationMasks{0x4024602D, 0x00000008, 0x00000000};

// What InstallDll does before it answers: returns the masks to put into the
// three registers.
extern "C" const NotificationMasks* __stdcall InstallAddIn(HWND frame, DWORD options) asm("morvane_install_add_in");

extern "C" const NotificationMasks* __stdcall InstallAddIn(HWND frame, DWORD options) {
  RunGuarded(false, [&] {
    FrameworkAddIn::Instance().Init(frame, options);
    return true;
  });
  return &kNotificationMasks;
}

}  // namespace morvane::shell

// InstallDll(frame, options), stdcall: calls InstallAddIn with the same two
// arguments and loads the masks it points at into EAX, ECX and EDX.
asm(R"(
    .text
    .globl  _InstallDll@8
    .def    _InstallDll@8; .scl 2; .type 32; .endef
    .p2align 4
_InstallDll@8:
    pushl   8(%esp)
    pushl   8(%esp)
    call    morvane_install_add_in
    movl    4(%eax), %ecx
    movl    8(%eax), %edx
    movl    (%eax), %eax
    ret     $8
)");

extern "C" const morvane::shell::OptionRecord* __stdcall GetOptions() { return morvane::shell::OptionTable(); }

extern "C" DWORD __stdcall DllProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return morvane::RunGuarded(std::uint32_t{1}, [&] {
    return morvane::shell::FrameworkAddIn::Instance().Notify(window, message, wParam, lParam);
  });
}
