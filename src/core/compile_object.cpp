// FrameworkAddIn: "&Compile Object".  Assembles the implementation file of
// the object whose definition file is open in the active editor and archives
// the object file into the framework's library, the tools' output streaming
// into output window 1:
//
//   1. clear and select output window 1;
//   2. host procedure 0x6C with 40009 (the host saves the active file);
//   3. plan the two command lines from the active file's path, "MASM32_PATH"
//      and "MORVANE_PATH" (codegen/compile_commands.h); a refused plan
//      writes its message and starts no tool;
//   4. run the assembler; a non-zero exit code: "Assember error.\r\n";
//   5. run the librarian; a non-zero exit code: "Linker error.\r\n";
//   6. delete N.obj from the current directory, where the assembler left it
//      and the librarian read it, and write "Compilation ready.\r\n".
//
// Both tools run hidden in the host's current directory.  A tool that cannot
// be started ends the command with a message that names it, after the
// message box of RunProcess.  The command is guarded: a fault ends it with
// "Fatal error.\r\n"; files already produced stay.
#include <windows.h>

#include <optional>
#include <string>

#include "codegen/compile_commands.h"
#include "core/framework_add_in.h"
#include "runtime/guarded_section.h"

namespace morvane::shell {
namespace {

constexpr std::uint32_t kCompileWindow = 1;
constexpr std::uint32_t kHostSaveCommand = 40009;

// The variable's whole value; empty when it is unset or empty.
std::string EnvironmentValue(const char* name) {
  std::string value(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = ::GetEnvironmentVariableA(name, value.data(), static_cast<DWORD>(value.size()));
    if (length < value.size()) {
      value.resize(length);
      return value;
    }
    value.resize(length);  // the size it needs, its terminating zero included
  }
}

// What the command holds, outside its guarded body: a fault abandons the
// body without running its destructors.
struct CompileRun {
  std::string activeFile;
  std::string masm32Path;
  std::string morvanePath;
  codegen::CompilePlan plan;
  std::string message;
};

}  // namespace

void FrameworkAddIn::CompileObject() {
  namespace messages = codegen::compile_message;
  CompileRun run;
  const auto steps = [&] {
    ClearOutput(kCompileWindow);
    SelectOutput(kCompileWindow);
    CallHost(procedure_record::kHostCommand, kHostSaveCommand);

    run.activeFile = ActiveFilePath();
    run.masm32Path = EnvironmentValue(codegen::kMasm32PathVariable);
    run.morvanePath = EnvironmentValue(codegen::kMorvanePathVariable);
    run.plan = codegen::PlanCompile(run.activeFile, run.masm32Path, run.morvanePath);
    if (!run.plan.Ready()) {
      WriteOutput(kCompileWindow, run.plan.refusal.c_str());
      return true;
    }
    const codegen::CompileCommands& commands = run.plan.commands;

    const std::optional<std::uint32_t> assembled = RunProcess(commands.assembleLine.c_str(), kCompileWindow);
    if (!assembled) {
      run.message = codegen::CannotStartMessage(commands.assembler);
      WriteOutput(kCompileWindow, run.message.c_str());
      return true;
    }
    if (*assembled != 0) {
      WriteOutput(kCompileWindow, messages::kAssemblerError);
      return true;
    }

    const std::optional<std::uint32_t> archived = RunProcess(commands.archiveLine.c_str(), kCompileWindow);
    if (!archived) {
      run.message = codegen::CannotStartMessage(commands.librarian);
      WriteOutput(kCompileWindow, run.message.c_str());
      return true;
    }
    if (*archived != 0) {
      WriteOutput(kCompileWindow, messages::kLinkerError);
      return true;
    }

    ::DeleteFileA(commands.objectFile.c_str());
    WriteOutput(kCompileWindow, messages::kReady);
    return true;
  };
  RunGuarded(false, steps, [this] { WriteOutput(kCompileWindow, messages::kFatalError); });
}

}  // namespace morvane::shell
