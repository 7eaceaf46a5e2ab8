// The add-in's menu and shortcuts: building with 21 identifiers in tree
// order, the shortcuts in front of the host's table on every build, removal
// and rebuilding when the host's data record changes, and the enabling
// rules of the items.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "addin_session.h"

namespace morvane::addin_test {
namespace {

// One item of the expected menu. The row also selects the item's identifier through
// AddInSession::Id, so it ties the place in the tree to the order in which identifiers were handed
// out.
struct TreeRow {
  MenuRow row;
  std::optional<MenuRow> parent;  // none: the menu bar, or the host popup for the last two
  const char* caption;            // null for separators
  bool popup;
  bool grayed;
};

// There are 21 entries, one for each identifier asked for: separators and submenus use one up just
// as commands do. The grayed column is the state straight after building; the enabling rules,
// tested further down, change it later.
const std::vector<TreeRow> kTree{
    {kObjectMenu, std::nullopt, "&Morvane", true, false},
    {kCompileObject, kObjectMenu, "&Compile Object", false, true},
    {kFirstSeparator, kObjectMenu, nullptr, false, false},
    {kLocalsMenu, kObjectMenu, "Method &Locals use", true, false},
    {kLocalsProject, kLocalsMenu, "&Project files", false, true},
    {kLocalsCurrent, kLocalsMenu, "&Current file", false, true},
    {kLocalsOpen, kLocalsMenu, "&Open files", false, true},
    {kRegistersMenu, kObjectMenu, "Method &Register preservation", true, false},
    {kRegistersProject, kRegistersMenu, "&Project files", false, true},
    {kRegistersCurrent, kRegistersMenu, "&Current file", false, true},
    {kRegistersOpen, kRegistersMenu, "&Open files", false, true},
    {kSecondSeparator, kObjectMenu, nullptr, false, false},
    {kInsertMenu, kObjectMenu, "&Insert", true, false},
    {kInsertLine, kInsertMenu, "&Line\tCtrl+L", false, true},
    {kInsertMethod, kInsertMenu, "&Method\tCtrl+M", false, true},
    {kInsertFloat, kInsertMenu, "&Float", false, true},
    {kThirdSeparator, kObjectMenu, nullptr, false, false},
    {kTools, kObjectMenu, "&Tools", false, false},
    {kHelp, kObjectMenu, "&Help", false, false},
    {kOpenObject, std::nullopt, "Open ob&ject\tCtrl+Win", false, false},
    {kAddObject, std::nullopt, "&Add object to project\tCtrl+Alt+Win", false, false},
};

// Checks the whole tree as built with the build-th round of identifiers.
void ExpectMenuTree(StandinHost& host, std::size_t build) {
  // Item 49901 is the host's own, so its popup is found the same way whichever build is being
  // checked.
  const HMENU hostPopup = host.MenuItem(49901)->popup;
  for (const TreeRow& expected : kTree) {
    SCOPED_TRACE(expected.caption != nullptr ? expected.caption : "separator");
    // Build 0 stands for the first round of identifiers and build 1 for the round taken after the
    // menu was removed and built again.
    const UINT id = AddInSession::Id(expected.row, build);
    HMENU holder = host.MainMenu();
    if (expected.parent) {
      const auto parent = host.MenuItem(AddInSession::Id(*expected.parent, build));
      // A failed ASSERT in a helper leaves only the helper, so the calling test goes on with its
      // remaining checks.
      ASSERT_TRUE(parent);
      holder = parent->popup;
    } else if (expected.row != kObjectMenu) {
      holder = hostPopup;
    }
    // Looked up among the holder's own items, separators included.
    std::optional<MenuEntry> item;
    for (const MenuEntry& sibling : standin::ReadMenu(holder)) {
      if (sibling.id == id) item = sibling;
    }
    ASSERT_TRUE(item);
    // Separators have no caption to compare; being a separator, holding the right identifier and
    // having no popup is all that is checked.
    if (expected.caption == nullptr) {
      EXPECT_TRUE(item->separator);
    } else {
      EXPECT_EQ(item->caption, expected.caption);
      EXPECT_EQ(item->grayed, expected.grayed);
      // A search from the menu bar down must arrive at the same holder, which shows the item can
      // be reached from the bar and is not found elsewhere first.
      EXPECT_EQ(standin::MenuHolding(host.MainMenu(), id), holder);
    }
    EXPECT_EQ(item->popup != nullptr, expected.popup);
  }
  // Appended at the ends: the popup last on the menu bar, the two items last
  // in the host's popup.
  EXPECT_EQ(host.MenuBar().back().id, AddInSession::Id(kObjectMenu, build));
  const auto hostItems = standin::ReadMenu(hostPopup);
  // Guards the index size() - 2 below, which would wrap around on a shorter list.
  ASSERT_GE(hostItems.size(), 2u);
  EXPECT_EQ(hostItems[hostItems.size() - 2].id, AddInSession::Id(kOpenObject, build));
  EXPECT_EQ(hostItems.back().id, AddInSession::Id(kAddObject, build));
}

// The high bit of fVirt is the mark for the last entry of a table. It depends on the position and
// not on the shortcut, so it is masked out: the same shortcut compares equal at the end of the
// host's table and in the middle.
bool SameAccelerator(const ACCEL& a, const ACCEL& b) {
  return (a.fVirt & 0x7F) == (b.fVirt & 0x7F) && a.key == b.key && a.cmd == b.cmd;
}

// The table the add-in leaves after `rounds` builds on top of the host's own.
void ExpectShortcutsInFront(StandinHost& host, std::size_t rounds, std::size_t build = 0) {
  // The flags add up from FVIRTKEY 1, FNOINVERT 2, FCONTROL 8 and FALT 16: 0x0B is Ctrl with the
  // key, 0x1B is Ctrl+Alt with the key. The order matters, since the table is compared entry by
  // entry.
  const std::vector<ACCEL> shortcuts{
      {0x1B, VK_LWIN, static_cast<WORD>(AddInSession::Id(kAddObject, build))},
      {0x0B, VK_LWIN, static_cast<WORD>(AddInSession::Id(kOpenObject, build))},
      {0x0B, 'M', static_cast<WORD>(AddInSession::Id(kInsertMethod, build))},
      {0x0B, 'L', static_cast<WORD>(AddInSession::Id(kInsertLine, build))},
  };
  const std::vector<ACCEL> hostTable = standin::HostFrame::HostAccelerators();
  const std::vector<ACCEL> table = host.Accelerators();
  ASSERT_EQ(table.size(), rounds * shortcuts.size() + hostTable.size());
  // The rounds lie one after another in front, then comes the host's table unchanged. With two
  // rounds, entry 5 is compared with shortcuts[1] and entry 8 with hostTable[0]. All rounds are
  // expected to carry the identifiers of the same build.
  for (std::size_t i = 0; i < table.size(); ++i) {
    const ACCEL& expected =
        i < rounds * shortcuts.size() ? shortcuts[i % shortcuts.size()] : hostTable[i - rounds * shortcuts.size()];
    EXPECT_TRUE(SameAccelerator(table[i], expected)) << "entry " << i;
  }
}

TEST(AddInMenu, InitBuildsTheMenuWith21IdentifiersInTreeOrder) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  EXPECT_EQ(session.Host().Frame().CommandIdsHandedOut(), 21u);
  ExpectMenuTree(session.Host(), 0);
}

TEST(AddInMenu, InitPutsTheFourShortcutsInFrontOfTheHostsTable) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  ExpectShortcutsInFront(session.Host(), 1);
}

