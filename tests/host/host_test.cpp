// The stand-in host with the fake add-in loaded: loading and masks, the
// add-in's menu item, notifications, the records at their offsets, the host
// procedures, the accelerator table of the message loop and the output
// windows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/fake_addin/fake_addin_api.h"
#include "host/output_window.h"
#include "host/standin_host.h"

namespace morvane::standin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The bare name works for both loads: Start puts the program directory in front of it for the
// test's own handle, and the host is given it as it stands.
constexpr char kFakeAddInName[] = "FakeAddIn.dll";

// Reads 32 bits at a byte offset without going through the record structs, so a test sees the
// layout as an add-in does. The memcpy needs no alignment and breaks no aliasing rule.
std::uint32_t ReadWord(const void* record, std::size_t offset) {
  std::uint32_t value = 0;
  std::memcpy(&value, static_cast<const std::uint8_t*>(record) + offset, sizeof value);
  return value;
}

// Narrows a pointer for comparison with ReadWord. Nothing is lost, because host_records.h asserts
// that pointers are 4 bytes.
std::uint32_t WordOf(const void* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

// The buffer starts zeroed, so when GetClassNameA fails the answer is an empty string and the
// comparison fails cleanly. Names are cut at 63 characters.
std::string ClassOf(HWND window) {
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof name);
  return name;
}

