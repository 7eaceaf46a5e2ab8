/*
 * Implements a plain text editor as a Win32 window with two child panes that draw from one shared
 * EditorTextBuffer. Messages sent to the outer window query or change the buffer; keys, characters
 * and clicks reach the panes, which find the control through their parent and end in the same
 * buffer calls. A change of text or selection finishes in AfterChange, which scrolls, places the
 * caret, repaints and notifies the parent, in that order. Both window classes must be registered
 * before a control is created, because WM_CREATE creates the panes by class name.
 */
#include "host/editor_control.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace morvane::standin {
namespace {

constexpr int kEditorExtraBytes = 8;  // long 0: private record, long 4: control object
// A byte offset, not an index: the slots at 0 and 4 each hold one 4-byte pointer, so the layout
// depends on a 32-bit build.
constexpr int kControlObjectSlot = 4;
constexpr LONG kLineSpacing = 2;
// Pixels left of column 0. Paint and PositionToPoint add it and OnClick subtracts it; if they
// disagreed, clicks would land beside the drawn text.
constexpr int kLeftMargin = 4;
constexpr std::size_t kTabWidth = 4;

// Display columns of a line with tabs expanded.
std::size_t ColumnOf(std::string_view line, std::size_t offset) noexcept {
  // A tab jumps to the next multiple of four: in "a\tb", offset 2 gives (1 / 4 + 1) * 4 = 4.
  // OffsetAtColumn and ExpandTabs repeat this rule, and the caret drifts away from the painted
  // text if one of them changes alone.
  std::size_t column = 0;
  for (std::size_t i = 0; i < offset && i < line.size(); ++i) {
    column = line[i] == '\t' ? (column / kTabWidth + 1) * kTabWidth : column + 1;
  }
  return column;
}

// The character offset whose display column is nearest to wanted.
std::size_t OffsetAtColumn(std::string_view line, std::size_t wanted) noexcept {
  std::size_t column = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (wanted <= column) return i;
    const std::size_t next = line[i] == '\t' ? (column / kTabWidth + 1) * kTabWidth : column + 1;
    // The wanted column falls inside a tab, so the nearer edge wins and a tie goes left. For a
    // leading tab spanning columns 0 to 4, column 2 gives offset 0 and column 3 gives offset 1.
    if (wanted < next) return wanted - column <= next - wanted ? i : i + 1;
    column = next;
  }
  return line.size();
}

std::string ExpandTabs(std::string_view line) {
  std::string expanded;
  for (const char c : line) {
    if (c == '\t') {
      // The output length so far is the display column: after one character this adds three
      // spaces, at a tab stop a full four.
      expanded.append(kTabWidth - expanded.size() % kTabWidth, ' ');
    } else {
      expanded.push_back(c);
    }
  }
  return expanded;
}

LRESULT PackSelection(std::size_t start, std::size_t end) noexcept {
  // The packed answer has 16 bits for each end, so a position above 65535 yields -1, while the
  // DWORD pointers of EM_GETSEL still deliver it. A selection of 2 to 5 packs to 0x00050002.
  if (start > 0xFFFF || end > 0xFFFF) return -1;
  return static_cast<LRESULT>(MAKELONG(start, end));
}

}  // namespace

EditorWindowClasses RegisterEditorWindowClasses(HINSTANCE instance) {
  WNDCLASSEXA editor{};
  editor.cbSize = sizeof(editor);
  editor.style = CS_DBLCLKS;
  editor.lpfnWndProc = &EditorControl::EditorProc;
  editor.cbWndExtra = kEditorExtraBytes;
  editor.hInstance = instance;
  editor.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_IBEAM));
  editor.lpszClassName = kEditorClassName;

  // The copy keeps the style, instance and cursor. Panes need no window bytes of their own, since
  // PaneProc reaches the control through the parent window.
  WNDCLASSEXA pane = editor;
  pane.lpfnWndProc = &EditorControl::PaneProc;
  pane.cbWndExtra = 0;
  pane.lpszClassName = kEditorPaneClassName;

  return EditorWindowClasses{RegisteredClass(editor), RegisteredClass(pane)};
}

EditorControl::EditorControl(HWND window) noexcept : window_(window) {
  font_ = static_cast<HFONT>(::GetStockObject(SYSTEM_FIXED_FONT));
  record_.lineSpacing = kLineSpacing;
}

