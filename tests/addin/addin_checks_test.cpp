// The six check commands inside the host, over the golden files of the
// checks: the current file, the open files and the project's files give the
// exact pane text (the golden text with each file named by the path the host
// knows it by), a file open in the host is checked as its editor shows it,
// and a double click on a report's method line jumps to the method.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "addin_session.h"

namespace morvane::addin_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr std::string_view kWorking = "Working";
// The leading CR LF ends the progress line, so a run that reports nothing reads "Working", CR LF,
// "Ready", CR LF.
constexpr std::string_view kReady = "\r\nReady\r\n";

// A path such as /build/golden becomes Z:\build\golden; one that does not begin with a slash is
// used as it stands.
fs::path GoldenDirectory() {
  std::string directory = MORVANE_GOLDEN_DIR;
  // The build's Unix paths are reachable through drive Z: under Wine.
  if (!directory.empty() && directory.front() == '/') {
    std::replace(directory.begin(), directory.end(), '/', '\\');
    directory = "Z:" + directory;
  }
  return fs::path(directory);
}

// Binary mode keeps CR LF pairs as they are, which the exact comparisons need. A file that cannot
// be opened gives an empty string, which then fails the frame check in CheckOutputFor.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The error code keeps a missing directory from throwing: the list is then simply empty, so a test
// that loops over it should first assert that it is not. Sorting is needed because directory
// iteration has no specified order.
std::vector<std::string> GoldenSources(const char* check) {
  std::vector<std::string> sources;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(GoldenDirectory() / check, error)) {
    if (entry.path().extension() == ".asm") sources.push_back(entry.path().string());
  }
  std::sort(sources.begin(), sources.end());
  return sources;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again: "a" to "aa" turns "aba" into "aabaa". The searched text must not be empty,
// or the loop would never end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// What the check writes for one file, between "Working" and "\r\nReady\r\n",
// with the file named as path.
std::string CheckOutputFor(const std::string& path) {
  std::string expected = ReadBytes(path + ".expected");
  EXPECT_TRUE(expected.starts_with(kWorking) && expected.ends_with(kReady)) << path;
  // Cuts the 7 characters of "Working" from the front and the 9 of the closing frame from the
  // back; what is left is this file's own share of the pane.
  expected = expected.substr(kWorking.size(), expected.size() - kWorking.size() - kReady.size());
  const std::string base = fs::path(path).filename().string();
  // The golden text names the file by its base name, the host by its full path. Matching the
  // opening parenthesis and the comma as well limits the change to places of the form "(name,
  // line)".
  ReplaceAll(expected, "(" + base + ", ", "(" + path + ", ");
  return expected;
}

// One frame encloses the shares of all files, in the order given; the order of paths is therefore
// part of what a test expects.
std::string PaneText(const std::vector<std::string>& paths) {
  std::string text(kWorking);
  for (const std::string& path : paths) text += CheckOutputFor(path);
  return text + std::string(kReady);
}

struct CheckKind {
  const char* name;
  const char* goldenDirectory;
  const char* menuCaption;
  MenuRow current;
  MenuRow open;
  MenuRow project;
};

const CheckKind kRegisters{"Registers", "registers", "Method &Register preservation", kRegistersCurrent, kRegistersOpen,
                           kRegistersProject};
const CheckKind kLocals{"Locals", "locals", "Method &Locals use", kLocalsCurrent, kLocalsOpen, kLocalsProject};

class CheckCommands : public ::testing::TestWithParam<CheckKind> {
 protected:
  // A row that is neither the current nor the open one of this check is taken as the project row,
  // so pass rows of GetParam() and no others.
  bool Choose(MenuRow row) {
    const std::string caption = row == GetParam().current ? "&Current file"
                                : row == GetParam().open  ? "&Open files"
                                                          : "&Project files";
    return session_.Host().ChooseMenuCommand({"&Morvane", GetParam().menuCaption, caption});
  }

  AddInSession session_{0};
};

