/*
 * Loads add-in DLLs, installs them through an assembly thunk and passes window messages on to
 * them. Load comes first and only resolves the exports; Install then reads the options and obtains
 * the masks by which later deliveries pick their receivers. Notify and Broadcast go through the
 * add-ins in load order, stop at the first non-zero answer and log the message even if nobody took
 * it.
 */
#include "host/addin_loader.h"

#include <cstring>
#include <utility>

namespace morvane::standin {

// void StandinInstallThunk(InstallDllProc install, HWND frame, DWORD options,
//                          uint32_t masks[3])   (cdecl)
// Pushes the two arguments, calls the stdcall export, stores EAX, ECX and EDX
// and restores the stack pointer from EBP, so an export that pops the wrong
// number of bytes cannot unbalance the caller.
extern "C" void StandinInstallThunk(InstallDllProc install, HWND frame, DWORD options, std::uint32_t* masks);

// Above the saved EBP lie the return address and then install at 8, frame at 12, options at 16 and
// masks at 20. The stdcall arguments are pushed last first. EAX, ECX and EDX all carry results, so
// the masks pointer goes into EDI, saved earlier. EBP - 12 is where the three saved registers end,
// whatever the export popped.
asm(R"(
    .text
    .globl _StandinInstallThunk
    .def _StandinInstallThunk; .scl 2; .type 32; .endef
_StandinInstallThunk:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushl 16(%ebp)
    pushl 12(%ebp)
    call *8(%ebp)
    movl 20(%ebp), %edi
    movl %eax, 0(%edi)
    movl %ecx, 4(%edi)
    movl %edx, 8(%edi)
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

NotificationMasks CallInstallDll(InstallDllProc install, HWND frame, DWORD options) noexcept {
  std::uint32_t registers[3] = {0, 0, 0};
  StandinInstallThunk(install, frame, options, registers);
  return NotificationMasks{registers[0], registers[1], registers[2]};
}

std::vector<AddInOption> ReadOptionTable(const void* table) {
  constexpr std::size_t kMaxRecords = 64;
  std::vector<AddInOption> options;
  if (table == nullptr) return options;
  const auto* record = static_cast<const std::uint32_t*>(table);
  for (std::size_t i = 0; i < kMaxRecords; ++i, record += 3) {
    // Only three zeros end the table. A record of 0, 4, 0 is kept, with an empty caption.
    if (record[0] == 0 && record[1] == 0 && record[2] == 0) break;
    AddInOption option;
    // The text is copied, so the option stays readable after the DLL is unloaded.
    if (record[0] != 0) option.caption = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(record[0]));
    option.mask = record[1];
    option.value = record[2];
    options.push_back(std::move(option));
  }
  return options;
}

LoadedAddIn::LoadedAddIn(std::string path, OwnedModule module, GetOptionsProc getOptions, InstallDllProc install,
                         DllProcProc dllProc) noexcept
    : path_(std::move(path)),
      module_(std::move(module)),
      getOptions_(getOptions),
      install_(install),
      dllProc_(dllProc) {}

void LoadedAddIn::Install(HWND frame, DWORD optionWord) {
  optionWord_ = optionWord;
  options_ = ReadOptionTable(getOptions_());
  // The masks change only once InstallDll has returned, so a notification sent while it runs is
  // still judged by the previous ones.
  masks_ = CallInstallDll(install_, frame, optionWord);
}

LRESULT LoadedAddIn::CallDllProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const noexcept {
  return dllProc_(window, message, wParam, lParam);
}

namespace {

template <typename Proc>
Proc ExportOf(HMODULE module, const char* name) noexcept {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

LoadedAddIn* AddInSet::Load(std::string_view path) {
  // LoadLibraryA needs a terminated string, which a string_view does not promise.
  const std::string pathText(path);
  OwnedModule module(::LoadLibraryA(pathText.c_str()));
  if (!module) {
    lastError_ = "LoadLibrary failed for " + pathText + " (error " + std::to_string(::GetLastError()) + ")";
    return nullptr;
  }
  const auto install = ExportOf<InstallDllProc>(module.Get(), "InstallDll");
  const auto getOptions = ExportOf<GetOptionsProc>(module.Get(), "GetOptions");
  const auto dllProc = ExportOf<DllProcProc>(module.Get(), "DllProc");
  // All three exports are required. On this return the local module owner releases the library,
  // and the set stays as it was.
  if (install == nullptr || getOptions == nullptr || dllProc == nullptr) {
    lastError_ = pathText + " lacks one of the exports InstallDll, GetOptions, DllProc";
    return nullptr;
  }
  addIns_.push_back(std::make_unique<LoadedAddIn>(pathText, std::move(module), getOptions, install, dllProc));
  lastError_.clear();
  // The add-in lives on the heap, so this pointer stays valid when the vector grows, until
  // UnloadAll.
  return addIns_.back().get();
}

LRESULT AddInSet::Notify(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  for (const auto& addIn : addIns_) {
    if (!WantsNotification(addIn->Masks(), message)) continue;
    result = addIn->CallDllProc(window, message, wParam, lParam);
    if (result != 0) break;
  }
  // Logged after delivery, so a notification that an add-in sends from within DllProc appears
  // before the one that caused it.
  sent_.push_back(SentNotification{window, message, wParam, lParam, result});
  return result;
}

LRESULT AddInSet::Broadcast(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD secondMaskBits) {
  LRESULT result = 0;
  for (const auto& addIn : addIns_) {
    // One shared bit is enough: a mask of 6 matches bits of 2. With secondMaskBits 0 nobody is
    // called, and the entry is logged with result 0.
    if ((addIn->Masks().second & secondMaskBits) == 0) continue;
    result = addIn->CallDllProc(window, message, wParam, lParam);
    if (result != 0) break;
  }
  sent_.push_back(SentNotification{window, message, wParam, lParam, result});
  return result;
}

// Removes from the back one at a time, because clear() does not promise an order of destruction.
void AddInSet::UnloadAll() noexcept {
  while (!addIns_.empty()) addIns_.pop_back();
}

}  // namespace morvane::standin