EditorControl* EditorControl::FromWindow(HWND window) noexcept {
  // The class is checked before the slot is read, because another class's window bytes would be
  // taken for a pointer. GetClassNameA cuts longer names to 15 characters, and those still fail to
  // match.
  char className[16] = {};
  if (window == nullptr || ::GetClassNameA(window, className, sizeof className) == 0 ||
      std::strcmp(className, kEditorClassName) != 0) {
    return nullptr;
  }
  return reinterpret_cast<EditorControl*>(::GetWindowLongPtrA(window, kControlObjectSlot));
}

LRESULT CALLBACK EditorControl::EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // The window owns the object from release() until WM_NCDESTROY takes it back. Slot 0 points at
    // the record inside the same object, so both pointers become invalid together.
    auto control = std::make_unique<EditorControl>(window);
    ::SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(&control->record_));
    ::SetWindowLongPtrA(window, kControlObjectSlot, reinterpret_cast<LONG_PTR>(control.release()));
    return ::DefWindowProcA(window, message, wParam, lParam);
  }
  auto* control = reinterpret_cast<EditorControl*>(::GetWindowLongPtrA(window, kControlObjectSlot));
  // Messages can arrive before WM_NCCREATE has stored the object or after WM_NCDESTROY has cleared
  // the slot.
  if (control == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrA(window, kControlObjectSlot, 0);
    ::SetWindowLongPtrA(window, 0, 0);
    // The slots are cleared first, so a lookup during the default handling finds null. The object
    // is deleted when this scope ends, after DefWindowProcA has returned.
    std::unique_ptr<EditorControl> owned(control);
    return ::DefWindowProcA(window, message, wParam, lParam);
  }
  return control->HandleMessage(message, wParam, lParam);
}

LRESULT CALLBACK EditorControl::PaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  EditorControl* control = FromWindow(::GetParent(pane));
  if (control == nullptr) return ::DefWindowProcA(pane, message, wParam, lParam);
  return control->HandlePaneMessage(pane, message, wParam, lParam);
}