// A file in the temporary directory, removed at scope end.
class TempFile {
 public:
  TempFile(const std::string& name, const std::string& text) {
    char directory[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, directory);
    // GetTempPathA ends its answer with a backslash, so the name can follow directly.
    path_ = std::string(directory) + name;
    // Binary mode keeps "\r\n" byte for byte. The stream is a temporary that closes at the end of
    // this statement, so the whole text is on disk before the host opens the file.
    std::ofstream(path_, std::ios::binary) << text;
  }
  // A copy would share the path, and whichever object died first would delete the file under the
  // other.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { ::DeleteFileA(path_.c_str()); }
  const std::string& Path() const { return path_; }
  // Goes to the disk on each call, so it shows what the host has really written. A missing file
  // reads as an empty string.
  std::string Read() const {
    std::ifstream file(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

 private:
  std::string path_;
};

// The host with the fake add-in installed, and the fake's own exports.
class HostTest : public ::testing::Test {
 protected:
  // Every test starts with a loaded add-in. A test that needs other masks or options calls Start
  // again, which throws this host away.
  void SetUp() override { Start(AllNotifications(), 3); }

  // Builds a fresh host around a freshly loaded add-in and may be called repeatedly within a test.
  // The masks go in before the host loads the add-in, because the host reads them while loading. A
  // failed ASSERT leaves only this function, so when a test body calls Start itself, the lines
  // after that call still run.
  void Start(NotificationMasks masks, DWORD options) {
    host_.reset();
    // Lets go of the old library before loading again. In the next line LoadLibraryA runs before
    // Reset frees anything, so without this step it would only raise the reference count of the
    // module already in memory, and the fake would keep its old log and counters.
    preload_.Reset();
    preload_.Reset(::LoadLibraryA((StandinHost::ProgramDirectory() + kFakeAddInName).c_str()));
    ASSERT_TRUE(preload_) << "FakeAddIn.dll next to the test program";
    // Sets the masks through the test's own handle. The host's later load finds the same module in
    // memory, so the values are still there when it asks for them.
    Export<fake::SetMasksExport>("FakeSetMasks")(masks.first, masks.second, masks.third);
    host_.emplace();
    addIn_ = host_->LoadAddIn(kFakeAddInName, options);
    ASSERT_NE(addIn_, nullptr) << host_->LoadError();
  }

  // Proc supplies the signature and calling convention, and nothing checks it against the library,
  // so it must match the export exactly. Callers call the result at once, so the name must be one
  // the library exports.
  template <typename Proc>
  Proc Export(const char* name) const {
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(::GetProcAddress(preload_.Get(), name)));
  }

  StandinHost& Host() { return *host_; }
  ProcRecord& Procs() { return host_->Procs(); }
  // Copies the fake's log entry by entry into a snapshot. Later events don't change a vector
  // already returned, so a test has to call this again after each action it wants to observe.
  std::vector<fake::Notification> Notifications() const {
    std::vector<fake::Notification> all;
    const UINT count = Export<fake::NotificationCountExport>("FakeNotificationCount")();
    for (UINT i = 0; i < count; ++i) {
      fake::Notification entry{};
      Export<fake::NotificationAtExport>("FakeNotificationAt")(i, &entry);
      all.push_back(entry);
    }
    return all;
  }
  // Keeps only the message numbers, in log order, for tests that check which notifications came
  // and in what sequence.
  std::vector<UINT> Messages() const {
    std::vector<UINT> messages;
    for (const fake::Notification& entry : Notifications()) messages.push_back(entry.message);
    return messages;
  }
  // Loading the add-in and opening windows can already leave entries in the log. Tests that
  // compare the whole list call this just before the action under test.
  void ClearNotifications() const { Export<fake::ClearNotificationsExport>("FakeClearNotifications")(); }
  UINT CommandId() const { return Export<fake::CommandIdExport>("FakeCommandId")(); }
  UINT CommandRuns() const { return Export<fake::CommandRunsExport>("FakeCommandRuns")(); }

  // Members are destroyed in reverse order of declaration, so this one has to stay above host_.
  OwnedModule preload_;  // freed after the host, which holds the library too
  std::optional<StandinHost> host_;
  // Belongs to the current host_. Start assigns it anew after each load, so a copy taken before a
  // second Start must not be used afterwards.
  LoadedAddIn* addIn_ = nullptr;
};

// ---------------------------------------------------------------- loading

TEST_F(HostTest, ReadsTheThreeMasksFromEaxEcxEdx) {
  // Each mask has a different pattern, so two registers read in the wrong order would show up. The
  // option value 2 also differs from the 3 that SetUp passes, which proves the second load is the
  // one being examined.
  Start(NotificationMasks{0x11111111, 0x00002200, 0x00330000}, 2);
  EXPECT_EQ(addIn_->Masks().first, 0x11111111u);
  EXPECT_EQ(addIn_->Masks().second, 0x00002200u);
  EXPECT_EQ(addIn_->Masks().third, 0x00330000u);
  EXPECT_EQ(Export<fake::InstalledFrameExport>("FakeInstalledFrame")(), Host().FrameWindow());
  EXPECT_EQ(Export<fake::InstalledOptionsExport>("FakeInstalledOptions")(), 2u);
}

TEST_F(HostTest, ReadsTheOptionTableUpToItsEndRecord) {
  ASSERT_EQ(addIn_->Options().size(), 2u);
  EXPECT_EQ(addIn_->Options()[0].caption, "&First option");
  EXPECT_EQ(addIn_->Options()[0].mask, 1u);
  EXPECT_EQ(addIn_->Options()[1].caption, "&Second option");
  EXPECT_EQ(addIn_->Options()[1].value, 2u);
  // Two calls must answer the same address, so the table has to be one lasting object and not
  // something built for each call.
  EXPECT_EQ(addIn_->GetOptionsExport()(), addIn_->GetOptionsExport()());
}

TEST_F(HostTest, DefaultMasksOfTheFakeAskForEveryNotification) {
  EXPECT_EQ(addIn_->Masks().first, AllNotifications().first);
  EXPECT_EQ(addIn_->Masks().second, AllNotifications().second);
  EXPECT_EQ(addIn_->Masks().third, 0u);
}

// The first path names no file, so loading itself fails. The second names a real system library
// that loads but has none of the add-in interface. The final count of 1 shows that neither attempt
// left a half-loaded entry beside the fake.
TEST_F(HostTest, LoadFailuresSayWhy) {
  struct Row {
    const char* path;
    const char* message;
  };
  const Row rows[] = {
      {"C:\\no\\such\\AddIn.dll", "LoadLibrary failed"},
      {"C:\\windows\\system32\\version.dll", "lacks one of the exports"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(Host().LoadAddIn(row.path, 0), nullptr);
    EXPECT_THAT(Host().LoadError(), HasSubstr(row.message));
  }
  EXPECT_EQ(Host().AddIns().AddIns().size(), 1u);
}

// ------------------------------------------------------------------ menus

TEST_F(HostTest, TheAddInsItemAppearsInTheProjectPopup) {
  // The host is new and the fake asks for one identifier, so it receives the first one, 30001.
  EXPECT_EQ(CommandId(), kFirstAddInCommandId);
  EXPECT_EQ(Host().Frame().CommandIdsHandedOut(), 1u);
  const std::optional<MenuEntry> project = Host().MenuItem(kProjectMenuId);
  ASSERT_TRUE(project);
  ASSERT_NE(project->popup, nullptr);
  const std::vector<MenuEntry> items = ReadMenu(project->popup);
  // Item 0 was in the popup before the add-in came; the add-in's own item is appended after it at
  // index 1.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].id, CommandId());
  EXPECT_EQ(items[1].caption, fake::kFakeCommandCaption);
  EXPECT_EQ(MenuHolding(Host().MainMenu(), CommandId()), project->popup);
}

TEST_F(HostTest, TheMenuBarHoldsTheProjectPopupUnderItsIdentifier) {
  std::vector<std::string> captions;
  for (const MenuEntry& entry : Host().MenuBar()) captions.push_back(entry.caption);
  EXPECT_THAT(captions, ElementsAre("&File", "&Edit", "&Project", "&Make", "&Window"));
  MENUITEMINFOA info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_SUBMENU;
  // FALSE makes Windows search by identifier and not by position. Add-ins find the popup this way,
  // so it needs an identifier of its own although it is not a command.
  ASSERT_TRUE(::GetMenuItemInfoA(Host().MainMenu(), kProjectMenuId, FALSE, &info));
  EXPECT_EQ(info.hSubMenu, Host().MenuItem(kProjectMenuId)->popup);
}

// The add-in hears of the popup opening first and of the command second. Since it handles the
// command itself, the host's list of carried-out commands stays empty. The fake's command selects
// output window 2 and writes there, which the text and the current number confirm.
TEST_F(HostTest, ChoosingTheAddInsCommandRunsItAndNotTheHosts) {
  ClearNotifications();
  ASSERT_TRUE(Host().ChooseMenuCommand({"&Project", "Fake command"}));
  EXPECT_EQ(CommandRuns(), 1u);
  EXPECT_EQ(Host().OutputText(2), fake::kFakeCommandOutput);
  EXPECT_EQ(Host().CurrentOutput(), 2);
  EXPECT_TRUE(Host().Frame().HostCommandsCarriedOut().empty());
  EXPECT_THAT(Messages(), ElementsAre(static_cast<UINT>(WM_INITMENUPOPUP), static_cast<UINT>(WM_COMMAND)));
  EXPECT_EQ(reinterpret_cast<HMENU>(Notifications()[0].wParam), Host().MenuItem(kProjectMenuId)->popup);
}

TEST_F(HostTest, AHostCommandTheAddInPassesOnIsCarriedOutByTheHost) {
  ASSERT_TRUE(Host().ChooseMenuCommand(kBuildCommand));
  EXPECT_THAT(Host().Frame().HostCommandsCarriedOut(), ElementsAre(kBuildCommand));
  EXPECT_EQ(CommandRuns(), 0u);
}

TEST_F(HostTest, AGrayedItemCannotBeChosen) {
  ::EnableMenuItem(Host().MainMenu(), CommandId(), MF_BYCOMMAND | MF_GRAYED);
  ClearNotifications();
  EXPECT_FALSE(Host().ChooseMenuCommand(CommandId()));
  EXPECT_EQ(CommandRuns(), 0u);
  // Opening the popup is still announced, but no WM_COMMAND follows for the grayed item. This
  // check comes before the two further attempts, so nothing they might log can disturb it.
  EXPECT_THAT(Messages(), ElementsAre(static_cast<UINT>(WM_INITMENUPOPUP)));
  EXPECT_FALSE(Host().ChooseMenuCommand(kProjectMenuId)) << "a popup is no command";
  EXPECT_FALSE(Host().ChooseMenuCommand(12345)) << "no such item";
}

// ---------------------------------------------------------- notifications

struct NotificationRow {
  const char* name;
  // Causes the notification; answers the window it is to carry.
  std::function<HWND(StandinHost&)> act;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Each row runs on its own host and add-in, so an open project or a closed frame never carries
// over into the next row. The action returns the window it expects, since some of those windows
// exist only once the action has run.
TEST_F(HostTest, HostEventsReachTheAddInAsNotifications) {
  TempFile saved("standin_saved.asm", "start:\r\n");
  const NotificationRow rows[] = {
      {"menu refresh",
       [](StandinHost& host) {
         host.RefreshAddInMenu(true);
         return host.FrameWindow();
       },
       kMenuRefreshNotification, 0, 0},
      {"operation ended",
       [](StandinHost& host) {
         host.EndHostOperation(0);
         return host.FrameWindow();
       },
       kOperationEndedNotification, 0, 0},
      {"operation failed",
       [](StandinHost& host) {
         host.EndHostOperation(1);
         return host.FrameWindow();
       },
       kOperationEndedNotification, 0, 1},
      {"project opened",
       [](StandinHost& host) {
         host.OpenProject({"a.asm"});
         return host.FrameWindow();
       },
       kProjectOpenedNotification, 0, 0},
      {"file saved",
       [&saved](StandinHost& host) {
         const HWND child = host.OpenFile(saved.Path());
         host.SaveFile(child);
         return child;
       },
       kFileSavedNotification, 0, 0},
      {"output double click",
       [](StandinHost& host) {
         host.DoubleClickOutputLine(2, 0);
         return host.Output(2);
       },
       kOutputDoubleClickNotification, 2, 0},
      {"host command",
       [](StandinHost& host) {
         host.ChooseMenuCommand(kGoCommand);
         return host.FrameWindow();
       },
       WM_COMMAND, kGoCommand, 0},
      {"close",
       [](StandinHost& host) {
         // The handle is taken before closing, so the expected value does not depend on asking a
         // host that has already shut down.
         const HWND frame = host.FrameWindow();
         host.Close();
         return frame;
       },
       WM_CLOSE, 0, 0},
  };
  for (const NotificationRow& row : rows) {
    SCOPED_TRACE(row.name);
    Start(AllNotifications(), 3);
    ClearNotifications();
    const HWND window = row.act(Host());
    std::optional<fake::Notification> found;
    for (const fake::Notification& entry : Notifications()) {
      // Actions may cause other notifications too, for instance opening a file before saving it,
      // so the log is searched by number. If the same message came more than once, the last one is
      // kept.
      if (entry.message == row.message) found = entry;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->window, window);
    EXPECT_EQ(found->wParam, row.wParam);
    EXPECT_EQ(found->lParam, row.lParam);
  }
}

TEST_F(HostTest, ActivatingAnotherFileWindowNotifiesBothWindows) {
  const HWND first = Host().OpenEditor("C:\\src\\First.asm", "");
  // The window opened last is the active one, so activating the first makes the second lose
  // activation.
  const HWND second = Host().OpenEditor("C:\\src\\Second.asm", "");
  ClearNotifications();
  Host().Activate(first);
  std::vector<fake::Notification> activations;
  for (const fake::Notification& entry : Notifications()) {
    if (entry.message == kChildActivationNotification) activations.push_back(entry);
  }
  ASSERT_EQ(activations.size(), 2u);
  // The window losing activation hears of it first, with itself as wParam.
  EXPECT_EQ(activations[0].window, second);
  EXPECT_EQ(reinterpret_cast<HWND>(activations[0].wParam), second);
  EXPECT_EQ(activations[1].window, first);
  EXPECT_EQ(reinterpret_cast<HWND>(activations[1].wParam), second);
  EXPECT_EQ(reinterpret_cast<HWND>(activations[1].lParam), first);
  EXPECT_EQ(activations[1].activeChild, first) << "the handle record is current when the add-in hears of it";
}

// Causes a menu refresh, an operation end, window activations, a broadcast and a command, while
// only bit 0 of the first mask is set. The command alone may arrive.
TEST_F(HostTest, OnlyNotificationsTheMasksAskForAreDelivered) {
  Start(NotificationMasks{1u << 0, 0, 0}, 3);  // WM_COMMAND only
  ClearNotifications();
  Host().RefreshAddInMenu(true);
  Host().EndHostOperation(0);
  Host().OpenEditor("C:\\src\\Only.asm", "");
  // The broadcast is filtered by its last argument, 8, against the add-in's second mask. That mask
  // is 0 here, so they share no bit and nothing is delivered.
  Host().Procs().broadcast(Host().FrameWindow(), kWindowProcReplacedNotification, 1, 2, 8);
  Host().ChooseMenuCommand(kGoCommand);
  EXPECT_THAT(Messages(), ElementsAre(static_cast<UINT>(WM_COMMAND)));
}

// Works on the mask functions alone, without host or library, so it needs no fixture.
TEST(NotificationMasks, EveryNotificationHasItsOwnBit) {
  struct Row {
    UINT message;
    // Which mask word holds the bit, counted from 1: the replaced window procedure is in the
    // second, the other rows in the first.
    int mask;
    std::uint32_t bit;
  };
  const Row rows[] = {
      {WM_COMMAND, 1, 1u << 0},
      {WM_CLOSE, 1, 1u << 2},
      {WM_INITMENUPOPUP, 1, 1u << 3},
      {kOperationEndedNotification, 1, 1u << 5},
      {kProjectOpenedNotification, 1, 1u << 13},
      {kMenuRefreshNotification, 1, 1u << 14},
      {kFileSavedNotification, 1, 1u << 18},
      {kChildActivationNotification, 1, 1u << 21},
      {kOutputDoubleClickNotification, 1, 1u << 30},
      {kWindowProcReplacedNotification, 2, 1u << 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    const std::optional<MaskBit> bit = MaskBitFor(row.message);
    ASSERT_TRUE(bit);
    EXPECT_EQ(bit->mask, row.mask);
    EXPECT_EQ(bit->bit, row.bit);
    EXPECT_TRUE(WantsNotification(AllNotifications(), row.message));
  }
  // A message without a bit gives an empty optional, and it is unwanted even when every known
  // notification is asked for.
  EXPECT_FALSE(MaskBitFor(0x0400));
  EXPECT_FALSE(WantsNotification(AllNotifications(), 0x0400));
}

// ---------------------------------------------------------------- records

TEST_F(HostTest, TheHandleRecordHoldsTheHostsWindowsAtTheirOffsets) {
  // An editor must be open first, or the active-child and active-editor fields would have no
  // window to compare with.
  const HWND child = Host().OpenEditor("C:\\src\\Main.asm", "start:\r\n");
  const auto* handles =
      reinterpret_cast<const void*>(::SendMessageA(Host().FrameWindow(), kGetHandleRecordMessage, 0, 0));
  ASSERT_NE(handles, nullptr);
  EXPECT_EQ(ReadWord(handles, 0x04), WordOf(::GetMenu(Host().FrameWindow())));
  EXPECT_EQ(ClassOf(reinterpret_cast<HWND>(ReadWord(handles, 0x10))), "MDIClient");
  EXPECT_EQ(ReadWord(handles, 0x14), WordOf(child));
  const HWND editor = reinterpret_cast<HWND>(ReadWord(handles, 0x18));
  EXPECT_EQ(ClassOf(editor), "RAEdit");
  EXPECT_EQ(::GetParent(editor), child);
  EXPECT_EQ(ClassOf(reinterpret_cast<HWND>(ReadWord(handles, 0x50))), "StandinTip");
  EXPECT_EQ(ReadWord(handles, 0x70), ReadWord(handles, 0x74)) << "output 1 is current at start";
  for (const std::size_t offset : {0x74u, 0x78u, 0x7Cu}) {
    EXPECT_EQ(ClassOf(reinterpret_cast<HWND>(ReadWord(handles, offset))), kOutputClassName) << offset;
  }
  const HWND list = reinterpret_cast<HWND>(ReadWord(handles, 0x9C));
  EXPECT_EQ(ClassOf(list), "ListBox");
  EXPECT_NE(::GetWindowLongA(list, GWL_STYLE) & LBS_OWNERDRAWFIXED, 0);
  const HACCEL table = reinterpret_cast<HACCEL>(ReadWord(handles, 0xB4));
  // With a null buffer CopyAcceleratorTableA copies nothing and returns the number of entries.
  EXPECT_EQ(::CopyAcceleratorTableA(table, nullptr, 0), static_cast<int>(HostFrame::HostAccelerators().size()));
}

TEST_F(HostTest, TheDataAndProcedureRecordsHoldTheirFieldsAtTheirOffsets) {
  // Each record is fetched once and read again after the project opens. The new values must appear
  // at the same address, because an add-in may keep the pointer.
  const auto* data = reinterpret_cast<const void*>(::SendMessageA(Host().FrameWindow(), kGetDataRecordMessage, 0, 0));
  const auto* procs = reinterpret_cast<const void*>(::SendMessageA(Host().FrameWindow(), kGetProcRecordMessage, 0, 0));
  ASSERT_NE(data, nullptr);
  ASSERT_NE(procs, nullptr);
  EXPECT_NE(ReadWord(data, 0x14), 0u) << "file-name buffer";
  EXPECT_EQ(ReadWord(data, 0x44), 0u) << "no project yet";
  EXPECT_EQ(ReadWord(data, 0x80), 0u);
  EXPECT_EQ(ReadWord(data, 0xB0), 1u);
  Host().OpenProject({"C:\\src\\a.asm"});
  EXPECT_EQ(ReadWord(data, 0x44), 1u);
  // EXPECT_STREQ stops at the first zero byte, so this compares only the first entry of the list.
  EXPECT_STREQ(reinterpret_cast<const char*>(ReadWord(data, 0x80)), "1=C:\\src\\a.asm");
  for (const std::size_t offset : {0x08u, 0x0Cu, 0x10u, 0x18u, 0x3Cu, 0x58u, 0x6Cu}) {
    EXPECT_NE(ReadWord(procs, offset), 0u) << offset;
  }
}

TEST_F(HostTest, FileWindowsCarryTheirIdentifierMarkerAndEditor) {
  struct Row {
    const char* title;
    ChildKind kind;
    LONG marker;
    bool hasEditor;
  };
  const Row rows[] = {
      {"C:\\src\\One.asm", ChildKind::SourceEditor, kSourceEditorMarker, true},
      {"C:\\src\\Notes.txt", ChildKind::OtherWindow, 0, false},
      {"C:\\src\\Two.inc", ChildKind::SourceEditor, kSourceEditorMarker, true},
  };
  // Every file window uses up a number, with or without an editor: the three rows expect 65001,
  // 65002 and 65003.
  UINT id = kFirstFileWindowId;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.title);
    const HWND child = Host().OpenEditor(row.title, "text", row.kind);
    EXPECT_EQ(static_cast<UINT>(::GetDlgCtrlID(child)), id++);
    EXPECT_EQ(WindowText(child), row.title);
    EXPECT_EQ(::GetWindowLongA(child, 0), row.marker);
    const HWND editor = reinterpret_cast<HWND>(::GetWindowLongPtrA(child, GWLP_USERDATA));
    EXPECT_EQ(editor != nullptr && ClassOf(editor) == "RAEdit", row.hasEditor);
    EXPECT_EQ(Host().Handles().activeChild, child);
    EXPECT_EQ(Host().Handles().activeEditor, row.hasEditor ? editor : nullptr);
  }
}

TEST_F(HostTest, TheEditorsPrivateRecordNamesItsPanesAndLineHeight) {
  const HWND child = Host().OpenEditor("C:\\src\\Main.asm", "start:\r\n");
  const HWND editor = StandinHost::EditorOf(child);
  const auto* record = reinterpret_cast<const void*>(::GetWindowLongPtrA(editor, 0));
  ASSERT_NE(record, nullptr);
  const HWND first = reinterpret_cast<HWND>(ReadWord(record, 16));
  const HWND second = reinterpret_cast<HWND>(ReadWord(record, 64));
  EXPECT_EQ(::GetParent(first), editor);
  EXPECT_EQ(::GetParent(second), editor);
  EXPECT_NE(first, second);
  // The height of a text line is the sum of two fields, font height at 0x19C and line spacing at
  // 0x1B0.
  const auto lineHeight = static_cast<int>(ReadWord(record, 0x19C) + ReadWord(record, 0x1B0));
  EXPECT_GT(lineHeight, 8);
  EXPECT_EQ(lineHeight, StandinHost::EditorControlOf(child)->LineHeight());
}

// ------------------------------------------------------------- procedures

TEST_F(HostTest, OutputProceduresSelectAndClearTheCurrentWindow) {
  Procs().selectOutput(3);
  EXPECT_EQ(Host().CurrentOutput(), 3);
  EXPECT_EQ(Host().Handles().currentOutput, Host().Output(3));
  // Tests the style bit of the window itself. IsWindowVisible would also depend on every parent
  // being visible.
  EXPECT_NE(::GetWindowLongA(Host().Output(3), GWL_STYLE) & WS_VISIBLE, 0);
  EXPECT_EQ(::GetWindowLongA(Host().Output(1), GWL_STYLE) & WS_VISIBLE, 0);
  ::SetWindowTextA(Host().Output(3), "old");
  ::SetWindowTextA(Host().Output(1), "kept");
  Procs().clearOutput();
  EXPECT_EQ(Host().OutputText(3), "");
  EXPECT_EQ(Host().OutputText(1), "kept");
  // Only 1 to 3 are valid. A refused number answers 0 and leaves the current window as it was.
  EXPECT_EQ(Procs().selectOutput(4), 0u);
  EXPECT_EQ(Host().CurrentOutput(), 3);
}

TEST_F(HostTest, AddFileToProjectAppendsANewEntryOnce) {
  EXPECT_EQ(Procs().addFileToProject("C:\\src\\b.asm", 1, 0), 0u) << "no project";
  Host().OpenProject({"C:\\src\\a.asm"});
  EXPECT_EQ(Procs().addFileToProject("C:\\src\\b.asm", 1, 0), 1u);
  // The path differs from the entry only in letter case, so it counts as present: the call
  // succeeds but adds nothing.
  EXPECT_EQ(Procs().addFileToProject("c:\\SRC\\B.asm", 1, 0), 1u);
  // Each entry takes 14 characters and a zero, so two make 30, and four closing zeros bring the
  // length to 34. The length is passed because the constructor would otherwise stop at the first
  // zero. The literal is split so that "\0" and the digit 2 don't merge into one octal escape.
  EXPECT_EQ(Host().Frame().ProjectFileList(), std::string("1=C:\\src\\a.asm\0"
                                                          "2=C:\\src\\b.asm\0\0\0\0\0",
                                                          34));
  ASSERT_FALSE(Host().Frame().ProcedureCalls().empty());
  EXPECT_EQ(Host().Frame().ProcedureCalls().back().offset, 0x0Cu);
  EXPECT_EQ(Host().Frame().ProcedureCalls().back().arguments[1], 1u);
}

TEST_F(HostTest, AddFileToProjectStopsWhereTheListsWalkStops) {
  // The second text has no "=", so the walk over the list ends there. The new file becomes number
  // 2 and goes in before that text, which is kept: 8 + 8 + 7 gives the 23 bytes expected below.
  Host().SetProjectFileList(std::string("1=x.asm\0broken\0", 15));
  EXPECT_EQ(Procs().addFileToProject("y.inc", 1, 0), 1u);
  EXPECT_EQ(Host().Frame().ProjectFileList(), std::string("1=x.asm\0"
                                                          "2=y.inc\0"
                                                          "broken\0",
                                                          23));
}

TEST_F(HostTest, OpenFileOpensTheFileInTheBufferOnce) {
  TempFile file("standin_open.asm", "start:\r\n  ret\r\n");
  char* buffer = Host().Data().fileNameBuffer;
  std::strcpy(buffer, file.Path().c_str());
  EXPECT_EQ(Procs().openFile(1), 1u);
  const HWND child = Host().ActiveChild();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(WindowText(child), file.Path());
  EXPECT_EQ(StandinHost::EditorText(child), "start:\r\n  ret\r\n");
  // Another window becomes active, so the second openFile call has to bring the first one back.
  // The count of 2 shows that it opened no duplicate.
  Host().OpenEditor("C:\\src\\Other.asm", "");
  EXPECT_EQ(Procs().openFile(1), 1u);
  EXPECT_EQ(Host().ActiveChild(), child) << "the open window is activated again";
  EXPECT_EQ(Host().Children().size(), 2u);
  std::strcpy(buffer, "C:\\no\\such\\file.asm");
  EXPECT_EQ(Procs().openFile(1), 0u);
}

TEST_F(HostTest, WordAtCaretAnswersAGlobalBlockOrNull) {
  struct Row {
    const char* text;
    std::size_t caret;
    const char* word;  // null: no block
  };
  // In "  New Button" the word covers positions 6 to 11, so carets 6, 8 and 12 test its start, its
  // middle and the place just after it. Colons and dots end a word, while _ @ $ and ? belong to
  // it. Blank or empty text gives no block.
  const Row rows[] = {
      {"  New Button", 8, "Button"},
      {"  New Button", 12, "Button"},
      {"  New Button", 6, "Button"},
      {"OCall esi::Point.Move", 13, "Point"},
      {"a_b@c$d?e", 0, "a_b@c$d?e"},
      {"   ", 1, nullptr},
      {"", 0, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " @" + std::to_string(row.caret));
    const HWND child = Host().OpenEditor("C:\\src\\Word.asm", row.text);
    Host().PlaceCaret(child, row.caret, row.caret);
    // The procedure hands the block over to its caller, so the owner object here releases it at
    // the end of each round.
    OwnedGlobal block(Procs().wordAtCaret(StandinHost::EditorOf(child)));
    if (row.word == nullptr) {
      EXPECT_FALSE(block);
    } else {
      ASSERT_TRUE(block);
      EXPECT_STREQ(static_cast<const char*>(block.Get()), row.word);
      // GlobalAlloc may round a size up, so the block has to be at least as large as the word and
      // its zero, not exactly that size.
      EXPECT_GE(::GlobalSize(block.Get()), std::strlen(row.word) + 1);
    }
    Host().CloseFile(child);
  }
}

TEST_F(HostTest, RunHostCommandCarriesOutTheCommandWithoutTellingTheAddIn) {
  TempFile file("standin_save.asm", "old");
  const HWND child = Host().OpenFile(file.Path());
  ASSERT_NE(child, nullptr);
  Host().TypeText(StandinHost::FirstPaneOf(child), "new ");
  ClearNotifications();
  Procs().runHostCommand(kSaveFileCommand);
  EXPECT_EQ(file.Read(), "new old");
  // The saved-file notification still goes out, because it reports a result. A WM_COMMAND in this
  // list would mean the add-in had been told of the command.
  EXPECT_THAT(Host().Frame().HostCommandsCarriedOut(), ElementsAre(kSaveFileCommand));
  EXPECT_THAT(Messages(), ElementsAre(kFileSavedNotification));
}

TEST_F(HostTest, BroadcastReachesAddInsWhoseSecondMaskHasTheBits) {
  ClearNotifications();
  const HWND window = Host().FrameWindow();
  Procs().broadcast(window, kWindowProcReplacedNotification, 0x1234, 0x5678, 8);
  // 8 is bit 3, which the fake's second mask holds; 0x10 is bit 4, which it lacks. Only the first
  // broadcast arrives, and its parameters 0x1234 and 0x5678 identify it.
  Procs().broadcast(window, kWindowProcReplacedNotification, 1, 2, 0x10);
  const std::vector<fake::Notification> log = Notifications();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].window, window);
  EXPECT_EQ(log[0].message, kWindowProcReplacedNotification);
  EXPECT_EQ(log[0].wParam, 0x1234u);
  EXPECT_EQ(log[0].lParam, 0x5678);
}

