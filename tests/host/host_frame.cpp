/*
 * Builds an MDI host window and runs it for a set of add-ins. The constructor registers the window
 * classes, then builds the menu, accelerator table, frame and children, in that order, because
 * each step uses handles from the ones before. Messages enter through static window procedures,
 * which find the HostFrame and pass control to its handlers; menu commands and shortcuts are
 * offered to the add-ins before the host acts on them. The handlers keep handles_ and data_
 * current, and add-ins reach these records by asking the frame for their addresses. Tasks and the
 * exit command are posted to the frame, so they run from whichever message loop is active.
 */
#include "host/host_frame.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "host/output_window.h"

namespace morvane::standin {
namespace {

constexpr char kFrameClassName[] = "StandinFrame";
constexpr char kChildClassName[] = "StandinFileWindow";
constexpr char kTipClassName[] = "StandinTip";
constexpr char kUntitled[] = "(Untitled)";
constexpr UINT kRunTaskMessage = WM_APP + 1;
constexpr UINT kMdiClientId = 0xCAC;
// The three output windows take consecutive identifiers from here: 0xCB0, 0xCB1 and 0xCB2.
constexpr UINT kFirstOutputId = 0xCB0;
constexpr int kOutputHeight = 180;
constexpr int kListItemHeight = 18;
constexpr int kChildKindSlot = 0;  // window long 0 of a file window
constexpr int kChildExtraBytes = 8;

// Set by the constructor and cleared by the destructor. The constructor must also clear it on the
// paths where it throws after setting it, because a destructor does not run for an object that was
// never fully built.
HostFrame* currentHost = nullptr;

// File titles compare like Windows paths: without regard to letter case.
bool SameTitle(std::string_view a, std::string_view b) {
  // A string_view need not end in a zero byte, so both sides are copied into strings before the
  // Windows call.
  return ::lstrcmpiA(std::string(a).c_str(), std::string(b).c_str()) == 0;
}

// Once attached, the popup belongs to its parent: destroying the parent menu destroys it too, so
// callers use the returned handle only to fill it.
HMENU AppendPopup(HMENU parent, const char* caption) {
  const HMENU popup = ::CreatePopupMenu();
  ::AppendMenuA(parent, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), caption);
  return popup;
}

}  // namespace

// The slot is the accelerators field of the handle record, so the table destroyed here may be one
// an add-in put there. The new handle is stored first, so the record never names a destroyed
// table, and storing the same handle again destroys nothing.
void HostFrame::RecordedAccelerators::Replace(HACCEL table) noexcept {
  const HACCEL old = std::exchange(slot_, table);
  if (old != nullptr && old != table) ::DestroyAcceleratorTable(old);
}

HostFrame::HostFrame(AddInSet& addIns, HostSettings settings)
    : addIns_(addIns), settings_(settings), instance_(::GetModuleHandleA(nullptr)) {
  // Thrown before currentHost is touched, so the host that already exists stays reachable.
  if (currentHost != nullptr) throw std::logic_error("only one stand-in host at a time");
  currentHost = this;

  procs_ = MakeProcRecord();
  // The record points straight into a member array. The address holds for the host's whole life
  // because HostFrame cannot be copied.
  data_.fileNameBuffer = fileNameBuffer_.data();
  data_.addInMenuWanted = settings_.addInMenuWanted ? 1 : 0;

  editorFont_.Reset(::CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New"));
  // A face whose glyphs Wine draws with the advances it measures, so that
  // what an add-in draws over the tip's text at measured positions lands on
  // it (Wine's stand-in for the usual dialog face draws some sizes narrower).
  tipFont_.Reset(::CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "DejaVu Sans"));
  RegisterClasses();
  BuildMainMenu();
  ResetAccelerators();

  // The last argument carries this to FrameProc, which stores it in the window during WM_NCCREATE.
  frame_.Reset(::CreateWindowExA(0, kFrameClassName, "Stand-in host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 1024,
                                 768, nullptr, mainMenu_.Get(), instance_, this));
  if (!frame_) {
    currentHost = nullptr;
    throw std::runtime_error("the stand-in host's frame window could not be created");
  }
  handles_.frame = frame_.Get();
  handles_.mainMenu = mainMenu_.Get();
  // The children are created with no useful size, so the layout has to follow once all of them
  // exist.
  CreateChildWindows();
  LayoutFrame();
  if (settings_.visible) {
    ::ShowWindow(frame_.Get(), SW_SHOWNORMAL);
    ::UpdateWindow(frame_.Get());
  }
}

