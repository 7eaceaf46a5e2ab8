// The host bridge against the stand-in host: the records read afresh, the
// accelerator table, the file enumerations, the menu operations and their
// error codes, the output windows, the editor text, the list at the caret,
// finding editors, opening and adding files, and child processes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/host_add_in.h"
#include "host/standin_host.h"
#include "support/temp_directory.h"

namespace morvane::shell {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using standin::HostSettings;
using standin::StandinHost;
using namespace std::string_view_literals;

// Google Test builds a new fixture for each test, so a host and a bridge are not shared between
// tests. Tests change the records or windows through host_, call bridge_, and then read the
// outcome back through host_, so both ends of an operation are observed.
class HostBridgeTest : public ::testing::Test {
 protected:
  // Init runs in the constructor body, after both members exist, because it needs the frame window
  // of a host that is already built. The option value 3 comes back in the first test through
  // Options().
  HostBridgeTest() : host_(HostSettings{.visible = false}) { bridge_.Init(host_.FrameWindow(), 3); }

  // Declared before bridge_, so the host is built first and destroyed last; the bridge holds
  // addresses of records that live in the host.
  StandinHost host_;
  HostAddIn bridge_;
};

template <typename Record>
std::uintptr_t AddressOf(Record& record) {
  // The bridge reports record addresses as integers, so the pointer is turned into the same type
  // for a plain comparison.
  return reinterpret_cast<std::uintptr_t>(&record);
}

// The bridge must point at the host's own records, not at copies, so addresses are compared rather
// than contents.
TEST_F(HostBridgeTest, InitKeepsFrameAndOptionsAndTheAddressesOfTheThreeRecords) {
  EXPECT_EQ(bridge_.HostWindow(), host_.FrameWindow());
  EXPECT_EQ(bridge_.Options(), 3u);
  EXPECT_EQ(bridge_.HostHandles().Address(), AddressOf(host_.Handles()));
  EXPECT_EQ(bridge_.HostProcs().Address(), AddressOf(host_.Procs()));
  EXPECT_EQ(bridge_.HostData().Address(), AddressOf(host_.Data()));
  EXPECT_EQ(bridge_.Owner(), nullptr);
}

TEST_F(HostBridgeTest, FieldsAreReadAfreshEveryTime) {
  host_.Data().projectOpen = 0;
  EXPECT_EQ(bridge_.HostData().Get(data_record::kProjectOpen), 0u);
  // The value changes between two reads with no new Init. A bridge that had copied the record at
  // Init would still answer 0 on the second read.
  host_.Data().projectOpen = 1;
  EXPECT_EQ(bridge_.HostData().Get(data_record::kProjectOpen), 1u);
  EXPECT_EQ(bridge_.HostHandles().Get(handle_record::OutputWindow(2)), host_.Output(2));
  EXPECT_EQ(bridge_.HostHandles().Get(handle_record::kCompletionList), host_.Handles().completionList);
}

bool SameAccelerator(const ACCEL& a, const ACCEL& b) {
  // The mask drops bit 0x80 of fVirt, so entries that differ in that bit alone count as equal.
  // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL and FALT all lie below it and are still compared.
  return (a.fVirt & 0x7F) == (b.fVirt & 0x7F) && a.key == b.key && a.cmd == b.cmd;
}

TEST_F(HostBridgeTest, AddAcceleratorPutsTheNewEntryInFrontOfTheHostsTable) {
  std::vector<ACCEL> hostTable;
  // Twenty entries, Ctrl+A to Ctrl+T, with commands 100 to 119. Ctrl+L is among them at index 11
  // with command 111, so the entry added below shares its key with one the host already has.
  for (WORD i = 0; i < 20; ++i) hostTable.push_back(ACCEL{FVIRTKEY | FCONTROL, static_cast<WORD>('A' + i), static_cast<WORD>(100 + i)});
  // The old handle is kept until the new table stands in the record, so the record does not hold a
  // destroyed table at any step.
  const HACCEL old = host_.Handles().accelerators;
  host_.Handles().accelerators = ::CreateAcceleratorTableA(hostTable.data(), static_cast<int>(hostTable.size()));
  ::DestroyAcceleratorTable(old);

  // 0x0B is FVIRTKEY, FNOINVERT and FCONTROL (1 + 2 + 8), which makes this Ctrl+L.
  bridge_.AddAccelerator(0x0B, 'L', 30014);

  const std::vector<ACCEL> table = host_.Accelerators();
  ASSERT_EQ(table.size(), 21u);
  EXPECT_TRUE(SameAccelerator(table[0], ACCEL{0x0B, 'L', 30014}));
  // The old entries move back by one and keep their order: hostTable[0] is expected at table[1],
  // hostTable[19] at table[20]. The host's own Ctrl+L stays as well, at index 12.
  for (std::size_t i = 0; i < hostTable.size(); ++i) EXPECT_TRUE(SameAccelerator(table[i + 1], hostTable[i])) << i;
}

TEST_F(HostBridgeTest, AddAcceleratorOnAnEmptySlotMakesAOneEntryTable) {
  const HACCEL old = host_.Handles().accelerators;
  // With a null handle there is no table whose entries could be carried over, so the result must
  // hold the new entry alone.
  host_.Handles().accelerators = nullptr;
  ::DestroyAcceleratorTable(old);

  // 0x1B is 0x0B plus FALT (16), so the modifiers are Ctrl and Alt and the key is the left Windows
  // key.
  bridge_.AddAccelerator(0x1B, VK_LWIN, 30021);

  const std::vector<ACCEL> table = host_.Accelerators();
  ASSERT_EQ(table.size(), 1u);
  EXPECT_TRUE(SameAccelerator(table[0], ACCEL{0x1B, VK_LWIN, 30021}));
}

// --- File enumerations ---------------------------------------------------------

struct VisitLog {
  // Static because the walk takes a plain function pointer, which cannot carry an object. Paths
  // are copied into strings, so the log stays valid after the walk whatever becomes of the pointer
  // it was given.
  static inline std::vector<std::string> visited;
  static inline std::string stopAt;
  // Answers 0 to end the walk and 1 to go on. The path is logged before the comparison, so the one
  // that stops the walk is itself part of the log.
  static std::uint32_t Visit(HostAddIn&, const char* path) {
    visited.emplace_back(path);
    return visited.back() == stopAt ? 0 : 1;
  }
  // Clears what an earlier test left in the static members, so a VisitLog must be constructed
  // before the walk it is to record. The object itself holds no data.
  explicit VisitLog(std::string stop = {}) {
    visited.clear();
    stopAt = std::move(stop);
  }
};

struct ProjectListCase {
  const char* name;
  // A string_view written with the sv suffix, because the list contains zero bytes between its
  // entries; a plain C string would end at the first of them.
  std::string_view raw;  // as the host hands it out, end mark included
  const char* stopAt;
  std::vector<std::string> expected;
};

class ProjectFileWalk : public HostBridgeTest, public ::testing::WithParamInterface<ProjectListCase> {};

TEST_P(ProjectFileWalk, VisitsThePathsOfTheListAsItsRulesSay) {
  const ProjectListCase& row = GetParam();
  host_.SetProjectFileList(row.raw);
  // Constructed right before the walk for its effect on the static members; the variable is not
  // read afterwards.
  const VisitLog log(row.stopAt);
  // The answer is 0 for a full walk, an early stop and an empty list alike, so it does not tell a
  // caller how far the walk came.
  EXPECT_EQ(bridge_.EnumProjectFiles(&VisitLog::Visit), 0u);
  EXPECT_THAT(VisitLog::visited, ElementsAreArray(row.expected));
}

// Each entry is a key, an equals sign and a path. In "1=C:\a=b\z.asm" the split is at the first
// equals sign, so the second one stays in the path. An empty path is skipped and the walk goes on
// to y.inc, while "junk", with no equals sign at all, ends it, so the y.inc behind it is not
// reached.
INSTANTIATE_TEST_SUITE_P(
    Lists, ProjectFileWalk,
    ::testing::Values(
        ProjectListCase{"EmptyPathsAreSkipped", "k1=x.asm\0k2=\0k3=y.inc\0\0\0\0\0"sv, "", {"x.asm", "y.inc"}},
        ProjectListCase{"ACallbackAnswering0EndsTheWalk", "k1=x.asm\0k2=\0k3=y.inc\0\0\0\0\0"sv, "x.asm", {"x.asm"}},
        ProjectListCase{"AnEntryWithoutEqualsEndsTheWalk", "k1=x.asm\0junk\0k3=y.inc\0\0\0\0\0"sv, "", {"x.asm"}},
        ProjectListCase{"TheWholePathAfterTheFirstEquals", "1=C:\\a=b\\z.asm\0\0\0\0\0"sv, "", {"C:\\a=b\\z.asm"}},
        ProjectListCase{"AnEmptyList", "\0\0\0\0"sv, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostBridgeTest, EnumProjectFilesWithoutAListCallsNothing) {
  // A null list pointer is a case of its own, apart from a list that is present but empty; both
  // must lead to no call.
  host_.Data().projectFiles = nullptr;
  const VisitLog log;
  EXPECT_EQ(bridge_.EnumProjectFiles(&VisitLog::Visit), 0u);
  EXPECT_THAT(VisitLog::visited, IsEmpty());
}

TEST_F(HostBridgeTest, EnumOpenFilesVisitsOnlyFileWindowIdentifiers65001To65499) {
  // Both limits are tested from both sides: 65000 and 65500 are just outside the range, 65001 and
  // 65499 are its first and last members.
  const std::vector<std::pair<const char*, int>> windows{
      {"below.asm", 65000}, {"first.asm", 65001}, {"last.asm", 65499}, {"above.asm", 65500}};
  for (const auto& [title, id] : windows) {
    const HWND child = host_.OpenEditor(title, "");
    ::SetWindowLongPtrA(child, GWLP_ID, id);
  }
  const VisitLog log;
  bridge_.EnumOpenFiles(&VisitLog::Visit);
  // Unordered, since the test does not depend on the order in which Windows enumerates child
  // windows.
  EXPECT_THAT(VisitLog::visited, UnorderedElementsAre("first.asm", "last.asm"));
}

TEST_F(HostBridgeTest, EnumOpenFilesStopsWhenTheCallbackAnswers0) {
  host_.OpenEditor("one.asm", "");
  host_.OpenEditor("two.asm", "");
  const VisitLog log;
  // A lambda without captures converts to the function pointer the enumeration takes, and it
  // reaches the shared log through the static member.
  bridge_.EnumOpenFiles([](HostAddIn&, const char* path) -> std::uint32_t {
    VisitLog::visited.emplace_back(path);
    return 0;
  });
  // Two editors are open and both would qualify, so a count of 1 shows that the 0 ended the walk.
  // Which of the two came first is left open.
  EXPECT_EQ(VisitLog::visited.size(), 1u);
}

// --- Menus ---------------------------------------------------------------------

TEST_F(HostBridgeTest, AddMenuItemBuildsPopupsWithTheirOwnIdentifiers) {
  // With MF_POPUP the answer is the handle of the new popup as an integer, as compared with
  // top->popup below; the plain item and the separator answer 1.
  const std::uintptr_t popup = bridge_.AddMenuItem(kMenuBar, 30001, MF_POPUP, "&Top");
  ASSERT_NE(popup, 0u);
  // The parent is named by its identifier, 30001, not by the popup's handle, so the bridge has to
  // find the popup through the menu item that owns it.
  EXPECT_EQ(bridge_.AddMenuItem(30001, 30002, MF_GRAYED, "&Item"), 1u);
  // A separator keeps its identifier, which is what later lets it be found or removed by number.
  EXPECT_EQ(bridge_.AddMenuItem(30001, 30003, MF_SEPARATOR, "ignored"), 1u);

  const auto top = host_.MenuItem(30001);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->caption, "&Top");
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(top->popup), popup);
  const auto items = standin::ReadMenu(top->popup);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].id, 30002u);
  EXPECT_TRUE(items[0].grayed);
  EXPECT_EQ(items[1].id, 30003u);
  EXPECT_TRUE(items[1].separator);
  EXPECT_EQ(bridge_.ErrorCode(), 0u);
}

