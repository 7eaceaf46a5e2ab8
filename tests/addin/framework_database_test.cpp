// The add-in object's information lists, with the add-in object linked into
// the test and driven against the stand-in host: the lists after start-up,
// notification 0x0473 for a file open in an editor (its unsaved text) and
// 0x046E for the project's files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "addin_session.h"
#include "core/framework_add_in.h"
#include "support/information_summary.h"

namespace morvane::shell {
namespace {

using addin_test::FrameworkTree;
using addin_test::ScopedCurrentDirectory;
using addin_test::ScopedEnvironment;
using standin::HostSettings;
using standin::StandinHost;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test_support::FileLines;
using test_support::RecordLines;

constexpr UINT kFileSaved = 0x0473;
constexpr UINT kProjectOpened = 0x046E;

class FrameworkDatabaseTest : public ::testing::Test {
 protected:
  FrameworkDatabaseTest() : morvanePath_("MORVANE_PATH", tree_.Root().c_str()) {
    point_ = tree_.Write("Code\\Objects\\Point.inc", "Object Point, PointID, Figure\r\n  StaticMethod Move\r\nObjectEnd\r\n");
  }

  // The add-in's start-up in the host, without a menu or subclassing.
  FrameworkAddIn& Start() {
    FrameworkAddIn& addIn = FrameworkAddIn::Instance();
    addIn.Init(host_.FrameWindow(), 0);
    return addIn;
  }

  FrameworkTree tree_;
  ScopedEnvironment morvanePath_;
  StandinHost host_{HostSettings{.visible = false, .addInMenuWanted = false}};
  std::string point_;
};

TEST_F(FrameworkDatabaseTest, StartUpFillsTheListsOwnedByTheAddInObject) {
  FrameworkAddIn& addIn = Start();
  const objinfo::InformationLists& lists = addIn.Information();
  ASSERT_TRUE(lists.Files);
  EXPECT_EQ(lists.Files->Owner(), &addIn);
  EXPECT_EQ(lists.InterfaceMethods->Owner(), &addIn);
  EXPECT_THAT(RecordLines(lists),
              ElementsAre("object Point : Figure (" + point_ + ")", "method 1 Point.Move (" + point_ + ")"));
  EXPECT_NE(lists.Files->Items()[0]->LastWriteTime, 0u);
}

TEST_F(FrameworkDatabaseTest, ASavedFileOpenInAnEditorIsParsedAgainFromItsText) {
  FrameworkAddIn& addIn = Start();
  const HWND child = host_.OpenEditor(point_, "Object Point, PointID, Figure\r\n  StaticMethod Offset, POINTER\r\nObjectEnd\r\n");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(addIn.Notify(child, kFileSaved, 0, 0), 0u);
  EXPECT_THAT(FileLines(addIn.Information()), ElementsAre("file " + point_ + " time 0 current 1"));
  EXPECT_THAT(RecordLines(addIn.Information()),
              ElementsAre("object Point : Figure (" + point_ + ")", "method 1 Point.Offset [POINTER] (" + point_ + ")"));

  // A file never saved has no definitions to parse.
  const HWND untitled = host_.OpenEditor("(Untitled)", "Object Unsaved\r\n");
  EXPECT_EQ(addIn.Notify(untitled, kFileSaved, 0, 0), 0u);
  EXPECT_EQ(addIn.Information().FindObjectInfo("Unsaved"), nullptr);
}

TEST_F(FrameworkDatabaseTest, TheProjectsNewFilesAreParsedUnderTheirFullLongPaths) {
  FrameworkAddIn& addIn = Start();
  const std::string main = tree_.Write("Project\\Main.asm", "Object Main\r\nObjectEnd\r\n");
  tree_.Write("Project\\Notes.txt", "Object Notes\r\n");
  const ScopedCurrentDirectory current(tree_.Root());
  // A framework file (known: not parsed again), a relative name, a file the
  // parser skips, and one that does not exist.
  host_.OpenProject({point_, "Project\\Main.asm", "Project\\Notes.txt", "Project\\Missing.inc"});
  EXPECT_EQ(addIn.Notify(host_.FrameWindow(), kProjectOpened, 0, 0), 0u);

  const objinfo::InformationLists& lists = addIn.Information();
  EXPECT_THAT(RecordLines(lists), ElementsAre("object Point : Figure (" + point_ + ")",
                                              "object Main (" + main + ")", "method 1 Point.Move (" + point_ + ")"));
  EXPECT_EQ(lists.Files->Find(main.c_str())->LastWriteTime, 0u);
  EXPECT_NE(lists.Files->Find(point_.c_str())->LastWriteTime, 0u);

  // Parsed once: a second notification adds nothing.
  EXPECT_EQ(addIn.Notify(host_.FrameWindow(), kProjectOpened, 0, 0), 0u);
  EXPECT_EQ(lists.Objects->Count(), 2u);
}

TEST_F(FrameworkDatabaseTest, WithoutTheFrameworkRootTheListsStayEmpty) {
  const ScopedEnvironment unset("MORVANE_PATH", nullptr);
  FrameworkAddIn& addIn = Start();
  EXPECT_THAT(RecordLines(addIn.Information()), IsEmpty());
  EXPECT_EQ(addIn.Information().Files->Count(), 0u);
}

}  // namespace
}  // namespace morvane::shell