HostFrame::~HostFrame() {
  // The frame goes while currentHost is still set, because destroying it sends messages to the
  // file windows and the list box, whose procedures look the host up through Current().
  frame_.Reset();
  currentHost = nullptr;
}

HostFrame* HostFrame::Current() noexcept { return currentHost; }

// The child and tip classes start as copies of the frame class and change only what differs, so a
// field added to the frame class applies to them as well.
void HostFrame::RegisterClasses() {
  WNDCLASSEXA frame{};
  frame.cbSize = sizeof(frame);
  frame.lpfnWndProc = &HostFrame::FrameProc;
  frame.hInstance = instance_;
  frame.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  // A system colour can stand in for a brush handle if one is added to its index, which keeps
  // index 0 apart from a null brush.
  frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  frame.lpszClassName = kFrameClassName;
  frameClass_ = RegisteredClass(frame);

  WNDCLASSEXA child = frame;
  child.lpfnWndProc = &HostFrame::ChildProc;
  child.cbWndExtra = kChildExtraBytes;
  child.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  child.lpszClassName = kChildClassName;
  childClass_ = RegisteredClass(child);

  WNDCLASSEXA tip = frame;
  tip.lpfnWndProc = &HostFrame::TipProc;
  // Room for the font handle that TipProc keeps at offset 0.
  tip.cbWndExtra = sizeof(LONG_PTR);
  // No background brush, since TipProc fills the whole client area itself in WM_PAINT.
  tip.hbrBackground = nullptr;
  tip.lpszClassName = kTipClassName;
  tipClass_ = RegisteredClass(tip);

  outputClass_ = RegisterOutputWindowClass(instance_, &HostFrame::OnOutputDoubleClick);
  editorClasses_ = RegisterEditorWindowClasses(instance_);
  if (!frameClass_.IsRegistered() || !childClass_.IsRegistered() || !tipClass_.IsRegistered() ||
      !outputClass_.IsRegistered() || !editorClasses_.editor.IsRegistered() || !editorClasses_.pane.IsRegistered()) {
    currentHost = nullptr;
    throw std::runtime_error("the stand-in host's window classes could not be registered");
  }
}

// The identifiers here are the ones CarryOutHostCommand switches on. The text after a tab is only
// shown; the keys themselves work through HostAccelerators, so a shortcut has to be changed in
// both places.
void HostFrame::BuildMainMenu() {
  mainMenu_.Reset(::CreateMenu());
  const HMENU bar = mainMenu_.Get();

  const HMENU file = AppendPopup(bar, "&File");
  ::AppendMenuA(file, MF_STRING, kNewFileCommand, "&New\tCtrl+N");
  ::AppendMenuA(file, MF_STRING, kSaveFileCommand, "&Save\tCtrl+S");
  ::AppendMenuA(file, MF_STRING, kCloseFileCommand, "&Close");
  ::AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(file, MF_STRING, kExitCommand, "E&xit");

  const HMENU edit = AppendPopup(bar, "&Edit");
  ::AppendMenuA(edit, MF_STRING, kUndoCommand, "&Undo\tCtrl+Z");

  // The project popup carries its own command identifier, which add-ins
  // look it up by.
  const HMENU project = ::CreatePopupMenu();
  ::AppendMenuA(project, MF_STRING, kAddNewFileCommand, "&Add new file");
  // AppendMenuA takes either a submenu or an identifier in the same parameter. InsertMenuItemA can
  // set both on one item, which this popup needs.
  MENUITEMINFOA item{};
  item.cbSize = sizeof(item);
  item.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_FTYPE;
  item.fType = MFT_STRING;
  item.wID = kProjectMenuId;
  item.hSubMenu = project;
  // dwTypeData is a pointer to non-const characters, so the caption needs a writable array instead
  // of a literal.
  char caption[] = "&Project";
  item.dwTypeData = caption;
  ::InsertMenuItemA(bar, ::GetMenuItemCount(bar), TRUE, &item);

  const HMENU make = AppendPopup(bar, "&Make");
  ::AppendMenuA(make, MF_STRING, kBuildCommand, "&Build\tShift+F5");
  ::AppendMenuA(make, MF_STRING, kGoCommand, "&Go\tF5");

  const HMENU window = AppendPopup(bar, "&Window");
  ::AppendMenuA(window, MF_STRING, kTileCommand, "&Tile");
  ::AppendMenuA(window, MF_STRING, kCascadeCommand, "&Cascade");
}