// ----------------------------------------------------------- accelerators

TEST(KeyMessages, CarryScanCodeExtendedFlagAndContextBits) {
  struct Row {
    const char* name;
    UINT key;
    Modifiers modifiers;
    KeySource source;
    bool down;
    UINT message;
    LPARAM code;  // bits 16 to 25: scan code and extended flag
    bool altContext;
  };
  // The extended flag adds 0x100 to the scan code: the arrow key gives 0x150 and its keypad twin
  // 0x050. Alt alone turns the message into WM_SYSKEYDOWN, whereas Control with Alt stays
  // WM_KEYDOWN although the context bit is set.
  const Row rows[] = {
      {"down arrow", VK_DOWN, kNoModifiers, KeySource::CursorBlock, true, WM_KEYDOWN, 0x150, false},
      {"keypad down", VK_DOWN, kNoModifiers, KeySource::NumericKeypad, true, WM_KEYDOWN, 0x050, false},
      {"page up", VK_PRIOR, kNoModifiers, KeySource::CursorBlock, true, WM_KEYDOWN, 0x149, false},
      {"left windows key", VK_LWIN, kControl, KeySource::CursorBlock, true, WM_KEYDOWN, 0x15B, false},
      {"alt letter", 'X', Modifiers{false, false, true}, KeySource::CursorBlock, true, WM_SYSKEYDOWN,
       static_cast<LPARAM>(::MapVirtualKeyA('X', MAPVK_VK_TO_VSC)), true},
      {"control alt", VK_LWIN, kControlAlt, KeySource::CursorBlock, true, WM_KEYDOWN, 0x15B, true},
      {"delete key up", VK_DELETE, kControl, KeySource::CursorBlock, false, WM_KEYUP, 0x153, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const MSG message = KeyMessage(nullptr, row.key, row.down, row.modifiers, row.source);
    EXPECT_EQ(message.message, row.message);
    EXPECT_EQ(message.wParam, row.key);
    EXPECT_EQ((message.lParam >> 16) & 0x3FF, row.code);
    EXPECT_EQ((message.lParam & (1L << 29)) != 0, row.altContext);
    // Bits 30 and 31 are both set when a key is released and both clear on a first press. The cast
    // to DWORD keeps the shift from copying the sign bit.
    EXPECT_EQ((static_cast<DWORD>(message.lParam) >> 30) == 3u, !row.down);
  }
}

TEST_F(HostTest, TheMessageLoopUsesTheTableInTheHandleRecord) {
  const HWND child = Host().OpenEditor("C:\\src\\Keys.asm", "");
  // What an add-in does: a new table with its shortcut first, the old one destroyed.
  std::vector<ACCEL> entries = Host().Accelerators();
  entries.insert(entries.begin(), ACCEL{FVIRTKEY | FNOINVERT | FCONTROL, 'Q', static_cast<WORD>(CommandId())});
  ::DestroyAcceleratorTable(Host().Handles().accelerators);
  // The new handle is written straight into the record. The loop must look there for each key,
  // since a handle it had remembered would now name a destroyed table.
  Host().Handles().accelerators = ::CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size()));
  Host().PressKey(StandinHost::FirstPaneOf(child), 'Q', kControl);
  EXPECT_EQ(CommandRuns(), 1u);
  EXPECT_EQ(StandinHost::EditorText(child), "") << "a translated key types nothing";
  ASSERT_EQ(Host().Accelerators().size(), HostFrame::HostAccelerators().size() + 1);
  // A refresh puts the host's own table back, so the add-in's shortcut is gone and has to be added
  // again on each refresh.
  Host().RefreshAddInMenu(true);
  EXPECT_EQ(Host().Accelerators().size(), HostFrame::HostAccelerators().size()) << "a fresh table before 0x046F";
}

