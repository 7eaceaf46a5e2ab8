/*
 * Runs scripted steps against a modal dialog while the call that opened it is still blocked.
 * DriveDialog sets thread timers and calls open; the dialog's own message loop then dispatches
 * them. OnStart finds the dialog by caption and runs the steps, OnCheck cancels it if they left it
 * open, and OnWatchdog ends the thread's visible dialogs at the limit. The callbacks find their
 * run through g_run, so the dialog must belong to the thread that calls DriveDialog.
 * DialogUnderTest turns the steps into window messages.
 */
#include "support/dialog_driver.h"

#include <gtest/gtest.h>

#include <memory>

namespace morvane::test_support {
namespace {

constexpr UINT kStartDelayMs = USER_TIMER_MINIMUM;
// Looks for the dialog this many times before giving up (the timer may fire
// in a loop that runs before the dialog's own).
constexpr int kStartAttempts = 100;

std::string WindowText(HWND window) {
  const int length = ::GetWindowTextLengthA(window);
  // One more byte is reserved for the terminator, which GetWindowTextA counts in its buffer size.
  // The reported length can exceed the real one, so the text is cut to what was copied.
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  const int copied = ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

std::string ClassName(HWND window) {
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof(name));
  return name;
}

HWND FindDialog(std::string_view caption) {
  for (const HWND dialog : ThreadDialogs()) {
    if (WindowText(dialog) == caption) return dialog;
  }
  return nullptr;
}

// The run in progress; timers reach it through this pointer.  Runs do not
// nest.
struct ActiveRun {
  std::string caption;
  DialogSteps steps;
  DialogRun result;
  UINT_PTR startTimer = 0;
  int startAttempts = 0;
  UINT_PTR checkTimer = 0;
  UINT_PTR watchdog = 0;
  HWND dialog = nullptr;
};
// The callbacks use this without a null check, so the run's timers must be killed before it is
// reset.
ActiveRun* g_run = nullptr;

// Zeroing the id makes a second call harmless, so DriveDialog can stop timers that a callback may
// already have stopped.
void KillTimer(UINT_PTR& timer) {
  if (timer != 0) ::KillTimer(nullptr, timer);
  timer = 0;
}

void CALLBACK OnCheck(HWND, UINT, UINT_PTR, DWORD) {
  ActiveRun& run = *g_run;
  KillTimer(run.checkTimer);
  // A dialog that the steps closed is destroyed or hidden by now, and nothing is left to report.
  if (!::IsWindow(run.dialog) || !::IsWindowVisible(run.dialog)) return;
  // The modal loop went on after the steps: they left the dialog open.
  run.result.leftOpen = true;
  ADD_FAILURE() << "the steps left \"" << run.caption << "\" open; it is cancelled";
  ::EndDialog(run.dialog, IDCANCEL);
}

void CALLBACK OnStart(HWND, UINT, UINT_PTR, DWORD) {
  ActiveRun& run = *g_run;
  // Windows timers repeat until killed. Stopping this one first keeps the steps from starting
  // again if they run a message loop themselves.
  KillTimer(run.startTimer);
  run.dialog = FindDialog(run.caption);
  if (run.dialog == nullptr) {
    // Not up yet; a dialog that never comes is reported when open returns.
    if (++run.startAttempts < kStartAttempts) run.startTimer = ::SetTimer(nullptr, 0, kStartDelayMs, &OnStart);
    return;
  }
  run.result.found = true;
  DialogUnderTest dialog(run.dialog);
  run.steps(dialog);
  // The check waits for a timer because EndDialog only marks a dialog to end; it closes once this
  // callback has returned to its loop.
  run.checkTimer = ::SetTimer(nullptr, 0, kStartDelayMs, &OnCheck);
}

void CALLBACK OnWatchdog(HWND, UINT, UINT_PTR, DWORD) {
  ActiveRun& run = *g_run;
  KillTimer(run.watchdog);
  run.result.watchdogFired = true;
  ADD_FAILURE() << "\"" << run.caption << "\" was still running at the watchdog's limit; every dialog is ended";
  // Ending only the awaited dialog would not do: a message box on top of it runs its own loop and
  // would keep open from returning.
  for (const HWND dialog : ThreadDialogs()) ::EndDialog(dialog, IDCANCEL);
}

}  // namespace

static BOOL CALLBACK CollectDialog(HWND window, LPARAM dialogs) {
  // "#32770" is the window class of standard dialogs, message boxes included.
  if (::IsWindowVisible(window) && ClassName(window) == "#32770") {
    reinterpret_cast<std::vector<HWND>*>(dialogs)->push_back(window);
  }
  return TRUE;
}

std::vector<HWND> ThreadDialogs() {
  std::vector<HWND> dialogs;
  ::EnumThreadWindows(::GetCurrentThreadId(), &CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
  return dialogs;
}

DialogRun DriveDialog(std::string_view caption, DialogSteps steps, const std::function<void()>& open,
                      std::chrono::milliseconds limit) {
  ActiveRun run;
  run.caption = std::string(caption);
  run.steps = std::move(steps);
  ActiveRun* const outer = g_run;
  g_run = &run;
  // The timers must exist before open is called, since it may not return until the dialog closes.
  // Without a window the system chooses the ids, so they are kept for KillTimer.
  run.startTimer = ::SetTimer(nullptr, 0, kStartDelayMs, &OnStart);
  run.watchdog = ::SetTimer(nullptr, 0, static_cast<UINT>(limit.count()), &OnWatchdog);
  open();
  KillTimer(run.startTimer);
  KillTimer(run.checkTimer);
  KillTimer(run.watchdog);
  g_run = outer;
  if (!run.result.found) ADD_FAILURE() << "no dialog \"" << run.caption << "\" appeared";
  return run.result;
}

// Sent messages reach hidden and disabled controls too, so without this check a test could operate
// what a user cannot.
bool DialogUnderTest::Reachable(int control, const char* action) const {
  const HWND item = Item(control);
  if (item == nullptr) {
    ADD_FAILURE() << action << ": the dialog has no control " << control;
    return false;
  }
  if (!::IsWindowVisible(item) || !::IsWindowEnabled(item)) {
    ADD_FAILURE() << action << ": control " << control << " is hidden or disabled";
    return false;
  }
  return true;
}

void DialogUnderTest::Click(int control) {
  if (!Reachable(control, "Click")) return;
  ::SendMessageA(Item(control), BM_CLICK, 0, 0);
}

// A combo box takes typed text in a child window, so that child is returned if there is one; other
// controls are returned as they are.
HWND DialogUnderTest::EditOf(int control) const {
  HWND edit = Item(control);
  if (ClassName(edit) == "ComboBox") {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (::GetComboBoxInfo(edit, &info) && info.hwndItem != nullptr) edit = info.hwndItem;
  }
  return edit;
}

void DialogUnderTest::TypeAtEnd(int control, std::string_view text) {
  if (!Reachable(control, "Type")) return;
  const HWND edit = EditOf(control);
  ::SetFocus(edit);
  ::SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
  // An empty selection behind the last character makes the typed text follow the old text instead
  // of replacing it.
  const auto end = static_cast<WPARAM>(::GetWindowTextLengthA(edit));
  ::SendMessageA(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
  // The cast keeps bytes above 127 from being sign-extended: 0xE9 must arrive as 0xE9.
  for (const char c : text) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void DialogUnderTest::Type(int control, std::string_view text) {
  if (!Reachable(control, "Type")) return;
  const HWND edit = EditOf(control);
  ::SetFocus(edit);
  ::SendMessageA(edit, EM_SETSEL, 0, -1);
  // Everything is selected, so the first typed character replaces the old text. Empty text has no
  // such character, and the Delete key clears the selection instead.
  if (text.empty()) {
    ::SendMessageA(edit, WM_KEYDOWN, VK_DELETE, 0);
    ::SendMessageA(edit, WM_KEYUP, VK_DELETE, 0);
    return;
  }
  for (const char c : text) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void DialogUnderTest::Paste(int control, std::string_view text) {
  if (!Reachable(control, "Paste")) return;
  ::SetWindowTextA(Item(control), std::string(text).c_str());
}

void DialogUnderTest::Pick(int control, int index) {
  if (!Reachable(control, "Pick")) return;
  // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's choice would cause
  // is sent by hand.
  const HWND combo = Item(control);
  ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  ::SendMessageA(window_, WM_COMMAND, MAKEWPARAM(control, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

std::string DialogUnderTest::Text(int control) const { return WindowText(Item(control)); }

bool DialogUnderTest::Checked(int control) const noexcept {
  // The third state of a three-state box does not count as checked.
  return ::IsDlgButtonChecked(window_, control) == BST_CHECKED;
}

bool DialogUnderTest::Enabled(int control) const noexcept { return ::IsWindowEnabled(Item(control)) != FALSE; }

std::vector<std::string> DialogUnderTest::Entries(int control) const {
  const HWND combo = Item(control);
  std::vector<std::string> entries;
  // An error answers a negative count, so the loop is skipped and the list stays empty.
  const LRESULT count = ::SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = ::SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    const LRESULT copied =
        ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    entries.push_back(std::move(text));
  }
  return entries;
}

int DialogUnderTest::Selection(int control) const noexcept {
  // Without a selection the answer is CB_ERR, which is -1.
  return static_cast<int>(::SendMessageA(Item(control), CB_GETCURSEL, 0, 0));
}

}  // namespace morvane::test_support