LRESULT EditorControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreatePanes();
      UpdateMetrics();
      return 0;
    case WM_SIZE:
      LayoutPanes();
      return 0;
    case WM_SETFONT:
      // A null handle selects the system font. The handle is borrowed, so the sender must keep the
      // font alive while the control uses it.
      font_ = wParam != 0 ? reinterpret_cast<HFONT>(wParam) : static_cast<HFONT>(::GetStockObject(SYSTEM_FIXED_FONT));
      UpdateMetrics();
      if (LOWORD(lParam) != 0) {
        ::InvalidateRect(record_.firstPane, nullptr, TRUE);
        ::InvalidateRect(record_.secondPane, nullptr, TRUE);
      }
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SETFOCUS:
      ::SetFocus(record_.firstPane);
      return 0;
    case WM_ERASEBKGND:
      return 1;

    case WM_SETTEXT:
      buffer_.SetText(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
      // The old scroll position may lie beyond the end of the new text, so both panes return to
      // the first line.
      topLine_ = {0, 0};
      AfterChange(nullptr, true, false);
      return TRUE;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(buffer_.Length());
    case WM_GETTEXT: {
      if (wParam == 0 || lParam == 0) return 0;
      // wParam counts the terminator: a size of 8 copies up to 7 characters. The zero test above
      // keeps wParam - 1 from wrapping round.
      const std::size_t count = std::min<std::size_t>(buffer_.Length(), wParam - 1);
      auto* out = reinterpret_cast<char*>(lParam);
      std::memcpy(out, buffer_.Text().data(), count);
      out[count] = '\0';
      return static_cast<LRESULT>(count);
    }

    case EM_GETSEL: {
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(buffer_.Start());
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(buffer_.End());
      return PackSelection(buffer_.Start(), buffer_.End());
    }
    case EM_SETSEL:
      // The casts through int turn a -1 sent as an unsigned WPARAM back into a negative number.
      // The view stays where it is; EM_SCROLLCARET does the scrolling.
      buffer_.SetSelectionLikeEdit(static_cast<long>(static_cast<int>(wParam)),
                                   static_cast<long>(static_cast<int>(lParam)));
      AfterChange(nullptr, false, false);
      return 0;
    case EM_REPLACESEL:
      buffer_.ReplaceSelection(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "", wParam != 0);
      AfterChange(nullptr, true, true);
      return 0;
    case kGetSelTextMessage: {
      if (lParam == 0) return 0;
      // No size comes with this message, so the caller must supply room for the selection plus the
      // terminator.
      const std::string_view selected = buffer_.SelectedText();
      auto* out = reinterpret_cast<char*>(lParam);
      std::memcpy(out, selected.data(), selected.size());
      out[selected.size()] = '\0';
      return static_cast<LRESULT>(selected.size());
    }
    case EM_LINEFROMCHAR: {
      const int index = static_cast<int>(wParam);
      // A negative index means the line of the selection's start, while EM_LINEINDEX below uses
      // the caret's line. The two differ when a selection spans lines and the caret is at its end.
      const std::size_t position = index < 0 ? buffer_.Start() : static_cast<std::size_t>(index);
      return static_cast<LRESULT>(buffer_.LineFromPosition(position));
    }
    case EM_LINEINDEX: {
      const int line = static_cast<int>(wParam);
      if (line < 0) return static_cast<LRESULT>(buffer_.LineStart(buffer_.LineFromPosition(buffer_.Caret())));
      if (static_cast<std::size_t>(line) >= buffer_.LineCount()) return -1;
      return static_cast<LRESULT>(buffer_.LineStart(static_cast<std::size_t>(line)));
    }
    case EM_LINELENGTH: {
      const int index = static_cast<int>(wParam);
      if (index >= 0)
        return static_cast<LRESULT>(buffer_.LineLength(buffer_.LineFromPosition(static_cast<std::size_t>(index))));
      // -1: the unselected characters on the lines the selection touches.
      const std::size_t firstLine = buffer_.LineFromPosition(buffer_.Start());
      const std::size_t lastLine = buffer_.LineFromPosition(buffer_.End());
      const std::size_t before = buffer_.Start() - buffer_.LineStart(firstLine);
      const std::size_t after = buffer_.LineStart(lastLine) + buffer_.LineLength(lastLine) - buffer_.End();
      return static_cast<LRESULT>(before + after);
    }
    case EM_GETLINE: {
      const int line = static_cast<int>(wParam);
      if (lParam == 0 || line < 0 || static_cast<std::size_t>(line) >= buffer_.LineCount()) return 0;
      auto* out = reinterpret_cast<char*>(lParam);
      WORD room = 0;
      // The caller passes the size in the first WORD of the buffer itself, so it must be read
      // before the text overwrites it. No terminator is written.
      std::memcpy(&room, out, sizeof room);
      const std::string_view text = buffer_.Line(static_cast<std::size_t>(line));
      const std::size_t count = std::min<std::size_t>(text.size(), room);
      std::memcpy(out, text.data(), count);
      return static_cast<LRESULT>(count);
    }
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(buffer_.LineCount());
    case EM_GETFIRSTVISIBLELINE:
      return static_cast<LRESULT>(topLine_[0]);
    case EM_SCROLLCARET:
      ScrollToCaret(record_.firstPane);
      // Scrolling changes the top line, so the caret's pixel position has to be worked out again.
      PlaceCaret();
      return TRUE;
    case EM_POSFROMCHAR: {
      const POINT point = PositionToPoint(record_.firstPane, static_cast<std::size_t>(wParam));
      return static_cast<LRESULT>(MAKELONG(point.x, point.y));
    }
    case EM_CANUNDO:
      return buffer_.CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
      if (!buffer_.Undo()) return FALSE;
      AfterChange(nullptr, true, true);
      return TRUE;
    case EM_EMPTYUNDOBUFFER:
      buffer_.EmptyUndo();
      return 0;
    default:
      return ::DefWindowProcA(window_, message, wParam, lParam);
  }
}

void EditorControl::CreatePanes() {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(window_, GWLP_HINSTANCE));
  for (int i = 0; i < 2; ++i) {
    const HWND pane =
        ::CreateWindowExA(0, kEditorPaneClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, window_,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(i + 1)), instance, nullptr);
    (i == 0 ? record_.firstPane : record_.secondPane) = pane;
  }
}