// Modifiers must match exactly, so F5 and Shift+F5 are separate entries and neither shadows the
// other. With FVIRTKEY the letters are key codes, which makes Ctrl+N work whatever the state of
// Caps Lock.
std::vector<ACCEL> HostFrame::HostAccelerators() {
  return {
      {FVIRTKEY | FNOINVERT | FCONTROL, 'N', static_cast<WORD>(kNewFileCommand)},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'S', static_cast<WORD>(kSaveFileCommand)},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'Z', static_cast<WORD>(kUndoCommand)},
      {FVIRTKEY | FNOINVERT | FSHIFT, VK_F5, static_cast<WORD>(kBuildCommand)},
      {FVIRTKEY | FNOINVERT, VK_F5, static_cast<WORD>(kGoCommand)},
  };
}

// Builds a fresh table on each call and destroys whichever one the record held, including one an
// add-in had installed.
void HostFrame::ResetAccelerators() {
  std::vector<ACCEL> entries = HostAccelerators();
  accelerators_.Replace(::CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size())));
}

void HostFrame::CreateChildWindows() {
  CLIENTCREATESTRUCT client{};
  // Without a window menu the MDI client adds no list of open files to the menu bar.
  client.hWindowMenu = nullptr;
  client.idFirstChild = kFirstFileWindowId;
  handles_.mdiClient =
      ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0,
                        frame_.Get(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMdiClientId)), instance_, &client);

  const HFONT outputFont = static_cast<HFONT>(::GetStockObject(ANSI_FIXED_FONT));
  for (int i = 0; i < 3; ++i) {
    handles_.outputs[i] =
        CreateOutputWindow(frame_.Get(), kFirstOutputId + static_cast<UINT>(i), instance_, outputFont);
  }
  handles_.currentOutput = handles_.outputs[0];
  ::ShowWindow(handles_.currentOutput, SW_SHOWNA);

  handles_.tooltip = ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTipClassName, "", WS_POPUP | WS_BORDER, 0, 0,
                                       10, 10, frame_.Get(), nullptr, instance_, nullptr);
  ::SendMessageA(handles_.tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(tipFont_.Get()), FALSE);

  handles_.completionList = ::CreateWindowExA(
      WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "LISTBOX", "",
      WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0,
      220, 160, frame_.Get(), nullptr, instance_, nullptr);
  // The list box's own procedure is kept because CompletionListProc hands on to it everything
  // except background erasing. The class itself is left alone; only this one window is changed.
  listBoxProcedure_ = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
      handles_.completionList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostFrame::CompletionListProc)));
}

void HostFrame::LayoutFrame() {
  // A WM_SIZE sent while CreateWindowExA is still running arrives before frame_ holds the handle
  // and before there are children to place. The constructor calls this again when both are ready.
  if (!frame_) return;
  RECT client{};
  ::GetClientRect(frame_.Get(), &client);
  // The outputs take the bottom 180 pixels: a client area 700 high puts their top at 520 and
  // leaves 0 to 520 to the MDI client. If it is only 100 high, 520 becomes 0 instead of a negative
  // number, and the outputs get all 100.
  const int outputTop = std::max<int>(0, client.bottom - kOutputHeight);
  ::MoveWindow(handles_.mdiClient, 0, 0, client.right, outputTop, TRUE);
  // All three outputs share one rectangle; SelectOutput decides which of them is seen.
  for (const HWND output : handles_.outputs) {
    ::MoveWindow(output, 0, outputTop, client.right, client.bottom - outputTop, TRUE);
  }
}

LRESULT CALLBACK HostFrame::FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* host = reinterpret_cast<HostFrame*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  // Some messages come before WM_NCCREATE, when no host is stored yet, and these get the default
  // handling without an MDI client.
  if (host == nullptr) return ::DefFrameProcA(window, nullptr, message, wParam, lParam);
  return host->HandleFrameMessage(window, message, wParam, lParam);
}

