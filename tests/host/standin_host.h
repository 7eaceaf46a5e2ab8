// The stand-in host as tests drive it: load an add-in into it, open files,
// type into editor panes, choose menu commands, double-click output lines,
// send the host's notifications, and read back texts, menus, item states and
// the accelerator table.  All in-process, on the calling thread; the windows
// are real, so a display is needed (Xvfb under Wine).
//
//   StandinHost host;
//   LoadedAddIn* addIn = host.LoadAddIn("MorvaneAddIn.dll", 3);
//   HWND child = host.OpenEditor("C:\\src\\Main.asm", "start:\r\n");
//   host.TypeText(host.FirstPaneOf(child), "mov eax, 1");
//   host.ChooseMenuCommand({"&Morvane", "Method &Register preservation", "&Current file"});
//   std::string report = host.OutputText(2);
//
// Destroying the host sends add-ins WM_CLOSE (as closing the real one does),
// destroys the windows, then frees the add-in libraries.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/addin_loader.h"
#include "host/editor_control.h"
#include "host/host_frame.h"
#include "host/keyboard_input.h"
#include "host/menu_reader.h"

namespace morvane::standin {

// What a message box showed: its caption and the texts of its controls.
struct MessageBoxSeen {
  std::string caption;
  std::vector<std::string> texts;
};

class StandinHost {
 public:
  explicit StandinHost(HostSettings settings = {});
  StandinHost(const StandinHost&) = delete;
  StandinHost& operator=(const StandinHost&) = delete;
  ~StandinHost();

  HostFrame& Frame() noexcept { return frame_; }
  HWND FrameWindow() const noexcept { return frame_.Frame(); }
  HandleRecord& Handles() noexcept { return frame_.Handles(); }
  DataRecord& Data() noexcept { return frame_.Data(); }
  ProcRecord& Procs() noexcept { return frame_.Procs(); }
  AddInSet& AddIns() noexcept { return addIns_; }

  // --- add-ins ---------------------------------------------------------
  // LoadLibrary, GetOptions, InstallDll(frame, optionWord); null on failure
  // (LoadError() says why).  A relative path is taken from the directory of
  // the running program.
  LoadedAddIn* LoadAddIn(std::string_view path, DWORD optionWord);
  const std::string& LoadError() const noexcept { return addIns_.LastError(); }
  static std::string ProgramDirectory();

  // --- files and editors -------------------------------------------------
  HWND OpenEditor(std::string_view title, std::string_view text, ChildKind kind = ChildKind::SourceEditor) {
    return frame_.OpenEditor(title, text, kind);
  }
  HWND OpenFile(std::string_view path) { return frame_.OpenFile(path); }
  bool SaveFile(HWND child) { return frame_.SaveFile(child); }
  void CloseFile(HWND child) { frame_.CloseChild(child); }
  void Activate(HWND child) { frame_.ActivateChild(child); }
  HWND ActiveChild() noexcept { return Handles().activeChild; }
  std::vector<HWND> Children() const { return frame_.Children(); }
  // The "RAEdit" control of a file window, its object and its panes.
  static HWND EditorOf(HWND child) noexcept;
  static EditorControl* EditorControlOf(HWND child) noexcept;
  static HWND FirstPaneOf(HWND child) noexcept;
  static HWND SecondPaneOf(HWND child) noexcept;
  static std::string EditorText(HWND child);
  // Selects in the editor (EM_SETSEL) and gives its first pane the focus.
  void PlaceCaret(HWND child, std::size_t anchor, std::size_t caret);

  // --- keyboard ----------------------------------------------------------
  // Each character as WM_CHAR through the host's message dispatch.
  void TypeText(HWND target, std::string_view text);
  // Key down and up through the host's dispatch (MDI keys, the accelerator
  // table of the handle record, TranslateMessage), with the modifiers held;
  // then every queued message is handled.
  void PressKey(HWND target, UINT virtualKey, Modifiers modifiers = kNoModifiers,
                KeySource source = KeySource::CursorBlock);
  // Types keys as a user would: each character with TypeText, and the keys
  // named in braces with PressKey: {Tab} {Enter} {Esc} {Del} {BS} {Down}
  // {Up} {PgDn} {PgUp} {Left} {Right} {Home} {End} from the cursor block,
  // {KpDown} {KpUp} {KpPgDn} {KpPgUp} from the numeric keypad, {C-Space}
  // (space with Control held); {{} types "{".  False, having typed nothing,
  // for a brace that names no key.
  bool TypeKeys(HWND target, std::string_view keys);

  // --- menus -------------------------------------------------------------
  HMENU MainMenu() const noexcept { return frame_.MainMenu(); }
  std::vector<MenuEntry> MenuBar() const { return ReadMenu(MainMenu()); }
  std::optional<MenuEntry> MenuItem(UINT id) const { return FindMenuEntry(MainMenu(), id); }
  std::optional<MenuEntry> MenuItem(const std::vector<std::string>& captions) const {
    return FindMenuEntryByCaptions(MainMenu(), captions);
  }
  // Opens the popups on the way to the item as the menu loop does
  // (WM_INITMENU, then WM_INITMENUPOPUP for each, outermost first), and
  // sends WM_COMMAND when the item is then enabled.  False when the item is
  // missing, a popup, or grayed.
  bool ChooseMenuCommand(UINT id);
  bool ChooseMenuCommand(const std::vector<std::string>& captions);
  // Opens one popup as the menu loop does (WM_INITMENUPOPUP to the frame).
  void OpenPopup(HMENU popup);

  // --- accelerators ------------------------------------------------------
  std::vector<ACCEL> Accelerators() const;

  // --- output windows ----------------------------------------------------
  HWND Output(int number) const noexcept { return frame_.Output(number); }
  std::string OutputText(int number) const;
  int CurrentOutput() const noexcept { return frame_.CurrentOutputNumber(); }
  // Puts the output window's caret at the start of line (0-based) and sends
  // the double-click notification, as a double click on that line does.
  void DoubleClickOutputLine(int number, std::size_t line);

  // --- notifications the host sends on its own events --------------------
  // Sets data record 0xB0, gives the host a fresh accelerator table and
  // sends the menu refresh notification.
  void RefreshAddInMenu(bool wanted);
  // The end of a host operation (build or run), with its status.
  void EndHostOperation(LPARAM status);
  void OpenProject(const std::vector<std::string>& paths) { frame_.OpenProject(paths); }
  void SetProjectFileList(std::string_view raw) { frame_.SetProjectFileList(raw); }
  void CloseProject() { frame_.CloseProject(); }
  // Sends WM_CLOSE to the frame: add-ins hear it, then the frame is destroyed.
  void Close();

  // --- message boxes -------------------------------------------------------
  // Closes, with their OK button, the message boxes this thread shows from
  // now on, recording each in seen, so that no test waits on one.  It runs
  // as posted tasks, which a message box's modal loop handles too; the watch
  // ends after turns turns of the queue without a new box (Pump() after the
  // work ends it).
  void CloseMessageBoxes(std::vector<MessageBoxSeen>& seen, int turns = 50);

  // Handles every queued message.
  void Pump() { frame_.PumpPending(); }
  // Runs task from the frame's message handling (also inside modal loops).
  void PostTask(std::function<void()> task) { frame_.PostTask(std::move(task)); }

 private:
  void Dispatch(MSG message);
  void CloseMessageBoxesTurn(std::vector<MessageBoxSeen>& seen, int turns, std::shared_ptr<std::vector<HWND>> closed);

  AddInSet addIns_;  // outlives the windows, whose procedures may lie in add-ins
  HostFrame frame_;
};

}  // namespace morvane::standin