TEST_F(HostTest, AShortcutOpensItsPopupFirstAndIsDroppedWhenItsItemIsGrayed) {
  TempFile file("standin_keys.asm", "x");
  const HWND child = Host().OpenFile(file.Path());
  const HWND pane = StandinHost::FirstPaneOf(child);
  ClearNotifications();
  Host().PressKey(pane, 'S', kControl);
  EXPECT_THAT(Host().Frame().HostCommandsCarriedOut(), ElementsAre(kSaveFileCommand));
  const std::vector<UINT> messages = Messages();
  // At least two, because saving the file adds its own notification after these.
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[0], static_cast<UINT>(WM_INITMENUPOPUP));
  EXPECT_EQ(messages[1], static_cast<UINT>(WM_COMMAND));

  ::EnableMenuItem(Host().MainMenu(), kSaveFileCommand, MF_BYCOMMAND | MF_GRAYED);
  Host().PressKey(pane, 'S', kControl);
  // The count stays at 1 from the first key press, so the second ran nothing. The unchanged text
  // shows that the dropped shortcut was not typed into the editor either.
  EXPECT_EQ(Host().Frame().HostCommandsCarriedOut().size(), 1u);
  EXPECT_EQ(StandinHost::EditorText(child), "x");
}

// --------------------------------------------------------- output windows

