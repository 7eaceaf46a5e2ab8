// The library entry point.  Process attach records the module handle and the
// process heap and sets up the class chain; nothing is torn down at detach,
// because the add-in object and what it owns live until the process ends.
// The entry point is guarded and always answers success.
#include <windows.h>

#include "containers/container_classes.h"
#include "core/module_state.h"
#include "objinfo/info_lists.h"
#include "runtime/class_chain.h"
#include "runtime/guarded_section.h"

namespace morvane::shell {

ModuleState& Module() noexcept {
  static ModuleState state;
  return state;
}

namespace {

void OnProcessAttach(HINSTANCE module) {
  Module().module = module;
  Module().processHeap = ::GetProcessHeap();
  ClassChain::Instance().SetUp();
  DefineContainerClasses();
  objinfo::DefineInformationClasses();
}

}  // namespace
}  // namespace morvane::shell

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
  morvane::RunGuarded(TRUE, [&] {
    if (reason == DLL_PROCESS_ATTACH) morvane::shell::OnProcessAttach(module);
    return TRUE;
  });
  return TRUE;
}