LRESULT HostFrame::HandleFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // This and the next two cases return addresses of the host's own members, not copies, so a
    // caller that keeps one sees later changes and can write to the record.
    case kGetHandleRecordMessage:
      return reinterpret_cast<LRESULT>(&handles_);
    case kGetProcRecordMessage:
      return reinterpret_cast<LRESULT>(&procs_);
    case kGetDataRecordMessage:
      return reinterpret_cast<LRESULT>(&data_);
    case kNewCommandIdMessage:
      return static_cast<LRESULT>(NewCommandId());

    case WM_COMMAND:
      // Menu commands and shortcuts (no control window) go to the add-ins
      // first; notifications of the host's own controls do not.
      if (lParam == 0) {
        // A nonzero answer from the add-ins claims the command and the host does nothing more. A
        // command that neither side knows falls through to DefFrameProcA.
        if (addIns_.Notify(window, WM_COMMAND, wParam, lParam) != 0) return 0;
        if (CarryOutHostCommand(LOWORD(wParam))) return 0;
      }
      break;
    case WM_INITMENUPOPUP:
      addIns_.Notify(window, WM_INITMENUPOPUP, wParam, lParam);
      break;
    case WM_CLOSE:
      // Returning without the default handling lets an add-in keep the window open, because
      // DefFrameProcA would destroy it regardless of the answer.
      Close(true);
      return 0;
    case WM_DESTROY:
      // The menu stays with its OwnedMenu; the records forget the windows.
      ::SetMenu(window, nullptr);
      {
        // The accelerator field must survive the wipe: accelerators_ refers to this very slot and
        // destroys the table it finds there when the host goes. With a null slot the table would
        // leak.
        const HACCEL accelerators = handles_.accelerators;
        handles_ = HandleRecord{};
        handles_.accelerators = accelerators;
      }
      if (settings_.quitOnClose) ::PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      LayoutFrame();
      return 0;
    case WM_MEASUREITEM: {
      // An owner-drawn list box with fixed item height asks once, while it is being created, so
      // this height holds for all of its entries.
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure->CtlType == ODT_LISTBOX) {
        measure->itemHeight = kListItemHeight;
        return TRUE;
      }
      break;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlType == ODT_LISTBOX) {
        DrawListItem(*item);
        return TRUE;
      }
      break;
    }
    case kRunTaskMessage:
      if (!tasks_.empty()) {
        // The task leaves the queue before it runs. It may post further tasks or run a message
        // loop of its own, and a nested kRunTaskMessage must find the next task, not this one
        // again.
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        task();
      }
      return 0;
    default:
      break;
  }
  return ::DefFrameProcA(window, handles_.mdiClient, message, wParam, lParam);
}

