// The stand-in host's source editor control, window class "RAEdit".
//
// The control keeps its text in an EditorTextBuffer and shows it in two pane
// windows (its children; the second is a split that stays closed, zero
// pixels high).  Keys and clicks go to the panes, which edit the text; every
// other client talks to the control itself with the Win32 edit messages:
// EM_GETSEL, EM_SETSEL (-1, -1: the end of the text, as the host's editor
// does), EM_REPLACESEL (undoable when wParam is TRUE),
// EM_LINEFROMCHAR, EM_LINEINDEX, EM_LINELENGTH, EM_GETLINE, EM_GETLINECOUNT,
// EM_GETSELTEXT (0x043E, kGetSelTextMessage), EM_SCROLLCARET, EM_POSFROMCHAR,
// EM_GETFIRSTVISIBLELINE, EM_UNDO / WM_UNDO, EM_CANUNDO, EM_EMPTYUNDOBUFFER,
// WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH, WM_SETFONT and WM_GETFONT.
//
// Window long 0 is the address of the control's EditorPrivateRecord (pane
// windows at 16 and 64, line height parts at 0x19C and 0x1B0).  After every
// selection change, text changes included, the control sends its parent
// WM_NOTIFY with a SelectionChange record (host_records.h) whose line record
// holds the caret's line; the record lives for the duration of the message.
// Its changed flag is 1 when the text changed since the last notification
// (typing, deleting, replacing, undoing, setting the text) and 0 for a caret
// move or selection alone.  A key or message that changes neither the text
// nor the selection (Left at the start, EM_SETSEL of the same selection)
// sends nothing.
//
// The control object belongs to its window: made at WM_NCCREATE, deleted at
// WM_NCDESTROY.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>

#include "host/editor_text_buffer.h"
#include "host/host_records.h"
#include "host/win32_owned.h"

namespace morvane::standin {

inline constexpr char kEditorClassName[] = "RAEdit";
inline constexpr char kEditorPaneClassName[] = "StandinEditorPane";
inline constexpr UINT kEditorControlId = 1;
// The rich-edit message number for "copy the selected text" (EM_GETSELTEXT).
inline constexpr UINT kGetSelTextMessage = WM_USER + 62;
static_assert(kGetSelTextMessage == 0x043E);

struct EditorWindowClasses {
  RegisteredClass editor;
  RegisteredClass pane;
};
EditorWindowClasses RegisterEditorWindowClasses(HINSTANCE instance);

class EditorControl {
 public:
  explicit EditorControl(HWND window) noexcept;
  EditorControl(const EditorControl&) = delete;
  EditorControl& operator=(const EditorControl&) = delete;

  // The control of an "RAEdit" window; null for any other window.
  static EditorControl* FromWindow(HWND window) noexcept;

  HWND Window() const noexcept { return window_; }
  HWND FirstPane() const noexcept { return record_.firstPane; }
  HWND SecondPane() const noexcept { return record_.secondPane; }
  const EditorPrivateRecord& Record() const noexcept { return record_; }
  const EditorTextBuffer& Buffer() const noexcept { return buffer_; }
  int LineHeight() const noexcept { return record_.fontHeight + record_.lineSpacing; }
  // Selection-change notifications sent so far.
  std::size_t NotificationsSent() const noexcept { return notificationsSent_; }

  static LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK PaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandlePaneMessage(HWND pane, UINT message, WPARAM wParam, LPARAM lParam);
  void CreatePanes();
  void UpdateMetrics();
  void LayoutPanes();
  std::size_t PaneIndex(HWND pane) const noexcept { return pane == record_.secondPane ? 1 : 0; }
  int VisibleRows(HWND pane) const noexcept;

  void Paint(HWND pane);
  void OnKeyDown(HWND pane, WPARAM key);
  void OnChar(HWND pane, WPARAM character);
  void OnClick(HWND pane, int x, int y, bool extend);
  void MoveCaret(HWND pane, std::size_t position, bool extend);
  void Insert(HWND pane, std::string_view text);
  void DeleteSelectionOr(HWND pane, std::size_t from, std::size_t to);

  // Everything after a change of text or selection: scrolling, caret,
  // repaint and the notification to the parent.
  void AfterChange(HWND pane, bool textChanged, bool scrollToCaret);
  void ScrollToCaret(HWND pane);
  void PlaceCaret();
  void NotifySelectionChange();
  POINT PositionToPoint(HWND pane, std::size_t position) const noexcept;

  HWND window_;
  EditorPrivateRecord record_{};
  EditorTextBuffer buffer_;
  HFONT font_ = nullptr;  // not owned: WM_SETFONT's or a stock font
  int charWidth_ = 8;
  std::array<std::size_t, 2> topLine_{0, 0};
  HWND focusedPane_ = nullptr;
  bool textChangedSinceNotification_ = false;
  bool notifiedOnce_ = false;
  std::size_t notifiedAnchor_ = 0;  // the selection of the last notification
  std::size_t notifiedCaret_ = 0;
  std::size_t notificationsSent_ = 0;
};

}  // namespace morvane::standin
