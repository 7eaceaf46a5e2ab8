// FrameworkAddIn: the one add-in object, its initialisation, its message map
// and the lifecycle handlers ("&Hide on Run", menu refresh, close).  The menu
// lives in add_in_menu.cpp, the commands in menu_commands.cpp and
// check_commands.cpp, the report navigation in report_navigation.cpp, the
// information database in framework_database.cpp, the completion's window
// subclassing in editor_subclassing.cpp and its window procedures in
// completion_window_procedures.cpp.
#include "core/framework_add_in.h"

#include <array>
#include <span>

#include "runtime/message_map.h"

namespace morvane::shell {

// The add-in object's storage: built on first use, never destroyed.
union FrameworkAddInStorage {
  FrameworkAddIn object;
  FrameworkAddInStorage() noexcept : object() {}
  ~FrameworkAddInStorage() {}
};

FrameworkAddIn& FrameworkAddIn::Instance() noexcept {
  static FrameworkAddInStorage storage;
  return storage.object;
}

namespace {

using Entry = MessageEntry<FrameworkAddIn, HWND, WPARAM, LPARAM>;

template <auto Handler>
constexpr Entry::Target Method = &MethodTarget<Handler, FrameworkAddIn, HWND, WPARAM, LPARAM>;

constexpr std::array<Entry, 10> kMessageMap{{
    {WM_CLOSE, Method<&FrameworkAddIn::OnClose>},
    {WM_COMMAND, Method<&FrameworkAddIn::OnMenuCommand>},
    {notification::kReparseEditorFile, Method<&FrameworkAddIn::ReparseEditorFile>},
    {WM_INITMENUPOPUP, Method<&FrameworkAddIn::OnInitMenuPopup>},
    {notification::kHostOperationEnded, Method<&FrameworkAddIn::OnHostOperationEnded>},
    {notification::kEditorActivation, Method<&FrameworkAddIn::OnEditorActivation>},
    {notification::kMenuRefresh, Method<&FrameworkAddIn::OnMenuRefresh>},
    {notification::kReportDoubleClick, Method<&FrameworkAddIn::OnReportDoubleClick>},
    {notification::kParseProjectFiles, Method<&FrameworkAddIn::ParseProjectFiles>},
    {notification::kWindowProcReplaced, Method<&FrameworkAddIn::OnWindowProcReplaced>},
}};

}  // namespace

void FrameworkAddIn::Init(HWND frame, std::uint32_t options) {
  HostAddIn::Init(frame, options);
  BuildMenu();
  completionListBox_ = HostHandles().Get(handle_record::kCompletionList);
  CreateCompletion();
  if (IsIntelisence()) {
    const HWND child = HostHandles().Get(handle_record::kActiveChild);
    if (IsSourceEditorChild(child)) SubclassEditor(child);
    SubclassFrame();
  }
  CreateInformationLists();
  BuildInfoDatabase();
  LoadCompletionIcons();
}

std::uint32_t FrameworkAddIn::Notify(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(std::span<const Entry>(kMessageMap), *this, std::uint32_t{message}, window, wParam, lParam);
}

std::uint32_t FrameworkAddIn::OnClose(HWND, WPARAM, LPARAM) {
  if (menu_.ObjectMenuId != 0) {
    RemoveMenuItem(menu_.ObjectMenuId);
    menu_.ObjectMenuId = 0;
    RemoveHostMenuItem(menu_.OpenObjectId);
    RemoveHostMenuItem(menu_.AddObjectId);
  }
  if (IsSourceEditorChild(HostHandles().Get(handle_record::kActiveChild))) UnsubclassEditors();
  UnsubclassFrame();
  return 0;
}

std::uint32_t FrameworkAddIn::OnHostOperationEnded(HWND, WPARAM, LPARAM lParam) {
  if (lParam == 0 && runPending_ != 0 && IsHideOnRun()) MinimiseHost();
  runPending_ = 0;
  return 0;
}

std::uint32_t FrameworkAddIn::OnMenuRefresh(HWND, WPARAM, LPARAM) {
  BuildMenu();
  return 0;
}

void FrameworkAddIn::MinimiseHost() const { ::ShowWindow(HostWindow(), SW_MINIMIZE); }

}  // namespace morvane::shell