// Called for each WM_DRAWITEM from a list box and counted before anything else, so the count also
// includes requests that draw no entry. Text starts 20 pixels from the left edge.
void HostFrame::DrawListItem(const DRAWITEMSTRUCT& item) {
  ++listItemsDrawn_;
  // An item number of -1 means the list is empty and only the focus is being reported, so there is
  // no text to fetch.
  if (item.itemID == static_cast<UINT>(-1)) return;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  char text[256] = {};
  const LRESULT length = ::SendMessageA(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
  // LB_GETTEXT takes no buffer size, so the length is checked first. Up to 255 characters fit with
  // the closing zero; a longer entry, or an error result of -1, leaves the text empty and only the
  // background is drawn.
  if (length > 0 && length < static_cast<LRESULT>(sizeof text)) {
    ::SendMessageA(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
  }
  ::SetBkMode(item.hDC, TRANSPARENT);
  ::SetTextColor(item.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  ::TextOutA(item.hDC, item.rcItem.left + 20, item.rcItem.top, text, static_cast<int>(std::strlen(text)));
}

// The creation parameter of an MDI child is an MDICREATESTRUCT, not a host pointer, so the host is
// found through Current().
LRESULT CALLBACK HostFrame::ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HostFrame* host = Current();
  if (host == nullptr) return ::DefMDIChildProcA(window, message, wParam, lParam);
  return host->HandleChildMessage(window, message, wParam, lParam);
}

LRESULT HostFrame::HandleChildMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      // Windows passes the structure that OpenEditor sent with WM_MDICREATE, and its lParam
      // carries the kind of window wanted.
      const auto* mdi = static_cast<const MDICREATESTRUCTA*>(create->lpCreateParams);
      const auto kind = static_cast<ChildKind>(mdi->lParam);
      // Both kinds give their content window the same control identifier, so sizing, focus,
      // loading and saving find it without knowing the kind. Only a source editor gets the marker
      // and its handle in the user data, which OnChildActivation reads.
      if (kind == ChildKind::SourceEditor) {
        ::SetWindowLongA(window, kChildKindSlot, kSourceEditorMarker);
        const HWND editor =
            ::CreateWindowExA(0, kEditorClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, window,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditorControlId)), instance_, nullptr);
        ::SendMessageA(editor, WM_SETFONT, reinterpret_cast<WPARAM>(editorFont_.Get()), FALSE);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(editor));
      } else {
        ::SetWindowLongA(window, kChildKindSlot, 0);
        ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL, 0, 0, 0, 0,
                          window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditorControlId)), instance_, nullptr);
      }
      break;
    }
    case WM_SIZE: {
      const HWND content = ::GetDlgItem(window, static_cast<int>(kEditorControlId));
      if (content != nullptr) ::MoveWindow(content, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      // The default procedure must see WM_SIZE as well, since it keeps track of maximized and
      // restored file windows.
      break;
    }
    case WM_SETFOCUS: {
      const HWND content = ::GetDlgItem(window, static_cast<int>(kEditorControlId));
      if (content != nullptr) ::SetFocus(content);
      return 0;
    }
    case WM_MDIACTIVATE:
      OnChildActivation(window, wParam, lParam);
      break;
    case WM_NOTIFY:
      return 0;
    case WM_DESTROY:
      // Only the active window clears the record; closing one in the background leaves the active
      // file as it is.
      if (handles_.activeChild == window) {
        handles_.activeChild = nullptr;
        handles_.activeEditor = nullptr;
      }
      break;
    default:
      break;
  }
  return ::DefMDIChildProcA(window, message, wParam, lParam);
}

// A switch from A to B reaches both windows with the same pair of handles. A clears the record if
// it still names A, and B enters itself. Because of that check the result is B in whichever order
// the two messages arrive.
void HostFrame::OnChildActivation(HWND child, WPARAM deactivated, LPARAM activated) {
  if (reinterpret_cast<HWND>(activated) == child) {
    handles_.activeChild = child;
    handles_.activeEditor = ::GetWindowLongA(child, kChildKindSlot) == kSourceEditorMarker
                                ? reinterpret_cast<HWND>(::GetWindowLongPtrA(child, GWLP_USERDATA))
                                : nullptr;
  } else if (reinterpret_cast<HWND>(deactivated) == child && handles_.activeChild == child) {
    handles_.activeChild = nullptr;
    handles_.activeEditor = nullptr;
  }
  // Sent after the record is updated, so add-ins that read the handle record see the new state.
  addIns_.Notify(child, kChildActivationNotification, deactivated, activated);
}

// Needs no host: the text lives in the window and the font handle in its extra bytes, so the tip
// answers WM_SETFONT and WM_GETFONT by itself.
LRESULT CALLBACK HostFrame::TipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFONT:
      ::SetWindowLongPtrA(window, 0, static_cast<LONG_PTR>(wParam));
      if (LOWORD(lParam) != 0) ::InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return ::GetWindowLongPtrA(window, 0);
    case WM_SETTEXT: {
      // The default procedure stores the text first; the repaint then picks it up through
      // WindowText.
      const LRESULT result = ::DefWindowProcA(window, message, wParam, lParam);
      ::InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_PAINT: {
      PaintScope paint(window);
      RECT client{};
      ::GetClientRect(window, &client);
      ::FillRect(paint.Get(), &client, ::GetSysColorBrush(COLOR_INFOBK));
      SelectedObject font(paint.Get(), reinterpret_cast<HGDIOBJ>(::GetWindowLongPtrA(window, 0)));
      const std::string text = WindowText(window);
      ::SetBkMode(paint.Get(), TRANSPARENT);
      ::SetTextColor(paint.Get(), ::GetSysColor(COLOR_INFOTEXT));
      ::TextOutA(paint.Get(), 0, 0, text.data(), static_cast<int>(text.size()));
      return 0;
    }
    default:
      return ::DefWindowProcA(window, message, wParam, lParam);
  }
}