void EditorControl::UpdateMetrics() {
  WindowDC dc(window_);
  SelectedObject selected(dc.Get(), font_);
  TEXTMETRICA metrics{};
  if (::GetTextMetricsA(dc.Get(), &metrics)) {
    record_.fontHeight = metrics.tmHeight;
    // At least 1, because OnClick divides by it. If the metrics call fails, the previous height
    // and width stay in force.
    charWidth_ = std::max<int>(1, metrics.tmAveCharWidth);
  }
  // A system caret keeps the height it was created with, so a new line height needs a new caret.
  if (focusedPane_ != nullptr) {
    ::DestroyCaret();
    ::CreateCaret(focusedPane_, nullptr, 2, LineHeight());
    PlaceCaret();
    ::ShowCaret(focusedPane_);
  }
}

void EditorControl::LayoutPanes() {
  RECT client{};
  ::GetClientRect(window_, &client);
  // The split is closed: the first pane takes the whole control, the second
  // sits below it with no height.
  ::MoveWindow(record_.firstPane, 0, 0, client.right, client.bottom, TRUE);
  ::MoveWindow(record_.secondPane, 0, client.bottom, client.right, 0, TRUE);
}

int EditorControl::VisibleRows(HWND pane) const noexcept {
  RECT client{};
  ::GetClientRect(pane, &client);
  // Counts whole rows, and at least one even for the closed second pane. A 300 pixel pane with 18
  // pixel lines gives 16 and leaves 12 pixels over.
  return std::max(1, static_cast<int>(client.bottom) / std::max(1, LineHeight()));
}

LRESULT EditorControl::HandlePaneMessage(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(pane);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE:
      // Under a dialog-style message loop, Tab, Enter and the arrows would otherwise move the
      // focus instead of reaching OnKeyDown and OnChar.
      return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTTAB;
    case WM_SETFOCUS:
      // Windows keeps one caret per message queue, so a pane creates it on gaining focus and
      // destroys it on losing it. focusedPane_ must be set first, because PlaceCaret does nothing
      // while it is null.
      focusedPane_ = pane;
      ::CreateCaret(pane, nullptr, 2, LineHeight());
      PlaceCaret();
      ::ShowCaret(pane);
      return 0;
    case WM_KILLFOCUS:
      if (focusedPane_ == pane) {
        ::DestroyCaret();
        focusedPane_ = nullptr;
      }
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(pane, wParam);
      return 0;
    case WM_CHAR:
      OnChar(pane, wParam);
      return 0;
    case WM_LBUTTONDOWN:
      ::SetFocus(pane);
      OnClick(pane, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), (wParam & MK_SHIFT) != 0);
      return 0;
    default:
      return ::DefWindowProcA(pane, message, wParam, lParam);
  }
}

void EditorControl::Paint(HWND pane) {
  PaintScope paint(pane);
  const HDC dc = paint.Get();
  RECT client{};
  ::GetClientRect(pane, &client);
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
  SelectedObject selectedFont(dc, font_);
  ::SetBkMode(dc, OPAQUE);

  const std::size_t top = topLine_[PaneIndex(pane)];
  // One row more than VisibleRows, for the line cut off at the bottom edge.
  const std::size_t rows = static_cast<std::size_t>(VisibleRows(pane)) + 1;
  for (std::size_t row = 0; row < rows && top + row < buffer_.LineCount(); ++row) {
    const std::size_t line = top + row;
    const std::string_view text = buffer_.Line(line);
    const std::string expanded = ExpandTabs(text);
    const int y = static_cast<int>(row) * LineHeight();
    const std::size_t lineStart = buffer_.LineStart(line);
    const std::size_t lineEnd = lineStart + text.size();
    // Clamping turns a selection on other lines into an empty range at one end of this line. For
    // "beta" at 7 with 8 to 10 selected, the offsets are 1 and 3, and the loop draws "b", "et" and
    // "a", the middle part highlighted.
    const std::size_t selectedFrom = std::clamp(buffer_.Start(), lineStart, lineEnd) - lineStart;
    const std::size_t selectedTo = std::clamp(buffer_.End(), lineStart, lineEnd) - lineStart;
    const std::size_t columns[3] = {ColumnOf(text, selectedFrom), ColumnOf(text, selectedTo), expanded.size()};
    std::size_t from = 0;
    for (int part = 0; part < 3; ++part) {
      const std::size_t to = std::min(columns[part], expanded.size());
      if (to <= from) continue;
      const bool selected = part == 1;
      ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      ::SetBkColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      ::TextOutA(dc, kLeftMargin + static_cast<int>(from) * charWidth_, y, expanded.data() + from,
                 static_cast<int>(to - from));
      from = to;
    }
  }
}