TEST_F(HostBridgeTest, HostMenuItemsGoIntoThePopupOfItem49901) {
  EXPECT_NE(bridge_.AddHostMenuItem(30020, MF_STRING, "Open ob&ject\tCtrl+Win"), 0u);
  const auto item = host_.MenuItem(30020);
  ASSERT_TRUE(item);
  // AddHostMenuItem takes no parent. The menu that holds the new item must be the very popup that
  // hangs on the item kHostPopupItemId.
  EXPECT_EQ(standin::MenuHolding(host_.MainMenu(), 30020), host_.MenuItem(kHostPopupItemId)->popup);
}

TEST_F(HostBridgeTest, EnableSetsAndClearsBothGrayBits) {
  bridge_.AddMenuItem(kMenuBar, 30001, MF_POPUP, "&Top");
  bridge_.AddMenuItem(30001, 30002, MF_STRING, "&Item");
  // Starts out gray, so enabling it further down is a visible change and not merely its initial
  // state.
  bridge_.AddHostMenuItem(30003, MF_GRAYED, "&Host item");

  // 0 grays an item and any other value tried here, 7 or 1, enables it. The answer is non-zero in
  // both directions because it reports that the item was found.
  EXPECT_NE(bridge_.EnableMenuItem(30002, 0), 0u);
  EXPECT_TRUE(host_.MenuItem(30002)->grayed);
  // The state is read raw because MFS_GRAYED is a value of two bits, 3. Comparing the masked state
  // with the whole value demands both, where a test for non-zero would pass with one.
  MENUITEMINFOA info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STATE;
  ::GetMenuItemInfoA(host_.MainMenu(), 30002, FALSE, &info);
  EXPECT_EQ(info.fState & MFS_GRAYED, UINT{MFS_GRAYED});

  EXPECT_NE(bridge_.EnableMenuItem(30002, 7), 0u);
  EXPECT_FALSE(host_.MenuItem(30002)->grayed);
  EXPECT_NE(bridge_.EnableHostMenuItem(30003, 1), 0u);
  EXPECT_FALSE(host_.MenuItem(30003)->grayed);
}