TEST(AddInMenu, ASecondRefreshAddsTheShortcutsAgainAndAsksForNoIdentifier) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  session.Host().RefreshAddInMenu(true);  // the host's table is fresh again
  EXPECT_EQ(session.Host().Frame().CommandIdsHandedOut(), 21u);
  // One round, not two: the host began with a fresh table, and the four shortcuts went in front of
  // it again with the identifiers of the first build.
  ExpectShortcutsInFront(session.Host(), 1);
  ExpectMenuTree(session.Host(), 0);

  // The message alone leaves the table as it is, so a second round lands in front of the first and
  // eight entries precede the host's own.
  EXPECT_EQ(session.Send(0x046F), 0);  // without a fresh table
  EXPECT_EQ(session.Host().Frame().CommandIdsHandedOut(), 21u);
  ExpectShortcutsInFront(session.Host(), 2);
}

TEST(AddInMenu, TheMenuGoesWhenTheHostNoLongerWantsItAndComesBackWithNewIdentifiers) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  StandinHost& host = session.Host();
  const std::size_t barWithMenu = host.MenuBar().size();

  host.RefreshAddInMenu(false);
  EXPECT_EQ(host.MenuBar().size(), barWithMenu - 1);
  // A sample from each place: the popup on the bar, an item deep inside it, and the two items in
  // the host's popup.
  for (const MenuRow row : {kObjectMenu, kInsertLine, kOpenObject, kAddObject}) {
    EXPECT_FALSE(host.MenuItem(AddInSession::Id(row))) << row;
  }
  // The item is gone from the menu, yet the add-in still recognises its old identifier and answers
  // 1.
  EXPECT_EQ(session.Command(AddInSession::Id(kInsertLine)), 1) << "identifiers are never reused by the host";

  host.RefreshAddInMenu(false);  // removing again changes nothing
  EXPECT_EQ(host.MenuBar().size(), barWithMenu - 1);

  host.RefreshAddInMenu(true);
  // The second build asks for a full new round, 2 * 21 = 42, and does not fall back on the first
  // 21.
  EXPECT_EQ(host.Frame().CommandIdsHandedOut(), 42u);
  EXPECT_EQ(host.MenuBar().size(), barWithMenu);
  ExpectMenuTree(host, 1);
  // The new round of shortcuts has to carry the new identifiers; with those of build 0 the keys
  // would no longer match the menu items.
  ExpectShortcutsInFront(host, 1, 1);
}

