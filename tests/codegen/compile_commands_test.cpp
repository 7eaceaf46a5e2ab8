// The command lines of "&Compile Object": their exact texts, the arguments
// the tools find in them, the source path and name part, and every refusal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/compile_commands.h"
#include "support/windows_command_line.h"

namespace morvane::codegen {
namespace {

using test_support::SplitWindowsCommandLine;
using ::testing::ElementsAre;

// The expected command lines are whole texts, so a change in spacing, quoting or the order of
// options fails even if the tools would accept it.
struct ReadyCase {
  const char* name;
  const char* activeFile;
  const char* masm32;
  const char* morvane;
  const char* assembleLine;
  const char* archiveLine;
  const char* objectFile;
};

// The source path comes from the active file with its extension replaced, while the library path
// comes from the last of the three inputs; ValuesKeptAsTheyAre has C:\fw in one and ..\fw in the
// other. The two folder values are inserted unchanged, so a trailing backslash is doubled and a
// relative path stays relative. The object file is a bare name without a folder, so it is looked
// up in the current directory.
const ReadyCase kReadyCases[] = {
    {"Button", "C:\\fw\\Code\\Objects\\Button.inc", "C:\\masm32", "C:\\fw",
     R"("C:\masm32\Bin\ML.EXE" /nologo /c /coff "C:\fw\Code\Objects\Button.asm")",
     R"("C:\masm32\Bin\LINK.EXE" -lib "Button.obj" /nologo /out:"C:\fw\Code\Lib\Button.lib")", "Button.obj"},
    {"SpacesEverywhere", "C:\\Program Files\\my fw\\Code\\Objects\\Edit Box.inc", "C:\\My Tools\\masm 32",
     "C:\\Program Files\\my fw",
     R"("C:\My Tools\masm 32\Bin\ML.EXE" /nologo /c /coff "C:\Program Files\my fw\Code\Objects\Edit Box.asm")",
     R"("C:\My Tools\masm 32\Bin\LINK.EXE" -lib "Edit Box.obj" /nologo /out:"C:\Program Files\my fw\Code\Lib\Edit Box.lib")",
     "Edit Box.obj"},
    {"LastDotCounts", "C:\\fw\\Code\\Objects\\Button.old.inc", "C:\\masm32", "C:\\fw",
     R"("C:\masm32\Bin\ML.EXE" /nologo /c /coff "C:\fw\Code\Objects\Button.old.asm")",
     R"("C:\masm32\Bin\LINK.EXE" -lib "Button.old.obj" /nologo /out:"C:\fw\Code\Lib\Button.old.lib")",
     "Button.old.obj"},
    {"ImplementationFileItself", "C:\\fw\\Code\\Objects\\Button.asm", "C:\\masm32", "C:\\fw",
     R"("C:\masm32\Bin\ML.EXE" /nologo /c /coff "C:\fw\Code\Objects\Button.asm")",
     R"("C:\masm32\Bin\LINK.EXE" -lib "Button.obj" /nologo /out:"C:\fw\Code\Lib\Button.lib")", "Button.obj"},
    {"DotInADirectoryToo", "C:\\fw.1\\Code\\Objects\\Button.inc", "C:\\masm32", "C:\\fw.1",
     R"("C:\masm32\Bin\ML.EXE" /nologo /c /coff "C:\fw.1\Code\Objects\Button.asm")",
     R"("C:\masm32\Bin\LINK.EXE" -lib "Button.obj" /nologo /out:"C:\fw.1\Code\Lib\Button.lib")", "Button.obj"},
    {"ValuesKeptAsTheyAre", "C:\\fw\\Code\\Objects\\B.inc", "C:\\masm32\\", "..\\fw",
     R"("C:\masm32\\Bin\ML.EXE" /nologo /c /coff "C:\fw\Code\Objects\B.asm")",
     R"("C:\masm32\\Bin\LINK.EXE" -lib "B.obj" /nologo /out:"..\fw\Code\Lib\B.lib")", "B.obj"},
    {"EightBitAndPunctuation", "C:\\f\xE9w (x86)\\Code\\Objects\\A&B;%x%.inc", "D:\\m\tt", "C:\\f\xE9w (x86)",
     "\"D:\\m\tt\\Bin\\ML.EXE\" /nologo /c /coff \"C:\\f\xE9w (x86)\\Code\\Objects\\A&B;%x%.asm\"",
     "\"D:\\m\tt\\Bin\\LINK.EXE\" -lib \"A&B;%x%.obj\" /nologo /out:\"C:\\f\xE9w (x86)\\Code\\Lib\\A&B;%x%.lib\"",
     "A&B;%x%.obj"},
};

class ReadyCommands : public ::testing::TestWithParam<ReadyCase> {};

TEST_P(ReadyCommands, AreQuotedInExactlyTheirFormsAndSplitBackIntoTheirArguments) {
  const ReadyCase& c = GetParam();
  const CompilePlan plan = PlanCompile(c.activeFile, c.masm32, c.morvane);
  // Stops here on a refusal and prints its text, since the checks below would only compare empty
  // commands.
  ASSERT_TRUE(plan.Ready()) << plan.refusal;
  const CompileCommands& commands = plan.commands;
  EXPECT_EQ(commands.assembleLine, c.assembleLine);
  EXPECT_EQ(commands.archiveLine, c.archiveLine);
  EXPECT_EQ(commands.objectFile, c.objectFile);
  // The program's path is also kept on its own, without the quotes it has in the command line.
  EXPECT_EQ(commands.assembler, std::string(c.masm32) + "\\Bin\\ML.EXE");
  EXPECT_EQ(commands.librarian, std::string(c.masm32) + "\\Bin\\LINK.EXE");

  // Both results can be dereferenced because a path without an extension or a backslash has
  // already been refused by the plan.
  const std::string source = *SourcePathOf(c.activeFile);
  const std::string name(*ObjectNameOf(source));
  // Splitting the line back shows that the quotes do their work: "Edit Box.asm" returns as part of
  // one argument and not as two.
  EXPECT_THAT(SplitWindowsCommandLine(commands.assembleLine),
              ElementsAre(commands.assembler, "/nologo", "/c", "/coff", source));
  // The quotes in /out:"..." open in the middle of an argument. The splitter removes them and
  // still returns the option and its path as one piece.
  EXPECT_THAT(SplitWindowsCommandLine(commands.archiveLine),
              ElementsAre(commands.librarian, "-lib", name + ".obj", "/nologo",
                          "/out:" + std::string(c.morvane) + "\\Code\\Lib\\" + name + ".lib"));
}

INSTANTIATE_TEST_SUITE_P(Paths, ReadyCommands, ::testing::ValuesIn(kReadyCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  const char* activeFile;
  const char* masm32;
  const char* morvane;
  const char* message;
};

// The order of the checks shows in the messages: first the path, then missing variables, then
// double quotes. With an unusable path and both variables empty, only "Fatal error." comes out,
// and a missing variable is named before a quote in the other one. A quote is refused because it
// would end the quoted argument early: C:\masm32" /c "x would add arguments of its own.
const RefusedCase kRefusedCases[] = {
    {"NoDotAnywhere", "C:\\fw\\Code\\Objects\\Button", "C:\\masm32", "C:\\fw", "Fatal error.\r\n"},
    // A "." in a directory is no extension: C:\fw.asm is not this file's source.
    {"DotOnlyInADirectory", "C:\\fw.1\\Code\\Objects\\Button", "C:\\masm32", "C:\\fw.1", "Fatal error.\r\n"},
    {"NoBackslash", "Button.inc", "C:\\masm32", "C:\\fw", "Fatal error.\r\n"},
    {"Untitled", "(Untitled)", "C:\\masm32", "C:\\fw", "Fatal error.\r\n"},
    {"NoActiveFile", "", "C:\\masm32", "C:\\fw", "Fatal error.\r\n"},
    {"PathBeforeVariables", "Button.inc", "", "", "Fatal error.\r\n"},
    {"Masm32Missing", "C:\\fw\\Code\\Objects\\Button.inc", "", "C:\\fw", "MASM32_PATH is not set.\r\n"},
    {"MorvaneMissing", "C:\\fw\\Code\\Objects\\Button.inc", "C:\\masm32", "", "MORVANE_PATH is not set.\r\n"},
    {"BothMissing", "C:\\fw\\Code\\Objects\\Button.inc", "", "", "MASM32_PATH and MORVANE_PATH are not set.\r\n"},
    {"MissingBeforeQuote", "C:\\fw\\Code\\Objects\\Button.inc", "", "C:\\f\"w", "MASM32_PATH is not set.\r\n"},
    {"QuoteInMasm32", "C:\\fw\\Code\\Objects\\Button.inc", "C:\\masm32\" /c \"x", "C:\\fw",
     "MASM32_PATH contains a double quote.\r\n"},
    {"QuoteInMorvane", "C:\\fw\\Code\\Objects\\Button.inc", "C:\\masm32", "C:\\fw\"", "MORVANE_PATH contains a double quote.\r\n"},
    {"QuoteInSourcePath", "C:\\fw\\Code\\Objects\\a\" \"b.inc", "C:\\masm32", "C:\\fw",
     "The source path contains a double quote.\r\n"},
};

class RefusedCommands : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommands, GiveTheMessageAndNoCommand) {
  const RefusedCase& c = GetParam();
  const CompilePlan plan = PlanCompile(c.activeFile, c.masm32, c.morvane);
  EXPECT_FALSE(plan.Ready());
  EXPECT_EQ(plan.refusal, c.message);
  // Both lines must be empty, so a caller that overlooks the refusal finds nothing to run, not
  // even the first step.
  EXPECT_EQ(plan.commands.assembleLine, "");
  EXPECT_EQ(plan.commands.archiveLine, "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, RefusedCommands, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineLength, UpTo1023CharactersIsKeptAndOneMoreIsRefusedNotCut) {
  const char* file = "C:\\fw\\Code\\Objects\\Button.inc";
  // Measures the archive line with the shortest folder, 76 characters here, so 947 letters more
  // bring it to exactly 1023. Taking the length from the plan keeps the test right if the fixed
  // text changes.
  const std::size_t shortest = PlanCompile(file, "C:\\m", "C:\\").commands.archiveLine.size();
  const std::string fitting = "C:\\" + std::string(kMaxCommandLineLength - shortest, 'f');

  const CompilePlan longest = PlanCompile(file, "C:\\m", fitting);
  ASSERT_TRUE(longest.Ready()) << longest.refusal;
  EXPECT_EQ(longest.commands.archiveLine.size(), 1023u);

  // The first pair is one letter too long and affects only the archive line, as the assemble line
  // does not contain that folder. The second pair makes both lines too long through the tools'
  // folder.
  for (const auto& [masm32, morvane] : {std::pair{std::string("C:\\m"), fitting + "f"},
                                        std::pair{"C:\\" + std::string(1000, 'm'), std::string("C:\\fw")}}) {
    EXPECT_EQ(PlanCompile(file, masm32, morvane).refusal, "The command line is longer than 1023 characters.\r\n");
  }
}

TEST(SourcePath, ReplacesEverythingFromTheLastDot) {
  EXPECT_EQ(SourcePathOf("C:\\a\\B.inc"), "C:\\a\\B.asm");
  EXPECT_EQ(SourcePathOf("C:\\a\\B."), "C:\\a\\B.asm");
  // A name may be empty before the dot: only the dot's place after the last backslash counts.
  EXPECT_EQ(SourcePathOf("C:\\a\\.inc"), "C:\\a\\.asm");
  EXPECT_EQ(SourcePathOf("C:\\a\\B"), std::nullopt);
  // The last dot lies in a folder name, before the last backslash, so the file has no extension to
  // replace.
  EXPECT_EQ(SourcePathOf("C:\\a.b\\B"), std::nullopt);
  EXPECT_EQ(SourcePathOf("a.b\\"), std::nullopt);
  // This function needs no backslash; it is ObjectNameOf that gives nothing for such a path, and
  // so "Button.inc" is refused as a whole.
  EXPECT_EQ(SourcePathOf("B.inc"), "B.asm");
  EXPECT_EQ(ObjectNameOf("C:\\a\\B.asm"), "B");
  EXPECT_EQ(ObjectNameOf("C:\\a\\.asm"), "");
  EXPECT_EQ(ObjectNameOf("B.asm"), std::nullopt);
}

// The splitter that the tests above rely on, on the runtime's odd cases.
TEST(WindowsCommandLine, SplitsAsTheCRuntimeDoes) {
  // In the program name quotes only group, so the y joins on and backslashes stay as they are. In
  // the arguments two backslashes before a quote become one and the quote still opens or closes,
  // one backslash makes the quote literal, and a doubled quote inside quotes gives one.
  // Backslashes with no quote after them stay doubled, and "" is an empty argument.
  EXPECT_THAT(SplitWindowsCommandLine(R"("C:\a b\x.exe"y a\\"b c" d\"e "f""g" h\\i	"")"),
              ElementsAre("C:\\a b\\x.exey", "a\\b c", "d\"e", "f\"g", "h\\\\i", ""));
  // The pair of backslashes before the closing quote becomes one and the quote still closes, so c
  // is an argument of its own.
  EXPECT_THAT(SplitWindowsCommandLine(R"(C:\x.exe "a b\\" c)"), ElementsAre("C:\\x.exe", "a b\\", "c"));
}

}  // namespace
}  // namespace morvane::codegen
