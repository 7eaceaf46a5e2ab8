// The dialog toolkit: the order in which a modal dialog's handlers run, what
// the dialog procedure answers inside and outside the span in which the
// window holds its object, a template that does not exist, and a handler
// that faults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/dialog_driver.h"
#include "toolkit_test_resources.h"
#include "ui/float_input_dialog.h"
#include "ui/method_setup_dialog.h"
#include "ui/modal_dialog.h"

namespace morvane::ui {
namespace {

using test_support::DialogRun;
using test_support::DialogUnderTest;
using test_support::DriveDialog;
using ::testing::ElementsAre;

// Most tests open a real modal dialog through ShowDriven, whose steps click its buttons while Show
// is still running. RecordingDialog notes each overridden handler in calls on entry, so a test can
// compare the whole order of a run, from OnInitDialog to OnDestroy. Other tests call DialogProc or
// HandleMessage directly to see the answer to a single message, also for a window without an
// object. The last one builds the dialog classes without showing them and checks their ids and
// stored arguments.
constexpr char kCaption[] = "Toolkit test";

// A modal dialog that logs every handler it runs.
class RecordingDialog final : public ModalDialog {
 public:
  // Selects how Confirm ends after it has been logged; a test sets it before showing the dialog.
  enum class ConfirmDoes { AnswerTrue, AnswerFalse, Throw, Fault };

  explicit RecordingDialog(std::uint32_t dialogId = IDD_TOOLKIT_TEST) noexcept
      : ModalDialog(nullptr, nullptr, dialogId) {}

  // The call is logged before the switch, so it appears in calls even when Confirm then throws or
  // faults.
  bool Confirm() override {
    calls.push_back("Confirm");
    switch (confirmDoes) {
      case ConfirmDoes::AnswerFalse:
        return false;
      case ConfirmDoes::Throw:
        throw std::runtime_error("Confirm failed");
      // With faultAddress left null the write raises an access violation, which is a structured
      // exception and not a C++ one. The volatile access keeps the compiler from dropping the
      // store.
      case ConfirmDoes::Fault:
        *static_cast<volatile int*>(faultAddress) = 1;
        return true;
      case ConfirmDoes::AnswerTrue:
        break;
    }
    return true;
  }
  // The focus is noted here because by the time a test's steps run it could have moved.
  void InitControls() override {
    calls.push_back("InitControls");
    focusAtInitControls = ::GetFocus();
  }
  // Forwarding to the base is what ends the dialog; a version that only logged would leave Show
  // waiting.
  void Close(INT_PTR result) override {
    calls.push_back("Close(" + std::to_string(result) + ")");
    ModalDialog::Close(result);
  }
  // Logs the control id from the low word and ignores the notification code in the high word, so
  // OK gives "OnCommand(1)" and Cancel "OnCommand(2)".
  std::uint32_t OnCommand(WPARAM wParam, LPARAM lParam) override {
    calls.push_back("OnCommand(" + std::to_string(LOWORD(wParam)) + ")");
    return ModalDialog::OnCommand(wParam, lParam);
  }
  std::uint32_t OnDestroy(WPARAM wParam, LPARAM lParam) override {
    calls.push_back("OnDestroy");
    return ModalDialog::OnDestroy(wParam, lParam);
  }
  // Logged before the base call, so that whatever the base runs during initialisation comes later
  // in calls.
  std::uint32_t OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    calls.push_back("OnInitDialog");
    return ModalDialog::OnInitDialog(wParam, lParam);
  }