void EditorControl::OnKeyDown(HWND pane, WPARAM key) {
  const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const bool control = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const std::size_t caret = buffer_.Caret();
  const std::size_t line = buffer_.LineFromPosition(caret);
  const std::size_t offset = caret - buffer_.LineStart(line);
  // Keeps the character offset, cut to the target line's length: from offset 3, a one-character
  // line gives 1. The offset is taken afresh from the caret at each key, so passing through a
  // short line loses the longer one.
  const auto onLine = [this, offset](std::size_t target) {
    return buffer_.LineStart(target) + std::min(offset, buffer_.LineLength(target));
  };
  // Relies on the buffer counting one line even for empty text; a count of zero would wrap round.
  const std::size_t lastLine = buffer_.LineCount() - 1;
  const std::size_t page = static_cast<std::size_t>(VisibleRows(pane));
  switch (key) {
    case VK_LEFT:
      MoveCaret(pane, buffer_.HasSelection() && !shift ? buffer_.Start() : buffer_.StepLeft(caret), shift);
      break;
    case VK_RIGHT:
      MoveCaret(pane, buffer_.HasSelection() && !shift ? buffer_.End() : buffer_.StepRight(caret), shift);
      break;
    case VK_UP:
      MoveCaret(pane, line == 0 ? caret : onLine(line - 1), shift);
      break;
    case VK_DOWN:
      MoveCaret(pane, line == lastLine ? caret : onLine(line + 1), shift);
      break;
    case VK_PRIOR:
      MoveCaret(pane, onLine(line > page ? line - page : 0), shift);
      break;
    case VK_NEXT:
      MoveCaret(pane, onLine(std::min(line + page, lastLine)), shift);
      break;
    case VK_HOME:
      MoveCaret(pane, control ? 0 : buffer_.LineStart(line), shift);
      break;
    case VK_END:
      MoveCaret(pane, control ? buffer_.Length() : buffer_.LineStart(line) + buffer_.LineLength(line), shift);
      break;
    case VK_DELETE:
      DeleteSelectionOr(pane, caret, buffer_.StepRight(caret));
      break;
    default:
      break;
  }
}

void EditorControl::OnChar(HWND pane, WPARAM character) {
  // Unsigned, so that bytes from 128 up pass the printable test below; as negative values they
  // would be dropped with the control codes.
  const auto c = static_cast<unsigned char>(character);
  if (c == '\b') {
    DeleteSelectionOr(pane, buffer_.StepLeft(buffer_.Caret()), buffer_.Caret());
  } else if (c == '\r') {
    Insert(pane, "\r\n");
  } else if (c == '\t' || (c >= 32 && c != 127)) {
    const char text[1] = {static_cast<char>(c)};
    Insert(pane, std::string_view(text, 1));
  }
}

void EditorControl::OnClick(HWND pane, int x, int y, bool extend) {
  const std::size_t row = static_cast<std::size_t>(std::max(0, y) / std::max(1, LineHeight()));
  const std::size_t line = std::min(topLine_[PaneIndex(pane)] + row, buffer_.LineCount() - 1);
  // Adding half a width rounds to the nearer gap between characters: with width 8, 11 pixels past
  // the margin give column 1 and 12 give column 2.
  const std::size_t column = static_cast<std::size_t>((std::max(0, x - kLeftMargin) + charWidth_ / 2) / charWidth_);
  const std::size_t offset = OffsetAtColumn(buffer_.Line(line), column);
  MoveCaret(pane, buffer_.LineStart(line) + offset, extend);
}

void EditorControl::MoveCaret(HWND pane, std::size_t position, bool extend) {
  buffer_.Select(extend ? buffer_.Anchor() : position, position);
  AfterChange(pane, false, true);
}

void EditorControl::Insert(HWND pane, std::string_view text) {
  buffer_.ReplaceSelection(text, true);
  AfterChange(pane, true, true);
}

void EditorControl::DeleteSelectionOr(HWND pane, std::size_t from, std::size_t to) {
  if (!buffer_.HasSelection()) {
    if (from == to) return;
    // Selecting the range first lets one ReplaceSelection call serve both cases. This step is not
    // announced by itself; the parent hears once, after the text is gone.
    buffer_.Select(from, to);
  }
  buffer_.ReplaceSelection("", true);
  AfterChange(pane, true, true);
}

