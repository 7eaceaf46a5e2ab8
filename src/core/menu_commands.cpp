// FrameworkAddIn: what the add-in's commands do when the host reports them
// (WM_COMMAND), and the host commands tied to "&Hide on Run".
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "core/framework_add_in.h"
#include "core/framework_paths.h"
#include "codegen/separator_line.h"

namespace morvane::shell {
namespace {

// The compiled-help viewer, loaded when help is first asked for and never
// freed: its window lives on after the call that opened it, and after the
// host unloads the add-in, so its code must stay for the life of the
// process (and a static holder that freed it would do so inside DllMain at
// unload).  There is no import library for it, and a machine without it
// simply shows no help.
using HtmlHelpFunction = HWND(WINAPI*)(HWND owner, LPCSTR file, UINT command, DWORD_PTR data);
constexpr UINT kDisplayTopic = 0;  // HH_DISPLAY_TOPIC

HtmlHelpFunction HelpViewer() {
  static const HtmlHelpFunction htmlHelp = []() -> HtmlHelpFunction {
    const HMODULE viewer = ::LoadLibraryA("hhctrl.ocx");
    if (viewer == nullptr) return nullptr;
    return reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void (*)()>(::GetProcAddress(viewer, "HtmlHelpA")));
  }();
  return htmlHelp;
}

}  // namespace

std::uint32_t FrameworkAddIn::OnMenuCommand(HWND, WPARAM wParam, LPARAM) {
  const std::uint32_t command = LOWORD(wParam);
  runPending_ = 0;

  if (command == kHostRunCommand) {
    runPending_ = 1;
    return 0;
  }
  if (command == kHostRunNowCommand) {
    if (IsHideOnRun()) MinimiseHost();
    return 0;
  }
  if (command == 0) return 0;  // an identifier the add-in never received

  if (command == menu_.CompileObjectId) {
    CompileObject();
  } else if (IsCheckCommand(command)) {
    RunCheckCommand(command);
  } else if (command == menu_.InsertMethodId) {
    ShowMethodSetupDialog();
  } else if (command == menu_.InsertLineId) {
    InsertSeparatorLine();
  } else if (command == menu_.InsertFloatId) {
    ShowFloatInputDialog();
  } else if (command == menu_.ToolsId) {
    StartToolsProgram();
  } else if (command == menu_.HelpId) {
    OpenHelpFile();
  } else if (command == menu_.OpenObjectId) {
    OpenObjectDefinition();
  } else if (command == menu_.AddObjectId) {
    AddObjectDefinitionToProject();
  } else {
    return 0;  // the host's or another add-in's command
  }
  return 1;
}

void FrameworkAddIn::InsertSeparatorLine() {
  const HWND editor = HostHandles().Get(handle_record::kActiveEditor);
  if (editor == nullptr) return;
  DWORD start = 0;
  ::SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  const LRESULT line = ::SendMessageA(editor, EM_LINEFROMCHAR, start, 0);
  const LRESULT lineStart = ::SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  ::SendMessageA(editor, EM_SETSEL, static_cast<WPARAM>(lineStart), lineStart);
  for (const char* text : {"\r\n", codegen::kSeparatorLineText.data(), "\r\n"}) {
    ::SendMessageA(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
  }
}

void FrameworkAddIn::StartToolsProgram() {
  const std::string path = FrameworkPath(kToolsProgram);
  ::ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOW);
}

void FrameworkAddIn::OpenHelpFile() {
  const std::string path = FrameworkPath(kHelpFile);
  if (const HtmlHelpFunction htmlHelp = HelpViewer()) htmlHelp(HostWindow(), path.c_str(), kDisplayTopic, 0);
}

void FrameworkAddIn::OpenObjectDefinition() {
  const UniqueGlobalText word = GetEditorText(HostHandles().Get(handle_record::kActiveEditor));
  if (!word) return;
  const std::string path = ObjectDefinitionPath(word.View());
  OpenFileInHost(path.c_str());
}

void FrameworkAddIn::AddObjectDefinitionToProject() {
  const UniqueGlobalText word = GetEditorText(HostHandles().Get(handle_record::kActiveEditor));
  if (!word) return;
  const std::string path = ObjectDefinitionPath(word.View());
  AddFileToProject(path.c_str());
}

}  // namespace morvane::shell
