// morvane-check's parts: its command line, the walk over the given paths and
// the findings read back from a report.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "check/check_command_line.h"
#include "check/gnu_findings.h"
#include "check/source_walk.h"
#include "support/memory_file_system.h"

namespace morvane::check_tool {
namespace {

// Tests the tool's three parts by calling their functions directly: arguments are parsed, source
// files are collected from an in-memory file system, and report text is turned into findings and
// findings into lines. The command line is driven by a table whose rows each become one test
// instance; a row with an error text ends after the message is compared. The other tests build
// their own file system or report, so they share no state and need no order.
struct CommandLineCase {
  const char* name;
  // The views point at string literals, which live as long as the program, so the static table can
  // hold them without owning the text.
  std::vector<std::string_view> arguments;
  // In a row with an error, this field, the format and the paths are only fillers: the test
  // returns before it compares them.
  CheckKind check;
  OutputFormat format;
  std::vector<std::string> paths;
  std::string error;  // part of the message; empty: none
};

// An empty fixture that carries the parameter type to TEST_P.
class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, IsParsed) {
  const CommandLineCase& c = GetParam();
  const CheckCommandLine line = ParseCheckCommandLine(c.arguments);
  // Only a part of the message is compared, so the words around it may change, but the offending
  // argument, such as 'regs', has to be in it.
  if (!c.error.empty()) {
    EXPECT_NE(line.error.find(c.error), std::string::npos) << line.error;
    return;
  }
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.check, c.check);
  EXPECT_EQ(line.format, c.format);
  EXPECT_EQ(line.paths, c.paths);
}

// The rows let options stand before, between or after the other words: {"--format=gnu",
// "registers", "src"} gives Registers, Gnu and the path "src". The first plain word is the check
// and the later ones are paths, kept in the order given. After "--" every argument is a path, even
// one that looks like an option.
const CommandLineCase kCommandLineCases[] = {
    {"Registers", {"registers", "a.asm"}, CheckKind::Registers, OutputFormat::Pane, {"a.asm"}, ""},
    {"LocalsGnuSeveralPaths", {"locals", "--format=gnu", "src", "b.inc"}, CheckKind::Locals, OutputFormat::Gnu,
     {"src", "b.inc"}, ""},
    {"OptionFirst", {"--format=gnu", "registers", "src"}, CheckKind::Registers, OutputFormat::Gnu, {"src"}, ""},
    {"Sarif", {"locals", "--format=sarif", "src"}, CheckKind::Locals, OutputFormat::Sarif, {"src"}, ""},
    {"ExplicitPaneFormat", {"locals", "src", "--format=pane"}, CheckKind::Locals, OutputFormat::Pane, {"src"}, ""},
    {"DashesEndOptions", {"registers", "--", "--format=gnu"}, CheckKind::Registers, OutputFormat::Pane,
     {"--format=gnu"}, ""},
    {"DashesThenVersionAndHelp", {"registers", "--", "--version", "--help", "-h"}, CheckKind::Registers,
     OutputFormat::Pane, {"--version", "--help", "-h"}, ""},
    {"NoArguments", {}, CheckKind::Registers, OutputFormat::Pane, {}, "no check given"},
    {"UnknownCheck", {"regs", "src"}, CheckKind::Registers, OutputFormat::Pane, {}, "unknown check 'regs'"},
    {"UnknownFormat", {"registers", "--format=xml", "src"}, CheckKind::Registers, OutputFormat::Pane, {},
     "unknown format 'xml'"},
    {"UnknownOption", {"registers", "-v", "src"}, CheckKind::Registers, OutputFormat::Pane, {}, "unknown option '-v'"},
    {"NoPath", {"locals", "--format=gnu"}, CheckKind::Registers, OutputFormat::Pane, {}, "no PATH given"},
};

// The row's name becomes the end of the test's name, so it has to be unique in the table and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine, testing::ValuesIn(kCommandLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The flag has to be set even without a check or a path, and with a format that the table's rows
// reject. Only the flag is compared here, not the error.
TEST(CommandLineHelp, AsksForTheUsageOrTheVersionWhereverItStands) {
  EXPECT_TRUE(ParseCheckCommandLine({"registers", "--help"}).help);
  EXPECT_TRUE(ParseCheckCommandLine({"-h"}).help);
  EXPECT_TRUE(ParseCheckCommandLine({"registers", "src", "--version"}).version);
  EXPECT_TRUE(ParseCheckCommandLine({"--version", "--format=xml"}).version);
  EXPECT_FALSE(ParseCheckCommandLine({"registers", "src"}).version);
}

TEST(SourceWalk, FindsSourceFilesRecursivelyInByteOrder) {
  test_support::MemoryFileSystem files;
  for (const char* path : {"tree/src/b.asm", "tree/src/A.INC", "tree/src/notes.txt", "tree/src/sub/c.asm",
                           "tree/src/a.asm", "tree/src/Z/d.inc", "tree/other.asm"}) {
    files.AddFile(path, "");
  }
  // A directory gives only its source files, with the extension matched in either case, so
  // notes.txt is left out of tree/src. The same file named outright is taken.
  const SourceWalk walk = CollectSourceFiles(files, {"tree/src", "tree/other.asm", "tree/src/notes.txt"});
  EXPECT_EQ(walk.error, "");
  // Sorting is within one given path, and the paths keep their order. Capitals come before small
  // letters in byte order, so Z/d.inc stands before a.asm, and files of a subdirectory are sorted
  // in among the others by their whole path.
  EXPECT_EQ(walk.files, (std::vector<std::string>{"tree/src/A.INC", "tree/src/Z/d.inc", "tree/src/a.asm",
                                                  "tree/src/b.asm", "tree/src/sub/c.asm", "tree/other.asm",
                                                  "tree/src/notes.txt"}));
}

