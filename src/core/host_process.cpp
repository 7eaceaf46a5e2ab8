// HostAddIn: a console command run hidden, its output streamed to an output
// window while the host waits.
#include <cstring>
#include <string>

#include "core/host_add_in.h"
#include "core/win32_handle.h"

namespace morvane::shell {
namespace {

constexpr char kMessageCaption[] = "Morvane AddIn";
constexpr DWORD kChunkSize = 1023;

void RepaintNow(HWND frame) { ::RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

}  // namespace

std::optional<std::uint32_t> HostAddIn::RunProcess(const char* commandLine, std::uint32_t n) {
  RepaintNow(hostWindow_);

  UniqueHandle readEnd;
  UniqueHandle writeEnd;
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  if (!::CreatePipe(readEnd.Put(), writeEnd.Put(), &inheritable, 0)) {
    ::MessageBoxA(hostWindow_, "CreatePipe Error", kMessageCaption, MB_ICONHAND);
    RepaintNow(hostWindow_);
    return std::nullopt;
  }

  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  ::GetStartupInfoA(&startup);
  startup.hStdOutput = writeEnd.Get();
  startup.hStdError = writeEnd.Get();
  startup.dwFlags |= STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;

  // CreateProcessA may write into its command line, so it gets a copy.
  std::string command = commandLine != nullptr ? commandLine : "";
  PROCESS_INFORMATION started{};
  if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) {
    ::MessageBoxA(hostWindow_, "CreateProcess Error", kMessageCaption, MB_ICONHAND);
    RepaintNow(hostWindow_);
    return std::nullopt;
  }
  const UniqueHandle process(started.hProcess);
  const UniqueHandle thread(started.hThread);

  // Without the add-in's copy of the write end, the pipe ends when the child
  // has closed its copies.
  writeEnd.Reset();

  char chunk[kChunkSize + 1];
  DWORD read = 0;
  while (::ReadFile(readEnd.Get(), chunk, kChunkSize, &read, nullptr)) {
    chunk[read] = '\0';
    // An output window holds no zero byte: the text on both sides of one
    // is written, only the zero byte itself is dropped.
    for (const char* piece = chunk; piece < chunk + read; piece += std::strlen(piece) + 1) {
      if (*piece != '\0') WriteOutput(n, piece);
    }
  }

  ::WaitForSingleObject(process.Get(), INFINITE);
  DWORD exitCode = 0;
  ::GetExitCodeProcess(process.Get(), &exitCode);
  readEnd.Reset();
  RepaintNow(hostWindow_);
  return std::uint32_t{exitCode};
}

}  // namespace morvane::shell
