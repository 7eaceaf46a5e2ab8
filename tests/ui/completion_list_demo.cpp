// completion-list-demo.exe: the stand-in host shown with an editor and its
// completion list box under the caret, one entry per completion icon,
// painted by DrawCompletionItem through a frame subclass as the add-in's;
// for a screenshot (show-completion-list.sh).
//
//   completion-list-demo.exe [STAY_MS]
//
// Says "completion-list-demo: ready" on standard error once the list is
// shown, then stays STAY_MS milliseconds (default 5000).
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "completion_list_painter.h"
#include "core/completion_icons.h"
#include "host/standin_host.h"

namespace {

using morvane::standin::HostSettings;
using morvane::standin::StandinHost;

constexpr char kSource[] =
    "Method Rectangle.Resize, uses esi, dWidth:DWORD\r\n"
    "    SetObject esi\r\n"
    "    OCall esi::Rectangle.";

void StayFor(StandinHost& host, DWORD milliseconds) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    if (!host.Frame().PumpPending() || host.FrameWindow() == nullptr) return;
    const DWORD elapsed = ::GetTickCount() - start;
    if (elapsed >= milliseconds) return;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const DWORD stay = argc > 1 ? static_cast<DWORD>(std::strtoul(argv[1], nullptr, 10)) : 5000;
  HostSettings settings;
  settings.visible = true;
  StandinHost host(settings);
  morvane::ui::MaskedIconList icons(nullptr, 16, 16, 1);
  for (const char* name : morvane::shell::kCompletionIconNames) icons.AddResourceIcon(::GetModuleHandleA(nullptr), name);
  const morvane::ui_test::CompletionListPainter painter(host, icons);

  const HWND child = host.OpenEditor("C:\\Morvane\\Code\\Objects\\Rectangle.asm", kSource);
  host.PlaceCaret(child, sizeof kSource - 1, sizeof kSource - 1);
  host.Pump();

  // Under the caret, as the add-in places it: one line height plus 3 pixels below.
  const HWND list = host.Handles().completionList;
  morvane::ui_test::FillCompletionList(list);
  ::SendMessageA(list, LB_SETCURSEL, 7, 0);
  POINT caret{};
  ::GetCaretPos(&caret);
  ::ClientToScreen(StandinHost::FirstPaneOf(child), &caret);
  const int lineHeight = StandinHost::EditorControlOf(child)->LineHeight();
  RECT window{};
  RECT client{};
  ::GetWindowRect(list, &window);
  ::GetClientRect(list, &client);
  const int border = (window.bottom - window.top) - client.bottom;
  ::MoveWindow(list, caret.x, caret.y + lineHeight + 3, 180, border + 18 * 14, TRUE);
  ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  ::ShowWindow(list, SW_SHOWNOACTIVATE);
  ::UpdateWindow(list);
  host.Pump();

  std::fprintf(stderr, "completion-list-demo: ready (%d entries drawn)\n", painter.EntriesDrawn());
  std::fflush(stderr);
  StayFor(host, stay);
  return 0;
}
