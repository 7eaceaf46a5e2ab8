// Code completion end to end: MorvaneAddIn.dll in the stand-in host, its
// database built at start-up from a small framework tree, and keys typed
// through the editor's real panes.  The list box, the tip and the editor
// are the host's; what the tests read back is what a user would see: the
// caret line, the list's entries, selection, position and pixels, and the
// tip's text, position and blue highlight.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addin_session.h"
#include "host/fake_addin/fake_addin_api.h"
#include "host/host_records.h"
#include "host/win32_owned.h"
#include "ui/canvas.h"

namespace morvane::addin_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui_test::Canvas;
using ui_test::FirstDifference;
using ui_test::ResourceIcon;
using ui_test::Rgb;
using ui_test::RgbOf;
using Names = std::vector<std::string>;

// The option that Start hands to the add-in to switch completion on. With options of 0 no window
// is subclassed and no list appears.
constexpr DWORD kIntelisence = 2;
constexpr int kEntryHeight = 18;  // the host's list box entries
// Rgb values are written as red, green, blue, so 0x0000FF is blue, whereas the same number as a
// COLORREF would be red. RgbOf turns system colors into this form before they are compared. A
// canvas is filled with kUntouched first, so pixels nobody painted can be recognized.
constexpr Rgb kUntouched = 0xFF00FF;
constexpr Rgb kBlue = 0x0000FF;

// Primer <- Figure <- Point, and one interface.  The objects are listed in
// the order of their files (Figure, Point, Primer).
void WriteFramework(const FrameworkTree& tree) {
  tree.Write("Code\\Objects\\Primer.inc",
             "Object Primer, PrimerID\r\n  StaticMethod Init, POINTER\r\n  DynamicMethod Done\r\nObjectEnd\r\n");
  // Figure redefines Init with one parameter more than Primer's. The tip "POINTER, DWORD" for a
  // call from a method of Point therefore shows that the nearest definition was taken, not the one
  // at the root.
  tree.Write("Code\\Objects\\Figure.inc",
             "Object Figure, FigureID, Primer\r\n  RedefineMethod Init, POINTER, DWORD\r\n"
             "  DynamicMethod Move, SDWORD, SDWORD\r\n  StaticMethod Hide\r\n  DefineVariable dColor, DWORD, 0\r\n"
             "ObjectEnd\r\n");
  tree.Write("Code\\Objects\\Point.inc",
             "Object Point, PointID, Figure\r\n  StaticMethod Show\r\n  DefineVariable dX, SDWORD, 0\r\nObjectEnd\r\n");
  tree.Write("Code\\COM\\IShape.inc",
             "BEGIN_INTERFACE IShape, IUnknown\r\n  STDMETHOD Area, :PTR REAL8\r\nEND_INTERFACE\r\n");
}

// The tests type on line 2, the last one (so that Delete there deletes
// nothing), inside a method of Point with esi set to a Figure.
constexpr char kSource[] = "Method Point.Run, uses esi\r\n    SetObject esi, Figure\r\n";
// Counted from 0: the method line is 0, the SetObject line is 1, and the empty text behind the
// last break is 2.
constexpr std::size_t kTypedLine = 2;

WNDPROC ProcedureOf(HWND window) { return reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC)); }
WNDPROC ClassProcedureOf(HWND window) {
  return reinterpret_cast<WNDPROC>(::GetClassLongPtrA(window, GCLP_WNDPROC));
}
// A window starts out with the procedure of its class, so a difference means that someone has
// replaced it since. It does not tell who: another add-in's procedure counts as well. Both values
// come from the A functions, so like is compared with like.
bool Subclassed(HWND window) { return ProcedureOf(window) != ClassProcedureOf(window); }

// Whether a window procedure lies in a module's image.
bool InImage(HMODULE module, WNDPROC procedure) {
  // A module handle is the address where the image begins, and its headers give the size. They are
  // read from memory, so the module must still be loaded. The lower bound is tested first because
  // the unsigned subtraction would wrap for an address below the base.
  const auto base = reinterpret_cast<std::uintptr_t>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const auto address = reinterpret_cast<std::uintptr_t>(procedure);
  return address >= base && address - base < headers->OptionalHeader.SizeOfImage;
}