TEST_F(HostBridgeTest, RemovalDeletesTheItemAndItsPopup) {
  bridge_.AddMenuItem(kMenuBar, 30001, MF_POPUP, "&Top");
  bridge_.AddMenuItem(30001, 30002, MF_STRING, "&Item");
  bridge_.AddHostMenuItem(30003, MF_STRING, "&Host item");
  // Counted after the additions. 30001 sits on the bar while 30003 sits in the host's popup, so
  // removing both shortens the bar by one.
  const std::size_t barItems = host_.MenuBar().size();

  EXPECT_NE(bridge_.RemoveMenuItem(30001), 0u);
  EXPECT_NE(bridge_.RemoveHostMenuItem(30003), 0u);
  EXPECT_EQ(host_.MenuBar().size(), barItems - 1);
  EXPECT_FALSE(host_.MenuItem(30001));
  // Nobody removes 30002 directly; it must vanish together with the popup of 30001.
  EXPECT_FALSE(host_.MenuItem(30002));
  EXPECT_FALSE(host_.MenuItem(30003));
  EXPECT_EQ(bridge_.ErrorCode(), 0u);
}

struct MenuFailure {
  const char* name;
  // One signature for all operations. Those with a narrower answer widen it with uintptr_t{...}, a
  // form that would not compile if it lost bits.
  std::function<std::uintptr_t(HostAddIn&)> operation;
  std::uint32_t error;
};