  std::vector<std::string> calls;
  ConfirmDoes confirmDoes = ConfirmDoes::AnswerTrue;
  void* faultAddress = nullptr;
  HWND focusAtInitControls = nullptr;
};

// Show returns only when the dialog has ended, so the steps must close it. The check is an EXPECT
// because gtest's ASSERT macros cannot be used in a function that returns a value.
INT_PTR ShowDriven(RecordingDialog& dialog, const test_support::DialogSteps& steps) {
  INT_PTR result = 0;
  const DialogRun run = DriveDialog(kCaption, steps, [&] { result = dialog.Show(); });
  EXPECT_TRUE(run.Passed());
  return result;
}

TEST(ModalDialog, OkConfirmsBeforeClosingAndShowAnswers1) {
  RecordingDialog dialog;
  HWND window = nullptr;
  EXPECT_EQ(ShowDriven(dialog,
                       [&](DialogUnderTest& d) {
                         // Kept for the checks after Show, when d is no longer at hand.
                         window = d.Window();
                         EXPECT_EQ(dialog.Handle(), d.Window());
                         EXPECT_EQ(dialog.focusAtInitControls, d.Item(IDOK)) << "the focus is on OK first";
                         d.Click(IDOK);
                       }),
            IDOK);
  EXPECT_THAT(dialog.calls,
              ElementsAre("OnInitDialog", "InitControls", "OnCommand(1)", "Confirm", "Close(1)", "OnDestroy"));
  // The object still reports the old handle after the window is gone, so a non-null Handle does
  // not mean that the dialog is open.
  EXPECT_EQ(dialog.Handle(), window) << "Handle keeps its value";
  EXPECT_FALSE(::IsWindow(window));
}

TEST(ModalDialog, CancelClosesWithoutConfirmingAndShowAnswers2) {
  RecordingDialog dialog;
  EXPECT_EQ(ShowDriven(dialog, [](DialogUnderTest& d) { d.Click(IDCANCEL); }), IDCANCEL);
  // The list has no "Confirm": Cancel goes from its command straight to Close.
  EXPECT_THAT(dialog.calls, ElementsAre("OnInitDialog", "InitControls", "OnCommand(2)", "Close(2)", "OnDestroy"));
}

TEST(ModalDialog, AConfirmAnsweringFalseKeepsTheDialogOpen) {
  RecordingDialog dialog;
  dialog.confirmDoes = RecordingDialog::ConfirmDoes::AnswerFalse;
  EXPECT_EQ(ShowDriven(dialog,
                       [](DialogUnderTest& d) {
                         d.Click(IDOK);
                         EXPECT_TRUE(::IsWindowVisible(d.Window()));
                         // The refused OK left the dialog running, so this click is needed for
                         // Show to return.
                         d.Click(IDCANCEL);
                       }),
            IDCANCEL);
  EXPECT_THAT(dialog.calls, ElementsAre("OnInitDialog", "InitControls", "OnCommand(1)", "Confirm", "OnCommand(2)",
                                        "Close(2)", "OnDestroy"));
}

TEST(DialogProc, AnswersThroughTheMessageMapWhileTheWindowHoldsTheObject) {
  RecordingDialog dialog;
  ShowDriven(dialog, [&](DialogUnderTest& d) {
    // Drops the entries from opening the dialog, so the check below sees only what the direct
    // calls cause.
    dialog.calls.clear();
    const HWND window = d.Window();
    EXPECT_EQ(DialogObject::DialogProc(window, WM_COMMAND, IDC_TOOLKIT_OTHER, 0), 1) << "another control";
    // 0x7FFF has a fall-back entry in the map, while its neighbour 0x7FFE, tried below, has none
    // and gets 0.
    EXPECT_NE(DialogObject::DialogProc(window, 0x7FFF, 0, 0), 0) << "DefaultHandler";
    EXPECT_EQ(DialogObject::DialogProc(window, WM_USER + 7, 0, 0), 0) << "not in the map";
    EXPECT_EQ(DialogObject::DialogProc(window, 0x7FFE, 0, 0), 0) << "no fall-back entry";
    // Checked before the clicks, which would add commands of their own. Of the four direct calls
    // just the WM_COMMAND reached a logged handler.
    EXPECT_THAT(dialog.calls, ElementsAre("OnCommand(3)"));
    d.Click(IDC_TOOLKIT_OTHER);
    EXPECT_TRUE(::IsWindowVisible(window)) << "another control leaves the dialog open";
    d.Click(IDCANCEL);
  });
}

// Handles no message and attaches nothing, so the window comes from the real template but holds no
// dialog object.
INT_PTR CALLBACK IgnoringDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST(DialogProc, AnswersZeroForAWindowThatHoldsNoObject) {
  const HWND window =
      ::CreateDialogParamA(ResourceModule(), MAKEINTRESOURCEA(IDD_TOOLKIT_TEST), nullptr, &IgnoringDialogProc, 0);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(DialogObject::DialogProc(window, 0x7FFF, 0, 0), 0);
  EXPECT_EQ(DialogObject::DialogProc(window, WM_COMMAND, IDC_TOOLKIT_OTHER, 0), 0);
  // The lParam of WM_INITDIALOG would carry the object; here it is 0. The call after it repeats
  // 0x7FFF to show that the window still holds nothing.
  EXPECT_EQ(DialogObject::DialogProc(window, WM_INITDIALOG, 0, 0), 0) << "no object to attach";
  EXPECT_EQ(DialogObject::DialogProc(window, 0x7FFF, 0, 0), 0);
  ::DestroyWindow(window);
}

TEST(ModalDialog, AMissingTemplateAnswersMinus1AndRunsNoHandler) {
  RecordingDialog dialog(IDD_MISSING);
  // Shown directly and not through ShowDriven, since no window appears on which steps could run.
  EXPECT_EQ(dialog.Show(), -1);
  EXPECT_TRUE(dialog.calls.empty());
  EXPECT_EQ(dialog.Handle(), nullptr);
}

TEST(DialogProc, AHandlerThatThrowsOrFaultsEndsThatMessageAndTheDialogGoesOn) {
  // Both kinds of failure must give the same result; the new dialog in each pass starts with an
  // empty log.
  for (const auto does : {RecordingDialog::ConfirmDoes::Throw, RecordingDialog::ConfirmDoes::Fault}) {
    RecordingDialog dialog;
    dialog.confirmDoes = does;
    EXPECT_EQ(ShowDriven(dialog,
                         [](DialogUnderTest& d) {
                           // Called directly to see the answer: 0 for the failed message, where a
                           // command that is handled normally gives 1.
                           EXPECT_EQ(DialogObject::DialogProc(d.Window(), WM_COMMAND, IDOK, 0), 0);
                           EXPECT_TRUE(::IsWindowVisible(d.Window())) << "Close never ran";
                           d.Click(IDCANCEL);
                         }),
              IDCANCEL);
    // The same order as for a Confirm that answers false: no "Close(1)" follows, and the later
    // Cancel still works.
    EXPECT_THAT(dialog.calls, ElementsAre("OnInitDialog", "InitControls", "OnCommand(1)", "Confirm", "OnCommand(2)",
                                          "Close(2)", "OnDestroy"));
  }
}

TEST(WindowObject, DispatchesOnly0x7FFFToDefaultHandler) {
  WindowObject window(nullptr, nullptr);
  EXPECT_EQ(window.HandleMessage(0x7FFF, 0, 0), 1u);
  // A dialog object answers WM_COMMAND with 1, but a bare WindowObject gives 0, so command
  // handling is not part of the base class.
  EXPECT_EQ(window.HandleMessage(WM_COMMAND, IDOK, 0), 0u);
  EXPECT_EQ(window.HandleMessage(WM_INITDIALOG, 0, 0), 0u);
}

// Derives directly from DialogObject and opens no window, so that class's id and arguments can be
// checked apart from ModalDialog's.
class PlainDialog final : public DialogObject {
 public:
  using DialogObject::DialogObject;
  INT_PTR Show() override { return 0; }
};

TEST(DialogClasses, HaveTheirObjectIdsAndKeepTheirInitArguments) {
  // A made-up handle value that is only stored and compared; no dialog is shown in this test.
  const HWND parent = reinterpret_cast<HWND>(0x1234);
  const WindowObject window(nullptr, parent);
  const PlainDialog plain(nullptr, parent, 77);
  const RecordingDialog modal;
  const MethodSetupDialog methodSetup(nullptr, parent, MethodSetupDialog::kTemplateId, nullptr, nullptr);
  EXPECT_EQ(TypeIdOf(&window), 100u);
  EXPECT_EQ(window.Handle(), parent);
  EXPECT_EQ(TypeIdOf(&plain), 180u);
  EXPECT_EQ(plain.ParentWindow(), parent);
  EXPECT_EQ(plain.DialogId(), 77u);
  // A dialog keeps the parent apart and has no handle until it is shown, whereas the plain
  // WindowObject above takes the same argument as its own handle.
  EXPECT_EQ(plain.Handle(), nullptr);
  // RecordingDialog declares no id of its own and so reports that of ModalDialog, as PlainDialog
  // reports that of DialogObject.
  EXPECT_EQ(TypeIdOf(&modal), 181u);
  EXPECT_EQ(TypeIdOf(&methodSetup), 502u);
  EXPECT_EQ(methodSetup.DialogId(), 1000u);
  const FloatInputDialog floatInput(nullptr, parent, FloatInputDialog::kTemplateId, nullptr);
  EXPECT_EQ(TypeIdOf(&floatInput), 503u);
  EXPECT_EQ(floatInput.DialogId(), 2000u);
}

}  // namespace
}  // namespace morvane::ui
