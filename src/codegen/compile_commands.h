// The text work of "&Compile Object": from the path of the object definition
// file in the active editor and the values of "MASM32_PATH" and
// "MORVANE_PATH", the two command lines that assemble the object's
// implementation file and archive the object file into the framework's
// library, the object file to delete afterwards, and the command's messages.
//
//   assemble  "M\Bin\ML.EXE" /nologo /c /coff "S"
//   archive   "M\Bin\LINK.EXE" -lib "N.obj" /nologo /out:"F\Code\Lib\N.lib"
//
// S is the active file's path with its extension (from the last "." of its
// file name) replaced by ".asm", N the name part of S (after its last "\")
// without ".asm", M and F the two values as they are.  Every path is quoted, so paths with spaces
// reach the tools as one argument each.  A command line is refused, with the
// message that says why, when a variable is unset or empty, when a path or a
// value contains a double quote (it would end its quotes early and split the
// argument), and when a line would be longer than 1023 characters (cutting
// it would name other files).  A path without "\", or whose file name has
// no "." (a "." in a directory name is no extension), names no object: the
// command ends with "Fatal error.\r\n", as after a fault.
//
// No argument ends in a backslash before its closing quote (each ends in
// ".EXE", ".asm", ".obj" or ".lib"), so the tools' argument splitting gives
// back exactly the quoted texts.  The inputs hold no zero byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::codegen {

inline constexpr char kMasm32PathVariable[] = "MASM32_PATH";
inline constexpr char kMorvanePathVariable[] = "MORVANE_PATH";

inline constexpr std::size_t kMaxCommandLineLength = 1023;

// The messages of the command in output window 1.
namespace compile_message {
inline constexpr char kReady[] = "Compilation ready.\r\n";
inline constexpr char kAssemblerError[] = "Assember error.\r\n";
inline constexpr char kLinkerError[] = "Linker error.\r\n";
inline constexpr char kFatalError[] = "Fatal error.\r\n";
}  // namespace compile_message

struct CompileCommands {
  std::string assembler;     // M\Bin\ML.EXE
  std::string librarian;     // M\Bin\LINK.EXE
  std::string assembleLine;  // "M\Bin\ML.EXE" /nologo /c /coff "S"
  std::string archiveLine;   // "M\Bin\LINK.EXE" -lib "N.obj" /nologo /out:"F\Code\Lib\N.lib"
  std::string objectFile;    // N.obj, in the current directory
};

// The commands, or the message that ends the command instead of them.
struct CompilePlan {
  CompileCommands commands;  // empty when refused
  std::string refusal;       // a whole output line, CR LF included; empty when ready

  bool Ready() const noexcept { return refusal.empty(); }
};

CompilePlan PlanCompile(std::string_view activeFile, std::string_view masm32Path, std::string_view morvanePath);

// S: the path with everything from its last "." replaced by ".asm"; nothing
// when its file name (after the last "\") has no ".".
std::optional<std::string> SourcePathOf(std::string_view activeFile);

// N: the name part of a source path S without its ".asm"; nothing when S has
// no "\".
std::optional<std::string_view> ObjectNameOf(std::string_view sourcePath);

// The message for a tool that could not be started.
std::string CannotStartMessage(std::string_view program);

}  // namespace morvane::codegen