class MenuFailures : public HostBridgeTest, public ::testing::WithParamInterface<MenuFailure> {};

TEST_P(MenuFailures, AnswerZeroRecordTheirCodeAndChangeNothing) {
  const auto before = host_.MenuBar();
  // AddHostMenuItem puts its items in this popup, so the popup is counted as well as the bar; an
  // operation that hit the wrong menu would show up in one of the two.
  const std::size_t popupItems = standin::ReadMenu(host_.MenuItem(kHostPopupItemId)->popup).size();
  EXPECT_EQ(GetParam().operation(bridge_), 0u);
  EXPECT_EQ(bridge_.ErrorCode(), GetParam().error);
  EXPECT_EQ(bridge_.ErrorSource(), nullptr);
  EXPECT_EQ(host_.MenuBar().size(), before.size());
  EXPECT_EQ(standin::ReadMenu(host_.MenuItem(kHostPopupItemId)->popup).size(), popupItems);
}

// Identifier 39999 is not in the menu, so lookup fails and each operation answers 0 with code
// 1101. Add is tried with a missing parent, the others with a missing item.
INSTANTIATE_TEST_SUITE_P(
    Operations, MenuFailures,
    ::testing::Values(
        MenuFailure{"AddUnderAMissingParent", [](HostAddIn& b) { return b.AddMenuItem(39999, 30002, 0, "x"); }, 1101},
        MenuFailure{"EnableAMissingItem", [](HostAddIn& b) { return std::uintptr_t{b.EnableMenuItem(39999, 1)}; }, 1101},
        MenuFailure{"EnableHostAMissingItem",
                    [](HostAddIn& b) { return std::uintptr_t{b.EnableHostMenuItem(39999, 0)}; }, 1101},
        MenuFailure{"RemoveAMissingItem", [](HostAddIn& b) { return std::uintptr_t{b.RemoveMenuItem(39999)}; }, 1101},
        MenuFailure{"RemoveHostAMissingItem",
                    [](HostAddIn& b) { return std::uintptr_t{b.RemoveHostMenuItem(39999)}; }, 1101},
        // Identifier 0 is what the add-in holds for a menu it never built;
        // it must not hit a host item that carries 0 (separators do).
        MenuFailure{"RemoveIdentifierZero", [](HostAddIn& b) { return std::uintptr_t{b.RemoveMenuItem(0)}; }, 1101},
        MenuFailure{"RemoveHostIdentifierZero",
                    [](HostAddIn& b) { return std::uintptr_t{b.RemoveHostMenuItem(0)}; }, 1101}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostBridgeTest, AFailedAppendRecords1102) {
  const HMENU mainMenu = host_.Handles().mainMenu;
  // A menu that has been destroyed leaves a handle that is no longer valid. The bar needs no
  // lookup by identifier, so the failure comes from the append itself and gets 1102, not the 1101
  // of a missing parent.
  const HMENU gone = ::CreateMenu();
  ::DestroyMenu(gone);
  host_.Handles().mainMenu = gone;
  const std::uintptr_t result = bridge_.AddMenuItem(kMenuBar, 30001, MF_STRING, "&Top");
  // The real menu goes back before the first check, so the host has its own handle again when it
  // is torn down, even if a check fails.
  host_.Handles().mainMenu = mainMenu;
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(bridge_.ErrorCode(), 1102u);
}

// --- Output windows ------------------------------------------------------------

TEST_F(HostBridgeTest, WriteOutputAppendsAtTheEndOfTheWindow) {
  bridge_.WriteOutput(2, "Working");
  ::SendMessageA(host_.Output(2), EM_SETSEL, 0, 0);  // wherever the caret is
  // The caret was just put at position 0, so the bridge must move it to the end itself; otherwise
  // the dot would land in front of "Working".
  bridge_.WriteOutput(2, ".");
  bridge_.WriteOutput(2, "\r\nReady\r\n");
  EXPECT_EQ(host_.OutputText(2), "Working.\r\nReady\r\n");
  EXPECT_EQ(host_.OutputText(1), "");
}

TEST_F(HostBridgeTest, SelectOutputAnswersTheWindowThatWasCurrent) {
  // Goes round all three windows: from 1 to 2, from 2 to 3 and from 3 back to 1. The answer must
  // be the window left, not the one entered.
  for (const std::uint32_t n : {1u, 2u, 3u}) {
    // Sets the starting window through the host itself, so each round is independent of what the
    // bridge did in the round before.
    ASSERT_TRUE(host_.Frame().SelectOutput(static_cast<int>(n)));
    EXPECT_EQ(bridge_.SelectOutput(n == 3 ? 1 : n + 1), n);
    EXPECT_EQ(host_.CurrentOutput(), static_cast<int>(n == 3 ? 1 : n + 1));
  }
}

TEST_F(HostBridgeTest, ClearOutputEmptiesTheWindowAndKeepsTheSelection) {
  bridge_.WriteOutput(1, "old one");
  bridge_.WriteOutput(2, "old two");
  // The window to be cleared is 2 and the current one is 1, so a clear that switched windows and
  // did not switch back would be noticed.
  host_.Frame().SelectOutput(1);
  bridge_.ClearOutput(2);
  EXPECT_EQ(host_.OutputText(2), "");
  EXPECT_EQ(host_.OutputText(1), "old one");
  EXPECT_EQ(host_.CurrentOutput(), 1);
}

// --- Editors -------------------------------------------------------------------

struct EditorTextCase {
  const char* name;
  const char* text;
  // Offsets into the text. The anchor may lie behind the caret, as after dragging a selection from
  // right to left.
  std::size_t anchor;
  std::size_t caret;
  const char* expected;  // null: no text at all
  std::size_t blockSize; // of the selection's block; 0 for the host's word
};

class EditorTextTest : public HostBridgeTest, public ::testing::WithParamInterface<EditorTextCase> {};

TEST_P(EditorTextTest, AnswersTheSelectionOrTheWordAtTheCaret) {
  const EditorTextCase& row = GetParam();
  const HWND child = host_.OpenEditor("Main.asm", row.text);
  host_.PlaceCaret(child, row.anchor, row.caret);
  const UniqueGlobalText text = bridge_.GetEditorText(StandinHost::EditorOf(child));
  if (row.expected == nullptr) {
    // No text is expressed by an object that tests false, and the test leaves before View() or
    // Data() is used on it.
    EXPECT_FALSE(text);
    return;
  }
  ASSERT_TRUE(text);
  EXPECT_EQ(text.View(), row.expected);
  if (row.blockSize != 0) {
    // The block must be exactly the selected characters plus the ending zero: 5 + 1 for "hello", 3
    // + 1 for "ebx". GlobalHandle leads from the data pointer back to the block that is measured.
    EXPECT_EQ(::GlobalSize(::GlobalHandle(text.Data())), row.blockSize);
  }
}

// In "New Button" offset 6 lies inside the second word, which runs from 4 to 10. In "mov   eax"
// offset 4 has a blank on either side, so no word touches the caret.
INSTANTIATE_TEST_SUITE_P(
    Selections, EditorTextTest,
    ::testing::Values(EditorTextCase{"FiveSelectedCharactersInASixByteBlock", "hello world", 0, 5, "hello", 6},
                      EditorTextCase{"ASelectionMadeBackwards", "mov ebx, Point", 7, 4, "ebx", 4},
                      EditorTextCase{"NoSelectionGivesTheHostsWord", "New Button", 6, 6, "Button", 0},
                      EditorTextCase{"NoSelectionAndNoWord", "mov   eax", 4, 4, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostBridgeTest, GetEditorTextWithoutAnEditorGivesNoText) {
  EXPECT_FALSE(bridge_.GetEditorText(nullptr));
}

TEST_F(HostBridgeTest, FindEditorControlFindsTheRAEditInsideAChild) {
  const HWND child = host_.OpenEditor("Main.asm", "x");
  EXPECT_EQ(bridge_.FindEditorControl(child), StandinHost::EditorOf(child));
  EXPECT_EQ(bridge_.FindEditorControl(nullptr), nullptr);
  // An output window is a real window but has no such control inside it, so the answer is null
  // just as for a null handle.
  EXPECT_EQ(bridge_.FindEditorControl(host_.Output(1)), nullptr);
}

struct FindByFileCase {
  const char* name;
  const char* title;
  const char* lookup;
  bool found;
};

class FindEditorByFileTest : public HostBridgeTest, public ::testing::WithParamInterface<FindByFileCase> {};

TEST_P(FindEditorByFileTest, ComparesTheFullPathForms) {
  const FindByFileCase& row = GetParam();
  // A second editor is open in every case, so a search that settled for whichever window it met
  // first would not pass.
  host_.OpenEditor("C:\\other\\Other.asm", "");
  const HWND child = host_.OpenEditor(row.title, "");
  EXPECT_EQ(bridge_.FindEditorByFile(row.lookup), row.found ? child : nullptr);
}

// Both sides are brought to their full form before they are compared: "C:\src\..\src\.\Point.asm"
// and "C:\src\lib\..\Point.asm" each reduce to "C:\src\Point.asm". The comparison that follows is
// exact, so Point.asm and point.asm differ although Windows file names usually ignore case.
INSTANTIATE_TEST_SUITE_P(
    Names, FindEditorByFileTest,
    ::testing::Values(FindByFileCase{"TheSamePath", "C:\\src\\Point.asm", "C:\\src\\Point.asm", true},
                      FindByFileCase{"DotDotSegments", "C:\\src\\Point.asm", "C:\\src\\..\\src\\.\\Point.asm", true},
                      FindByFileCase{"TheTitleNeedsExpanding", "C:\\src\\lib\\..\\Point.asm", "C:\\src\\Point.asm", true},
                      FindByFileCase{"LetterCaseCounts", "C:\\src\\Point.asm", "C:\\src\\point.asm", false},
                      FindByFileCase{"Untitled", "(Untitled)", "(Untitled)", true},
                      FindByFileCase{"AnotherFile", "C:\\src\\Point.asm", "C:\\src\\Line.asm", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostBridgeTest, FindEditorByFileUsesTheLongFormOfExistingFiles) {
  const test_support::TempDirectory directory;
  // The file has to exist on disk, because Windows can translate between short and long names only
  // for existing files.
  const std::string path = directory.WriteFile("A long file name.asm", "x");
  char shortForm[MAX_PATH] = {};
  const DWORD length = ::GetShortPathNameA(path.c_str(), shortForm, MAX_PATH);
  // Without a distinct short form the lookup would use the same string as the title and prove
  // nothing, so the test is skipped rather than passed.
  if (length == 0 || std::string(shortForm) == path) GTEST_SKIP() << "no short names on this file system";
  const HWND child = host_.OpenEditor(path, "");
  EXPECT_EQ(bridge_.FindEditorByFile(shortForm), child);
}

// --- The list at the caret -----------------------------------------------------

struct CaretCase {
  const char* name;
  // Caret position on the screen, as offsets from the screen's right and
  // bottom edges when negative.
  LONG caretX;
  LONG caretY;
  bool expectAbove;
  bool expectShiftedLeft;
  // caretY counts from the lowest caret below which the whole list fits
  // (its bottom then on the screen's last row).
  bool fromLowestFit = false;
};

class ListAtCaret : public HostBridgeTest, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(ListAtCaret, GoesBelowTheCaretsLineOrAboveItNearTheBottom) {
  const CaretCase& row = GetParam();
  const HWND child = host_.OpenEditor("Main.asm", "New ");
  const HWND editor = StandinHost::EditorOf(child);
  const HWND list = host_.Handles().completionList;
  constexpr LONG kWidth = 220;
  constexpr LONG kHeight = 160;
  ::SetWindowPos(list, nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  const LONG screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  const LONG screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  const LONG lineHeight = StandinHost::EditorControlOf(child)->LineHeight();
  // The list begins lineHeight + 3 pixels under the caret and is kHeight tall. On a screen 1080
  // high with lines of 16 that gives 1080 - 179 = 901: the list then runs from 920 to 1080, and a
  // caret at 902 would push it one pixel out.
  const LONG lowestFit = screenHeight - (lineHeight + 3 + kHeight);
  // Negative values count back from the far edge, so -10 on a screen 1080 high is row 1070. The
  // flag for the lowest fit is looked at first, hence caretY may be 0 or positive there without
  // meaning a screen row.
  const POINT caretOnScreen{row.caretX < 0 ? screenWidth + row.caretX : row.caretX,
                            row.fromLowestFit ? lowestFit + row.caretY
                            : row.caretY < 0  ? screenHeight + row.caretY
                                              : row.caretY};
  // SetCaretPos wants client coordinates, so the editor's origin on the screen is subtracted. The
  // result may lie outside the editor, which lets the test reach the screen's edges wherever the
  // editor is.
  POINT origin{0, 0};
  ::ClientToScreen(editor, &origin);
  // SetCaretPos moves the caret this thread owns, so one must exist first; without it the position
  // the bridge reads would mean nothing.
  ASSERT_TRUE(::CreateCaret(editor, nullptr, 1, 10));
  ::SetCaretPos(caretOnScreen.x - origin.x, caretOnScreen.y - origin.y);

  bridge_.ShowListAtCaret(list, editor);

  RECT rect{};
  ::GetWindowRect(list, &rect);
  ::DestroyCaret();
  EXPECT_EQ(rect.right - rect.left, kWidth);
  EXPECT_EQ(rect.bottom - rect.top, kHeight);
  // With the caret 50 pixels from the right edge a list 220 wide does not fit, so it is pushed
  // left until its right side meets the edge.
  EXPECT_EQ(rect.left, row.expectShiftedLeft ? screenWidth - kWidth : caretOnScreen.x);
  // Above the caret the gap is 3 pixels too: the top is at caret y minus 163, so the bottom is at
  // caret y minus 3. The line height plays no part there, since the caret's y is the top of its
  // line.
  EXPECT_EQ(rect.top, row.expectAbove ? caretOnScreen.y - (kHeight + 3) : caretOnScreen.y + lineHeight + 3);
  EXPECT_LE(rect.bottom, screenHeight);
  EXPECT_TRUE(::IsWindowVisible(list));
}

// The last two rows guard the 3 pixel gap in the fit check. If the check left the gap out, a list
// ending 1 or 3 pixels too low would still count as fitting.
INSTANTIATE_TEST_SUITE_P(Positions, ListAtCaret,
                         ::testing::Values(CaretCase{"Below", 100, 200, false, false},
                                           CaretCase{"TenPixelsAboveTheBottom", 100, -10, true, false},
                                           CaretCase{"NearTheRightEdge", -50, 200, false, true},
                                           CaretCase{"ListJustFitsBelow", 100, 0, false, false, true},
                                           CaretCase{"ListWouldEndOnePixelPastTheBottom", 100, 1, true, false, true},
                                           CaretCase{"ListWouldEndThreePixelsPastTheBottom", 100, 3, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostBridgeTest, ShowListAtCaretWithoutAnEditorHidesTheList) {
  const HWND list = host_.Handles().completionList;
  ::ShowWindow(list, SW_SHOWNOACTIVATE);
  // The list was made visible just before, so being hidden afterwards is the work of this call.
  bridge_.ShowListAtCaret(list, nullptr);
  EXPECT_FALSE(::IsWindowVisible(list));
}

// --- Opening files and adding them to the project ------------------------------

TEST_F(HostBridgeTest, NullPathsRecord1100) {
  EXPECT_EQ(bridge_.OpenFileInHost(nullptr), 0u);
  EXPECT_EQ(bridge_.ErrorCode(), 1100u);
  // Clears the code of the first call, so the second 1100 must come from AddFileToProject.
  bridge_.ClearError();
  EXPECT_EQ(bridge_.AddFileToProject(nullptr), 0u);
  EXPECT_EQ(bridge_.ErrorCode(), 1100u);
}

TEST_F(HostBridgeTest, OpenFileInHostHandsTheHostTheFullPath) {
  const test_support::TempDirectory directory;
  const std::string path = directory.WriteFile("Point.asm", "Method Point.Move\r\n");
  // The current directory belongs to the whole process. It is saved here and put back before the
  // first check, so a failing check cannot leave later tests in the temporary directory.
  char current[MAX_PATH] = {};
  ::GetCurrentDirectoryA(MAX_PATH, current);
  ::SetCurrentDirectoryA(directory.Path().string().c_str());
  // A bare name that resolves only through the current directory. The child window is then looked
  // up by the full path, so it would not be found if the name had been passed on as given.
  const std::uint32_t result = bridge_.OpenFileInHost("Point.asm");
  ::SetCurrentDirectoryA(current);

  EXPECT_NE(result, 0u);
  const HWND child = host_.Frame().FindChildByTitle(path);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(StandinHost::EditorText(child), "Method Point.Move\r\n");
}

TEST_F(HostBridgeTest, AddFileToProjectCreatesAMissingFileEmpty) {
  const test_support::TempDirectory directory;
  host_.OpenProject({});
  // Has content, so that creating a file where one already exists would show as the loss of
  // "kept".
  const std::string existing = directory.WriteFile("Old.inc", "kept");
  const std::string missing = directory / "New.inc";

  EXPECT_EQ(bridge_.AddFileToProject(existing.c_str()), 1u);
  EXPECT_EQ(bridge_.AddFileToProject(missing.c_str()), 1u);

  EXPECT_EQ(directory.ReadFile("Old.inc"), "kept");
  // Asks for the file's existence separately from its content, so that an empty text cannot be
  // mistaken for a file that was not created.
  EXPECT_EQ(::GetFileAttributesA(missing.c_str()) != INVALID_FILE_ATTRIBUTES, true);
  EXPECT_EQ(directory.ReadFile("New.inc"), "");
  const std::string list = host_.Frame().ProjectFileList();
  EXPECT_NE(list.find(existing), std::string::npos);
  EXPECT_NE(list.find(missing), std::string::npos);
}

// --- Child processes -----------------------------------------------------------

// Records what reaches an output window with EM_REPLACESEL.
class ReplacementRecorder {
 public:
  // Puts Proc in front of the window's own procedure. instance_ is set first because Proc depends
  // on it from the first message it receives.
  explicit ReplacementRecorder(HWND window) : window_(window) {
    instance_ = this;
    previous_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  // A copy would put the old procedure back a second time in its destructor and clear instance_
  // while the original is still recording.
  ReplacementRecorder(const ReplacementRecorder&) = delete;
  ReplacementRecorder& operator=(const ReplacementRecorder&) = delete;
  // The window gets its own procedure back before instance_ is cleared, so Proc is no longer
  // called once there is no recorder behind it.
  ~ReplacementRecorder() {
    ::SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    instance_ = nullptr;
  }
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Copies the text up to its ending zero, one entry per message, which preserves the borders
    // between chunks. The message is still passed on, so the window fills as usual.
    if (message == EM_REPLACESEL) instance_->texts_.emplace_back(reinterpret_cast<const char*>(lParam));
    return ::CallWindowProcA(instance_->previous_, window, message, wParam, lParam);
  }
  // A window procedure has no parameter for an object, so it finds the recorder here. This allows
  // one recorder at a time.
  static inline ReplacementRecorder* instance_ = nullptr;
  HWND window_;
  WNDPROC previous_ = nullptr;
  std::vector<std::string> texts_;
};

// What print_bytes writes: lines of 98 digits and CR LF.
std::string Pattern(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    // Lines are 100 bytes long, with the line break in columns 98 and 99. Since 100 is a multiple
    // of 10, the digits start again at 0 on each line: byte 97 is '7', byte 100 is '0'.
    const std::size_t column = i % 100;
    text += column == 98 ? '\r' : column == 99 ? '\n' : static_cast<char>('0' + i % 10);
  }
  return text;
}

// What an output window can hold of the bytes print_bytes writes: all but
// the zero bytes, in order.
std::string ShownPattern(std::size_t count, std::string_view stream) {
  std::string text = Pattern(count);
  // A '0' stands in columns 0, 10 and so on to 90, ten to a line. For 5000 bytes that removes 500,
  // so 4500 must arrive; anything else lost after a zero byte makes the comparison fail.
  if (stream == "zero") std::erase(text, '0');
  return text;
}

struct ProcessCase {
  const char* name;
  std::size_t count;
  // Unsigned and 32 bits wide, the full range of a Windows exit code.
  std::uint32_t exitCode;
  const char* stream;
};

class RunProcessTest : public HostBridgeTest, public ::testing::WithParamInterface<ProcessCase> {};

TEST_P(RunProcessTest, AppendsTheOutputInChunksOfAtMost1023BytesAndAnswersTheExitCode) {
  const ProcessCase& row = GetParam();
  // Text already in the window must survive, which separates appending from replacing.
  bridge_.WriteOutput(1, "before\r\n");
  // Built in steps: g++ 12 warns of a false overlap in "\"" + a string here.
  std::string command(1, '"');
  // The closing quote comes right after the program name, so a directory with blanks in it stays
  // part of one argument. Count, exit code and stream follow as separate arguments.
  command += StandinHost::ProgramDirectory() + "print_bytes.exe\" " + std::to_string(row.count) + " " +
             std::to_string(row.exitCode) + " " + row.stream;
  std::optional<std::uint32_t> exitCode;
  std::vector<std::string> chunks;
  {
    // The recorder lives for this block alone. "before" was written earlier and stays out of the
    // chunks, and the window has its own procedure again by the time its text is checked.
    const ReplacementRecorder recorder(host_.Output(1));
    exitCode = bridge_.RunProcess(command.c_str(), 1);
    chunks = recorder.Texts();
  }
  // An empty optional equals no exit code, so a child that did not start fails here even when 0 is
  // expected.
  EXPECT_EQ(exitCode, row.exitCode);
  EXPECT_EQ(host_.OutputText(1), "before\r\n" + ShownPattern(row.count, row.stream));
  std::string joined;
  for (const std::string& chunk : chunks) {
    EXPECT_LE(chunk.size(), 1023u);
    joined += chunk;
  }
  // Joining the chunks checks that none was lost, repeated or swapped, whatever their sizes were.
  EXPECT_EQ(joined, ShownPattern(row.count, row.stream));
  if (row.count > 1023) {
    // The smallest count above 1023 is 2500, which cannot fit in two chunks: 2 x 1023 is 2046.
    EXPECT_GE(chunks.size(), 3u);
  }
}

// The 1023 bytes of standard error just fill one chunk. 0xFFFFFFFF and 0xC0000005, the Windows
// code for an access violation, have the top bit set and would turn negative in a signed type;
// neither may be taken for a failure to start.
INSTANTIATE_TEST_SUITE_P(Commands, RunProcessTest,
                         ::testing::Values(ProcessCase{"LongOutputExitCode2", 2500, 2, "out"},
                                           ProcessCase{"StandardErrorToo", 1023, 7, "err"},
                                           ProcessCase{"NoOutput", 0, 0, "out"},
                                           // Far more than a pipe holds: the child never blocks for good.
                                           ProcessCase{"MoreThanAPipeHolds", 300000, 1, "out"},
                                           ProcessCase{"BothStreamsInTheOrderWritten", 70000, 255, "both"},
                                           ProcessCase{"ZeroBytesDropNothingElse", 5000, 0, "zero"},
                                           ProcessCase{"LargestExitCode", 10, 0xFFFFFFFF, "out"},
                                           ProcessCase{"ExitCodeOfAnAccessViolation", 10, 0xC0000005, "err"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostBridgeTest, ACommandThatCannotStartShowsTheMessageBoxAndAnswersNoExitCode) {
  std::vector<standin::MessageBoxSeen> seen;
  // Arranged before the command runs, because a message box is modal and would otherwise hold up
  // the test until someone closed it.
  host_.CloseMessageBoxes(seen);
  // The absence of a value sets this apart from any exit code, since every 32-bit number is a
  // possible answer of a child that did run.
  EXPECT_EQ(bridge_.RunProcess("Z:\\no\\such\\program.exe 1 2", 1), std::nullopt);
  host_.Pump();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Morvane AddIn");
  EXPECT_THAT(seen[0].texts, ::testing::Contains("CreateProcess Error"));
  EXPECT_EQ(host_.OutputText(1), "");
}

}  // namespace
}  // namespace morvane::shell
