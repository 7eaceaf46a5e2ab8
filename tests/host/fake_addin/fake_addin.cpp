// A small add-in that proves the stand-in host: it answers its masks in
// EAX, ECX and EDX, adds one command to the host's project popup (asking the
// host for the identifier), logs every notification it receives, and when
// its command runs writes a line to output window 2 through the host's
// procedures and the append pair EM_SETSEL(-1, -1) + EM_REPLACESEL.
//
// On request it also subclasses one window as a cooperating add-in does:
// it counts the keys and characters, and the WM_NOTIFY messages, its
// procedure sees and passes every message on; its removal is announced with 0x0484 through the host's
// broadcast, and it puts its previous procedure back only while its own is
// the window's; when another add-in announces the removal of the procedure
// it chains to, it chains to that one's previous procedure instead.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "host/fake_addin/fake_addin_api.h"
#include "host/host_records.h"

using morvane::standin::HandleRecord;
using morvane::standin::ProcRecord;
namespace fake = morvane::standin::fake;

namespace {

struct OptionRecord {
  const char* caption;
  DWORD mask;
  DWORD value;
};

const OptionRecord kOptions[] = {
    {"&First option", 1, 1},
    {"&Second option", 2, 2},
    {nullptr, 0, 0},
};

// Default masks: every notification the host sends.
DWORD nextMasks[3] = {0x4024602D, 0x00000008, 0x00000000};

HWND frame = nullptr;
DWORD optionWord = 0;
HandleRecord* handles = nullptr;
ProcRecord* procs = nullptr;
UINT commandId = 0;
UINT commandRuns = 0;
// The window the fake subclassed, its previous procedure, and the keys and
// characters and the WM_NOTIFY messages its procedure saw.
HWND subclassed = nullptr;
WNDPROC subclassPrevious = nullptr;
UINT subclassKeys = 0;
UINT subclassNotifications = 0;

LRESULT CALLBACK FakeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_CHAR) ++subclassKeys;
  if (message == WM_NOTIFY) ++subclassNotifications;
  return ::CallWindowProcA(subclassPrevious, window, message, wParam, lParam);
}

// 0x0484 from another add-in: (window, procedure removed, procedure it had
// replaced).
LRESULT OnWindowProcReplaced(HWND window, WPARAM removed, LPARAM replaced) {
  if (window == nullptr || window != subclassed || reinterpret_cast<WPARAM>(subclassPrevious) != removed) return 0;
  subclassPrevious = reinterpret_cast<WNDPROC>(replaced);
  return 1;
}

std::vector<fake::Notification>& Log() {
  static std::vector<fake::Notification> notifications;
  return notifications;
}

void RunCommand() {
  ++commandRuns;
  procs->selectOutput(2);
  const HWND output = handles->outputs[1];
  ::SendMessageA(output, EM_SETSEL, static_cast<WPARAM>(-1), -1);
  ::SendMessageA(output, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(fake::kFakeCommandOutput));
}

}  // namespace

extern "C" {

// The registers InstallDll leaves for the host besides EAX.
DWORD fake_mask_ecx = 0;
DWORD fake_mask_edx = 0;

// The body of InstallDll (cdecl); the thunk below adds ECX and EDX.
DWORD FakeInstallBody(HWND frameWindow, DWORD options) {
  frame = frameWindow;
  optionWord = options;
  Log().clear();
  commandRuns = 0;
  subclassed = nullptr;
  subclassPrevious = nullptr;
  subclassKeys = 0;
  subclassNotifications = 0;
  handles = reinterpret_cast<HandleRecord*>(::SendMessageA(frame, morvane::standin::kGetHandleRecordMessage, 0, 0));
  procs = reinterpret_cast<ProcRecord*>(::SendMessageA(frame, morvane::standin::kGetProcRecordMessage, 0, 0));
  commandId = static_cast<UINT>(::SendMessageA(frame, morvane::standin::kNewCommandIdMessage, 0, 0));

  MENUITEMINFOA item{};
  item.cbSize = sizeof(item);
  item.fMask = MIIM_SUBMENU;
  if (::GetMenuItemInfoA(handles->mainMenu, morvane::standin::kProjectMenuId, FALSE, &item) &&
      item.hSubMenu != nullptr) {
    ::AppendMenuA(item.hSubMenu, MF_STRING, commandId, fake::kFakeCommandCaption);
  }
  fake_mask_ecx = nextMasks[1];
  fake_mask_edx = nextMasks[2];
  return nextMasks[0];
}

const void* WINAPI GetOptions() { return kOptions; }

LRESULT WINAPI DllProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back(
      fake::Notification{window, message, wParam, lParam, handles != nullptr ? handles->activeChild : nullptr});
  if (message == WM_COMMAND && LOWORD(wParam) == commandId && commandId != 0) {
    RunCommand();
    return 1;
  }
  if (message == morvane::standin::kWindowProcReplacedNotification) return OnWindowProcReplaced(window, wParam, lParam);
  return 0;
}

BOOL WINAPI FakeSubclassWindow(HWND window) {
  if (subclassed != nullptr || window == nullptr) return FALSE;
  subclassPrevious = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FakeWindowProc)));
  if (subclassPrevious == nullptr) return FALSE;
  subclassed = window;
  subclassKeys = 0;
  subclassNotifications = 0;
  return TRUE;
}

BOOL WINAPI FakeRemoveSubclass() {
  if (subclassed == nullptr) return FALSE;
  const HWND window = subclassed;
  procs->broadcast(window, morvane::standin::kWindowProcReplacedNotification,
                   reinterpret_cast<WPARAM>(&FakeWindowProc), reinterpret_cast<LPARAM>(subclassPrevious), 8);
  subclassed = nullptr;
  if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC)) != &FakeWindowProc) return FALSE;
  ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassPrevious));
  return TRUE;
}

UINT WINAPI FakeSubclassKeys() { return subclassKeys; }
UINT WINAPI FakeSubclassNotifications() { return subclassNotifications; }
WNDPROC WINAPI FakeSubclassProcedure() { return &FakeWindowProc; }
WNDPROC WINAPI FakeSubclassPrevious() { return subclassPrevious; }

void WINAPI FakeSetMasks(DWORD first, DWORD second, DWORD third) {
  nextMasks[0] = first;
  nextMasks[1] = second;
  nextMasks[2] = third;
}

UINT WINAPI FakeNotificationCount() { return static_cast<UINT>(Log().size()); }

BOOL WINAPI FakeNotificationAt(UINT index, fake::Notification* out) {
  if (index >= Log().size() || out == nullptr) return FALSE;
  *out = Log()[index];
  return TRUE;
}

void WINAPI FakeClearNotifications() { Log().clear(); }

UINT WINAPI FakeCommandId() { return commandId; }
UINT WINAPI FakeCommandRuns() { return commandRuns; }
HWND WINAPI FakeInstalledFrame() { return frame; }
DWORD WINAPI FakeInstalledOptions() { return optionWord; }

}  // extern "C"

// InstallDll(frame, options), stdcall: calls the body, then loads the second
// and third masks into ECX and EDX; EAX holds the first.
asm(R"(
    .text
    .globl _InstallDll
    .def _InstallDll; .scl 2; .type 32; .endef
_InstallDll:
    pushl 8(%esp)
    pushl 8(%esp)
    call _FakeInstallBody
    addl $8, %esp
    movl _fake_mask_ecx, %ecx
    movl _fake_mask_edx, %edx
    ret $8
)");