// The list box erases its background with the window colour, so that what
// its owner leaves unpainted of an entry (the icon column) is blank.  Its
// entries are drawn by its owner, the frame window (WM_DRAWITEM).
LRESULT CALLBACK HostFrame::CompletionListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const HostFrame* host = Current();
  // A message can arrive after this procedure is installed but before the old one has been stored,
  // and the null check covers that gap.
  if (host == nullptr || host->listBoxProcedure_ == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_ERASEBKGND) {
    RECT client{};
    ::GetClientRect(window, &client);
    ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_WINDOW));
    return 1;
  }
  return ::CallWindowProcA(host->listBoxProcedure_, window, message, wParam, lParam);
}

void HostFrame::OnOutputDoubleClick(HWND output) {
  if (HostFrame* host = Current()) host->NotifyOutputDoubleClick(output);
}

// Returns the MDI child, not the control inside it, or null when the window could not be created.
// Titles are not checked for duplicates here; OpenFileFromBuffer does that for files.
HWND HostFrame::OpenEditor(std::string_view title, std::string_view text, ChildKind kind) {
  RECT client{};
  ::GetClientRect(handles_.mdiClient, &client);
  // The structure holds only a pointer to the title, so this copy has to live until SendMessageA
  // returns.
  const std::string titleText(title);
  MDICREATESTRUCTA create{};
  create.szClass = kChildClassName;
  create.szTitle = titleText.c_str();
  create.hOwner = instance_;
  create.x = 0;
  create.y = 0;
  // Gives the window a usable size when the MDI client is small: a client area of 1000 by 120
  // yields 1000 by 150.
  create.cx = std::max<LONG>(200, client.right);
  create.cy = std::max<LONG>(150, client.bottom);
  create.style = WS_CLIPCHILDREN;
  create.lParam = static_cast<LPARAM>(kind);
  const HWND child =
      reinterpret_cast<HWND>(::SendMessageA(handles_.mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
  if (child == nullptr) return nullptr;
  const std::string textCopy(text);
  const HWND content = ::GetDlgItem(child, static_cast<int>(kEditorControlId));
  ::SendMessageA(content, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(textCopy.c_str()));
  return child;
}

HWND HostFrame::OpenFileFromBuffer() {
  // Others can write to this buffer through the data record, so the last byte is forced to zero to
  // bound the read that follows.
  fileNameBuffer_.back() = '\0';
  const std::string path(fileNameBuffer_.data());
  if (path.empty()) return nullptr;
  // An open file is brought to the front and not read again, so unsaved edits in its window are
  // kept.
  if (const HWND open = FindChildByTitle(path)) {
    ActivateChild(open);
    return open;
  }
  // Binary mode keeps line ends as they are on disk; SaveFile writes in the same mode.
  std::ifstream file(path, std::ios::binary);
  if (!file) return nullptr;
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return OpenEditor(path, text, ChildKind::SourceEditor);
}

// Goes through the shared name buffer, so the path stays visible in the data record afterwards.
// One byte is kept for the closing zero, and a path too long for the rest is cut.
HWND HostFrame::OpenFile(std::string_view path) {
  const std::size_t length = std::min(path.size(), fileNameBuffer_.size() - 1);
  std::copy_n(path.data(), length, fileNameBuffer_.data());
  fileNameBuffer_[length] = '\0';
  return OpenFileFromBuffer();
}

HWND HostFrame::FindChildByTitle(std::string_view title) const {
  for (const HWND child : Children()) {
    if (SameTitle(WindowText(child), title)) return child;
  }
  return nullptr;
}

// Lists the windows from top to bottom of the stacking order. The class check leaves out other
// windows the MDI client may hold, and the result is a snapshot, so a caller may close windows
// while going through it.
std::vector<HWND> HostFrame::Children() const {
  std::vector<HWND> children;
  if (handles_.mdiClient == nullptr) return children;
  for (HWND child = ::GetWindow(handles_.mdiClient, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    char className[32] = {};
    ::GetClassNameA(child, className, sizeof className);
    if (std::string_view(className) == kChildClassName) children.push_back(child);
  }
  return children;
}

bool HostFrame::SaveFile(HWND child) {
  if (child == nullptr) return false;
  const std::string title = WindowText(child);
  // An untitled window has no path to write to.
  if (title == kUntitled) return false;
  const HWND content = ::GetDlgItem(child, static_cast<int>(kEditorControlId));
  const std::string text = WindowText(content);
  {
    // The inner block closes the file before the notification goes out, so an add-in that reads it
    // then finds the complete text.
    std::ofstream file(title, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file) return false;
  }
  addIns_.Notify(child, kFileSavedNotification, 0, 0);
  return true;
}

// Null is ignored here and in ActivateChild, so the close command does nothing when no file is
// active.
void HostFrame::CloseChild(HWND child) {
  if (child != nullptr) ::SendMessageA(handles_.mdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
}

void HostFrame::ActivateChild(HWND child) {
  if (child != nullptr) ::SendMessageA(handles_.mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
}

// Numbers run from 1 to 3 while the array starts at 0: number 3 is outputs[2], and 0 or 4 gives
// null.
HWND HostFrame::Output(int number) const noexcept {
  return number >= 1 && number <= 3 ? handles_.outputs[number - 1] : nullptr;
}

// Compares handles in the record instead of storing a number, so it follows any change made to
// currentOutput.
int HostFrame::CurrentOutputNumber() const noexcept {
  for (int n = 1; n <= 3; ++n) {
    if (handles_.currentOutput == handles_.outputs[n - 1]) return n;
  }
  return 0;
}

bool HostFrame::SelectOutput(int number) {
  const HWND output = Output(number);
  // A number outside 1 to 3 leaves the present choice untouched.
  if (output == nullptr) return false;
  for (const HWND other : handles_.outputs) {
    if (other != output) ::ShowWindow(other, SW_HIDE);
  }
  handles_.currentOutput = output;
  ::ShowWindow(output, SW_SHOWNA);
  return true;
}

void HostFrame::ClearCurrentOutput() {
  if (handles_.currentOutput != nullptr) ::SetWindowTextA(handles_.currentOutput, "");
}

void HostFrame::NotifyOutputDoubleClick(HWND output) {
  for (int n = 1; n <= 3; ++n) {
    if (handles_.outputs[n - 1] == output) {
      addIns_.Notify(output, kOutputDoubleClickNotification, static_cast<WPARAM>(n), 0);
      return;
    }
  }
}

// The list is stored and published before the notification, so an add-in that reacts by reading
// the data record finds the new project.
void HostFrame::SetProjectFileList(std::string_view raw) {
  projectList_.assign(raw);
  projectOpen_ = true;
  PublishProjectList();
  addIns_.Notify(frame_.Get(), kProjectOpenedNotification, 0, 0);
}

// Numbers the entries from 1 and ends each with a zero byte: the paths a.asm and b.inc give
// "1=a.asm", zero, "2=b.inc", zero, and then the four zero bytes of the end mark.
void HostFrame::OpenProject(const std::vector<std::string>& paths) {
  std::string raw;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    raw += std::to_string(i + 1) + "=" + paths[i];
    raw.push_back('\0');
  }
  raw.append(4, '\0');
  SetProjectFileList(raw);
}

// Sends no notification; add-ins can tell from the data record, where projectOpen becomes 0 and
// the list pointer null.
void HostFrame::CloseProject() {
  projectList_.clear();
  projectOpen_ = false;
  PublishProjectList();
}

void HostFrame::PublishProjectList() {
  if (!projectOpen_) {
    data_.projectOpen = 0;
    data_.projectFiles = nullptr;
    publishedProjectList_.clear();
    return;
  }
  // Four zero bytes of slack behind the list, so a walk that reads an end
  // mark of four bytes never leaves the buffer.
  publishedProjectList_ = projectList_;
  publishedProjectList_.append(4, '\0');
  data_.projectOpen = 1;
  // Taken after the append, which may move the storage. Publishing again can move it too, so
  // readers must fetch the pointer from the record each time and not keep it.
  data_.projectFiles = publishedProjectList_.data();
}

bool HostFrame::AddFileToProject(std::string_view path) {
  if (!projectOpen_) return false;
  // Walk the list as add-ins do: it ends at an entry that begins with four
  // zero bytes or has no "=".
  std::size_t position = 0;
  std::size_t entries = 0;
  while (position < projectList_.size()) {
    if (projectList_.compare(position, 4, std::string(4, '\0')) == 0) break;
    std::size_t terminator = projectList_.find('\0', position);
    if (terminator == std::string::npos) terminator = projectList_.size();
    const std::string_view entry = std::string_view(projectList_).substr(position, terminator - position);
    const std::size_t equals = entry.find('=');
    if (equals == std::string_view::npos) break;
    // A path already listed counts as success, and neither the list nor the published copy
    // changes.
    if (SameTitle(entry.substr(equals + 1), path)) return true;
    ++entries;
    position = terminator + 1;
  }
  // If the walk stopped at an end mark, the new entry goes in front of it and the mark stays last.
  // With "1=a", zero and four zero bytes, it stops at position 4 and inserts "2=b" and a zero
  // there. If the list simply ran out, the entry brings its own mark.
  const bool atEnd = position >= projectList_.size();
  // The number comes from the count of entries, not from the last number in the list: after "1=a"
  // and "5=b" the next entry gets 3.
  std::string entry = std::to_string(entries + 1) + "=" + std::string(path);
  entry.push_back('\0');
  if (atEnd) entry.append(4, '\0');
  projectList_.insert(std::min(position, projectList_.size()), entry);
  PublishProjectList();
  return true;
}

std::string HostFrame::ProjectFileList() const { return projectList_; }

// Identifiers are never taken back, so the distance from the first one is the count
// CommandIdsHandedOut reports.
UINT HostFrame::NewCommandId() noexcept { return nextCommandId_++; }

bool HostFrame::CarryOutHostCommand(UINT command) {
  switch (command) {
    case kNewFileCommand:
      OpenEditor(kUntitled, "");
      break;
    case kSaveFileCommand:
      SaveFile(handles_.activeChild);
      break;
    case kCloseFileCommand:
      CloseChild(handles_.activeChild);
      break;
    // Posted so that this command finishes before the frame is destroyed. It arrives as an
    // ordinary WM_CLOSE, which add-ins can still refuse.
    case kExitCommand:
      ::PostMessageA(frame_.Get(), WM_CLOSE, 0, 0);
      break;
    case kUndoCommand:
      if (handles_.activeEditor != nullptr) ::SendMessageA(handles_.activeEditor, EM_UNDO, 0, 0);
      break;
    case kTileCommand:
      ::SendMessageA(handles_.mdiClient, WM_MDITILE, MDITILE_VERTICAL, 0);
      break;
    case kCascadeCommand:
      ::SendMessageA(handles_.mdiClient, WM_MDICASCADE, 0, 0);
      break;
    // These three have no effect beyond being recorded below, which is enough for a caller to see
    // that the command reached the host.
    case kBuildCommand:
    case kGoCommand:
    case kAddNewFileCommand:
      break;
    default:
      return false;
  }
  // Records that a known command arrived, not that it succeeded: a save that returned false is
  // listed too.
  hostCommands_.push_back(command);
  return true;
}

void HostFrame::DispatchHostMessage(MSG& message) {
  if (handles_.mdiClient != nullptr && ::TranslateMDISysAccel(handles_.mdiClient, &message)) return;
  // The table is read from the record for each message, so one that an add-in installs works from
  // the next key on. A translated key must not be dispatched as well, or it would also reach the
  // focused window as typing.
  if (frame_ && handles_.accelerators != nullptr &&
      ::TranslateAcceleratorA(frame_.Get(), handles_.accelerators, &message)) {
    return;
  }
  ::TranslateMessage(&message);
  ::DispatchMessageA(&message);
}

bool HostFrame::PumpPending() {
  MSG message{};
  while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    // The quit message is posted again because PeekMessageA has removed it, and an outer loop
    // still needs it in order to end.
    if (message.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    DispatchHostMessage(message);
  }
  return true;
}

int HostFrame::RunMessageLoop() {
  MSG message{};
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) DispatchHostMessage(message);
  return static_cast<int>(message.wParam);
}

void HostFrame::PostTask(std::function<void()> task) {
  // Queued before the message is posted, so the handler finds it. Each message runs one task,
  // oldest first.
  tasks_.push_back(std::move(task));
  ::PostMessageA(frame_.Get(), kRunTaskMessage, 0, 0);
}

void HostFrame::Close(bool notify) {
  // A second call finds no frame and does nothing.
  if (!frame_) return;
  if (notify && addIns_.Notify(frame_.Get(), WM_CLOSE, 0, 0) != 0) return;
  // Destroying the window sends WM_DESTROY, whose handler detaches the menu and clears the window
  // handles from the record.
  frame_.Reset();
}

}  // namespace morvane::standin
