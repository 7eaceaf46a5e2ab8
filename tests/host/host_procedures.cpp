// The host procedures an add-in finds in the procedure record: plain 32-bit
// stdcall routines that log their call and forward to the live HostFrame.
#include <cstring>

#include "host/editor_control.h"
#include "host/host_frame.h"

namespace morvane::standin {
namespace {

DWORD ToWord(const void* pointer) noexcept { return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(pointer)); }

// 0x08: clears the current output window.
DWORD WINAPI ClearOutputService() {
  HostFrame* host = HostFrame::Current();
  if (host == nullptr) return 0;
  host->LogProcedureCall(offsetof(ProcRecord, clearOutput), {0, 0, 0, 0, 0});
  host->ClearCurrentOutput();
  return 1;
}

// 0x0C (path, 1, 0): adds the file to the open project.
DWORD WINAPI AddFileToProjectService(const char* path, DWORD kind, DWORD flags) {
  HostFrame* host = HostFrame::Current();
  if (host == nullptr) return 0;
  host->LogProcedureCall(offsetof(ProcRecord, addFileToProject), {ToWord(path), kind, flags, 0, 0});
  if (path == nullptr) return 0;
  return host->AddFileToProject(path) ? 1 : 0;
}

// 0x10 (1): opens the file named in the file-name buffer in an editor.
DWORD WINAPI OpenFileService(DWORD kind) {
  HostFrame* host = HostFrame::Current();
  if (host == nullptr) return 0;
  host->LogProcedureCall(offsetof(ProcRecord, openFile), {kind, 0, 0, 0, 0});
  return host->OpenFileFromBuffer() != nullptr ? 1 : 0;
}

// 0x18 (editor control): the word at the caret in a global block the caller
// releases with GlobalFree; null when there is no word.
HGLOBAL WINAPI WordAtCaretService(HWND editor) {
  HostFrame* host = HostFrame::Current();
  if (host == nullptr) return nullptr;
  host->LogProcedureCall(offsetof(ProcRecord, wordAtCaret), {ToWord(editor), 0, 0, 0, 0});
  const EditorControl* control = EditorControl::FromWindow(editor);
  if (control == nullptr) return nullptr;
  const std::string_view word = control->Buffer().WordAt(control->Buffer().Caret());
  if (word.empty()) return nullptr;
  OwnedGlobal block(::GlobalAlloc(GMEM_FIXED, word.size() + 1));
  if (!block) return nullptr;
  auto* text = static_cast<char*>(block.Get());
  std::memcpy(text, word.data(), word.size());
  text[word.size()] = '\0';
  return block.Release();
}

// 0x3C (n): makes output window n (1 to 3) the current one.
DWORD WINAPI SelectOutputService(DWORD number) {
  HostFrame* host = HostFrame::Current();
  if (host == nullptr) return 0;
  host->LogProcedureCall(offsetof(ProcRecord, selectOutput), {number, 0, 0, 0, 0});
  return host->SelectOutput(static_cast<int>(number)) ? 1 : 0;
}

// 0x58: sends a notification to every add-in whose second mask has any of
// the bits in the fifth argument.
LRESULT WINAPI BroadcastService(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD secondMaskBits) {
  HostFrame* host = HostFrame::Current();
  if (host == nullptr) return 0;
  host->LogProcedureCall(offsetof(ProcRecord, broadcast), {ToWord(window), message, static_cast<DWORD>(wParam),
                                                           static_cast<DWORD>(lParam), secondMaskBits});
  return host->AddIns().Broadcast(window, message, wParam, lParam, secondMaskBits);
}

// 0x6C (command): carries out one of the host's own commands, without
// telling the add-ins.
DWORD WINAPI RunHostCommandService(DWORD command) {
  HostFrame* host = HostFrame::Current();
  if (host == nullptr) return 0;
  host->LogProcedureCall(offsetof(ProcRecord, runHostCommand), {command, 0, 0, 0, 0});
  return host->CarryOutHostCommand(command) ? 1 : 0;
}

}  // namespace

ProcRecord MakeProcRecord() noexcept {
  ProcRecord record{};
  record.clearOutput = &ClearOutputService;
  record.addFileToProject = &AddFileToProjectService;
  record.openFile = &OpenFileService;
  record.wordAtCaret = &WordAtCaretService;
  record.selectOutput = &SelectOutputService;
  record.broadcast = &BroadcastService;
  record.runHostCommand = &RunHostCommandService;
  return record;
}

}  // namespace morvane::standin
