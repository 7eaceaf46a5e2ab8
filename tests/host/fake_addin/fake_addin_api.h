// What the fake add-in offers a test besides the three add-in exports: its
// log of notifications, its command, and the masks it is to answer.  The
// test reaches these through GetProcAddress on the loaded library.
#pragma once

#include <windows.h>

namespace morvane::standin::fake {

// One DllProc call as the fake add-in saw it.
struct Notification {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  HWND activeChild;  // handle record 0x14 at that moment
};

inline constexpr char kFakeCommandCaption[] = "Fake &command";
// What the fake command writes to output window 2.
inline constexpr char kFakeCommandOutput[] = "Fake command ran\r\n";

// Masks InstallDll answers (EAX, ECX, EDX) the next time it runs.
using SetMasksExport = void(WINAPI*)(DWORD first, DWORD second, DWORD third);
// Notifications logged since InstallDll.
using NotificationCountExport = UINT(WINAPI*)();
using NotificationAtExport = BOOL(WINAPI*)(UINT index, Notification* out);
using ClearNotificationsExport = void(WINAPI*)();
// The command identifier the fake add-in got from the host (0 before
// InstallDll) and how often its command ran.
using CommandIdExport = UINT(WINAPI*)();
using CommandRunsExport = UINT(WINAPI*)();
// The frame window and option word InstallDll received.
using InstalledFrameExport = HWND(WINAPI*)();
using InstalledOptionsExport = DWORD(WINAPI*)();

// Subclassing one window as a cooperating add-in does: FakeSubclassWindow
// installs the fake's procedure (FALSE when it already holds a window);
// FakeRemoveSubclass announces the removal with 0x0484 (window, the fake's
// procedure, its previous one; fifth argument 8) and answers whether it put
// its previous procedure back, which it does only while its procedure is
// the window's.  FakeSubclassKeys counts the WM_KEYDOWN and WM_CHAR its
// procedure saw, FakeSubclassNotifications the WM_NOTIFY; FakeSubclassPrevious is the procedure it passes them to,
// which another add-in's announcement may have changed.
using SubclassWindowExport = BOOL(WINAPI*)(HWND window);
using RemoveSubclassExport = BOOL(WINAPI*)();
using SubclassKeysExport = UINT(WINAPI*)();
using SubclassNotificationsExport = UINT(WINAPI*)();
using SubclassProcedureExport = WNDPROC(WINAPI*)();
using SubclassPreviousExport = WNDPROC(WINAPI*)();

}  // namespace morvane::standin::fake
