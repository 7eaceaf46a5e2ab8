// DialogDriver: drives a modal dialog from inside its own modal loop, as a
// user would, so that a test can open a dialog with a synchronous call and
// still work it.
//
//   const DialogRun run = DriveDialog("Float input", [&](DialogUnderTest& dialog) {
//     dialog.Type(1003, "0.1");
//     dialog.Click(IDOK);
//   }, [&] { session.Command(floatCommandId); });
//   EXPECT_TRUE(run.Passed());
//
// DriveDialog arms a thread timer, then calls open.  When the timer fires
// inside the dialog's modal loop, the visible dialog of this thread with the
// caption is looked up and the steps run on it.  No run can hang:
// - steps that leave the dialog open fail the run, and the dialog is
//   cancelled right after them;
// - a watchdog ends every dialog of the thread (message boxes included)
//   when the run takes longer than its limit, and fails it;
// - a dialog that never appears fails the run (found is false).
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::test_support {

// One dialog as the steps see it.  Every action fails the test (and does
// nothing) when its control is missing, hidden or disabled, as a user could
// not reach it either.
class DialogUnderTest {
 public:
  explicit DialogUnderTest(HWND window) noexcept : window_(window) {}

  HWND Window() const noexcept { return window_; }
  HWND Item(int control) const noexcept { return ::GetDlgItem(window_, control); }

  // Clicks a button, check box or radio button (BM_CLICK).
  void Click(int control);
  // Replaces the text of an edit or of a combo box's edit part by typing:
  // the old text is selected and each character arrives as WM_CHAR (an empty
  // text is a Delete), so the control notifies its dialog as for a user.
  void Type(int control, std::string_view text);
  // Types text after the control's text (the caret at its end).
  void TypeAtEnd(int control, std::string_view text);
  // Replaces the whole text at once (WM_SETTEXT), as pasting over it does;
  // for texts that cannot be typed, such as tabs in a single-line box.
  void Paste(int control, std::string_view text);
  // Picks entry index from a combo box's list, as the list does
  // (CB_SETCURSEL, then CBN_SELCHANGE to the dialog).
  void Pick(int control, int index);

  std::string Text(int control) const;
  bool Checked(int control) const noexcept;
  bool Enabled(int control) const noexcept;
  std::vector<std::string> Entries(int control) const;
  int Selection(int control) const noexcept;
  HWND Focus() const noexcept { return ::GetFocus(); }

 private:
  bool Reachable(int control, const char* action) const;
  // The edit control itself, or a combo box's edit part.
  HWND EditOf(int control) const;
  HWND window_;
};

struct DialogRun {
  bool found = false;           // the dialog appeared and the steps ran
  bool leftOpen = false;        // the steps did not close it
  bool watchdogFired = false;   // the run was ended by the watchdog
  bool Passed() const noexcept { return found && !leftOpen && !watchdogFired; }
};

using DialogSteps = std::function<void(DialogUnderTest&)>;

DialogRun DriveDialog(std::string_view caption, DialogSteps steps, const std::function<void()>& open,
                      std::chrono::milliseconds limit = std::chrono::seconds(20));

// Every visible top-level dialog window (class "#32770") of this thread.
std::vector<HWND> ThreadDialogs();

}  // namespace morvane::test_support