TEST_P(CheckCommands, TheCurrentFileGivesTheGoldenText) {
  ASSERT_TRUE(session_.Loaded());
  const auto sources = GoldenSources(GetParam().goldenDirectory);
  ASSERT_FALSE(sources.empty());
  // Files from earlier rounds stay open, and the expected text holds one frame with one file. The
  // check must therefore pick the newest file and replace the pane's former text.
  for (const std::string& source : sources) {
    SCOPED_TRACE(source);
    ASSERT_NE(session_.Host().OpenFile(source), nullptr);
    ASSERT_TRUE(Choose(GetParam().current));
    EXPECT_EQ(session_.Host().OutputText(2), PaneText({source}));
    EXPECT_EQ(session_.Host().CurrentOutput(), 2);
  }
}

TEST_P(CheckCommands, TheProjectFilesGiveTheGoldenTextsInListOrder) {
  ASSERT_TRUE(session_.Loaded());
  const auto sources = GoldenSources(GetParam().goldenDirectory);
  session_.Host().OpenProject(sources);
  ASSERT_TRUE(Choose(GetParam().project));
  EXPECT_EQ(session_.Host().OutputText(2), PaneText(sources));
}

// EnumChildWindows also visits windows nested inside the file windows, so the control id decides
// which titles are collected. The list parameter is the caller's vector, and TRUE keeps the
// enumeration going.
BOOL CALLBACK CollectFileWindowTitle(HWND window, LPARAM list) {
  const int id = ::GetDlgCtrlID(window);
  if (id >= 65001 && id <= 65499) {
    char title[MAX_PATH] = {};
    ::GetWindowTextA(window, title, MAX_PATH);
    reinterpret_cast<std::vector<std::string>*>(list)->emplace_back(title);
  }
  return TRUE;
}

// The open files in the order in which the window manager lists them.
std::vector<std::string> OpenFilesInWindowOrder(StandinHost& host) {
  std::vector<std::string> titles;
  ::EnumChildWindows(host.Frame().MdiClient(), &CollectFileWindowTitle, reinterpret_cast<LPARAM>(&titles));
  return titles;
}

TEST_P(CheckCommands, TheOpenFilesGiveTheGoldenTextsInWindowOrder) {
  ASSERT_TRUE(session_.Loaded());
  for (const std::string& source : GoldenSources(GetParam().goldenDirectory)) {
    ASSERT_NE(session_.Host().OpenFile(source), nullptr);
  }
  // The titles serve as the paths of the golden files, so they must be full paths. The order is
  // taken from the windows and not from the sorted sources, since opening files can change it.
  const std::vector<std::string> order = OpenFilesInWindowOrder(session_.Host());
  ASSERT_TRUE(Choose(GetParam().open));
  EXPECT_EQ(session_.Host().OutputText(2), PaneText(order));
}

// The name becomes part of each test's name, so it may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Checks, CheckCommands, ::testing::Values(kRegisters, kLocals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckCommands, AFileOpenInTheHostIsCheckedAsItsEditorShowsIt) {
  const test_support::TempDirectory directory;
  const std::string path = directory.WriteFile("Edited.asm",
                                               "Method Point.Move, uses esi\r\n"
                                               "    SetObject esi\r\n"
                                               "MethodEnd\r\n");
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  StandinHost& host = session.Host();
  const HWND child = host.OpenFile(path);
  ASSERT_NE(child, nullptr);
  ASSERT_TRUE(host.ChooseMenuCommand(AddInSession::Id(kRegistersCurrent)));
  // The dot is the mark of one checked file. There is no error, because esi is listed under uses.
  EXPECT_EQ(host.OutputText(2), "Working.\r\nReady\r\n");

  // An unsaved change: the body now uses ebx without preserving it.
  const std::size_t secondLine = std::string("Method Point.Move, uses esi\r\n").size();
  // The offset is the length of the first line with its CR LF, 29, so the caret is at the start of
  // the second line. The file on disk keeps its old text, and ebx in the next report can come from
  // the editor alone.
  host.PlaceCaret(child, secondLine, secondLine);
  ::SendMessageA(StandinHost::EditorOf(child), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("    mov ebx, 1\r\n"));
  ASSERT_TRUE(host.ChooseMenuCommand(AddInSession::Id(kRegistersCurrent)));
  EXPECT_THAT(host.OutputText(2), HasSubstr("ERROR: unpreserved register detected.\r\n"
                                            "  Method: Point.Move (" + path + ", 1)\r\n"
                                            "    Registers: ebx\r\n"));
}

