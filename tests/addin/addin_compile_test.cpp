// "&Compile Object" in the stand-in host, with the fake MASM32 tools of
// tests/host as Bin\ML.EXE and Bin\LINK.EXE: the exact command lines and the
// directory the tools run in, output window 1 (the tools' output in the
// order written, then the one message), the object file deleted after a
// successful archive only, each failure, every refusal, and faults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "addin_session.h"
#include "support/temp_directory.h"

namespace morvane::addin_test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests expect this number as the first argument of the call recorded at offset 0x6C, even in
// a compile that is refused afterwards.
constexpr UINT kHostSaveCommand = 40009;

// A file that is not there gives an empty string: the stream fails to open and the iterators meet
// at once. ToolLog depends on this, as a tool that never ran has left no log. Binary mode keeps
// the "\r\n" pairs that the expected texts contain.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes missing parent directories and replaces earlier content. The stream is a temporary, so the
// file is flushed and closed when the statement ends, before a tool or the add-in can look at it.
void WriteBytes(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The directory names below a fresh temporary root.
struct Layout {
  const char* name;
  const char* masm32;
  const char* framework;
  const char* work;
};

// GoogleTest finds this overload through the argument's namespace and prints the name of the case
// instead of the bytes of the struct. The PrintTo overloads further down serve the same end.
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

constexpr Layout kPlainLayout{"Plain", "masm32", "fw", "work"};
// A space in each of the three names makes a command line fall apart into wrong arguments unless
// its paths are quoted.
constexpr Layout kSpacedLayout{"WithSpaces", "masm 32 tools", "my frame work", "work dir"};

enum class Tool { Assembler, Librarian };

// A MASM32 root with both fake tools, a framework with the object Button
// (its definition open in the active editor, its implementation beside it,
// the library directory), and a working directory that is the host's
// current one.  The add-in is installed; both variables are set.
class CompileFixture {
 public:
  // The working directory is created inside the initializer list because currentDirectory_
  // switches to it there. Both path variables are set before session_ loads the add-in, and the
  // two exit variables are cleared so that settings of the surrounding environment cannot make a
  // fake tool fail. The tools and the object's files follow in the body, which is early enough
  // because no command has been sent yet.
  explicit CompileFixture(const Layout& layout = kPlainLayout)
      : root_(directory_.Path().string()),
        masm32_(root_ + "\\" + layout.masm32),
        framework_(root_ + "\\" + layout.framework),
        work_(MakeDirectory(root_ + "\\" + layout.work)),
        definition_(framework_ + "\\Code\\Objects\\Button.inc"),
        source_(framework_ + "\\Code\\Objects\\Button.asm"),
        library_(framework_ + "\\Code\\Lib\\Button.lib"),
        currentDirectory_(work_),
        masm32Variable_("MASM32_PATH", masm32_.c_str()),
        morvaneVariable_("MORVANE_PATH", framework_.c_str()),
        assemblerExit_("MORVANE_FAKE_ML_EXIT", nullptr),
        librarianExit_("MORVANE_FAKE_LINK_EXIT", nullptr) {
    InstallTool(Tool::Assembler);
    InstallTool(Tool::Librarian);
    WriteBytes(definition_, "Button Object\r\nButton ObjectEnd\r\n");
    WriteBytes(source_, "Method Button.Init\r\nMethodEnd\r\n");
    fs::create_directories(fs::path(library_).parent_path());
    // Opened last, so Button.inc is the active file. The command takes the object's name from the
    // active file, here Button.
    editor_ = session_.Host().OpenEditor(definition_, "Button Object\r\nButton ObjectEnd\r\n");
  }

  StandinHost& Host() { return session_.Host(); }
  AddInSession& Session() { return session_; }

  std::string ToolPath(Tool tool) const { return masm32_ + (tool == Tool::Assembler ? "\\Bin\\ML.EXE" : "\\Bin\\LINK.EXE"); }
  // Both tools are copies of one program under different names. Each has its log beside its own
  // path, so the runs of the two can be told apart.
  void InstallTool(Tool tool) const {
    fs::create_directories(masm32_ + "\\Bin");
    fs::copy_file(StandinHost::ProgramDirectory() + "fake_masm32_tool.exe", ToolPath(tool),
                  fs::copy_options::overwrite_existing);
  }
  void RemoveTool(Tool tool) const { fs::remove(ToolPath(tool)); }

  // What a tool recorded of its runs: its command lines and directories.
  std::string ToolLog(Tool tool) const { return ReadBytes(ToolPath(tool) + ".log"); }
  // The whole log is compared with this text, so a wrong directory, a changed argument or any
  // additional entry makes the comparison fail.
  static std::string LogOfOneRun(const std::string& commandLine, const std::string& directory) {
    return "command=" + commandLine + "\r\ndirectory=" + directory + "\r\n";
  }

  // What each tool writes when it runs with the command's arguments.
  std::string AssemblerOutput() const {
    // The bars separate the arguments as the tool received them: a source path with spaces stands
    // between two bars as one piece and without its quotes. The line for standard error lies
    // between two others, so the expected text also fixes the order in which the streams reach the
    // window.
    return "ML: /nologo|/c|/coff|" + source_ + "\r\nML: to standard error\r\nML: done\r\n";
  }
  std::string LibrarianOutput() const {
    return "LINK: -lib|Button.obj|/nologo|/out:" + library_ + "\r\nLINK: to standard error\r\nLINK: done\r\n";
  }
  std::string AssembleLine() const {
    return "\"" + ToolPath(Tool::Assembler) + "\" /nologo /c /coff \"" + source_ + "\"";
  }
  std::string ArchiveLine() const {
    // The object file is named without a directory, so the librarian finds it only when it runs in
    // the directory where the assembler left it. The library is given by its full path, with the
    // quotes behind "/out:".
    return "\"" + ToolPath(Tool::Librarian) + "\" -lib \"Button.obj\" /nologo /out:\"" + library_ + "\"";
  }

  fs::path WorkFile(const char* name) const { return fs::path(work_) / name; }
  const std::string& Masm32() const { return masm32_; }
  const std::string& Framework() const { return framework_; }
  const std::string& Library() const { return library_; }
  const std::string& Source() const { return source_; }
  HWND Editor() const { return editor_; }

  // Sends the command as the host does; closes and records any message box
  // it shows.
  LRESULT Compile() {
    // This has to come before the command: a message box is modal, so without someone to close it
    // Command would not return. What was seen goes to messageBoxes_, which stays empty when no box
    // appeared.
    Host().CloseMessageBoxes(messageBoxes_);
    const LRESULT answer = session_.Command(AddInSession::Id(kCompileObject));
    Host().Pump();
    return answer;
  }
  const std::vector<standin::MessageBoxSeen>& MessageBoxes() const { return messageBoxes_; }

 private:
  // Returns the path it has created, so that the directory can be made while the members are being
  // initialized.
  static std::string MakeDirectory(const std::string& path) {
    fs::create_directories(path);
    return path;
  }

  // The order of these members matters in both directions. Paths are built from those above them,
  // and the session comes after the directory and the variables it needs. On destruction the
  // session goes first and directory_ last, because Windows does not remove a directory that is
  // still a process's current one.
  test_support::TempDirectory directory_;
  std::string root_;
  std::string masm32_;
  std::string framework_;
  std::string work_;
  std::string definition_;
  std::string source_;
  std::string library_;
  ScopedCurrentDirectory currentDirectory_;
  ScopedEnvironment masm32Variable_;
  ScopedEnvironment morvaneVariable_;
  ScopedEnvironment assemblerExit_;
  ScopedEnvironment librarianExit_;
  AddInSession session_{0};
  HWND editor_ = nullptr;
  std::vector<standin::MessageBoxSeen> messageBoxes_;
};

// --- Success -------------------------------------------------------------------

class CompileSuccess : public ::testing::TestWithParam<Layout> {};

TEST_P(CompileSuccess, RunsBothToolsInTheCurrentDirectoryAndDeletesTheObjectFile) {
  CompileFixture fixture(GetParam());
  ASSERT_TRUE(fixture.Session().Loaded());
  StandinHost& host = fixture.Host();
  host.Frame().SelectOutput(1);
  ::SendMessageA(host.Output(1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("an earlier compile\r\n"));
  ::SendMessageA(host.Output(2), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a check report\r\n"));
  // At this point window 1 holds old text and window 2 is the selected one. The test can then see
  // that the old text is cleared, that window 2 keeps its own, and that window 1 ends up selected.
  host.Frame().SelectOutput(2);
  ASSERT_FALSE(fixture.Session().Grayed(kCompileObject)) << "the object's files are in place";
  // The host has already recorded calls made by the set-up, so only entries from this index on
  // belong to the command.
  const std::size_t callsBefore = host.Frame().ProcedureCalls().size();

  EXPECT_EQ(fixture.Compile(), 1);

  const std::string directory = ScopedCurrentDirectory::Current();
  EXPECT_EQ(fixture.ToolLog(Tool::Assembler), CompileFixture::LogOfOneRun(fixture.AssembleLine(), directory));
  EXPECT_EQ(fixture.ToolLog(Tool::Librarian), CompileFixture::LogOfOneRun(fixture.ArchiveLine(), directory));
  EXPECT_EQ(host.OutputText(1), fixture.AssemblerOutput() + fixture.LibrarianOutput() + "Compilation ready.\r\n");
  EXPECT_EQ(host.OutputText(2), "a check report\r\n");
  EXPECT_EQ(host.CurrentOutput(), 1);
  EXPECT_FALSE(fs::exists(fixture.WorkFile("Button.obj"))) << "deleted after the archive";
  EXPECT_EQ(ReadBytes(fixture.Library()), "library of Button.obj");
  EXPECT_THAT(fixture.MessageBoxes(), IsEmpty());

  // Clear window 1 (select it, clear, select the previous one), select it,
  // then the host's command 40009, before anything else.
  std::vector<std::pair<std::size_t, DWORD>> calls;
  const auto& log = host.Frame().ProcedureCalls();
  // Each call is reduced to its offset and first argument. The third expected pair, 0x3C with 2,
  // puts back the window selected above, so it would change if the test had selected another one.
  for (std::size_t i = callsBefore; i < log.size(); ++i) calls.emplace_back(log[i].offset, log[i].arguments[0]);
  EXPECT_THAT(calls, ElementsAre(std::pair<std::size_t, DWORD>{0x3C, 1}, std::pair<std::size_t, DWORD>{0x08, 0},
                                 std::pair<std::size_t, DWORD>{0x3C, 2}, std::pair<std::size_t, DWORD>{0x3C, 1},
                                 std::pair<std::size_t, DWORD>{0x6C, kHostSaveCommand}));
  EXPECT_THAT(host.Frame().HostCommandsCarriedOut(), ElementsAre(kHostSaveCommand));
}

INSTANTIATE_TEST_SUITE_P(Layouts, CompileSuccess, ::testing::Values(kPlainLayout, kSpacedLayout),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompileObject, IsChosenFromTheMenuAndRunsAgainFromAFreshWindow) {
  CompileFixture fixture;
  ASSERT_TRUE(fixture.Session().Loaded());
  ASSERT_TRUE(fixture.Host().ChooseMenuCommand({"&Morvane", "&Compile Object"}));
  // Nothing is reset between the two runs. If the second did not clear the window, the text
  // compared below would stand there twice.
  ASSERT_TRUE(fixture.Host().ChooseMenuCommand({"&Morvane", "&Compile Object"}));
  EXPECT_EQ(fixture.Host().OutputText(1),
            fixture.AssemblerOutput() + fixture.LibrarianOutput() + "Compilation ready.\r\n");
  EXPECT_FALSE(fs::exists(fixture.WorkFile("Button.obj")));
}

// --- Failures of the tools -----------------------------------------------------

struct ToolOutcome {
  const char* name;
  const char* assemblerExit;  // null: 0
  const char* librarianExit;
  std::optional<Tool> missing;  // a tool that is not there
  bool assemblerRuns;
  bool librarianRuns;
  const char* message;  // "{ML}" and "{LINK}" stand for the tools' paths
};

// The large exit codes show that success means exactly zero. As signed 32-bit numbers 3221225477
// is -1073741819 and 4294967295 is -1, so a test for "greater than zero" would take them for
// success. The messages are compared byte for byte.
const ToolOutcome kToolOutcomes[] = {
    {"AssemblerError", "1", nullptr, std::nullopt, true, false, "Assember error.\r\n"},
    {"AssemblerExitCode255", "255", nullptr, std::nullopt, true, false, "Assember error.\r\n"},
    {"AssemblerExitCodeOfAFault", "3221225477", nullptr, std::nullopt, true, false, "Assember error.\r\n"},
    {"LibrarianError", nullptr, "1", std::nullopt, true, true, "Linker error.\r\n"},
    {"LibrarianExitCode255", nullptr, "255", std::nullopt, true, true, "Linker error.\r\n"},
    {"LibrarianLargestExitCode", nullptr, "4294967295", std::nullopt, true, true, "Linker error.\r\n"},
    {"AssemblerCannotStart", nullptr, nullptr, Tool::Assembler, false, false, "Cannot start \"{ML}\".\r\n"},
    {"LibrarianCannotStart", nullptr, nullptr, Tool::Librarian, true, false, "Cannot start \"{LINK}\".\r\n"},
};

void PrintTo(const ToolOutcome& outcome, std::ostream* out) { *out << outcome.name; }

class CompileFailure : public ::testing::TestWithParam<ToolOutcome> {};

TEST_P(CompileFailure, EndsWithItsMessageAfterTheToolsOutputAndKeepsTheObjectFile) {
  const ToolOutcome& c = GetParam();
  CompileFixture fixture;
  ASSERT_TRUE(fixture.Session().Loaded());
  // Set after the fixture has cleared the same variables, and released before the fixture is
  // destroyed, so the settings nest properly. The session is already running; the tools get the
  // environment when they are started.
  const ScopedEnvironment assemblerExit("MORVANE_FAKE_ML_EXIT", c.assemblerExit);
  const ScopedEnvironment librarianExit("MORVANE_FAKE_LINK_EXIT", c.librarianExit);
  if (c.missing) fixture.RemoveTool(*c.missing);
  // An object file is there from the start, so the check that it still exists also means something
  // in the case where the assembler cannot start and makes none.
  WriteBytes(fixture.WorkFile("Button.obj"), "an older object file");

  EXPECT_EQ(fixture.Compile(), 1);

  std::string message = c.message;
  // The paths are known only at run time, so the marks in the table are replaced here. A message
  // without a mark, such as "Linker error.", passes through unchanged.
  for (const auto& [mark, tool] : {std::pair{"{ML}", Tool::Assembler}, std::pair{"{LINK}", Tool::Librarian}}) {
    if (const std::size_t at = message.find(mark); at != std::string::npos) {
      message.replace(at, std::string_view(mark).size(), fixture.ToolPath(tool));
    }
  }
  const std::string expected = (c.assemblerRuns ? fixture.AssemblerOutput() : "") +
                               (c.librarianRuns ? fixture.LibrarianOutput() : "") + message;
  EXPECT_EQ(fixture.Host().OutputText(1), expected);
  EXPECT_EQ(fixture.ToolLog(Tool::Assembler).empty(), !c.assemblerRuns);
  EXPECT_EQ(fixture.ToolLog(Tool::Librarian).empty(), !c.librarianRuns);
  EXPECT_TRUE(fs::exists(fixture.WorkFile("Button.obj"))) << "nothing is deleted";
  EXPECT_FALSE(fs::exists(fixture.Library()));

  if (c.missing) {
    ASSERT_EQ(fixture.MessageBoxes().size(), 1u) << "RunProcess tells of the failed start";
    EXPECT_EQ(fixture.MessageBoxes()[0].caption, "Morvane AddIn");
    EXPECT_THAT(fixture.MessageBoxes()[0].texts, ::testing::Contains("CreateProcess Error"));
  } else {
    EXPECT_THAT(fixture.MessageBoxes(), IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, CompileFailure, ::testing::ValuesIn(kToolOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Refusals: no tool is started ----------------------------------------------

struct Refusal {
  const char* name;
  const char* masm32;   // null: unset; "{M}" and "{F}" stand for the real roots
  const char* morvane;
  const char* message;
};

// An empty variable is refused in the same words as a missing one. A double quote is refused
// because the paths are put between quotes: with {M}" /Fo"x the quoted program path would end
// early and the rest would be read as further arguments. The long rows exceed the limit by the
// inserted directory name alone.
const Refusal kRefusals[] = {
    {"Masm32Unset", nullptr, "{F}", "MASM32_PATH is not set.\r\n"},
    {"Masm32Empty", "", "{F}", "MASM32_PATH is not set.\r\n"},
    {"MorvaneUnset", "{M}", nullptr, "MORVANE_PATH is not set.\r\n"},
    {"BothUnset", nullptr, nullptr, "MASM32_PATH and MORVANE_PATH are not set.\r\n"},
    {"QuoteInMasm32", "{M}\" /Fo\"x", "{F}", "MASM32_PATH contains a double quote.\r\n"},
    {"QuoteInMorvane", "{M}", "{F}\"", "MORVANE_PATH contains a double quote.\r\n"},
    {"Masm32FarLongerThanAPath", "{M}{LONG}", "{F}", "The command line is longer than 1023 characters.\r\n"},
    {"MorvaneFarLongerThanAPath", "{M}", "{F}{LONG}", "The command line is longer than 1023 characters.\r\n"},
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class CompileRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(CompileRefusal, WritesTheMessageAndStartsNoTool) {
  const Refusal& c = GetParam();
  CompileFixture fixture;
  ASSERT_TRUE(fixture.Session().Loaded());
  // Turns a pattern into the value to set, once the fixture knows its temporary roots. A null
  // pattern gives nullopt, so the variable is unset, while "" stays an empty string. {M} and {F}
  // count only at the front; {LONG} becomes a backslash and 1100 letters, 1101 characters against
  // a limit of 1023.
  const auto value = [&](const char* pattern) -> std::optional<std::string> {
    if (pattern == nullptr) return std::nullopt;
    std::string text = pattern;
    if (text.starts_with("{M}")) text.replace(0, 3, fixture.Masm32());
    if (text.starts_with("{F}")) text.replace(0, 3, fixture.Framework());
    if (const std::size_t at = text.find("{LONG}"); at != std::string::npos) {
      text.replace(at, 6, "\\" + std::string(1100, 'x'));
    }
    return text;
  };
  const std::optional<std::string> masm32 = value(c.masm32);
  const std::optional<std::string> morvane = value(c.morvane);
  const ScopedEnvironment masm32Variable("MASM32_PATH", masm32 ? masm32->c_str() : nullptr);
  const ScopedEnvironment morvaneVariable("MORVANE_PATH", morvane ? morvane->c_str() : nullptr);

  EXPECT_EQ(fixture.Compile(), 1);

  EXPECT_EQ(fixture.Host().OutputText(1), c.message);
  EXPECT_EQ(fixture.ToolLog(Tool::Assembler), "");
  EXPECT_EQ(fixture.ToolLog(Tool::Librarian), "");
  EXPECT_THAT(fixture.MessageBoxes(), IsEmpty());
  // The host command is carried out although the compile is refused, which places it ahead of the
  // checks of the variables.
  EXPECT_THAT(fixture.Host().Frame().HostCommandsCarriedOut(), ElementsAre(kHostSaveCommand));
}

INSTANTIATE_TEST_SUITE_P(Variables, CompileRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Faults ----------------------------------------------------------------------

// Reads an address that no process has, as a host procedure gone wrong would.
volatile DWORD* volatile gUnmappedAddress = reinterpret_cast<volatile DWORD*>(std::uintptr_t{16});
// Both the pointer and what it points to are volatile, so the compiler has to keep the read and
// cannot reason about the fixed address. The access violation then happens inside the add-in's own
// call to the host.
DWORD WINAPI FaultingHostCommand(DWORD) { return *gUnmappedAddress; }

TEST(CompileFaults, AFaultDuringTheCommandEndsItWithFatalError) {
  CompileFixture fixture;
  ASSERT_TRUE(fixture.Session().Loaded());
  ::SendMessageA(fixture.Host().Output(1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("an earlier compile\r\n"));
  // Replaces the procedure in the table through which the add-in calls the host. The command
  // reaches it after clearing window 1, so the earlier text is gone and the error message stands
  // alone, and before any tool is started.
  fixture.Host().Procs().runHostCommand = &FaultingHostCommand;

  EXPECT_EQ(fixture.Compile(), 1);

  EXPECT_EQ(fixture.Host().OutputText(1), "Fatal error.\r\n");
  EXPECT_EQ(fixture.ToolLog(Tool::Assembler), "");
  EXPECT_EQ(fixture.Session().Send(0x0400), 0) << "the add-in stays usable";
}

TEST(CompileFaults, NoActiveFileNamesNoObjectAndEndsWithFatalError) {
  CompileFixture fixture;
  ASSERT_TRUE(fixture.Session().Loaded());
  // The object's files stay on disk and both tools are installed; only the active editor is gone,
  // so nothing is left to name an object.
  fixture.Host().CloseFile(fixture.Editor());
  ASSERT_THAT(fixture.Host().Children(), IsEmpty());

  EXPECT_EQ(fixture.Compile(), 1);

  EXPECT_EQ(fixture.Host().OutputText(1), "Fatal error.\r\n");
  EXPECT_EQ(fixture.ToolLog(Tool::Assembler), "");
  EXPECT_THAT(fixture.MessageBoxes(), IsEmpty());
}

TEST(CompileFaults, AnActiveFileWithoutExtensionNamesNoObjectAndEndsWithFatalError) {
  // Button.d\Notes must not be taken for Button.asm, which is there.
  for (const char* file : {"Button", "Button.d\\Notes"}) {
    SCOPED_TRACE(file);
    CompileFixture fixture;
    ASSERT_TRUE(fixture.Session().Loaded());
    fixture.Host().OpenEditor(fixture.Framework() + "\\Code\\Objects\\" + file, "Notes\r\n");
    // The menu row is gray, but a command can still arrive without the menu, as Compile sends it.
    // It then has to end with a message instead of starting a tool.
    EXPECT_TRUE(fixture.Session().Grayed(kCompileObject));

    EXPECT_EQ(fixture.Compile(), 1);

    EXPECT_EQ(fixture.Host().OutputText(1), "Fatal error.\r\n");
    EXPECT_EQ(fixture.ToolLog(Tool::Assembler), "");
    EXPECT_EQ(fixture.ToolLog(Tool::Librarian), "");
    EXPECT_FALSE(fs::exists(fixture.Library()));
  }
}

}  // namespace
}  // namespace morvane::addin_test
