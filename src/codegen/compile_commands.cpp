/*
 * Turns the active file's path and two settings into a pair of command lines, or into one message
 * saying why there are none. PlanCompile leads: the path becomes a source path, the source path
 * yields the object name, and after the checks on both settings the strings are built and
 * measured. The first check that fails returns at once, so their order decides which message
 * appears.
 */
#include "codegen/compile_commands.h"

namespace morvane::codegen {
namespace {

constexpr std::string_view kSourceExtension = ".asm";

bool HasDoubleQuote(std::string_view text) noexcept { return text.find('"') != std::string_view::npos; }

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

// The message for unset or empty variables; empty when both have a value.
std::string MissingVariables(std::string_view masm32Path, std::string_view morvanePath) {
  // Both must be tested first, or the single test for masm32Path would answer and leave the second
  // name out.
  if (masm32Path.empty() && morvanePath.empty()) {
    return std::string(kMasm32PathVariable) + " and " + kMorvanePathVariable + " are not set.\r\n";
  }
  if (masm32Path.empty()) return std::string(kMasm32PathVariable) + " is not set.\r\n";
  if (morvanePath.empty()) return std::string(kMorvanePathVariable) + " is not set.\r\n";
  return {};
}

// Ready() looks only at refusal, so the message must not be empty; the commands stay empty.
CompilePlan Refused(std::string message) {
  CompilePlan plan;
  plan.refusal = std::move(message);
  return plan;
}

}  // namespace

std::optional<std::string> SourcePathOf(std::string_view activeFile) {
  const std::size_t dot = activeFile.rfind('.');
  const std::size_t backslash = activeFile.rfind('\\');
  // A dot before the last backslash belongs to a directory: in C:\a.b\file the dot is at 4 and the
  // backslash at 6, so there is no extension.
  if (dot == std::string_view::npos || (backslash != std::string_view::npos && dot < backslash)) return std::nullopt;
  std::string source(activeFile.substr(0, dot));
  source += kSourceExtension;
  return source;
}

// The result is a view into sourcePath, so the caller must keep that text alive while using the
// name.
std::optional<std::string_view> ObjectNameOf(std::string_view sourcePath) {
  const std::size_t backslash = sourcePath.rfind('\\');
  if (backslash == std::string_view::npos) return std::nullopt;
  std::string_view name = sourcePath.substr(backslash + 1);
  if (name.ends_with(kSourceExtension)) name.remove_suffix(kSourceExtension.size());
  return name;
}

std::string CannotStartMessage(std::string_view program) {
  return "Cannot start " + Quoted(program) + ".\r\n";
}

CompilePlan PlanCompile(std::string_view activeFile, std::string_view masm32Path, std::string_view morvanePath) {
  const std::optional<std::string> source = SourcePathOf(activeFile);
  if (!source) return Refused(compile_message::kFatalError);
  const std::optional<std::string_view> name = ObjectNameOf(*source);
  if (!name) return Refused(compile_message::kFatalError);
  if (HasDoubleQuote(*source)) return Refused("The source path contains a double quote.\r\n");

  if (std::string missing = MissingVariables(masm32Path, morvanePath); !missing.empty()) return Refused(missing);
  if (HasDoubleQuote(masm32Path)) return Refused(std::string(kMasm32PathVariable) + " contains a double quote.\r\n");
  if (HasDoubleQuote(morvanePath)) return Refused(std::string(kMorvanePathVariable) + " contains a double quote.\r\n");

  CompilePlan plan;
  CompileCommands& commands = plan.commands;
  commands.assembler = std::string(masm32Path) + "\\Bin\\ML.EXE";
  commands.librarian = std::string(masm32Path) + "\\Bin\\LINK.EXE";
  commands.objectFile = std::string(*name) + ".obj";
  commands.assembleLine = Quoted(commands.assembler) + " /nologo /c /coff " + Quoted(*source);
  const std::string library = std::string(morvanePath) + "\\Code\\Lib\\" + std::string(*name) + ".lib";
  commands.archiveLine =
      Quoted(commands.librarian) + " -lib " + Quoted(commands.objectFile) + " /nologo /out:" + Quoted(library);

  // Measured on the finished lines, quotes included. The assemble line adds 33 characters to
  // masm32Path and the source path, so these two may hold 990 together.
  if (commands.assembleLine.size() > kMaxCommandLineLength || commands.archiveLine.size() > kMaxCommandLineLength) {
    return Refused("The command line is longer than 1023 characters.\r\n");
  }
  return plan;
}

}  // namespace morvane::codegen