// The LPARAM carries the address of the vector to fill. Returning TRUE keeps the enumeration
// going; FALSE would stop it at the first window.
BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}
// Every window of this thread, the children of each included.
std::vector<HWND> ThreadWindows() {
  std::vector<HWND> tops;
  ::EnumThreadWindows(::GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&tops));
  // A copy is extended while the loop runs over tops, so the growing vector is never the one being
  // iterated. EnumChildWindows goes down through all levels by itself, which is why it is called
  // for the top windows only.
  std::vector<HWND> windows = tops;
  for (const HWND top : tops) ::EnumChildWindows(top, &CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// How many more GDI objects the process can make: brushes are made until
// one is refused, then deleted.  Objects left behind (device contexts
// included) lower it.
int GdiRoom() {
  // The loop stops when the system refuses a further brush. Giving the brushes back restores the
  // room, so the figure can be taken again later and compared with the first.
  std::vector<HBRUSH> brushes;
  for (HBRUSH brush; (brush = ::CreateSolidBrush(RGB(1, 2, 3))) != nullptr;) brushes.push_back(brush);
  for (const HBRUSH brush : brushes) ::DeleteObject(brush);
  return static_cast<int>(brushes.size());
}

class CompletionTest : public ::testing::Test {
 protected:
  // tree_ and the variable are ready before the body fills the tree, and the add-in is started
  // later, by SetUp. This order is needed because the database is built from these files at
  // start-up.
  CompletionTest() : morvanePath_("MORVANE_PATH", tree_.Root().c_str()) { WriteFramework(tree_); }

  void SetUp() override { Start(kIntelisence); }

  // A fresh host with the add-in installed with options; beforeInstall runs
  // on the host first.
  void Start(DWORD options, const std::function<void(StandinHost&)>& beforeInstall = {}) {
    // The old host and add-in are gone before the new pair is made, so a test can call Start again
    // with other options, as the ones with options 0 or an early editor do.
    session_.reset();
    session_.emplace(options, HiddenHost(), beforeInstall);
    ASSERT_TRUE(session_->Loaded());
  }

  StandinHost& Host() { return session_->Host(); }
  HMODULE AddInModule() { return session_->AddIn().Module(); }

  // An editor with kSource, the caret at the start of the typed line.
  HWND Open(std::string_view title = "C:\\src\\Point.asm") {
    const HWND child = Host().OpenEditor(title, kSource);
    // The start is asked from the buffer instead of being computed, and with both ends equal the
    // selection is empty, which leaves just a caret.
    const std::size_t start = Buffer(child).LineStart(kTypedLine);
    Host().PlaceCaret(child, start, start);
    return child;
  }
  static const standin::EditorTextBuffer& Buffer(HWND child) { return StandinHost::EditorControlOf(child)->Buffer(); }
  static HWND Pane(HWND child) { return StandinHost::FirstPaneOf(child); }
  // Plain characters are typed as they stand, names in braces are special keys: "Fi{Tab}" is two
  // letters and the Tab key. The assertion ends only this helper, so the test itself carries on
  // after a failure.
  void Type(HWND child, std::string_view keys) { ASSERT_TRUE(Host().TypeKeys(Pane(child), keys)) << keys; }
  // Follows the caret, so after {Enter} it gives the new line. Tests that need the line left
  // behind ask the buffer for kTypedLine.
  static std::string CaretLine(HWND child) {
    const standin::EditorTextBuffer& buffer = Buffer(child);
    return std::string(buffer.Line(buffer.LineFromPosition(buffer.Caret())));
  }

  HWND List() { return Host().Handles().completionList; }
  bool ListShown() { return ::IsWindowVisible(List()) != FALSE; }
  Names Entries() {
    Names names;
    const LRESULT count = ::SendMessageA(List(), LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      // LB_GETTEXT is not told how large the buffer is, so the names in the test framework must
      // stay shorter than 256 characters.
      char text[256] = {};
      ::SendMessageA(List(), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      names.emplace_back(text);
    }
    return names;
  }
  // LB_ERR, which is -1, means that no entry is selected. A fresh list is in that state until the
  // first {Down}.
  LRESULT Selected() { return ::SendMessageA(List(), LB_GETCURSEL, 0, 0); }

  HWND Tip() { return Host().Handles().tooltip; }
  bool TipShown() { return ::IsWindowVisible(Tip()) != FALSE; }
  std::string TipText() {
    char text[256] = {};
    ::GetWindowTextA(Tip(), text, sizeof text);
    return text;
  }
  // The width of text in the tip's font.
  int TipTextWidth(std::string_view text) {
    const HDC dc = ::GetDC(Tip());
    // A device context from GetDC starts with the system font, so the tip's own font has to be
    // selected or the widths would not match what is on the screen. The previous font goes back in
    // before the context is released.
    const HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(Tip(), WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, previous);
    ::ReleaseDC(Tip(), dc);
    return size.cx;
  }

  // The caret's screen position, from the editor's own answer.
  static POINT CaretOnScreen(HWND child) {
    const LRESULT packed =
        ::SendMessageA(StandinHost::EditorOf(child), EM_POSFROMCHAR, Buffer(child).Caret(), 0);
    // The answer packs two 16-bit coordinates. They pass through short so that a caret scrolled
    // out to the left or above keeps its negative position, and are then converted from the pane's
    // coordinates to the screen's.
    POINT point{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
    ::ClientToScreen(Pane(child), &point);
    return point;
  }
  static int LineHeight(HWND child) { return StandinHost::EditorControlOf(child)->LineHeight(); }

  // The list's client area painted into a canvas, as WM_PAINT would.
  void PrintList(Canvas& canvas) {
    canvas.Fill(kUntouched);
    ::SendMessageA(List(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
  }
  // An icon of the add-in's resources on the untouched background.
  void DrawIcon(Canvas& canvas, const char* name) {
    canvas.Fill(kUntouched);
    ResourceIcon(AddInModule(), name).Draw(canvas.Dc(), 0, 0);
  }

  // A selection change the add-in acts on (a text change, the caret one
  // further than the last one handled) whose line record lies at an address
  // nothing is mapped at: reading it faults.
  void SendFaultingNotification(HWND child) {
    const std::size_t caret = Buffer(child).Caret() + 1;
    standin::SelectionChange change{};
    change.header.hwndFrom = StandinHost::EditorOf(child);
    change.header.code = standin::kSelectionChangeCode;
    change.selectionStart = change.selectionEnd = static_cast<LONG>(caret);
    change.selectionType = standin::kStreamSelection;
    change.line = static_cast<LONG>(Buffer(child).LineFromPosition(caret - 1));
    change.lineStart = static_cast<LONG>(Buffer(child).LineStart(static_cast<std::size_t>(change.line)));
    change.lineRecord = reinterpret_cast<const void*>(std::uintptr_t{0x10});
    change.textChanged = 1;
    EXPECT_EQ(::SendMessageA(child, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&change)), 0);
  }

  // The session comes last: it needs the tree and the variable at start-up and is destroyed before
  // them. It is optional so that Start can replace it within a test.
  FrameworkTree tree_;
  ScopedEnvironment morvanePath_;
  std::optional<AddInSession> session_;
};

// ------------------------------------------------------------ the list

TEST_F(CompletionTest, NewListsTheObjectsBelowTheCaretAndTheTypedPrefixNarrowsThem) {
  const HWND child = Open();
  Type(child, "    New ");
  ASSERT_TRUE(ListShown());
  EXPECT_THAT(Entries(), ElementsAre("Figure", "Point", "Primer"));
  EXPECT_EQ(Selected(), LB_ERR);
  RECT list{};
  ::GetWindowRect(List(), &list);
  const POINT caret = CaretOnScreen(child);
  EXPECT_EQ(list.left, caret.x);
  EXPECT_EQ(list.top, caret.y + LineHeight(child) + 3);

  Type(child, "fi");  // the prefix ignores case
  EXPECT_TRUE(ListShown());
  EXPECT_THAT(Entries(), ElementsAre("Figure"));
  // Shown again at every keystroke without being hidden, it follows the caret.
  ::GetWindowRect(List(), &list);
  const POINT moved = CaretOnScreen(child);
  ASSERT_GT(moved.x, caret.x);
  EXPECT_EQ(list.left, moved.x);
  EXPECT_EQ(list.top, moved.y + LineHeight(child) + 3);
  Type(child, "x");
  EXPECT_FALSE(ListShown());
  Type(child, "{BS}");  // the state lasts: the list comes back
  EXPECT_TRUE(ListShown());
  EXPECT_EQ(CaretLine(child), "    New fi");
}

TEST_F(CompletionTest, TheFrameDrawsEachEntryWithTheIconOfItsKindAndInheritance) {
  const HWND child = Open();
  Type(child, "    OCall esi::Po{Down}{Tab}");
  ASSERT_EQ(CaretLine(child), "    OCall esi::Point.");
  // The order follows the inheritance: Point's own Show, then Init, Move and Hide from Figure,
  // then Done from Primer. Init appears once, as Figure's redefinition, hence its RM icon. The
  // icons with INHER belong to the entries that are not Point's own.
  ASSERT_THAT(Entries(), ElementsAre("Show", "Init", "Move", "Hide", "Done"));
  const char* const icons[] = {"ICON_SM", "ICON_RM_INHER", "ICON_DM_INHER", "ICON_SM_INHER", "ICON_DM_INHER"};
  Type(child, "{Down}{Down}");
  const LRESULT selected = Selected();
  ASSERT_GE(selected, 0);

  RECT client{};
  ::GetClientRect(List(), &client);
  // Five entries of 18 pixels give a canvas 90 pixels high, so each entry can be found at i *
  // kEntryHeight.
  Canvas canvas(client.right, 5 * kEntryHeight);
  const std::size_t drawnByHost = Host().Frame().ListItemsDrawnByHost();
  PrintList(canvas);
  EXPECT_EQ(Host().Frame().ListItemsDrawnByHost(), drawnByHost) << "the host's frame procedure drew none";
  Canvas icon(16, 16);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(icons[i]);
    const int top = i * kEntryHeight;
    DrawIcon(icon, icons[i]);
    EXPECT_EQ(FirstDifference(canvas, 0, top, icon), "");
    const Rgb background = RgbOf(::GetSysColor(i == selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const Rgb text = RgbOf(::GetSysColor(i == selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // Column 18 lies between the icon, which ends at 15, and the text, which is looked for from 20
    // on, so this pixel shows the entry's background.
    EXPECT_EQ(canvas.At(18, top), background);
    // Pixels in the exact text color are counted instead of comparing a picture, which leaves the
    // test independent of the font. Smoothed edges have other colors and are not counted, so the
    // threshold is low.
    int textPixels = 0;
    for (int y = top; y < top + kEntryHeight; ++y) {
      for (int x = 20; x < 60; ++x) textPixels += canvas.At(x, y) == text ? 1 : 0;
    }
    EXPECT_GT(textPixels, 10) << "the entry's name is written";
  }

  // Without a completion the host draws its list box itself.
  Type(child, "{Esc}");
  // Escape has hidden the list without emptying it: its five entries are still printed, now by the
  // host, which raises the host's counter by five.
  PrintList(canvas);
  EXPECT_EQ(Host().Frame().ListItemsDrawnByHost(), drawnByHost + 5);
}

TEST_F(CompletionTest, CursorBlockNavigationKeysMoveTheListSelectionAndTheKeypadsMoveTheCaret) {
  const HWND child = Open();
  Type(child, "    New ");
  const std::size_t caret = Buffer(child).Caret();
  Type(child, "{Down}");
  // The test does not lay down which entry the first {Down} selects; the next steps are measured
  // from it. With three entries, the page keys then have to reach the ends, 2 and 0.
  const LRESULT first = Selected();
  ASSERT_GE(first, 0);
  Type(child, "{Down}");
  EXPECT_EQ(Selected(), first + 1);
  Type(child, "{Up}");
  EXPECT_EQ(Selected(), first);
  Type(child, "{PgDn}");
  EXPECT_EQ(Selected(), 2);
  Type(child, "{PgUp}");
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(Buffer(child).Caret(), caret) << "the list took every key";

  Type(child, "{KpUp}");
  EXPECT_EQ(Buffer(child).LineFromPosition(Buffer(child).Caret()), kTypedLine - 1);
  EXPECT_EQ(Selected(), 0);
  EXPECT_TRUE(ListShown()) << "a caret move without a text change leaves the list";
  // The caret returns to the typed line before Escape. The last {Up} therefore has to move it up
  // again, which it can do only if the hidden list no longer catches the key.
  Type(child, "{KpDown}{Esc}{Up}");
  EXPECT_EQ(Buffer(child).LineFromPosition(Buffer(child).Caret()), kTypedLine - 1) << "a hidden list takes none";
}

TEST_F(CompletionTest, TheFrameLeavesEveryOtherOwnerDrawnItemToTheHost) {
  const HWND child = Open();
  Type(child, "    New ");
  ASSERT_TRUE(ListShown());
  const standin::OwnedWindow otherList(::CreateWindowExA(0, "LISTBOX", "", WS_CHILD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                                                        0, 0, 100, 100, Host().FrameWindow(), nullptr, nullptr, nullptr));
  ::SendMessageA(otherList.Get(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("other"));
  struct Row {
    const char* what;
    UINT type;
    HWND control;
    ULONG_PTR itemData;
    bool drawnByHost;
  };
  // Each row breaks one condition for drawing an entry: the control is another list box, the type
  // is not a list box, or the item data is no record. The host draws the two list box items. The
  // button item is drawn by nobody, so its canvas has to stay as it was filled.
  const Row rows[] = {
      {"another list box", ODT_LISTBOX, otherList.Get(), 0, true},
      {"a button", ODT_BUTTON, List(), 0, false},
      {"an entry of ours without a record", ODT_LISTBOX, List(), 0x10, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Canvas canvas(100, kEntryHeight);
    canvas.Fill(kUntouched);
    // Fields not set below stay zero, so the item is entry 0 in its normal state, neither selected
    // nor focused.
    DRAWITEMSTRUCT item{};
    item.CtlType = row.type;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = row.control;
    item.hDC = canvas.Dc();
    item.rcItem = {0, 0, 100, kEntryHeight};
    item.itemData = row.itemData;
    const std::size_t drawnByHost = Host().Frame().ListItemsDrawnByHost();
    ::SendMessageA(Host().FrameWindow(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(Host().Frame().ListItemsDrawnByHost(), drawnByHost + (row.drawnByHost ? 1 : 0));
    if (!row.drawnByHost) {
      EXPECT_EQ(canvas.At(0, 0), kUntouched);
      EXPECT_EQ(canvas.At(30, kEntryHeight / 2), kUntouched);
    }
  }
  // Typing on shows that the foreign draw requests have left the running completion and its
  // entries intact.
  Type(child, "P");
  EXPECT_THAT(Entries(), ElementsAre("Point", "Primer"));
}

// --------------------------------------------------------- acceptance

TEST_F(CompletionTest, TabAndEnterAcceptWithTheSuffixOfTheState) {
  struct Row {
    const char* keys;
    const char* line;
    bool listShown;
    const char* tip;  // null: hidden
  };
  // What is inserted depends on what is accepted. An object or interface gets "." and opens the
  // list of its methods, a method with parameters gets ", " and a tip, and a method without them
  // or a variable gets nothing. For example "Fig" becomes "Figure.", and "Mo" behind it becomes
  // "Move, " with the tip "SDWORD, SDWORD". In the rows with a leading dot the dot is replaced
  // too.
  const Row rows[] = {
      {"    OCall esi::Fig{Down}{Tab}", "    OCall esi::Figure.", true, nullptr},
      {"    OCall esi::Fig{Down}{Tab}Hi{Down}{Enter}", "    OCall esi::Figure.Hide", false, nullptr},
      {"    OCall esi::Fig{Down}{Tab}Mo{Down}{Enter}", "    OCall esi::Figure.Move, ", false, "SDWORD, SDWORD"},
      {"    ICall esi::IS{Down}{Tab}Ar{Down}{Tab}", "    ICall esi::IShape.Area, ", false, ":PTR REAL8"},
      {"    OCall esi.Mo{Down}{Tab}", "    OCall esi.Move, ", false, "SDWORD, SDWORD"},
      {"    OCall .Sh{Down}{Tab}", "    OCall Show", false, nullptr},
      {"    ACall .In{Down}{Tab}", "    ACall Init, ", false, "POINTER, DWORD"},
      {"    mov eax, [esi].dC{Down}{Tab}", "    mov eax, [esi].dColor", false, nullptr},
      {"    New Fi{Enter}", "    New Fi", false, nullptr},  // no selection: nothing inserted
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    const HWND child = Open();
    Type(child, row.keys);
    EXPECT_EQ(CaretLine(child), row.line);
    EXPECT_EQ(ListShown(), row.listShown);
    EXPECT_EQ(TipShown(), row.tip != nullptr);
    if (row.tip != nullptr) {
      EXPECT_EQ(TipText(), row.tip);
    }
    // Ends whatever the row left running before its editor closes, so the next row starts without
    // a list or a tip.
    Type(child, "{Esc}");
    Host().CloseFile(child);
  }
}

TEST_F(CompletionTest, TheTipHighlightsTheArgumentBeingTypedBelowTheCaret) {
  const HWND child = Open();
  Type(child, "    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}");
  ASSERT_TRUE(TipShown());
  ASSERT_EQ(TipText(), "SDWORD, SDWORD");
  const int whole = TipTextWidth("SDWORD, SDWORD");

  struct Row {
    const char* keys;
    const char* before;  // the text left of the highlighted argument
    const char* highlighted;  // null: none
  };
  // The rows build on each other in one editor: the arguments read "", then "1,", then "1,2,". The
  // comma belongs to the text before the argument and the space to the argument itself, which
  // decides where the highlight begins.
  const Row rows[] = {
      {"", "", "SDWORD"},
      {"1,", "SDWORD,", " SDWORD"},
      {"2,", "SDWORD, SDWORD", nullptr},  // more arguments than the method has
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    Type(child, row.keys);
    ASSERT_TRUE(TipShown());
    const int before = TipTextWidth(row.before);
    RECT tip{};
    ::GetWindowRect(Tip(), &tip);
    const POINT caret = CaretOnScreen(child);
    // The tip moves left by the width of the text before the argument. At the first argument it
    // starts at the caret itself, at the second it is shifted by the width of "SDWORD,".
    EXPECT_EQ(tip.left, caret.x - before) << "the highlighted argument starts below the caret";
    EXPECT_EQ(tip.top, caret.y + LineHeight(child) + 3);
    EXPECT_EQ(tip.right - tip.left, whole + 4);

    // The highlight stands in blue over the tip's own text of the
    // argument, and only there: compared with the tip painted afresh.
    RECT client{};
    ::GetClientRect(Tip(), &client);
    Canvas shown(client.right, client.bottom);
    // The picture with the highlight has to be taken before the tip is made to repaint, because
    // the repaint brings back the plain text and the blue is lost.
    shown.CopyFrom(Tip());
    ::InvalidateRect(Tip(), nullptr, TRUE);
    ::UpdateWindow(Tip());
    Canvas plain(client.right, client.bottom);
    plain.CopyFrom(Tip());
    const Rgb ink = RgbOf(::GetSysColor(COLOR_INFOTEXT));
    // Without a highlighted argument the range is empty, so any blue pixel at all counts as
    // misplaced.
    const int end = row.highlighted != nullptr ? before + TipTextWidth(row.highlighted) : before;
    int blue = 0;
    int misplaced = 0;
    int uncovered = 0;
    for (int y = 0; y < client.bottom; ++y) {
      for (int x = 0; x < client.right; ++x) {
        const bool highlighted = x >= before && x < end;
        const bool isBlue = shown.At(x, y) == kBlue;
        const bool isText = plain.At(x, y) == ink;
        // Every pixel is checked both ways: blue is allowed only on text pixels inside the range,
        // and text pixels inside the range must be blue. The total tells a real highlight from an
        // empty one, where both error counts would be zero as well.
        blue += isBlue ? 1 : 0;
        misplaced += isBlue && !(highlighted && isText) ? 1 : 0;
        uncovered += highlighted && isText && !isBlue ? 1 : 0;
      }
    }
    EXPECT_EQ(misplaced, 0) << "blue off the argument's own text";
    EXPECT_EQ(uncovered, 0) << "text of the argument left uncovered";
    EXPECT_EQ(blue > 0, row.highlighted != nullptr);
  }
}

TEST_F(CompletionTest, EnterInATipStateBreaksTheLineAndTheTipStays) {
  const HWND child = Open();
  Type(child, "    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}{Enter}");
  // The accepted line is read by its number because the caret has moved on to the new, empty one.
  EXPECT_EQ(Buffer(child).Line(kTypedLine), "    OCall esi::Figure.Move, ");
  EXPECT_EQ(CaretLine(child), "");
  EXPECT_TRUE(TipShown());
}

TEST_F(CompletionTest, UndoAfterAcceptingGivesBackTheTypedText) {
  struct Row {
    const char* keys;
    const char* accepted;
    const char* undone;
  };
  // In the second row two acceptances have taken place and one undo takes back the later one only:
  // "Move, " returns to "Mo", while "Figure." stays.
  const Row rows[] = {
      {"    OCall esi::Fig{Down}{Tab}", "    OCall esi::Figure.", "    OCall esi::Fig"},
      {"    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}", "    OCall esi::Figure.Move, ", "    OCall esi::Figure.Mo"},
      {"    OCall .Sh{Down}{Tab}", "    OCall Show", "    OCall .Sh"},  // the dot was replaced too
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    const HWND child = Open();
    Type(child, row.keys);
    EXPECT_EQ(CaretLine(child), row.accepted);
    // One undo command has to be enough, although accepting replaces typed text and may add a
    // suffix.
    ASSERT_TRUE(Host().Frame().CarryOutHostCommand(standin::kUndoCommand));
    EXPECT_EQ(CaretLine(child), row.undone);
    Type(child, "{Esc}");
    ::ShowWindow(Tip(), SW_HIDE);
    Host().CloseFile(child);
  }
}

// ------------------------------------------------- ending a completion

TEST_F(CompletionTest, EscapeDeleteAndControlSpaceEndTheCompletion) {
  struct Row {
    const char* keys;
    const char* line;
    bool listShown;
    bool tipShown;
  };
  const Row rows[] = {
      {"    New Fi{Esc}g", "    New Fig", false, false},
      {"    New Fi{Del}g", "    New Fig", false, false},
      {"    New Fi{C-Space}{BS}", "    New Fi", false, false},
      {"    New Fi {BS}", "    New Fi", true, false},  // a plain space ends nothing
      {"    OCall esi.Mo{Down}{Tab}{Esc}1,", "    OCall esi.Move, 1,", false, false},
      {"    OCall esi.Mo{Down}{Tab}{Del}", "    OCall esi.Move, ", false, false},
      {"    OCall esi.Mo{Down}{Tab}{Del}1,", "    OCall esi.Move, 1,", false, true},  // the tip state lasts
      {"    OCall esi.Mo{Down}{Tab}{C-Space}", "    OCall esi.Move,  ", false, false},  // the tip goes too
      {"    OCall esi.Mo{Down}{Tab}h, {C-Space}abc{Enter}xyz", "xyz", false, false},   // and stays away
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    const HWND child = Open();
    Type(child, row.keys);
    EXPECT_EQ(CaretLine(child), row.line);
    EXPECT_EQ(ListShown(), row.listShown);
    EXPECT_EQ(TipShown(), row.tipShown);
    Type(child, "{Esc}");
    ::ShowWindow(Tip(), SW_HIDE);
    Host().CloseFile(child);
  }
}

TEST_F(CompletionTest, TheListBoxDrawsForTheHostAgainWhateverTheLastFillListed) {
  // The add-in stops the list box's redrawing while it fills it; the host,
  // which uses the list box too, finds it drawing again once the completion
  // ended, also after a last fill that listed nothing.
  struct Row {
    const char* keys;
  };
  const Row rows[] = {{"    New Fi{Esc}"}, {"    OCall edx."}, {"    mov eax, [edx]."}, {"    New Fi{BS}{BS}{BS}"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    const HWND child = Open();
    Type(child, row.keys);
    ASSERT_FALSE(ListShown());
    ::SendMessageA(List(), LB_RESETCONTENT, 0, 0);
    ::SendMessageA(List(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("the host's own"));
    RECT client{};
    ::GetClientRect(List(), &client);
    Canvas canvas(client.right, kEntryHeight);
    const std::size_t drawnByHost = Host().Frame().ListItemsDrawnByHost();
    PrintList(canvas);
    EXPECT_EQ(Host().Frame().ListItemsDrawnByHost(), drawnByHost + 1);
    Host().CloseFile(child);
  }
}

TEST_F(CompletionTest, TheShownListFollowsTheCaretAndKeepsItsSizeAsItsScrollBarComesAndGoes) {
  // An object with more methods than the list box shows at once.
  std::string wide = "Object Wide, WideID\r\n";
  for (int i = 1; i <= 12; ++i) {
    wide += "  StaticMethod M" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\r\n";
  }
  tree_.Write("Code\\Objects\\Wide.inc", wide + "ObjectEnd\r\n");
  Start(kIntelisence);
  const HWND child = Open();
  RECT before{};
  ::GetWindowRect(List(), &before);
  const auto expectAtCaret = [&](const char* what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(ListShown());
    RECT list{};
    ::GetWindowRect(List(), &list);
    const POINT caret = CaretOnScreen(child);
    EXPECT_EQ(list.left, caret.x);
    EXPECT_EQ(list.top, caret.y + LineHeight(child) + 3);
    EXPECT_EQ(list.right - list.left, before.right - before.left);
    EXPECT_EQ(list.bottom - list.top, before.bottom - before.top);
  };
  const auto scrollBarShown = [&] { return (::GetWindowLongA(List(), GWL_STYLE) & WS_VSCROLL) != 0; };

  Type(child, "    OCall esi::W");
  EXPECT_THAT(Entries(), ElementsAre("Wide"));
  expectAtCaret("the type list");
  Type(child, "i");  // the same list, one character further
  expectAtCaret("the type list, moved");
  EXPECT_FALSE(scrollBarShown());

  Type(child, "{Down}{Tab}");  // twelve members: the scroll bar comes
  ASSERT_EQ(CaretLine(child), "    OCall esi::Wide.");
  EXPECT_THAT(Entries(), ElementsAre("M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11",
                                     "M12"));
  expectAtCaret("the member list");
  EXPECT_TRUE(scrollBarShown());
  EXPECT_EQ(Selected(), LB_ERR);
  EXPECT_EQ(::SendMessageA(List(), LB_GETTOPINDEX, 0, 0), 0);

  Type(child, "m0");  // nine: the scroll bar stays
  EXPECT_EQ(Entries().size(), 9u);
  expectAtCaret("nine members");
  EXPECT_TRUE(scrollBarShown());
  Type(child, "1");  // one: it goes
  EXPECT_THAT(Entries(), ElementsAre("M01"));
  expectAtCaret("one member");
  EXPECT_FALSE(scrollBarShown());
  Type(child, "{BS}");  // nine again: it comes back
  EXPECT_EQ(Entries().size(), 9u);
  expectAtCaret("nine members again");
  EXPECT_TRUE(scrollBarShown());
  Type(child, "{Down}");
  EXPECT_EQ(Selected(), 0) << "the list takes the keys as before";
}

TEST_F(CompletionTest, ASavedFileOrAnOpenedProjectEmptiesTheList) {
  // This source is really on disk, inside the tree, because saving it and opening the project both
  // have it parsed again.
  const std::string path = tree_.Write("Code\\Objects\\Scene.asm", kSource);
  const HWND child = Open(path);
  Type(child, "    New ");
  ASSERT_TRUE(ListShown());
  ASSERT_TRUE(Host().SaveFile(child));  // 0x0473: the file is parsed again
  EXPECT_FALSE(ListShown());
  EXPECT_THAT(Entries(), IsEmpty());
  // With the completion still alive, "P" would bring up Point and Primer. The next line then shows
  // that a new completion can begin at once.
  Type(child, "P");
  EXPECT_FALSE(ListShown()) << "the completion ended";

  Type(child, "{Enter}    New ");
  ASSERT_TRUE(ListShown());
  Host().OpenProject({path});  // 0x046E: the project's new files are parsed
  EXPECT_FALSE(ListShown());
  EXPECT_THAT(Entries(), IsEmpty());
}

// ---------------------------------------------------------- subclassing

TEST_F(CompletionTest, TheFrameAndTheActiveEditorsChildAndPanesAreSubclassedUntilClose) {
  const HWND first = Open("C:\\src\\First.asm");
  EXPECT_TRUE(Subclassed(Host().FrameWindow()));
  EXPECT_TRUE(Subclassed(first));
  EXPECT_TRUE(Subclassed(Pane(first)));
  EXPECT_TRUE(Subclassed(StandinHost::SecondPaneOf(first)));
  Type(first, "    New ");
  ASSERT_TRUE(ListShown());

  // Another editor: the subclassing moves there and the completion ends.
  const HWND second = Open("C:\\src\\Second.asm");
  EXPECT_FALSE(ListShown());
  EXPECT_FALSE(Subclassed(first));
  EXPECT_FALSE(Subclassed(Pane(first)));
  EXPECT_FALSE(Subclassed(StandinHost::SecondPaneOf(first)));
  EXPECT_TRUE(Subclassed(second));
  EXPECT_TRUE(Subclassed(Pane(second)));
  Type(second, "    New P");
  EXPECT_THAT(Entries(), ElementsAre("Point", "Primer"));
  // Going back by activation, without opening anything, has to move the subclassing in the same
  // way. The list of the second editor must not stay on the screen.
  Host().Activate(first);
  EXPECT_FALSE(ListShown());
  EXPECT_FALSE(Subclassed(Pane(second)));
  EXPECT_TRUE(Subclassed(Pane(first)));

  session_->Send(WM_CLOSE);
  EXPECT_FALSE(Subclassed(Host().FrameWindow()));
  EXPECT_FALSE(Subclassed(first));
  EXPECT_FALSE(Subclassed(Pane(first)));
  EXPECT_FALSE(Subclassed(StandinHost::SecondPaneOf(first)));
  // The editor must still work with the add-in's procedures gone: the keys arrive as text, but no
  // list follows.
  Type(first, "{Enter}    New ");
  EXPECT_EQ(CaretLine(first), "    New ");
  EXPECT_FALSE(ListShown());
}

TEST_F(CompletionTest, AnActivationOfTheSubclassedEditorAgainSubclassesNothingTwice) {
  const HWND child = Open();
  const WNDPROC pane = ProcedureOf(Pane(child));
  const WNDPROC window = ProcedureOf(child);
  // The host tells of the active editor's activation once more (its
  // deactivation never came): a second subclassing would make the add-in
  // its own previous procedure, and the next key would never return.
  session_->AddIn().CallDllProc(child, standin::kChildActivationNotification, 0, reinterpret_cast<LPARAM>(child));
  EXPECT_EQ(ProcedureOf(Pane(child)), pane);
  EXPECT_EQ(ProcedureOf(child), window);
  Type(child, "    New Po");
  EXPECT_EQ(CaretLine(child), "    New Po");
  EXPECT_THAT(Entries(), ElementsAre("Point"));
}

TEST_F(CompletionTest, AnEditorActiveAtInstallationIsSubclassedThere) {
  HWND child = nullptr;
  // Replaces the session made by SetUp. The editor is opened before the add-in is installed, so no
  // activation can tell the add-in of it; it has to find the active editor by itself.
  Start(kIntelisence, [&](StandinHost& host) { child = host.OpenEditor("C:\\src\\Early.asm", kSource); });
  EXPECT_TRUE(Subclassed(child));
  EXPECT_TRUE(Subclassed(Pane(child)));
  const std::size_t start = Buffer(child).LineStart(kTypedLine);
  Host().PlaceCaret(child, start, start);
  Type(child, "    New Po");
  EXPECT_THAT(Entries(), ElementsAre("Point"));
}

TEST_F(CompletionTest, WithIntelisenceOffNothingIsSubclassedAndNothingCompletes) {
  Start(0);
  const HWND child = Open();
  EXPECT_FALSE(Subclassed(Host().FrameWindow()));
  EXPECT_FALSE(Subclassed(child));
  EXPECT_FALSE(Subclassed(Pane(child)));
  Type(child, "    New ");
  EXPECT_EQ(CaretLine(child), "    New ");
  EXPECT_FALSE(ListShown());
}

TEST_F(CompletionTest, AnEditorActivatedWhileAnotherIsStillSubclassedTakesTheSubclassingOver) {
  const HWND first = Open("C:\\src\\First.asm");
  const HWND second = Open("C:\\src\\Second.asm");
  Host().Activate(first);
  Type(first, "    New ");
  ASSERT_TRUE(ListShown());
  // The frame and the MDI client are announced as if they were editors, first as activated, in the
  // last argument, then as deactivated, in the one before it. Neither may disturb the completion
  // running in the first editor.
  for (const HWND window : {Host().FrameWindow(), Host().Frame().MdiClient()}) {
    session_->AddIn().CallDllProc(window, standin::kChildActivationNotification, 0, reinterpret_cast<LPARAM>(window));
    session_->AddIn().CallDllProc(window, standin::kChildActivationNotification, reinterpret_cast<WPARAM>(window), 0);
  }
  EXPECT_TRUE(ListShown()) << "windows that are no editors change nothing";
  EXPECT_TRUE(Subclassed(Pane(first)));

  // The second editor's activation; the first one's deactivation never came.
  session_->AddIn().CallDllProc(second, standin::kChildActivationNotification, 0, reinterpret_cast<LPARAM>(second));
  EXPECT_FALSE(ListShown());
  for (const HWND window : {first, Pane(first), StandinHost::SecondPaneOf(first)}) {
    EXPECT_FALSE(Subclassed(window)) << "the first editor is left as it was";
  }
  EXPECT_TRUE(Subclassed(second));
  EXPECT_TRUE(Subclassed(Pane(second)));

  session_->Send(WM_CLOSE);
  // Looks at every window of the thread instead of the known ones, so a procedure left behind in a
  // window the test does not name is found too.
  for (const HWND window : ThreadWindows()) {
    EXPECT_FALSE(InImage(AddInModule(), ProcedureOf(window))) << "window " << window;
  }
}

TEST_F(CompletionTest, AfterCloseNoWindowLeadsIntoTheAddInAndItUnloads) {
  // Editors closed in every order while one of them completes.
  const int orders[][3] = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};
  // Editor 2 is opened last and is the one completing. The orders close it last, first and twice
  // in the middle, so it goes away both with and without other editors remaining.
  for (const auto& order : orders) {
    const HWND editors[] = {Open("C:\\src\\A.asm"), Open("C:\\src\\B.asm"), Open("C:\\src\\C.asm")};
    Type(editors[2], "    New ");
    for (const int i : order) Host().CloseFile(editors[i]);
    EXPECT_FALSE(ListShown());
  }
  const HWND child = Open();
  Type(child, "    New Po");
  EXPECT_THAT(Entries(), ElementsAre("Point"));
  // Leaves a tip on the screen, so that the close arrives while a completion is still under way.
  Type(child, "{Esc}{Enter}    OCall esi.Mo{Down}{Tab}");
  ASSERT_TRUE(TipShown());

  session_->Send(WM_CLOSE);
  // Taken after the first close. Removing a subclassing is announced to the other add-ins, so a
  // second removal would show as a longer record.
  const std::size_t announcements = Host().AddIns().Sent().size();
  session_->Send(WM_CLOSE);
  EXPECT_EQ(Host().AddIns().Sent().size(), announcements) << "the second close has nothing to remove";
  // The handle is fetched and used before UnloadAll, because InImage reads the headers of the
  // loaded module.
  const HMODULE module = AddInModule();
  for (const HWND window : ThreadWindows()) {
    EXPECT_FALSE(InImage(module, ProcedureOf(window))) << "window " << window;
  }
  Host().AddIns().UnloadAll();
  EXPECT_EQ(::GetModuleHandleA(AddInSession::DllPath().c_str()), nullptr) << "nothing pins the add-in";
  // With the add-in unloaded, Tab is an ordinary character again, so a real tab stands behind the
  // "P" instead of an accepted name.
  Type(child, "{Enter}    New P{Down}{Tab}");
  EXPECT_EQ(CaretLine(child), "    New P\t") << "the editor goes on without it";
}

// Another add-in (the fake of tests/host) subclassing the same windows.
class CooperationTest : public CompletionTest {
 protected:
  void SetUp() override {
    // The hook runs before our add-in is installed, so the fake is already loaded then. It touches
    // no window until a test calls one of its exports.
    Start(kIntelisence, [this](StandinHost& host) {
      fake_ = host.LoadAddIn(StandinHost::ProgramDirectory() + "FakeAddIn.dll", 0);
    });
    ASSERT_NE(fake_, nullptr);
  }
  // Proc has to match the signature of the named export, since the cast cannot check it. An
  // unknown name would give a null pointer, and the call would fail there.
  template <typename Proc>
  Proc Export(const char* name) {
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(::GetProcAddress(fake_->Module(), name)));
  }
  bool FakeSubclass(HWND window) { return Export<standin::fake::SubclassWindowExport>("FakeSubclassWindow")(window); }
  bool FakeRemove() { return Export<standin::fake::RemoveSubclassExport>("FakeRemoveSubclass")(); }
  UINT FakeKeys() { return Export<standin::fake::SubclassKeysExport>("FakeSubclassKeys")(); }
  UINT FakeNotifications() {
    return Export<standin::fake::SubclassNotificationsExport>("FakeSubclassNotifications")();
  }
  WNDPROC FakeProcedure() { return Export<standin::fake::SubclassProcedureExport>("FakeSubclassProcedure")(); }
  WNDPROC FakePrevious() { return Export<standin::fake::SubclassPreviousExport>("FakeSubclassPrevious")(); }
  // The answer to the last 0x0484 announcement about window.
  std::optional<LRESULT> LastAnnouncementAnswer(HWND window) {
    std::optional<LRESULT> answer;
    // The loop runs to the end, so a later announcement about the same window replaces an earlier
    // one. The answer stays empty if there was none.
    for (const standin::SentNotification& sent : Host().AddIns().Sent()) {
      if (sent.message == standin::kWindowProcReplacedNotification && sent.window == window) answer = sent.result;
    }
    return answer;
  }

  LoadedAddIn* fake_ = nullptr;
};

TEST_F(CooperationTest, AnAddInAboveOursPutsOursBackWhenItLeaves) {
  const HWND child = Open();
  const WNDPROC ours = ProcedureOf(Pane(child));
  ASSERT_TRUE(FakeSubclass(Pane(child)));
  Type(child, "    New Fi");
  // "    New Fi" is ten characters, and the fake, sitting above ours, has seen each of them before
  // passing it on.
  EXPECT_EQ(FakeKeys(), 10u);
  EXPECT_THAT(Entries(), ElementsAre("Figure"));

  // The fake's procedure is still the one in the window, so it can put back its predecessor
  // itself, and that is ours. The count of 10 does not grow afterwards although three more keys
  // are typed.
  EXPECT_TRUE(FakeRemove());
  EXPECT_EQ(LastAnnouncementAnswer(Pane(child)), 0) << "none of our records named the fake's procedure";
  EXPECT_EQ(ProcedureOf(Pane(child)), ours);
  Type(child, "{BS}{BS}P");
  EXPECT_EQ(FakeKeys(), 10u);
  EXPECT_EQ(CaretLine(child), "    New P");
  EXPECT_THAT(Entries(), ElementsAre("Point", "Primer"));
}

TEST_F(CooperationTest, WhenAnAddInBelowOursLeavesOurRecordTakesItsPreviousProcedure) {
  const HWND below = Open("C:\\src\\Below.asm");
  const HWND other = Open("C:\\src\\Other.asm");
  const HWND pane = Pane(below);
  // The order builds the chain: Other is active, so the pane of Below is free when the fake takes
  // it, and activating Below then puts ours on top.
  ASSERT_TRUE(FakeSubclass(pane));  // while Below is not subclassed by us
  Host().Activate(below);
  ASSERT_NE(ProcedureOf(pane), FakeProcedure());

  // The fake cannot take its procedure out of the window while another stands above it. It
  // announces its leaving instead, and our record exchanges the fake's procedure for the one the
  // fake had replaced.
  EXPECT_FALSE(FakeRemove()) << "ours stands above the fake's";
  EXPECT_EQ(LastAnnouncementAnswer(pane), 1) << "our record was updated";
  Type(below, "    New Fi");
  EXPECT_EQ(FakeKeys(), 0u) << "the fake's procedure is out of the chain";
  EXPECT_EQ(CaretLine(below), "    New Fi");
  EXPECT_THAT(Entries(), ElementsAre("Figure"));

  Host().Activate(other);  // our removal puts the pane's own procedure back
  EXPECT_EQ(ProcedureOf(pane), ClassProcedureOf(pane));
  Type(below, "g");
  EXPECT_EQ(CaretLine(below), "    New Fig");
}

TEST_F(CooperationTest, WhenOursLeavesFirstTheAddInAboveChainsPastIt) {
  const HWND child = Open("C:\\src\\Above.asm");
  const HWND pane = Pane(child);
  ASSERT_TRUE(FakeSubclass(pane));
  // Ours has to leave from below the fake's, so the roles of the previous test are reversed: we
  // announce, and the fake changes its record to the procedure that ours had replaced.
  Open("C:\\src\\Other.asm");  // our removal from the first editor's pane
  EXPECT_EQ(LastAnnouncementAnswer(pane), 1) << "the fake updated its record";
  EXPECT_EQ(ProcedureOf(pane), FakeProcedure()) << "the window is left to the add-in above";
  EXPECT_EQ(FakePrevious(), ClassProcedureOf(pane));
  Type(child, "    New ");
  // The eight characters of "    New " still pass through the fake on their way to the editor, so
  // the chain has stayed whole without ours.
  EXPECT_EQ(FakeKeys(), 8u);
  EXPECT_EQ(CaretLine(child), "    New ");
  EXPECT_FALSE(ListShown()) << "ours is out of the chain";
  EXPECT_TRUE(FakeRemove());
  EXPECT_EQ(ProcedureOf(pane), ClassProcedureOf(pane));
}

TEST_F(CooperationTest, AnActivationAgainWhileAnAddInSitsAboveOursSubclassesNothingTwice) {
  const HWND child = Open();
  const HWND pane = Pane(child);
  ASSERT_TRUE(FakeSubclass(pane));
  // The host tells of the active editor's activation once more: ours is in
  // the pane's chain below the fake's, and subclassing it again would make
  // the two procedures call each other without end.
  session_->AddIn().CallDllProc(child, standin::kChildActivationNotification, 0, reinterpret_cast<LPARAM>(child));
  // The fake's procedure is still on top, so looking at the window's current procedure alone would
  // not show that ours is already in the chain below.
  EXPECT_EQ(ProcedureOf(pane), FakeProcedure());
  Type(child, "    New Fi");
  EXPECT_EQ(CaretLine(child), "    New Fi");
  EXPECT_EQ(FakeKeys(), 10u);
  EXPECT_THAT(Entries(), ElementsAre("Figure"));

  // Once ours has left the pane to the fake's (another window became
  // active), the next activation puts ours above the fake's again.
  Host().OpenEditor("Notes", "", standin::ChildKind::OtherWindow);
  EXPECT_EQ(FakePrevious(), ClassProcedureOf(pane));
  Host().Activate(child);
  EXPECT_NE(ProcedureOf(pane), FakeProcedure());
  Type(child, "{Enter}    New P");
  // The count runs on from the first ten keys. "    New P" accounts for nine of the eleven new
  // ones and {Enter} for the other two.
  EXPECT_EQ(FakeKeys(), 10u + 11u);
  EXPECT_EQ(CaretLine(child), "    New P");
  EXPECT_THAT(Entries(), ElementsAre("Point", "Primer"));
}

TEST_F(CooperationTest, ADamagedNotificationEndsTheCompletionAndGoesNoFurther) {
  const HWND child = Open("C:\\src\\Below.asm");
  Open("C:\\src\\Other.asm");
  ASSERT_TRUE(FakeSubclass(child));
  Host().Activate(child);  // ours above the fake's, which counts what we pass on

  // Readable memory that ends right behind a line record's first ten characters.
  constexpr std::size_t kPage = 4096;
  // Two pages are reserved but only the first is made accessible, so a read that runs past its end
  // faults at a known place.
  auto* pages = static_cast<BYTE*>(::VirtualAlloc(nullptr, 2 * kPage, MEM_RESERVE, PAGE_NOACCESS));
  ASSERT_NE(pages, nullptr);
  ASSERT_NE(::VirtualAlloc(pages, kPage, MEM_COMMIT, PAGE_READWRITE), nullptr);
  // The header and its ten characters end exactly at the page boundary. The header claims
  // 0x7FFFFFFF characters, so copying by that length would run into the second page after the
  // tenth.
  BYTE* const lastRecord = pages + kPage - sizeof(standin::LineRecordHeader) - 10;
  const standin::LineRecordHeader endless{0x7FFFFFFF, {0, 0, 0}};
  std::memcpy(lastRecord, &endless, sizeof endless);
  std::memcpy(lastRecord + sizeof endless, "    New Fi", 10);

  struct Row {
    const char* what;
    const void* lineRecord;
    WORD selectionType;
    LONG selectionStartOffset;  // from the caret
    bool readable;              // false: the notification's own address is damaged
    bool endsTheCompletion;     // and the message goes no further
  };
  // In the first four rows the line record or the notification itself cannot be read, which ends
  // the completion, and the message is kept from the fake below. The last two are in order but
  // report no plain caret, so they are passed on, and their null line record does not matter
  // because it is not read.
  const Row rows[] = {
      {"no line record", nullptr, standin::kStreamSelection, 0, true, true},
      {"a line record where nothing is mapped", reinterpret_cast<const void*>(std::uintptr_t{0x10}),
       standin::kStreamSelection, 0, true, true},
      {"a length past the readable memory", lastRecord, standin::kStreamSelection, 0, true, true},
      {"an unreadable notification", nullptr, standin::kStreamSelection, 0, false, true},
      {"another selection type", nullptr, 2, 0, true, false},
      {"a selection that is not empty", nullptr, standin::kStreamSelection, -1, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts on a new line with a completion of its own, since most of the rows end
    // theirs.
    Type(child, "{Esc}{Enter}    New Fi");
    ASSERT_TRUE(ListShown());
    const std::size_t caret = Buffer(child).Caret() + 1;  // elsewhere than the last one handled
    standin::SelectionChange change{};
    change.header.hwndFrom = StandinHost::EditorOf(child);
    change.header.code = standin::kSelectionChangeCode;
    change.selectionStart = static_cast<LONG>(caret) + row.selectionStartOffset;
    change.selectionEnd = static_cast<LONG>(caret);
    change.selectionType = row.selectionType;
    change.line = static_cast<LONG>(Buffer(child).LineFromPosition(caret - 1));
    change.lineStart = static_cast<LONG>(Buffer(child).LineStart(static_cast<std::size_t>(change.line)));
    change.lineRecord = row.lineRecord;
    change.textChanged = 1;
    const UINT passedOn = FakeNotifications();
    const LPARAM notification = row.readable ? reinterpret_cast<LPARAM>(&change) : LPARAM{0x20};
    EXPECT_EQ(::SendMessageA(child, WM_NOTIFY, 1, notification), 0);
    // The fake sits below ours and counts what arrives there, so an unchanged count means that our
    // procedure kept the message to itself.
    EXPECT_EQ(FakeNotifications(), passedOn + (row.endsTheCompletion ? 0u : 1u));
    Type(child, "g");
    EXPECT_EQ(CaretLine(child), "    New Fig");
    // The "g" has to reach the text in each row, but the list may follow it only where the
    // completion has survived.
    EXPECT_EQ(ListShown(), !row.endsTheCompletion);
  }
  ::VirtualFree(pages, 0, MEM_RELEASE);
}

// --------------------------------------------------------------- faults

TEST_F(CompletionTest, AFaultInTheChildProcedureEndsTheCompletionAndTheHostGoesOn) {
  const HWND child = Open();
  Type(child, "    New Fi");
  ASSERT_TRUE(ListShown());

  // A notification whose line record lies at an address nothing is mapped at.
  const std::size_t caret = Buffer(child).Caret();
  standin::SelectionChange change{};
  change.header.hwndFrom = StandinHost::EditorOf(child);
  change.header.code = standin::kSelectionChangeCode;
  change.selectionStart = static_cast<LONG>(caret + 1);
  change.selectionEnd = static_cast<LONG>(caret + 1);
  change.selectionType = standin::kStreamSelection;
  change.line = static_cast<LONG>(kTypedLine);
  change.lineStart = static_cast<LONG>(Buffer(child).LineStart(kTypedLine));
  change.lineRecord = reinterpret_cast<const void*>(std::uintptr_t{0x10});
  // Where nothing is to be done the line record is never read: a caret move
  // without a text change, or the caret of the last notification handled.
  change.textChanged = 0;
  EXPECT_EQ(::SendMessageA(child, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&change)), 0);
  change.textChanged = 1;
  change.selectionStart = change.selectionEnd = static_cast<LONG>(caret);
  EXPECT_EQ(::SendMessageA(child, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&change)), 0);
  Type(child, "g");
  EXPECT_TRUE(ListShown()) << "the completion goes on";
  EXPECT_THAT(Entries(), ElementsAre("Figure"));

  change.selectionStart = change.selectionEnd = static_cast<LONG>(caret + 2);
  EXPECT_EQ(::SendMessageA(child, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&change)), 0);
  EXPECT_FALSE(ListShown()) << "the recovery hid the list";
  Type(child, "u");
  EXPECT_EQ(CaretLine(child), "    New Figu");
  EXPECT_FALSE(ListShown()) << "the completion ended";
  Type(child, "{Enter}    New P");
  EXPECT_THAT(Entries(), ElementsAre("Point", "Primer"));
  EXPECT_TRUE(ListShown());
}

TEST_F(CompletionTest, AFaultHidesTheListAndTheTipAndTheKeysGoToTheEditorAgain) {
  struct Row {
    const char* keys;
    bool listShown;
    bool tipShown;
  };
  const Row rows[] = {
      {"    New Fi{Down}", true, false},
      {"    OCall esi.Mo{Down}{Tab}", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    const HWND child = Open();
    Type(child, row.keys);
    ASSERT_EQ(ListShown(), row.listShown);
    ASSERT_EQ(TipShown(), row.tipShown);
    SendFaultingNotification(child);
    EXPECT_FALSE(ListShown());
    EXPECT_FALSE(TipShown());
    Type(child, "{Up}");
    EXPECT_EQ(Buffer(child).LineFromPosition(Buffer(child).Caret()), kTypedLine - 1) << "no list took the key";
    Host().CloseFile(child);
  }
}

// ------------------------------------------------------- other lines

TEST_F(CompletionTest, AcceptingNeverReplacesTextAcrossALineEnd) {
  // The typed line has a line after it.
  constexpr std::string_view kLines = "Method Point.Run, uses esi\r\n    SetObject esi, Figure\r\n\r\n    ret\r\n";
  constexpr std::string_view kAbove = "Method Point.Run, uses esi\r\n    SetObject esi, Figure\r\n";
  struct Row {
    const char* keys;
    bool clickOnTheNextLine;  // then the caret is put there (no text change) and Tab pressed
    std::string text;
  };
  const Row rows[] = {
      // typed on the next line: judged afresh, "P" lists nothing; Tab types
      {"    New Qq{Down}{Home}P{Down}{Tab}", false, std::string(kAbove) + "    New Qq\r\nP    ret\r\n\t"},
      // an entry selected, the caret moved to the next line: nothing inserted
      {"    New Pr{Down}", true, std::string(kAbove) + "    New Pr\r\n    ret\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    const HWND child = Host().OpenEditor("C:\\src\\Lines.asm", kLines);
    const std::size_t start = Buffer(child).LineStart(kTypedLine);
    Host().PlaceCaret(child, start, start);
    Type(child, row.keys);
    if (row.clickOnTheNextLine) {
      ASSERT_TRUE(ListShown());
      const std::size_t next = Buffer(child).LineStart(kTypedLine + 1) + 2;
      Host().PlaceCaret(child, next, next);
      ASSERT_TRUE(ListShown()) << "a caret move leaves the list";
      Type(child, "{Tab}");
    }
    EXPECT_EQ(Buffer(child).Text(), row.text);
    EXPECT_FALSE(ListShown());
    Host().CloseFile(child);
  }
}

// ------------------------------------------------------------ resources

TEST_F(CompletionTest, TheTipAndTheListLeaveNoGdiObjectBehind) {
  const HWND child = Open();
  // The tip and the list are each shown and painted once before the first measurement, so objects
  // made once on first use are not taken for lost ones.
  Type(child, "    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}1,{BS}");
  Canvas canvas(200, 5 * kEntryHeight);
  PrintList(canvas);
  const int room = GdiRoom();
  constexpr int kRounds = 50;
  for (int i = 0; i < kRounds; ++i) Type(child, "1,{BS}{BS}");  // the tip measured and painted
  Type(child, "{Esc}{Enter}    OCall esi::Fig{Down}");
  for (int i = 0; i < kRounds; ++i) {
    Type(child, "u{BS}");  // the list filled and shown
    PrintList(canvas);     // and its entries drawn
  }
  // One object left behind in each round would cost at least 50 places. The test allows a loss of
  // fewer than 50 / 5 = 10, which leaves some play for the system without hiding such a loss.
  EXPECT_GT(GdiRoom(), room - kRounds / 5);
}

}  // namespace
}  // namespace morvane::addin_test
