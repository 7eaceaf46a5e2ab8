// The exports and the add-in object's lifecycle: the option table, the
// notification masks, dispatch of unknown messages, "&Hide on Run", WM_CLOSE
// twice, and faults inside a handler and during installation; and the DLL's
// version resource.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "addin_session.h"
#include "host/file_version_info.h"
#include "morvane_version.h"

namespace morvane::addin_test {
namespace {

using ::testing::Contains;

// Laid over the memory that the DLL's GetOptions returns, so the order and widths of the fields
// must match the DLL's own records.
struct OptionRecord {
  const char* caption;
  std::uint32_t mask;
  std::uint32_t value;
};

// The test takes its own reference to the library first. The DLL therefore stays mapped when the
// session inside comes and goes, and the table's address can be compared before, during and after.
TEST(AddInExports, GetOptionsAnswersTheSameTableBeforeAndAfterInstallDll) {
  const HMODULE library = ::LoadLibraryA(AddInSession::DllPath().c_str());
  ASSERT_NE(library, nullptr);
  using GetOptions = const OptionRecord*(WINAPI*)();
  // GetProcAddress returns a generic function pointer; the step through void (*)() keeps g++ from
  // warning about a cast between unlike function types.
  const auto getOptions = reinterpret_cast<GetOptions>(reinterpret_cast<void (*)()>(::GetProcAddress(library, "GetOptions")));
  ASSERT_NE(getOptions, nullptr);
  const OptionRecord* before = getOptions();
  EXPECT_EQ(getOptions(), before);

  {
    // Option word 3 sets both option bits, 1 and 2, and the table must still be the same one.
    AddInSession session(3);
    ASSERT_TRUE(session.Loaded());
    EXPECT_EQ(session.AddIn().GetOptionsExport()(), before);
  }

  EXPECT_EQ(getOptions(), before);
  EXPECT_STREQ(before[0].caption, "&Hide on Run");
  EXPECT_EQ(before[0].mask, 1u);
  EXPECT_EQ(before[0].value, 1u);
  EXPECT_STREQ(before[1].caption, "&Intelisence");
  EXPECT_EQ(before[1].mask, 2u);
  EXPECT_EQ(before[1].value, 2u);
  // Comparing the whole record covers a null caption, a zero mask and a zero value at once.
  constexpr char kZeros[sizeof(OptionRecord)] = {};
  EXPECT_EQ(std::memcmp(&before[2], kZeros, sizeof(kZeros)), 0) << "the third record is all zeros";
  ::FreeLibrary(library);
}

TEST(AddInVersion, TheVersionResourceSaysTheProjectsVersion) {
  const std::optional<standin::FileVersionInfo> info = standin::ReadFileVersionInfo(AddInSession::DllPath());
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->fileVersion, MORVANE_VERSION_TEXT);
  EXPECT_EQ(info->productVersion, MORVANE_VERSION_TEXT);
  // The fixed block of a version resource holds four numbers, so the project's text is expected
  // there with ".0" added.
  EXPECT_EQ(info->fixedFileVersion, std::string(MORVANE_VERSION_TEXT) + ".0");
  EXPECT_EQ(info->fixedProductVersion, std::string(MORVANE_VERSION_TEXT) + ".0");
}

TEST(AddInExports, InstallDllAnswersTheThreeMasksInEaxEcxEdx) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  EXPECT_EQ(session.AddIn().Masks().first, kNotificationMask1);
  EXPECT_EQ(session.AddIn().Masks().second, kNotificationMask2);
  EXPECT_EQ(session.AddIn().Masks().third, kNotificationMask3);
}

TEST(AddInExports, TheLibraryExportsThePlainNames) {
  const HMODULE library = ::LoadLibraryA(AddInSession::DllPath().c_str());
  ASSERT_NE(library, nullptr);
  for (const char* name : {"InstallDll", "GetOptions", "DllProc"}) {
    EXPECT_NE(::GetProcAddress(library, name), nullptr) << name;
  }
  // The decorated form that stdcall gives a function with eight bytes of arguments must not be
  // exported; a host looking up the plain name would miss it.
  EXPECT_EQ(::GetProcAddress(library, "InstallDll@8"), nullptr);
  ::FreeLibrary(library);
}

TEST(AddInDispatch, AMessageOutsideTheMapAnswers0) {
  AddInSession session(3);
  ASSERT_TRUE(session.Loaded());
  for (const UINT message : {0x0400u, 0x7FFFu, 0x0001u, 0x0470u}) EXPECT_EQ(session.Send(message, 1, 2), 0) << message;
}

