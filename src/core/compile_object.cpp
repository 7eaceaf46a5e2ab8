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

// A tool's run: its command line, its program (named when it cannot be
// started) and the message for a non-zero exit code.
struct ToolStep {
  const std::string& commandLine;
  const std::string& program;
  const char* failure;
};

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

    const ToolStep tools[] = {{commands.assembleLine, commands.assembler, messages::kAssemblerError},
                              {commands.archiveLine, commands.librarian, messages::kLinkerError}};
    for (const ToolStep& tool : tools) {
      const std::optional<std::uint32_t> exitCode = RunProcess(tool.commandLine.c_str(), kCompileWindow);
      if (!exitCode) {
        run.message = codegen::CannotStartMessage(tool.program);
        WriteOutput(kCompileWindow, run.message.c_str());
        return true;
      }
      if (*exitCode != 0) {
        WriteOutput(kCompileWindow, tool.failure);
        return true;
      }
    }

    ::DeleteFileA(commands.objectFile.c_str());
    WriteOutput(kCompileWindow, messages::kReady);
    return true;
  };
  RunGuarded(false, steps, [this] { WriteOutput(kCompileWindow, messages::kFatalError); });
}

}  // namespace morvane::shell