TEST_F(HostTest, OutputWindowsAppendAfterSelectingMinusOneTwice) {
  struct Step {
    std::size_t moveCaretTo;  // where something else put the caret first
    const char* text;
  };
  // The caret is moved before each append, as a click would do. At the third step the text is
  // "Working." and the caret stands at 3; without the return to the end the result would be
  // "Wor.king." and not "Working..".
  const Step steps[] = {{0, "Working"}, {0, "."}, {3, "."}, {1, "\r\nReady\r\n"}};
  for (int number = 1; number <= 3; ++number) {
    SCOPED_TRACE(number);
    const HWND output = Host().Output(number);
    ::SetWindowTextA(output, "");
    for (const Step& step : steps) {
      ::SendMessageA(output, EM_SETSEL, step.moveCaretTo, static_cast<LPARAM>(step.moveCaretTo));
      ::SendMessageA(output, EM_SETSEL, static_cast<WPARAM>(-1), -1);
      ::SendMessageA(output, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(step.text));
    }
    EXPECT_EQ(Host().OutputText(number), "Working..\r\nReady\r\n");
  }
}

TEST_F(HostTest, DoubleClickingAnOutputLinePutsItsCaretOnThatLine) {
  const HWND output = Host().Output(2);
  ::SetWindowTextA(output, "Working.\r\n  Method: Point.Move (C:\\src\\Point.asm, 42)\r\nReady\r\n");
  // Lines count from 0, so 1 is the "Method" line.
  Host().DoubleClickOutputLine(2, 1);
  // EM_GETSEL fills in only the start of the selection here, as the pointer for its end is null.
  // EM_LINEFROMCHAR then turns that position into a line number.
  DWORD start = 0;
  ::SendMessageA(output, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  EXPECT_EQ(::SendMessageA(output, EM_LINEFROMCHAR, start, 0), 1);
  ASSERT_FALSE(Notifications().empty());
  EXPECT_EQ(Notifications().back().message, kOutputDoubleClickNotification);
  EXPECT_EQ(Notifications().back().window, output);
}

}  // namespace
}  // namespace morvane::standin