TEST(AddInMenu, NoMenuAndNoShortcutsWhileTheHostDoesNotWantThem) {
  AddInSession session(0, HiddenHost(false));
  ASSERT_TRUE(session.Loaded());
  EXPECT_EQ(session.Host().Frame().CommandIdsHandedOut(), 0u);
  // With 0 rounds the expected table is exactly the host's own.
  ExpectShortcutsInFront(session.Host(), 0);
  // Since no identifier was handed out, even the first one the host would give is not the
  // add-in's, and 0 leaves it to the host.
  EXPECT_EQ(session.Command(standin::kFirstAddInCommandId), 0);
}

// --- Enabling rules ----------------------------------------------------------

enum class Child { None, SourceEditor, OtherWindow };
// How MORVANE_PATH is set for a row: the tree's root as it stands, the root with its drive letter
// in lower case, or not set at all.
enum class Root { Exact, LowerCaseDrive, Unset };

// A row describes the situation before the menu is opened and the state expected of each group of
// items. The groups depend on different things, so a row can enable one and gray the next.
struct EnablingCase {
  const char* name;
  Root root;
  std::string activeRelative;  // below the framework root, or an absolute title
  bool belowRoot;
  Child child;
  bool project;
  const char* word;  // selected in the editor; null: nothing selected
  // Expected enabled states.
  bool compile;
  // Follows whether a source editor window is open: a window of another kind does not count, even
  // with an .asm title.
  bool openFiles;
  // Follows the project alone; a project with no window open is enough.
  bool projectFiles;
  // Follows the title of the active window, whatever kind of window it is: .asm and .inc in any
  // case, or "(Untitled)".
  bool current;
  // Needs a framework root and a selected word that names one of its objects.
  bool objectItems;
};

class EnablingRules : public ::testing::TestWithParam<EnablingCase> {};

TEST_P(EnablingRules, GrayOrEnableEachGroup) {
  const EnablingCase& row = GetParam();
  FrameworkTree tree;
  // Button has both a definition and an implementation, Lonely only the definition, which is what
  // keeps Compile Object gray for it.
  tree.Write("Code\\Objects\\Button.inc", "Button Object\r\n");
  tree.Write("Code\\Objects\\Button.asm", "");
  tree.Write("Code\\Objects\\Lonely.inc", "");
  std::string rootValue = tree.Root();
  // To Windows this is still the same directory, but the window title keeps the original letter,
  // so an exact comparison of the prefix fails.
  if (row.root == Root::LowerCaseDrive) rootValue[0] = static_cast<char>(std::tolower(rootValue[0]));
  // Set before the session starts and held until the test ends, so the add-in sees one value from
  // loading to unloading.
  const ScopedEnvironment morvanePath("MORVANE_PATH", row.root == Root::Unset ? nullptr : rootValue.c_str());

  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  StandinHost& host = session.Host();
  if (row.project) host.OpenProject({"C:\\src\\Main.asm"});
  if (row.child != Child::None) {
    const std::string title = row.belowRoot ? tree.Root() + "\\" + row.activeRelative : row.activeRelative;
    // The word begins at offset 2, after "x ". With Button the text is 8 characters long and 2 to
    // 8 is selected; without a word the range is 2 to 2, an empty selection.
    const std::string text = std::string("x ") + (row.word != nullptr ? row.word : "");
    const HWND child = host.OpenEditor(
        title, text, row.child == Child::SourceEditor ? standin::ChildKind::SourceEditor : standin::ChildKind::OtherWindow);
    if (row.child == Child::SourceEditor) host.PlaceCaret(child, 2, text.size());
  }

  EXPECT_EQ(!session.Grayed(kCompileObject), row.compile);
  EXPECT_EQ(!session.Grayed(kLocalsOpen), row.openFiles);
  EXPECT_EQ(!session.Grayed(kRegistersOpen), row.openFiles);
  EXPECT_EQ(!session.Grayed(kLocalsProject), row.projectFiles);
  EXPECT_EQ(!session.Grayed(kRegistersProject), row.projectFiles);
  // These five items move together, so a file that is not source grays the insert items and the
  // two current-file checks alike.
  for (const MenuRow current : {kInsertLine, kInsertMethod, kInsertFloat, kLocalsCurrent, kRegistersCurrent}) {
    EXPECT_EQ(!session.Grayed(current), row.current) << "menu row " << current;
  }
  EXPECT_EQ(!session.Grayed(kOpenObject), row.objectItems);
  EXPECT_EQ(!session.Grayed(kAddObject), row.objectItems);
  // Tools and Help have no column in the table because they stay enabled in every row.
  EXPECT_FALSE(session.Grayed(kTools));
  EXPECT_FALSE(session.Grayed(kHelp));
}

