// The add-in's commands: the separator line (menu and Ctrl+L), opening an
// object's definition and adding it to the project (menu and shortcuts), the
// tools program and the help file, the commands that later work fills, and
// commands that are not the add-in's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "addin_session.h"

namespace morvane::addin_test {
namespace {

using ::testing::HasSubstr;

// Two bytes of "; ", 98 filler bytes and the two bytes of the line break make the 102 that the
// first test pins. The cast is needed because 0x97 lies above the range of a signed char.
const std::string kSeparatorLine = "; " + std::string(98, static_cast<char>(0x97)) + "\r\n";

constexpr char kSevenLines[] =
    "line 1\r\n"
    "line 2\r\n"
    "line 3\r\n"
    "line 4\r\n"
    "    mov eax, ebx\r\n"
    "line 6\r\n"
    "line 7";

std::size_t StartOfLine(const std::string& text, int line) {
  std::size_t position = 0;
  for (int i = 1; i < line; ++i) position = text.find("\r\n", position) + 2;
  return position;
}

TEST(SeparatorLine, Is102Bytes) {
  EXPECT_EQ(kSeparatorLine.size(), 102u);
}

TEST(SeparatorLine, CtrlLInTheMiddleOfLine5PutsTheLineBetweenTwoEmptyLinesInFrontOfIt) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  StandinHost& host = session.Host();
  const std::string original = kSevenLines;
  const HWND child = host.OpenEditor("C:\\src\\Main.asm", original);
  // Offset 32 + 8 = 40 is just before "eax", so the insertion has to go back to the start of the
  // line instead of splitting it at the caret.
  const std::size_t middleOfLine5 = StartOfLine(original, 5) + 8;
  host.PlaceCaret(child, middleOfLine5, middleOfLine5);

  host.PressKey(StandinHost::FirstPaneOf(child), 'L', standin::kControl);

  const std::size_t line5 = StartOfLine(original, 5);
  const std::string expected =
      original.substr(0, line5) + "\r\n" + kSeparatorLine + "\r\n" + original.substr(line5);
  EXPECT_EQ(StandinHost::EditorText(child), expected);
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageA(StandinHost::EditorOf(child), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, line5 + 2 + kSeparatorLine.size() + 2) << "the caret stays at the start of its line";
  EXPECT_EQ(end, start);
}

TEST(SeparatorLine, EveryInsertionCanBeUndone) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  StandinHost& host = session.Host();
  const HWND child = host.OpenEditor("C:\\src\\Main.asm", kSevenLines);
  host.PlaceCaret(child, 3, 3);
  EXPECT_EQ(session.Command(AddInSession::Id(kInsertLine)), 1);
  EXPECT_EQ(StandinHost::EditorText(child), "\r\n" + kSeparatorLine + "\r\n" + kSevenLines);
  const HWND editor = StandinHost::EditorOf(child);
  // The insertion has three parts, an empty line, the separator and another empty line. Three undo
  // steps have to be enough to give the original text back.
  for (int i = 0; i < 3; ++i) ::SendMessageA(editor, EM_UNDO, 0, 0);
  EXPECT_EQ(StandinHost::EditorText(child), kSevenLines);
}

TEST(SeparatorLine, CtrlLDoesNothingInAFileThatIsNoSource) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  StandinHost& host = session.Host();
  const HWND child = host.OpenEditor("C:\\src\\readme.txt", kSevenLines);
  host.PlaceCaret(child, 3, 3);
  host.PressKey(StandinHost::FirstPaneOf(child), 'L', standin::kControl);
  EXPECT_EQ(StandinHost::EditorText(child), kSevenLines);
}

class ObjectCommands : public ::testing::Test {
 protected:
  // Write answers the path of the file it made. The tests look for that same path as the title of
  // the opened editor and as an entry in the project's file list.
  ObjectCommands()
      : buttonPath_(tree_.Write("Code\\Objects\\Button.inc", "Button Object\r\nButton ObjectEnd\r\n")),
        morvanePath_("MORVANE_PATH", tree_.Root().c_str()) {}

  // An editor on a source file with word selected.
  HWND EditorWithSelection(const char* word) {
    // "    New " is eight characters long, so the selection starts at 8 and covers just the word:
    // "Button" gives 8 to 14.
    const std::string text = std::string("    New ") + word + "\r\n";
    const HWND child = session_.Host().OpenEditor("C:\\src\\Main.asm", text);
    session_.Host().PlaceCaret(child, 8, 8 + std::string(word).size());
    return child;
  }

  // Members are built in this order, so the definition is on disk and MORVANE_PATH is set before
  // the session loads the add-in. They are destroyed in reverse, the session first.
  FrameworkTree tree_;
  std::string buttonPath_;
  ScopedEnvironment morvanePath_;
  AddInSession session_{0};
};

TEST_F(ObjectCommands, OpenObjectOpensTheDefinitionOfTheSelectedObject) {
  ASSERT_TRUE(session_.Loaded());
  EditorWithSelection("Button");
  // The command is looked up by its captions first; only if that answers false is it chosen by its
  // identifier.
  ASSERT_TRUE(session_.Host().ChooseMenuCommand({"&Project", "Open ob&ject\tCtrl+Win"}) ||
              session_.Host().ChooseMenuCommand(AddInSession::Id(kOpenObject)));
  const HWND opened = session_.Host().Frame().FindChildByTitle(buttonPath_);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(StandinHost::EditorText(opened), "Button Object\r\nButton ObjectEnd\r\n");
}

