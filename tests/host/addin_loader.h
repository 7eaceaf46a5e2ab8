// Loading add-ins and talking to them.
//
// An add-in is a 32-bit DLL with three stdcall exports: InstallDll(frame,
// option word), whose three notification masks come back in EAX, ECX and EDX
// (read through CallInstallDll, a small assembly thunk); GetOptions(), the
// address of its option table (records of caption, mask, value; three zeros
// end it); and DllProc(window, message, wParam, lParam) for notifications.
//
// AddInSet keeps the loaded add-ins in load order and delivers notifications
// to those whose masks ask for them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/notification_masks.h"
#include "host/win32_owned.h"

namespace morvane::standin {

using InstallDllProc = void(WINAPI*)(HWND frame, DWORD options);
using GetOptionsProc = const void*(WINAPI*)();
using DllProcProc = LRESULT(WINAPI*)(HWND window, UINT message, WPARAM, LPARAM);

// Calls install(frame, options) and answers the masks it left in EAX, ECX
// and EDX.  Callee-saved registers and the stack pointer are restored even
// when the add-in does not keep them.
NotificationMasks CallInstallDll(InstallDllProc install, HWND frame, DWORD options) noexcept;

struct AddInOption {
  std::string caption;
  std::uint32_t mask = 0;
  std::uint32_t value = 0;
};

// Reads an option table; at most 64 records are read when no end record comes.
std::vector<AddInOption> ReadOptionTable(const void* table);

class LoadedAddIn {
 public:
  LoadedAddIn(std::string path, OwnedModule module, GetOptionsProc getOptions, InstallDllProc install,
              DllProcProc dllProc) noexcept;

  const std::string& Path() const noexcept { return path_; }
  HMODULE Module() const noexcept { return module_.Get(); }
  const NotificationMasks& Masks() const noexcept { return masks_; }
  DWORD OptionWord() const noexcept { return optionWord_; }
  const std::vector<AddInOption>& Options() const noexcept { return options_; }
  GetOptionsProc GetOptionsExport() const noexcept { return getOptions_; }

  // GetOptions, then InstallDll with the frame window and option word.
  void Install(HWND frame, DWORD optionWord);
  // DllProc, whether or not the masks ask for message.
  LRESULT CallDllProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const noexcept;

 private:
  std::string path_;
  OwnedModule module_;
  GetOptionsProc getOptions_;
  InstallDllProc install_;
  DllProcProc dllProc_;
  NotificationMasks masks_;
  DWORD optionWord_ = 0;
  std::vector<AddInOption> options_;
};

// One entry of the host's notification log.
struct SentNotification {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result;  // the first non-zero answer, or 0
};

class AddInSet {
 public:
  // Loads the DLL and checks its exports; null (with LastError()) when that
  // fails.  Install it with LoadedAddIn::Install.
  LoadedAddIn* Load(std::string_view path);
  const std::string& LastError() const noexcept { return lastError_; }

  const std::vector<std::unique_ptr<LoadedAddIn>>& AddIns() const noexcept { return addIns_; }

  // Sends message to every add-in whose masks ask for it, in load order,
  // until one answers non-zero; that answer, or 0.
  LRESULT Notify(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The broadcast service: like Notify, to the add-ins whose second mask has
  // any of secondMaskBits.
  LRESULT Broadcast(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD secondMaskBits);

  const std::vector<SentNotification>& Sent() const noexcept { return sent_; }
  void ClearSent() noexcept { sent_.clear(); }

  // Frees the libraries, last loaded first.  Their windows procedures must no
  // longer be in use.
  void UnloadAll() noexcept;

 private:
  std::vector<std::unique_ptr<LoadedAddIn>> addIns_;
  std::vector<SentNotification> sent_;
  std::string lastError_;
};

}  // namespace morvane::standin