// Neighbouring rows mostly differ in one condition, which shows what that condition decides.
// "C:\my.asm\notes" has its dot in the directory, so the file counts as having no extension and
// the current-file items are gray. PrefixComparisonIsExact and ObjectWithImplementation differ
// only in the drive letter of the root, and only Compile Object changes. AKnownObjectSelected and
// AKnownObjectWithoutRoot differ only in the root, and the two object items change.
INSTANTIATE_TEST_SUITE_P(
    Files, EnablingRules,
    ::testing::Values(
        //            name                     root                activeRelative                 below  child                project word      cmp    open   proj   cur    obj
        EnablingCase{"ObjectWithImplementation", Root::Exact, "Code\\Objects\\Button.inc", true, Child::SourceEditor, false, nullptr, true, true, false, true, false},
        EnablingCase{"PrefixComparisonIsExact", Root::LowerCaseDrive, "Code\\Objects\\Button.inc", true, Child::SourceEditor, false, nullptr, false, true, false, true, false},
        EnablingCase{"ObjectWithoutImplementation", Root::Exact, "Code\\Objects\\Lonely.inc", true, Child::SourceEditor, false, nullptr, false, true, false, true, false},
        EnablingCase{"NoFrameworkRoot", Root::Unset, "Code\\Objects\\Button.inc", true, Child::SourceEditor, false, nullptr, false, true, false, true, false},
        EnablingCase{"SourceOutsideTheFramework", Root::Exact, "C:\\src\\Main.ASM", false, Child::SourceEditor, false, nullptr, false, true, false, true, false},
        EnablingCase{"TextFileGraysTheInsertItems", Root::Exact, "C:\\src\\readme.txt", false, Child::SourceEditor, false, nullptr, false, true, false, false, false},
        EnablingCase{"UntitledCountsAsSource", Root::Exact, "(Untitled)", false, Child::SourceEditor, false, nullptr, false, true, false, true, false},
        EnablingCase{"NoExtensionAtAll", Root::Exact, "C:\\src\\Makefile", false, Child::SourceEditor, false, nullptr, false, true, false, false, false},
        EnablingCase{"ADotInADirectoryOnly", Root::Exact, "C:\\my.asm\\notes", false, Child::SourceEditor, false, nullptr, false, true, false, false, false},
        EnablingCase{"IncludeFileAnyCase", Root::Exact, "C:\\src\\Macros.Inc", false, Child::SourceEditor, false, nullptr, false, true, false, true, false},
        EnablingCase{"ProjectOpen", Root::Exact, "C:\\src\\Main.asm", false, Child::SourceEditor, true, nullptr, false, true, true, true, false},
        EnablingCase{"ProjectOpenWithoutFiles", Root::Exact, "", false, Child::None, true, nullptr, false, false, true, false, false},
        EnablingCase{"NothingOpen", Root::Exact, "", false, Child::None, false, nullptr, false, false, false, false, false},
        EnablingCase{"AWindowWithoutEditor", Root::Exact, "C:\\src\\Main.asm", false, Child::OtherWindow, false, nullptr, false, false, false, true, false},
        EnablingCase{"AKnownObjectSelected", Root::Exact, "C:\\src\\Main.asm", false, Child::SourceEditor, false, "Button", false, true, false, true, true},
        EnablingCase{"AnUnknownWordSelected", Root::Exact, "C:\\src\\Main.asm", false, Child::SourceEditor, false, "Nothing", false, true, false, true, false},
        EnablingCase{"AKnownObjectWithoutRoot", Root::Unset, "C:\\src\\Main.asm", false, Child::SourceEditor, false, "Button", false, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::addin_test