TEST(CheckCommands, AFileThatIsNoSourceGivesOnlyTheFrame) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  // The body uses ebx without preserving it, and would be reported in a source file. Here not even
  // a progress dot is expected.
  session.Host().OpenEditor("C:\\src\\readme.txt", "Method Point.Move\r\n    mov ebx, 1\r\nMethodEnd\r\n");
  session.Host().OpenProject({"C:\\src\\notes.txt"});
  ASSERT_TRUE(session.Host().ChooseMenuCommand(AddInSession::Id(kLocalsOpen)));
  EXPECT_EQ(session.Host().OutputText(2), "Working\r\nReady\r\n");
  ASSERT_TRUE(session.Host().ChooseMenuCommand(AddInSession::Id(kRegistersProject)));
  EXPECT_EQ(session.Host().OutputText(2), "Working\r\nReady\r\n");
}

// --- From a report to the method ---------------------------------------------

// The 0-based line of the editor's caret.
std::size_t CaretLine(HWND child) {
  const HWND editor = StandinHost::EditorOf(child);
  DWORD start = 0;
  ::SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<std::size_t>(::SendMessageA(editor, EM_LINEFROMCHAR, start, 0));
}

// The lines of a text with CR LF or LF line ends.
std::vector<std::string> Lines(const std::string& text) {
  // Line i of the result must be line i of the pane or editor, so empty lines are kept, and a text
  // that ends in a line break gives a last empty line: "a", CR LF gives "a" and "".
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
    start = end + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

TEST_P(CheckCommands, EachMethodLineOfAReportLeadsToTheMethodsHeader) {
  ASSERT_TRUE(session_.Loaded());
  StandinHost& host = session_.Host();
  const std::string source = (GoldenDirectory() / GetParam().goldenDirectory / "worked_example.asm").string();
  host.OpenProject({source});
  ASSERT_TRUE(Choose(GetParam().project));
  ASSERT_EQ(host.Children().size(), 0u) << "the file is not open before the double click";

  const std::vector<std::string> lines = Lines(host.OutputText(2));
  std::size_t methodLines = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("  Method: ")) continue;
    ++methodLines;
    SCOPED_TRACE(lines[i]);
    // The last comma is the one before the line number, even when the path holds commas itself.
    // For a line ending in ", 12)" the number starts 2 characters further on, and stoul stops at
    // the parenthesis.
    const std::size_t comma = lines[i].rfind(", ");
    const std::size_t reported = std::stoul(lines[i].substr(comma + 2));
    host.DoubleClickOutputLine(2, i);
    const HWND child = host.Frame().FindChildByTitle(source);
    ASSERT_NE(child, nullptr);
    // The caret line counts from 0 and the report from 1.
    EXPECT_EQ(CaretLine(child) + 1, reported);
    const std::vector<std::string> sourceLines = Lines(StandinHost::EditorText(child));
    // Stops the test before a line number beyond the text is used as an index.
    ASSERT_LE(reported, sourceLines.size());
    const std::string& header = sourceLines[reported - 1];
    EXPECT_TRUE(header.starts_with("Method ")) << header;
    const HWND focus = ::GetFocus();
    // The focus may be on the editor itself or on a window inside it.
    EXPECT_TRUE(focus == StandinHost::EditorOf(child) || ::IsChild(StandinHost::EditorOf(child), focus));
  }
  // Without this the test would pass on a report that has no method lines, as the loop would check
  // nothing.
  EXPECT_GE(methodLines, 1u);
  EXPECT_EQ(host.Children().size(), 1u) << "opened once, then found open";
}

}  // namespace
}  // namespace morvane::addin_test