TEST(AddInDispatch, InitMenuPopupBeforeTheMenuExistsChangesNothing) {
  // With the menu not wanted the add-in has built none, so the popup sent below is the host's own.
  // The bar must keep its size and no command identifier may be asked for.
  AddInSession session(3, HiddenHost(false));
  ASSERT_TRUE(session.Loaded());
  const auto bar = session.Host().MenuBar();
  EXPECT_EQ(session.Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(bar.front().popup), 0), 0);
  EXPECT_EQ(session.Host().MenuBar().size(), bar.size());
  EXPECT_EQ(session.Host().Frame().CommandIdsHandedOut(), 0u);
}

TEST(AddInDispatch, AHostCommandIsAnswered0SoTheHostCarriesItOut) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  ::SendMessageA(session.Host().FrameWindow(), WM_COMMAND, 20005, 0);
  // The command above went through the frame window, so the host's own handling is seen here. The
  // two sends below ask DllProc directly, where 0 means the add-in leaves the command to the host.
  EXPECT_THAT(session.Host().Frame().HostCommandsCarriedOut(), Contains(20005u));
  EXPECT_EQ(session.Command(20005), 0);
  EXPECT_EQ(session.Command(40001), 0);
}

// --- "&Hide on Run" ----------------------------------------------------------

struct Step {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

struct HideOnRunCase {
  const char* name;
  // Bit 1 is the mask of "&Hide on Run" in the option table; 2 sets only the other option.
  DWORD optionWord;
  std::vector<Step> steps;
  bool minimised;
};

// This command only leaves a run pending: the window is minimised later, when 0x0465 arrives with
// lParam 0. Command 20006 minimises without waiting.
constexpr Step kRun{WM_COMMAND, 20005, 0};
constexpr Step kRunNow{WM_COMMAND, 20006, 0};
constexpr Step kOtherCommand{WM_COMMAND, 40001, 0};
constexpr Step kEndedWith0{0x0465, 0, 0};
constexpr Step kEndedWith1{0x0465, 0, 1};

class HideOnRun : public ::testing::TestWithParam<HideOnRunCase> {};

TEST_P(HideOnRun, MinimisesTheHostOnlyInTheSequencesThatAskForIt) {
  const HideOnRunCase& row = GetParam();
  AddInSession session(row.optionWord);
  ASSERT_TRUE(session.Loaded());
  const HWND frame = session.Host().FrameWindow();
  // Without this check a frame that started out minimised would make the expected-true rows pass
  // for nothing.
  ASSERT_FALSE(::IsIconic(frame));
  // Every step must answer 0, also the one that minimises, so that the host still carries out the
  // command itself.
  for (const Step& step : row.steps) EXPECT_EQ(session.Send(step.message, step.wParam, step.lParam), 0);
  EXPECT_EQ(::IsIconic(frame) != FALSE, row.minimised);
}

// Each row starts a fresh session, so no pending run carries over. In the third row 20005 sets the
// run pending, 40001 drops it, and the closing 0x0465 finds nothing to do. In the fourth, lParam 1
// drops it, so the following lParam 0 does not minimise either.
INSTANTIATE_TEST_SUITE_P(
    Sequences, HideOnRun,
    ::testing::Values(HideOnRunCase{"RunNowMinimisesAtOnce", 1, {kRunNow}, true},
                      HideOnRunCase{"RunThenEndedWith0", 1, {kRun, kEndedWith0}, true},
                      HideOnRunCase{"RunThenAnotherCommandThenEnded", 1, {kRun, kOtherCommand, kEndedWith0}, false},
                      HideOnRunCase{"EndedWith1ClearsThePendingRun", 1, {kRun, kEndedWith1, kEndedWith0}, false},
                      HideOnRunCase{"EndedWithoutARun", 1, {kEndedWith0}, false},
                      HideOnRunCase{"OptionOffRunNow", 2, {kRunNow}, false},
                      HideOnRunCase{"OptionOffRunThenEnded", 0, {kRun, kEndedWith0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- WM_CLOSE ----------------------------------------------------------------

TEST(AddInClose, RemovesTheMenuOnceAndASecondCloseRemovesNothing) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  StandinHost& host = session.Host();
  const std::size_t barWithMenu = host.MenuBar().size();
  // Kept from before the close, because the add-in puts two of its items, kOpenObject and
  // kAddObject, into this popup of the host; the popup itself outlives them.
  const HMENU hostPopup = host.MenuItem(49901)->popup;
  const std::size_t popupWithItems = standin::ReadMenu(hostPopup).size();

  EXPECT_EQ(session.Send(WM_CLOSE), 0);
  EXPECT_EQ(host.MenuBar().size(), barWithMenu - 1);
  EXPECT_FALSE(host.MenuItem(AddInSession::Id(kObjectMenu)));
  EXPECT_FALSE(host.MenuItem(AddInSession::Id(kOpenObject)));
  EXPECT_FALSE(host.MenuItem(AddInSession::Id(kAddObject)));
  EXPECT_EQ(standin::ReadMenu(hostPopup).size(), popupWithItems - 2);
  // Counted after the first close, so the comparison at the end is about what the second close
  // does.
  const std::size_t shortcuts = host.Accelerators().size();

  EXPECT_EQ(session.Send(WM_CLOSE), 0);
  EXPECT_EQ(host.MenuBar().size(), barWithMenu - 1);
  EXPECT_EQ(standin::ReadMenu(hostPopup).size(), popupWithItems - 2);
  EXPECT_EQ(host.Accelerators().size(), shortcuts) << "the shortcuts stay";
}

// --- Faults ------------------------------------------------------------------

TEST(AddInFaults, AFaultInsideAHandlerIsCaughtByDllProc) {
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  StandinHost& host = session.Host();
  // A project must be open before its file list is replaced with address 16, which lies in the
  // lowest 64 KB that Windows never maps, so any read there faults.
  host.OpenProject({"C:\\src\\a.asm"});
  // A project list the host cannot have: reading it faults outside the
  // checks' own sections, so only DllProc's section is left to catch it.
  host.Data().projectFiles = reinterpret_cast<const char*>(std::uintptr_t{16});

  // A fault still yields a nonzero answer, so the host does not take the command for one the
  // add-in ignored.
  EXPECT_NE(session.Command(AddInSession::Id(kLocalsProject)), 0);
  EXPECT_EQ(host.OutputText(2), "Working") << "the command ends without its closing line";

  host.OpenProject({});
  EXPECT_EQ(session.Send(0x0400), 0) << "the add-in stays usable";
  EXPECT_EQ(session.Command(AddInSession::Id(kRegistersProject)), 1);
  // The exact text also shows that the unfinished "Working" of the failed command is gone and does
  // not run into this output.
  EXPECT_EQ(host.OutputText(2), "Working\r\nReady\r\n");
}

// Answers the data-record request with an address that faults when read.
WNDPROC gFrameProc = nullptr;
// Stands in front of the frame's own procedure and passes on everything but the one request. The
// add-in takes the answer 16 for the record's address and faults on reading it. The saved
// procedure is a global because a window procedure gets no context argument.
LRESULT CALLBACK FaultyDataRecordProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == standin::kGetDataRecordMessage) return 16;
  return ::CallWindowProcA(gFrameProc, window, message, wParam, lParam);
}

TEST(AddInFaults, AFaultDuringInstallationStillAnswersTheMasksAndLeavesTheAddInUsable) {
  // The hook runs after the host exists and before the add-in is installed, so the request made
  // during installation meets the faulty procedure. The original is put back before the first
  // assertion, so even an early return tears the host down with its own procedure.
  AddInSession session(0, HiddenHost(), [](StandinHost& host) {
    gFrameProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(host.FrameWindow(), GWLP_WNDPROC,
                                                               reinterpret_cast<LONG_PTR>(&FaultyDataRecordProc)));
  });
  ::SetWindowLongPtrA(session.Host().FrameWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gFrameProc));
  ASSERT_TRUE(session.Loaded());
  EXPECT_EQ(session.AddIn().Masks().first, kNotificationMask1);
  EXPECT_EQ(session.AddIn().Masks().second, kNotificationMask2);
  EXPECT_EQ(session.AddIn().Masks().third, kNotificationMask3);
  EXPECT_EQ(session.Host().Frame().CommandIdsHandedOut(), 0u) << "the menu was never built";

  EXPECT_EQ(session.Send(0x0400), 0);
  EXPECT_EQ(session.Send(WM_INITMENUPOPUP), 0);
  // Closing must also work when there is no menu to remove.
  EXPECT_EQ(session.Send(WM_CLOSE), 0);
}

}  // namespace
}  // namespace morvane::addin_test
