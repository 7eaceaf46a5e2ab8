// FrameworkAddIn: the six check commands and the two per-file checks.
//
// A command clears and selects output window 2, writes "Working", runs its
// check over the current file, the open files or the project's files, and
// writes "\r\nReady\r\n".  The checks read a file that the host shows in an
// editor from that editor, unsaved changes included, and any other file from
// the disk.  Each per-file check is guarded on its own: a fault ends that
// check with 0, which also ends an enumeration, and "\r\nReady\r\n" follows
// as usual.
#include <array>
#include <string>

#include "checks/locals_check.h"
#include "checks/register_check.h"
#include "core/editor_control_text.h"
#include "core/framework_add_in.h"
#include "core/host_output_pane.h"
#include "ports/file_system.h"

namespace morvane::shell {
namespace {

using Check = std::uint32_t (FrameworkAddIn::*)(const char* path);
enum class Files { Project, Current, Open };

struct CheckCommand {
  std::uint32_t AddInMenuIds::*command;
  Check check;
  HostAddIn::FileCallback callback;
  Files files;
};

template <Check TheCheck>
std::uint32_t CheckCallback(HostAddIn& addIn, const char* path) {
  return (static_cast<FrameworkAddIn&>(addIn).*TheCheck)(path);
}

constexpr Check kLocals = &FrameworkAddIn::CheckLocalVariables;
constexpr Check kRegisters = &FrameworkAddIn::CheckRegisterPreservation;

constexpr std::array<CheckCommand, 6> kCheckCommands{{
    {&AddInMenuIds::LocalsProjectId, kLocals, &CheckCallback<kLocals>, Files::Project},
    {&AddInMenuIds::LocalsCurrentId, kLocals, &CheckCallback<kLocals>, Files::Current},
    {&AddInMenuIds::LocalsOpenId, kLocals, &CheckCallback<kLocals>, Files::Open},
    {&AddInMenuIds::RegistersProjectId, kRegisters, &CheckCallback<kRegisters>, Files::Project},
    {&AddInMenuIds::RegistersCurrentId, kRegisters, &CheckCallback<kRegisters>, Files::Current},
    {&AddInMenuIds::RegistersOpenId, kRegisters, &CheckCallback<kRegisters>, Files::Open},
}};

constexpr std::uint32_t kCheckWindow = ports::kCheckOutputWindow;

template <auto RunCheck>
std::uint32_t RunOneCheck(FrameworkAddIn& addIn, const char* path) {
  HostOutputPane pane(addIn);
  HostEditorLookup editors(addIn);
  const checks::CheckEnvironment environment{&addIn, pane, ports::SystemFileSystem(), &editors};
  return RunCheck(environment, path != nullptr ? path : "");
}

}  // namespace

std::uint32_t FrameworkAddIn::CheckLocalVariables(const char* path) {
  return RunOneCheck<&checks::CheckLocalVariables>(*this, path);
}

std::uint32_t FrameworkAddIn::CheckRegisterPreservation(const char* path) {
  return RunOneCheck<&checks::CheckRegisterPreservation>(*this, path);
}

bool FrameworkAddIn::IsCheckCommand(std::uint32_t command) const noexcept {
  for (const CheckCommand& entry : kCheckCommands) {
    if (command == menu_.*entry.command) return true;
  }
  return false;
}

void FrameworkAddIn::RunCheckCommand(std::uint32_t command) {
  for (const CheckCommand& entry : kCheckCommands) {
    if (command != menu_.*entry.command) continue;
    ClearOutput(kCheckWindow);
    SelectOutput(kCheckWindow);
    WriteOutput(kCheckWindow, "Working");
    switch (entry.files) {
      case Files::Project:
        EnumProjectFiles(entry.callback);
        break;
      case Files::Current: {
        const std::string path = ActiveFilePath();
        (this->*entry.check)(path.c_str());
        break;
      }
      case Files::Open:
        EnumOpenFiles(entry.callback);
        break;
    }
    WriteOutput(kCheckWindow, "\r\nReady\r\n");
    return;
  }
}

}  // namespace morvane::shell