TEST(SourceWalk, SaysWhyAFileItFoundCannotBeReadByItsName) {
  test_support::MemoryFileSystem files;
  for (const char* path : {"tree/a.asm", "tree/q?y.asm", "tree/st*r.asm"}) files.AddFile(path, "");
  struct Case {
    const char* file;
    const char* reason;  // how it starts; empty: readable
  };
  // Both names with a wildcard exist in the file system, so they are refused for their characters
  // and not for being absent.
  for (const Case& c : {Case{"tree/a.asm", ""}, Case{"tree/q?y.asm", "its name holds * or ?"},
                        Case{"tree/st*r.asm", "its name holds * or ?"}, Case{"tree/gone.asm", "no such file"}}) {
    const std::string reason = UnreadableReason(files, c.file);
    EXPECT_TRUE(reason.starts_with(c.reason)) << c.file << ": " << reason;
    // Needed beside the line above, since every string starts with an empty one: without it a
    // reason given for the readable file would pass.
    EXPECT_EQ(reason.empty(), *c.reason == '\0') << c.file;
  }
}

TEST(SourceWalk, NamesAPathThatCannotBeRead) {
  test_support::MemoryFileSystem files;
  files.AddFile("tree/a.asm", "");
  for (const char* path : {"tree/missing.asm", "tree/*.asm", "tree/a.as?", "t?ee/*.asm", ""}) {
    // A readable path goes first, so the walk has to report the second one even though it has
    // already found a file.
    const SourceWalk walk = CollectSourceFiles(files, {"tree/a.asm", path});
    EXPECT_NE(walk.error.find("cannot read '" + std::string(path) + "'"), std::string::npos) << walk.error;
  }
}

// Only a file name's last component can be a search pattern: a framework
// below a directory whose name holds * or ? is checked like any other.
TEST(SourceWalk, WildcardsInDirectoryNamesArePlainCharacters) {
  test_support::MemoryFileSystem files;
  for (const char* path : {"fw?1/Code/a.asm", "fw*2/b.inc", "fw?1/Code/sub/c.inc"}) files.AddFile(path, "");
  // The last path is a directory below one with a wildcard in its name, so listing is covered as
  // well as opening a named file.
  const SourceWalk walk = CollectSourceFiles(files, {"fw?1/Code/a.asm", "fw*2/b.inc", "fw?1/Code/sub"});
  EXPECT_EQ(walk.error, "");
  EXPECT_EQ(walk.files, (std::vector<std::string>{"fw?1/Code/a.asm", "fw*2/b.inc", "fw?1/Code/sub/c.inc"}));
}

TEST(GnuFindings, OneFindingPerNameWithTheHeaderLine) {
  // The path holds spaces, parentheses and a comma, the same characters that set off the file and
  // the line number in a "Method:" line, so splitting at the first of them would go wrong.
  const std::string file = "C:\\Program Files (x86)\\fw, old\\Point.asm";
  const std::string report =
      ".\r\nERROR: unpreserved register detected.\r\n"
      "  Method: Point.Move (" + file + ", 42)\r\n"
      "    Registers: bx ebx\r\n\r\nWorking\r\n"
      "WARNING: probable unnecessary register preservation detected.\r\n"
      "  Method: Point.Move (" + file + ", 42)\r\n"
      "    Registers: EDI\r\n\r\nWorking.\r\n"
      "WARNING: probable unused variable detected.\r\n"
      "  Method: A (b, c (" + file + ", 7)\r\n"
      "    - Local: dTemp\r\n    - Local: pBuffer\r\n\r\nWorking..";
  // Each name gives its own finding with the line of its block: "Registers: bx ebx" gives two,
  // both at 42. The names keep their case, and the method "A (b, c" is kept whole although it
  // holds the separators itself.
  const std::vector<Finding> expected = {
      {FindingKind::UnpreservedRegister, "Point.Move", 42, "bx"},
      {FindingKind::UnpreservedRegister, "Point.Move", 42, "ebx"},
      {FindingKind::UnnecessaryPreservation, "Point.Move", 42, "EDI"},
      {FindingKind::UnusedVariable, "A (b, c", 7, "dTemp"},
      {FindingKind::UnusedVariable, "A (b, c", 7, "pBuffer"},
  };
  EXPECT_EQ(FindingsInReport(report, file), expected);
  EXPECT_TRUE(FindingsInReport("....", file).empty());
}

TEST(GnuFindings, LinesInTheFormCompilersUse) {
  // Only an unpreserved register is an error; the other two kinds are warnings. The path is
  // printed as passed in.
  EXPECT_EQ(GnuLine({FindingKind::UnpreservedRegister, "Point.Move", 42, "ebx"}, "src/Point.asm"),
            "src/Point.asm:42: error: unpreserved register ebx in Point.Move");
  EXPECT_EQ(GnuLine({FindingKind::UnnecessaryPreservation, "Point.Move", 42, "edi"}, "src/Point.asm"),
            "src/Point.asm:42: warning: probable unnecessary register preservation of edi in Point.Move");
  EXPECT_EQ(GnuLine({FindingKind::UnusedVariable, "Point.Draw", 10, "dTemp"}, "src/Point.asm"),
            "src/Point.asm:10: warning: probable unused variable dTemp in Point.Draw");
  // Without a method name the " in ..." ending is left out.
  EXPECT_EQ(GnuLine({FindingKind::UnusedVariable, "", 3, "a"}, "x.asm"), "x.asm:3: warning: probable unused variable a");
}

}  // namespace
}  // namespace morvane::check_tool
