// Arbitrary bytes as the active file's path, "MASM32_PATH" and "MORVANE_PATH"
// (split at the first two zero bytes; none of them can hold one).  Besides
// the sanitizers' own findings it traps when a planned line is longer than
// 1023 characters or does not split back, by the C runtime's rules, into
// exactly the program and arguments it stands for, and when a refused plan
// carries a command.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/compile_commands.h"
#include "support/windows_command_line.h"

namespace {

using namespace morvane;

void Require(bool condition) {
  if (!condition) std::abort();
}

std::string_view NextPart(std::string_view& bytes) {
  const std::size_t zero = bytes.find('\0');
  const std::string_view part = bytes.substr(0, zero);
  bytes = zero == std::string_view::npos ? std::string_view() : bytes.substr(zero + 1);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string_view activeFile = NextPart(bytes);
  const std::string_view masm32 = NextPart(bytes);
  const std::string morvane(bytes.substr(0, bytes.find('\0')));

  const codegen::CompilePlan plan = codegen::PlanCompile(activeFile, masm32, morvane);
  const codegen::CompileCommands& commands = plan.commands;
  if (!plan.Ready()) {
    Require(plan.refusal.ends_with("\r\n") && commands.assembleLine.empty() && commands.archiveLine.empty());
    return 0;
  }
  Require(commands.assembleLine.size() <= codegen::kMaxCommandLineLength);
  Require(commands.archiveLine.size() <= codegen::kMaxCommandLineLength);

  const std::string source = *codegen::SourcePathOf(activeFile);
  const std::string name(*codegen::ObjectNameOf(source));
  Require(commands.objectFile == name + ".obj");
  const std::vector<std::string> assemble = test_support::SplitWindowsCommandLine(commands.assembleLine);
  Require(assemble == std::vector<std::string>{std::string(masm32) + "\\Bin\\ML.EXE", "/nologo", "/c", "/coff", source});
  const std::vector<std::string> archive = test_support::SplitWindowsCommandLine(commands.archiveLine);
  Require(archive == std::vector<std::string>{std::string(masm32) + "\\Bin\\LINK.EXE", "-lib", name + ".obj", "/nologo",
                                              "/out:" + morvane + "\\Code\\Lib\\" + name + ".lib"});
  return 0;
}