void EditorControl::AfterChange(HWND pane, bool textChanged, bool scrollToCaret) {
  // The flag must be set before NotifySelectionChange reads it, and scrolling must precede
  // PlaceCaret, whose result depends on the top line. Notifying last lets a handler that queries
  // or edits the control find it up to date.
  if (textChanged) textChangedSinceNotification_ = true;
  if (scrollToCaret) ScrollToCaret(pane != nullptr ? pane : record_.firstPane);
  PlaceCaret();
  ::InvalidateRect(record_.firstPane, nullptr, TRUE);
  ::InvalidateRect(record_.secondPane, nullptr, TRUE);
  NotifySelectionChange();
}

void EditorControl::ScrollToCaret(HWND pane) {
  const std::size_t index = PaneIndex(pane);
  const std::size_t line = buffer_.LineFromPosition(buffer_.Caret());
  const std::size_t rows = static_cast<std::size_t>(VisibleRows(pane));
  if (line < topLine_[index]) {
    topLine_[index] = line;
  } else if (line >= topLine_[index] + rows) {
    topLine_[index] = line + 1 - rows;
  }
  ::InvalidateRect(pane, nullptr, TRUE);
}

POINT EditorControl::PositionToPoint(HWND pane, std::size_t position) const noexcept {
  position = std::min(position, buffer_.Length());
  const std::size_t line = buffer_.LineFromPosition(position);
  const std::size_t column = ColumnOf(buffer_.Line(line), position - buffer_.LineStart(line));
  const long row = static_cast<long>(line) - static_cast<long>(topLine_[PaneIndex(pane)]);
  return POINT{kLeftMargin + static_cast<LONG>(column) * charWidth_, row * LineHeight()};
}

void EditorControl::PlaceCaret() {
  if (focusedPane_ == nullptr) return;
  const POINT point = PositionToPoint(focusedPane_, buffer_.Caret());
  ::SetCaretPos(point.x, point.y);
}

void EditorControl::NotifySelectionChange() {
  const HWND parent = ::GetParent(window_);
  if (parent == nullptr) return;
  // Anchor and caret are compared, not start and end, so reversing a selection of the same extent
  // still counts as a change. notifiedOnce_ lets the first notification out even when the
  // selection equals the initial zeros.
  if (!textChangedSinceNotification_ && notifiedOnce_ && notifiedAnchor_ == buffer_.Anchor() &&
      notifiedCaret_ == buffer_.Caret()) {
    return;  // nothing changed
  }
  // Updated before the send, because SendMessageA runs the handler at once, and a handler that
  // edits comes back into this method.
  notifiedOnce_ = true;
  notifiedAnchor_ = buffer_.Anchor();
  notifiedCaret_ = buffer_.Caret();
  const std::size_t caret = buffer_.Caret();
  const std::size_t line = buffer_.LineFromPosition(caret);
  const std::string_view lineText = buffer_.Line(line);

  // A fresh line record per notification, so a nested notification (a
  // handler that edits) cannot change the one the outer handler reads.
  std::vector<BYTE> lineRecord(sizeof(LineRecordHeader) + lineText.size() + 1, 0);
  const LineRecordHeader header{static_cast<DWORD>(lineText.size()), {0, 0, 0}};
  std::memcpy(lineRecord.data(), &header, sizeof header);
  if (!lineText.empty()) std::memcpy(lineRecord.data() + sizeof header, lineText.data(), lineText.size());

  SelectionChange change{};
  change.header.hwndFrom = window_;
  change.header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(window_));
  change.header.code = kSelectionChangeCode;
  change.selectionStart = static_cast<LONG>(buffer_.Start());
  change.selectionEnd = static_cast<LONG>(buffer_.End());
  change.selectionType = kStreamSelection;
  change.line = static_cast<LONG>(line);
  change.lineStart = static_cast<LONG>(buffer_.LineStart(line));
  change.lineRecord = lineRecord.data();
  change.textChanged = textChangedSinceNotification_ ? 1 : 0;
  // Cleared before sending, while change keeps the old value, so an edit made by the handler sets
  // the flag again for its own notification.
  textChangedSinceNotification_ = false;
  ++notificationsSent_;
  ::SendMessageA(parent, WM_NOTIFY, static_cast<WPARAM>(change.header.idFrom), reinterpret_cast<LPARAM>(&change));
}

}  // namespace morvane::standin
