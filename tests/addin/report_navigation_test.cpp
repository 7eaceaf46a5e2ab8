// A double click on an output line: a report's method line opens the file
// it names and puts the caret at the start of the named line; every other
// line does nothing.  Paths with "(" and "," navigate too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "addin_session.h"

namespace morvane::addin_test {
namespace {

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

std::size_t StartOfLine(const std::string& text, std::size_t line) {
  std::size_t position = 0;
  for (std::size_t i = 1; i < line; ++i) position = text.find("\r\n", position) + 2;
  return position;
}

enum class Where { Plain, Awkward, Missing };

struct NavigationCase {
  const char* name;
  const char* prefix;  // the line is prefix + path + suffix
  Where file;
  const char* suffix;
  bool openFirst;
  // Also true for a file that is already open; a new child window is expected only when openFirst
  // is false.
  bool opens;
  std::optional<std::size_t> caretLine;  // 1-based; none: the caret stays
};

class ReportNavigation : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(ReportNavigation, OpensTheNamedFileAtTheNamedLine) {
  const NavigationCase& row = GetParam();
  FrameworkTree tree;
  const std::string text = NumberedLines(50);
  const std::string plain = tree.Write("src\\Point.asm", text);
  const std::string awkward = tree.Write("Program Files (x86)\\a,b\\Point (copy).asm", text);
  // None.asm is only named, never written, so opening it has to fail.
  const std::string path = row.file == Where::Plain ? plain : row.file == Where::Awkward ? awkward : tree.Root() + "\\None.asm";

  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  StandinHost& host = session.Host();
  const HWND other = host.OpenEditor("C:\\src\\Other.asm", text);
  host.PlaceCaret(other, 9, 9);
  if (row.openFirst) host.PlaceCaret(host.OpenFile(path), 3, 3);
  // Counted after openFirst has taken effect, so the difference later is due to the double click
  // alone.
  const std::size_t childrenBefore = host.Children().size();
  const HWND output = host.Output(2);
  const std::string report = "Working.\r\n" + std::string(row.prefix) + path + row.suffix + "\r\n\r\nWorking\r\nReady\r\n";
  ::SetWindowTextA(output, report.c_str());

  // Lines count from 0 here: index 0 is "Working." and index 1 is the line built from the row.
  host.DoubleClickOutputLine(2, 1);

  const HWND child = host.Frame().FindChildByTitle(path);
  EXPECT_EQ(child != nullptr, row.opens || row.openFirst);
  EXPECT_EQ(host.Children().size(), childrenBefore + (row.opens && !row.openFirst ? 1 : 0));
  if (child != nullptr) {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageA(StandinHost::EditorOf(child), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    const std::size_t expected = row.caretLine ? StartOfLine(text, *row.caretLine) : (row.openFirst ? 3 : 0);
    EXPECT_EQ(start, expected);
    EXPECT_EQ(end, expected);
  }
  DWORD otherStart = 0;
  ::SendMessageA(StandinHost::EditorOf(other), EM_GETSEL, reinterpret_cast<WPARAM>(&otherStart), 0);
  EXPECT_EQ(otherStart, 9u) << "other editors keep their caret";
}

// The register, local and one-space rows carry a valid path and line number, so only their prefix
// can keep them from navigating.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReportNavigation,
    ::testing::Values(
        NavigationCase{"MethodLine", "  Method: Point.Move (", Where::Plain, ", 42)", false, true, 42},
        NavigationCase{"LineOneIsTheStartOfTheFile", "  Method: Point.Move (", Where::Plain, ", 1)", false, true, 1},
        NavigationCase{"AnOpenFileIsActivatedNotOpenedAgain", "  Method: Point.Move (", Where::Plain, ", 7)", true, true, 7},
        NavigationCase{"APathWithParenthesesAndCommas", "  Method: Point.Move (", Where::Awkward, ", 12)", false, true, 12},
        NavigationCase{"WithoutTheClosingParenthesisOnlyOpens", "  Method: Point.Move (", Where::Plain, ", 42", false, true,
                       std::nullopt},
        NavigationCase{"AFileThatCannotBeOpened", "  Method: Point.Move (", Where::Missing, ", 5)", false, false,
                       std::nullopt},
        NavigationCase{"TheRegisterLine", "    Registers: ebx (", Where::Plain, ", 5)", false, false, std::nullopt},
        NavigationCase{"ALocalLine", "    - Local: dTemp (", Where::Plain, ", 5)", false, false, std::nullopt},
        NavigationCase{"OneSpaceOnly", " Method: Point.Move (", Where::Plain, ", 5)", false, false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A report on a file never saved names it "(Untitled)", which is no file
// name: the editor is found among the open ones, and the host is not asked
// to open a file of that name.
TEST(ReportNavigationLines, AnUntitledFileIsFoundAmongTheOpenEditorsAndNotOpened) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  StandinHost& host = session.Host();
  const std::string text = NumberedLines(20);
  const HWND untitled = host.OpenEditor("(Untitled)", text);
  host.OpenEditor("C:\\src\\Other.asm", text);
  host.PlaceCaret(untitled, 3, 3);
  // Cleared after both editors are open, so a name found here later must stem from the double
  // click.
  host.Data().fileNameBuffer[0] = '\0';
  ::SetWindowTextA(host.Output(2), "Working.\r\n  Method: Point.Move ((Untitled), 7)\r\n\r\nWorking\r\nReady\r\n");

  host.DoubleClickOutputLine(2, 1);

  EXPECT_STREQ(host.Data().fileNameBuffer, "") << "the host was asked to open a file";
  EXPECT_EQ(host.Children().size(), 2u);
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageA(StandinHost::EditorOf(untitled), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, StartOfLine(text, 7));
  EXPECT_EQ(end, start);
}

TEST(ReportNavigationLines, WorkingReadyAndBlockHeadsDoNothing) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  StandinHost& host = session.Host();
  ::SetWindowTextA(host.Output(2),
                   "Working.\r\nERROR: unpreserved register detected.\r\n\r\nWorking\r\nReady\r\n");
  // Indexes 0 to 4 cover the five lines of the report, including the blank one at index 2.
  for (std::size_t line = 0; line < 5; ++line) {
    host.DoubleClickOutputLine(2, line);
    EXPECT_TRUE(host.Children().empty()) << line;
  }
  EXPECT_EQ(session.Send(0x047F, 2, 0), 0);
}

TEST(ReportNavigationLines, TheNotificationAnswers0AlsoForAWindowThatIsNoEditControl) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  // A null window and the frame window must both be answered with 0, although neither holds lines
  // to read.
  EXPECT_EQ(session.AddIn().CallDllProc(nullptr, 0x047F, 0, 0), 0);
  EXPECT_EQ(session.AddIn().CallDllProc(session.Host().FrameWindow(), 0x047F, 0, 0), 0);
}

}  // namespace
}  // namespace morvane::addin_test