TEST_F(ObjectCommands, CtrlWinOpensTheDefinitionOfTheWordAtTheCaret) {
  ASSERT_TRUE(session_.Loaded());
  const HWND child = session_.Host().OpenEditor("C:\\src\\Main.asm", "    New Button\r\n");
  // Offset 10 lies inside "Button", which runs from 8 to 14, and nothing is selected, so the word
  // has to be found from the caret alone.
  session_.Host().PlaceCaret(child, 10, 10);
  session_.Host().PressKey(StandinHost::FirstPaneOf(child), VK_LWIN, standin::kControl);
  EXPECT_NE(session_.Host().Frame().FindChildByTitle(buttonPath_), nullptr);
}

TEST_F(ObjectCommands, CtrlAltWinAddsTheDefinitionToTheProject) {
  ASSERT_TRUE(session_.Loaded());
  session_.Host().OpenProject({"C:\\src\\Main.asm"});
  const HWND child = EditorWithSelection("Button");
  session_.Host().PressKey(StandinHost::FirstPaneOf(child), VK_LWIN, standin::kControlAlt);
  EXPECT_THAT(session_.Host().Frame().ProjectFileList(), HasSubstr(buttonPath_));
}

TEST_F(ObjectCommands, WithoutAWordNothingIsOpenedOrAddedButTheCommandIsTheAddIns) {
  ASSERT_TRUE(session_.Loaded());
  session_.Host().OpenProject({"C:\\src\\Main.asm"});
  const HWND child = session_.Host().OpenEditor("C:\\src\\Main.asm", "    \r\n");
  session_.Host().PlaceCaret(child, 2, 2);
  // Both states are taken after the project and the editor are open, so the comparisons below see
  // only what the two commands change.
  const std::size_t children = session_.Host().Children().size();
  const std::string list = session_.Host().Frame().ProjectFileList();
  EXPECT_EQ(session_.Command(AddInSession::Id(kOpenObject)), 1);
  EXPECT_EQ(session_.Command(AddInSession::Id(kAddObject)), 1);
  EXPECT_EQ(session_.Host().Children().size(), children);
  EXPECT_EQ(session_.Host().Frame().ProjectFileList(), list);
}

// --- Tools and Help ------------------------------------------------------------

TEST(ToolsCommand, StartsTheToolsProgramBelowTheFrameworkRoot) {
  FrameworkTree tree;
  // The file written here is a placeholder that also brings its directories into being. The copy
  // then replaces it, which is why overwrite_existing is needed.
  const std::string program = tree.Write("Projects\\MorvaneTools\\MorvaneTools.exe");
  std::filesystem::copy_file(StandinHost::ProgramDirectory() + "started_marker.exe", program,
                             std::filesystem::copy_options::overwrite_existing);
  const std::filesystem::path marker = std::filesystem::path(program).parent_path() / "started.txt";
  const ScopedEnvironment morvanePath("MORVANE_PATH", tree.Root().c_str());
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());

  EXPECT_TRUE(session.Host().ChooseMenuCommand({"&Morvane", "&Tools"}));

  // The program runs on its own; wait a bounded while for its mark.
  for (int attempt = 0; attempt < 300 && !std::filesystem::exists(marker); ++attempt) ::Sleep(100);
  // The loop also ends after 300 waits of 100 ms, about 30 seconds, so the mark is looked for once
  // more to tell a start from a time-out.
  EXPECT_TRUE(std::filesystem::exists(marker)) << "the tools program was not started";
}

TEST(ToolsCommand, WithoutTheFrameworkRootToolsAndHelpFailSilentlyAndAreTheAddIns) {
  const ScopedEnvironment morvanePath("MORVANE_PATH", nullptr);
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  const std::size_t children = session.Host().Children().size();
  EXPECT_EQ(session.Command(AddInSession::Id(kTools)), 1);
  EXPECT_EQ(session.Command(AddInSession::Id(kHelp)), 1);
  EXPECT_EQ(session.Host().Children().size(), children);
}

// A help window may outlive the add-in, so its viewer library must too.
TEST(HelpCommand, TheHelpViewerStaysLoadedAfterTheAddInIsUnloaded) {
  const ScopedEnvironment morvanePath("MORVANE_PATH", nullptr);
  {
    // The inner scope ends the session, and with it the add-in, while the test goes on to look at
    // which modules are still loaded.
    AddInSession session(0);
    ASSERT_TRUE(session.Loaded());
    EXPECT_TRUE(session.Host().ChooseMenuCommand({"&Morvane", "&Help"}));
    EXPECT_NE(::GetModuleHandleA("hhctrl.ocx"), nullptr) << "Help loads the viewer";
  }
  EXPECT_EQ(::GetModuleHandleA(AddInSession::DllPath().c_str()), nullptr) << "the add-in was unloaded";
  EXPECT_NE(::GetModuleHandleA("hhctrl.ocx"), nullptr) << "the viewer outlives the add-in";
}

TEST(AddInCommands, CommandsThatAreNotTheAddInsAnswer0) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  for (const UINT command : {0u, 1u, 40001u, 49901u, AddInSession::Id(kAddObject) + 1}) {
    EXPECT_EQ(session.Command(command), 0) << command;
  }
  for (const MenuRow row : {kObjectMenu, kLocalsMenu, kFirstSeparator}) {
    EXPECT_EQ(session.Command(AddInSession::Id(row)), 0) << "popups and separators carry no command";
  }
}

}  // namespace
}  // namespace morvane::addin_test
