// The stand-in's "RAEdit" control: the answers of the edit messages, undo,
// typing into a pane, and the selection-change notification with its line
// record, read at its byte offsets.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/standin_host.h"

namespace morvane::standin {
namespace {

constexpr char kText[] = "alpha\r\nbeta\r\n\r\ngamma";  // lines start at 0, 7, 13, 15; length 20

// What the control's parent read from one selection-change notification.
struct Captured {
  UINT_PTR wParam;
  HWND from;
  UINT code;
  LONG start;
  LONG end;
  // This WORD lies at byte 20 and the next field at 22, so the record is packed and the fields
  // behind it are not aligned to four bytes.
  WORD type;
  LONG line;
  LONG lineStart;
  // Copied out, because the line record exists just while the message is being handled.
  std::string lineText;
  DWORD changed;
};

template <typename T>
T ReadAt(const void* record, std::size_t offset) {
  // memcpy can read a field at an unaligned offset such as 22 or 30. Reading by offset instead of
  // through SelectionChange makes the tests fail if the record's layout moves.
  T value{};
  std::memcpy(&value, static_cast<const std::uint8_t*>(record) + offset, sizeof value);
  return value;
}

// A window procedure receives no pointer to test data, so the capture in use is held here. That
// allows one NotificationCapture at a time; a second would overwrite both values.
std::vector<Captured>* captured = nullptr;
WNDPROC childProcedure = nullptr;

LRESULT CALLBACK CaptureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && captured != nullptr) {
    const void* record = reinterpret_cast<const void*>(lParam);
    const auto* header = static_cast<const NMHDR*>(record);
    // The offsets assume 4-byte pointers: NMHDR fills bytes 0 to 11, start and end follow at 12
    // and 16, and the line record's address sits at 30. In the line record the length is at 0 and
    // the text starts at 16.
    const void* lineRecord = ReadAt<const void*>(record, 30);
    const auto length = ReadAt<DWORD>(lineRecord, 0);
    captured->push_back(
        Captured{wParam, header->hwndFrom, header->code, ReadAt<LONG>(record, 12), ReadAt<LONG>(record, 16),
                 ReadAt<WORD>(record, 20), ReadAt<LONG>(record, 22), ReadAt<LONG>(record, 26),
                 std::string(static_cast<const char*>(lineRecord) + 16, length), ReadAt<DWORD>(record, 42)});
  }
  return ::CallWindowProcA(childProcedure, window, message, wParam, lParam);
}

// Replaces the file window's procedure to record the editor's notifications.
class NotificationCapture {
 public:
  explicit NotificationCapture(HWND child) : child_(child) {
    // The vector is published before the procedure is swapped, so CaptureProc has its target from
    // its first message on.
    captured = &notifications_;
    childProcedure =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CaptureProc)));
  }
  NotificationCapture(const NotificationCapture&) = delete;
  NotificationCapture& operator=(const NotificationCapture&) = delete;
  ~NotificationCapture() {
    ::SetWindowLongPtrA(child_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(childProcedure));
    captured = nullptr;
  }
  std::vector<Captured>& All() { return notifications_; }

 private:
  HWND child_;
  std::vector<Captured> notifications_;
};

// Holds the host and the editor that Send, Text and Buffer work on. Open must run before them, and
// a later Open redirects them to the new window. Messages are sent synchronously, so a result can
// be checked on the next line.
class EditorControlTest : public ::testing::Test {
 protected:
  HWND Open(std::string_view text) {
    child_ = host_.OpenEditor("C:\\src\\Edit.asm", text);
    editor_ = StandinHost::EditorOf(child_);
    return child_;
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendMessageA(editor_, message, wParam, lParam);
  }
  std::string Text() const { return StandinHost::EditorText(child_); }
  const EditorTextBuffer& Buffer() const { return StandinHost::EditorControlOf(child_)->Buffer(); }

  StandinHost host_;
  HWND child_ = nullptr;
  HWND editor_ = nullptr;
};

// ------------------------------------------------------------ line messages

TEST_F(EditorControlTest, LineMessagesAnswerLikeAnEditControl) {
  Open(kText);
  struct Row {
    UINT message;
    int argument;
    LRESULT expected;
  };
  const Row rows[] = {
      {EM_GETLINECOUNT, 0, 4},  {EM_LINEFROMCHAR, 0, 0},  {EM_LINEFROMCHAR, 5, 0},  {EM_LINEFROMCHAR, 6, 0},
      {EM_LINEFROMCHAR, 7, 1},  {EM_LINEFROMCHAR, 12, 1}, {EM_LINEFROMCHAR, 13, 2}, {EM_LINEFROMCHAR, 15, 3},
      {EM_LINEFROMCHAR, 20, 3}, {EM_LINEFROMCHAR, 99, 3}, {EM_LINEINDEX, 0, 0},     {EM_LINEINDEX, 1, 7},
      {EM_LINEINDEX, 2, 13},    {EM_LINEINDEX, 3, 15},    {EM_LINEINDEX, 4, -1},    {EM_LINELENGTH, 0, 5},
      {EM_LINELENGTH, 7, 4},    {EM_LINELENGTH, 13, 0},   {EM_LINELENGTH, 15, 5},   {EM_LINELENGTH, 20, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.message) + "(" + std::to_string(row.argument) + ")");
    EXPECT_EQ(Send(row.message, static_cast<WPARAM>(row.argument)), row.expected);
  }
}

TEST_F(EditorControlTest, MinusOneMeansTheCaretsLine) {
  Open(kText);
  Send(EM_SETSEL, 9, 9);
  // Position 9 lies in "beta", which starts at 7. With nothing selected, EM_LINELENGTH adds the 2
  // characters before the caret to the 2 after it.
  EXPECT_EQ(Send(EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 1);
  EXPECT_EQ(Send(EM_LINEINDEX, static_cast<WPARAM>(-1)), 7);
  EXPECT_EQ(Send(EM_LINELENGTH, static_cast<WPARAM>(-1)), 4);
  Send(EM_SETSEL, 8, 10);
  EXPECT_EQ(Send(EM_LINELENGTH, static_cast<WPARAM>(-1)), 2) << "the unselected characters of the line";
}

TEST_F(EditorControlTest, GetLineCopiesAtMostTheAnnouncedRoomWithoutTerminator) {
  Open(kText);
  struct Row {
    int line;
    WORD room;
    const char* expected;
  };
  const Row rows[] = {{0, 10, "alpha"}, {1, 2, "be"}, {2, 10, ""}, {3, 5, "gamma"}, {4, 10, ""}, {-1, 10, ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    std::memcpy(buffer, &row.room, sizeof row.room);
    const LRESULT copied = Send(EM_GETLINE, static_cast<WPARAM>(row.line), reinterpret_cast<LPARAM>(buffer));
    ASSERT_EQ(copied, static_cast<LRESULT>(std::strlen(row.expected)));
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(copied)), row.expected);
    // With nothing copied, the first two bytes still hold the room count instead of the filler, so
    // the check needs text that covers them.
    if (copied >= 2) {
      EXPECT_EQ(buffer[copied], '#') << "no terminator";
    }
  }
}

// -------------------------------------------------------------- selection

TEST_F(EditorControlTest, SetSelClampsAndOrdersAndGetSelAnswersBothWays) {
  struct Row {
    int start;
    int end;
    DWORD expectedStart;
    DWORD expectedEnd;
    std::size_t caret;
  };
  // A reversed pair 5, 2 reports 2 to 5 but leaves the caret at 2; 0, -1 selects up to the end at
  // 20; 100, 200 is clamped to 20. A start of -1 with an end of 3 collapses the selection to its
  // end, here 5.
  const Row rows[] = {
      {2, 5, 2, 5, 5},        {5, 2, 2, 5, 2},  {0, -1, 0, 20, 20},
      {100, 200, 20, 20, 20}, {-1, 3, 5, 5, 5}, {20, 20, 20, 20, 20},
      {-1, -1, 20, 20, 20},  // the end of the text, as the host's editor does
  };
  Open(kText);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.start) + "," + std::to_string(row.end));
    // Puts a known selection in place, which the row -1, 3 depends on for its answer of 5.
    Send(EM_SETSEL, 2, 5);
    Send(EM_SETSEL, static_cast<WPARAM>(row.start), static_cast<LPARAM>(row.end));
    // 99 is no position in a 20-character text, so it would reveal a value that EM_GETSEL had not
    // written.
    DWORD start = 99;
    DWORD end = 99;
    const LRESULT packed = Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, row.expectedStart);
    EXPECT_EQ(end, row.expectedEnd);
    EXPECT_EQ(packed, static_cast<LRESULT>(MAKELONG(row.expectedStart, row.expectedEnd)));
    EXPECT_EQ(Buffer().Caret(), row.caret);
  }
}

TEST_F(EditorControlTest, GetSelTextCopiesTheSelectionAndATerminator) {
  Open(kText);
  // Ends between the carriage return at 11 and the line feed at 12, so the copy may split a break.
  // Five characters and the terminator use bytes 0 to 5, and byte 6 must keep its filler.
  Send(EM_SETSEL, 7, 12);
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(Send(kGetSelTextMessage, 0, reinterpret_cast<LPARAM>(buffer)), 5);
  EXPECT_EQ(std::string(buffer, 5), "beta\r");
  EXPECT_EQ(buffer[5], '\0');
  EXPECT_EQ(buffer[6], '#');
}

TEST_F(EditorControlTest, ReplaceSelWithUndoCanBeUndoneStepByStep) {
  Open(kText);
  // What a separator insertion does: collapse to the line start, then three undoable replacements.
  Send(EM_SETSEL, 7, 7);
  for (const char* text : {"\r\n", "; ----\r\n", "\r\n"}) Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(Text(), "alpha\r\n\r\n; ----\r\n\r\nbeta\r\n\r\ngamma");
  // The start at 7 plus the inserted lengths 2, 8 and 2.
  EXPECT_EQ(Buffer().Caret(), 19u);
  EXPECT_EQ(Send(EM_LINEFROMCHAR, 19), 4) << "the caret's line moved down by three";
  // Each replacement is its own undo step, so three undos restore the text and a fourth answers
  // FALSE.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Send(EM_UNDO), TRUE);
  EXPECT_EQ(Text(), kText);
  EXPECT_EQ(Send(EM_CANUNDO), FALSE);
  EXPECT_EQ(Send(EM_UNDO), FALSE);
}

TEST_F(EditorControlTest, ReplaceSelWithoutUndoLeavesNothingToUndo) {
  Open(kText);
  Send(EM_SETSEL, 7, 11);
  Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("BETA"));
  Send(EM_SETSEL, 0, 5);
  // wParam FALSE makes this replacement final and also drops the earlier undoable one from the
  // history.
  Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("ALPHA"));
  EXPECT_EQ(Text(), "ALPHA\r\nBETA\r\n\r\ngamma");
  EXPECT_EQ(Send(EM_CANUNDO), FALSE);
}

TEST_F(EditorControlTest, ScrollCaretBringsTheCaretsLineIntoView) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\r\n";
  Open(text);
  const auto start = static_cast<WPARAM>(Send(EM_LINEINDEX, 150));
  Send(EM_SETSEL, start, static_cast<LPARAM>(start));
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0) << "selecting does not scroll";
  Send(EM_SCROLLCARET);
  const LRESULT first = Send(EM_GETFIRSTVISIBLELINE);
  EXPECT_GT(first, 100);
  EXPECT_LE(first, 150);
}

TEST_F(EditorControlTest, TheFocusedPaneShowsTheCaretAtTheCaretPosition) {
  const HWND child = Open(kText);
  host_.PlaceCaret(child, 9, 9);
  EXPECT_EQ(::GetFocus(), StandinHost::FirstPaneOf(child));
  POINT caret{};
  ASSERT_TRUE(::GetCaretPos(&caret));
  const LRESULT position = Send(EM_POSFROMCHAR, 9);
  EXPECT_EQ(caret.x, static_cast<LONG>(LOWORD(position)));
  EXPECT_EQ(caret.y, static_cast<LONG>(HIWORD(position)));
  EXPECT_EQ(caret.y, StandinHost::EditorControlOf(child)->LineHeight()) << "line 1";
}

// ----------------------------------------------------------- notification

struct NotificationRow {
  const char* name;
  std::size_t caret;  // placed before the action
  // A plain function pointer, so the lambdas cannot capture and get the host and window passed in.
  // The fields after it describe the last notification the action causes.
  void (*act)(StandinHost& host, HWND child);
  LONG start;
  LONG end;
  LONG line;
  LONG lineStart;
  const char* lineText;
  DWORD changed;
};

TEST_F(EditorControlTest, EverySelectionChangeSendsTheRecordWithTheCaretsLine) {
  const NotificationRow rows[] = {
      {"select on line 0", 0,
       [](StandinHost&, HWND child) { ::SendMessageA(StandinHost::EditorOf(child), EM_SETSEL, 4, 4); }, 4, 4, 0, 0,
       "mov eax, 1", 0},
      {"select on line 1", 0,
       [](StandinHost&, HWND child) { ::SendMessageA(StandinHost::EditorOf(child), EM_SETSEL, 13, 13); }, 13, 13, 1, 12,
       "ret", 0},
      {"select a range", 0,
       [](StandinHost&, HWND child) { ::SendMessageA(StandinHost::EditorOf(child), EM_SETSEL, 4, 7); }, 4, 7, 0, 0,
       "mov eax, 1", 0},
      {"replace", 4,
       [](StandinHost&, HWND child) {
         // Two notifications result, one for the selection and one for the replacement; the row
         // describes the second, with the caret behind "ebx" at 7.
         const HWND editor = StandinHost::EditorOf(child);
         ::SendMessageA(editor, EM_SETSEL, 4, 7);
         ::SendMessageA(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("ebx"));
       },
       7, 7, 0, 0, "mov ebx, 1", 1},
      {"typed character", 15,
       [](StandinHost& host, HWND child) { host.TypeText(StandinHost::FirstPaneOf(child), "x"); }, 16, 16, 1, 12,
       "retx", 1},
      {"typed line break", 10,
       [](StandinHost& host, HWND child) { host.TypeText(StandinHost::FirstPaneOf(child), "\r"); }, 12, 12, 1, 12, "",
       1},
      {"caret key", 15, [](StandinHost& host, HWND child) { host.PressKey(StandinHost::FirstPaneOf(child), VK_LEFT); },
       14, 14, 1, 12, "ret", 0},
      {"shift selection", 12,
       [](StandinHost& host, HWND child) { host.PressKey(StandinHost::FirstPaneOf(child), VK_RIGHT, kShift); }, 12, 13,
       1, 12, "ret", 0},
      {"backspace", 15,
       [](StandinHost& host, HWND child) { host.TypeText(StandinHost::FirstPaneOf(child), "\b"); }, 14, 14, 1, 12,
       "re", 1},
      {"delete key", 12,
       [](StandinHost& host, HWND child) { host.PressKey(StandinHost::FirstPaneOf(child), VK_DELETE); }, 12, 12, 1, 12,
       "et", 1},
      {"undo", 15,
       [](StandinHost& host, HWND child) {
         host.TypeText(StandinHost::FirstPaneOf(child), "x");
         ::SendMessageA(StandinHost::EditorOf(child), EM_UNDO, 0, 0);
       },
       15, 15, 1, 12, "ret", 1},
      {"down to a shorter line", 4,
       [](StandinHost& host, HWND child) { host.PressKey(StandinHost::FirstPaneOf(child), VK_DOWN); }, 15, 15, 1, 12,
       "ret", 0},
      {"click", 0,
       [](StandinHost&, HWND child) {
         // Takes the character's pixel position from the control and clicks one pixel inside it,
         // which OnClick should round back to 13.
         const LRESULT point = ::SendMessageA(StandinHost::EditorOf(child), EM_POSFROMCHAR, 13, 0);
         ::SendMessageA(StandinHost::FirstPaneOf(child), WM_LBUTTONDOWN, 0,
                        MAKELPARAM(LOWORD(point) + 1, HIWORD(point) + 1));
       },
       13, 13, 1, 12, "ret", 0},
  };
  for (const NotificationRow& row : rows) {
    SCOPED_TRACE(row.name);
    Open("mov eax, 1\r\nret");
    // Sent before the capture starts, so this set-up move is not recorded.
    Send(EM_SETSEL, row.caret, static_cast<LPARAM>(row.caret));
    NotificationCapture capture(child_);
    row.act(host_, child_);
    ASSERT_FALSE(capture.All().empty());
    const Captured& last = capture.All().back();
    EXPECT_EQ(last.from, editor_);
    EXPECT_EQ(last.wParam, static_cast<UINT_PTR>(::GetDlgCtrlID(editor_)));
    EXPECT_EQ(last.code, kSelectionChangeCode);
    EXPECT_EQ(last.start, row.start);
    EXPECT_EQ(last.end, row.end);
    EXPECT_EQ(last.type, 1);
    EXPECT_EQ(last.line, row.line);
    EXPECT_EQ(last.lineStart, row.lineStart);
    EXPECT_EQ(last.lineText, row.lineText);
    EXPECT_EQ(last.changed, row.changed);
    host_.CloseFile(child_);
  }
}

TEST_F(EditorControlTest, TheChangedFlagCoversTheTimeSinceTheLastNotification) {
  Open("ab");
  // Typing sets the flag and the notification it causes clears it, which is why the caret move
  // after it reports 0 again. Exactly three entries also show that each action sends one
  // notification.
  NotificationCapture capture(child_);
  Send(EM_SETSEL, 2, 2);
  host_.TypeText(StandinHost::FirstPaneOf(child_), "c");
  Send(EM_SETSEL, 1, 1);
  ASSERT_EQ(capture.All().size(), 3u);
  EXPECT_EQ(capture.All()[0].changed, 0u);
  EXPECT_EQ(capture.All()[1].changed, 1u);
  EXPECT_EQ(capture.All()[2].changed, 0u);
}

TEST_F(EditorControlTest, WhatChangesNeitherTextNorSelectionSendsNothing) {
  struct Row {
    const char* name;
    std::size_t caret;
    void (*act)(StandinHost& host, HWND child);
  };
  // Two routes lead to silence. Left, Up, Right and EM_SETSEL reach NotifySelectionChange, which
  // finds the same anchor and caret; Backspace at 0 and Delete at 15 return from DeleteSelectionOr
  // because there is nothing to remove.
  const Row rows[] = {
      {"left at the start", 0, [](StandinHost& host, HWND child) { host.PressKey(StandinHost::FirstPaneOf(child), VK_LEFT); }},
      {"up on the first line", 3, [](StandinHost& host, HWND child) { host.PressKey(StandinHost::FirstPaneOf(child), VK_UP); }},
      {"right at the end", 15, [](StandinHost& host, HWND child) { host.PressKey(StandinHost::FirstPaneOf(child), VK_RIGHT); }},
      {"backspace at the start", 0, [](StandinHost& host, HWND child) { host.TypeText(StandinHost::FirstPaneOf(child), "\b"); }},
      {"delete at the end", 15, [](StandinHost& host, HWND child) { host.PressKey(StandinHost::FirstPaneOf(child), VK_DELETE); }},
      {"the same selection", 7,
       [](StandinHost&, HWND child) { ::SendMessageA(StandinHost::EditorOf(child), EM_SETSEL, 7, 7); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Open("mov eax, 1\r\nret");
    // Placed before capturing, so the control has already notified this position and can compare
    // with it.
    host_.PlaceCaret(child_, row.caret, row.caret);
    NotificationCapture capture(child_);
    row.act(host_, child_);
    EXPECT_TRUE(capture.All().empty());
    host_.CloseFile(child_);
  }
}

// ------------------------------------------------------------------ typing

struct Input {
  const char* characters;  // typed as WM_CHAR when not null
  UINT key;
  Modifiers modifiers;
};

Input Chars(const char* characters) { return Input{characters, 0, kNoModifiers}; }
Input Key(UINT key, Modifiers modifiers = kNoModifiers) { return Input{nullptr, key, modifiers}; }

TEST_F(EditorControlTest, KeysAndCharactersInAPaneEditTheText) {
  struct Row {
    const char* name;
    const char* text;
    std::size_t caret;
    std::vector<Input> inputs;
    const char* expected;
    std::size_t expectedCaret;
  };
  // Positions count both break characters, but caret steps and deletions treat the pair as a unit:
  // Right goes from 1 to 3, and Backspace at 3 removes both. Down from offset 3 reaches a
  // one-character line starting at 5, hence 6. VK_RETURN and Q are sent as keys and must arrive as
  // characters, the letter in lower case without Shift.
  const Row rows[] = {
      {"type", "", 0, {Chars("ab")}, "ab", 2},
      {"enter", "ab", 2, {Chars("\r")}, "ab\r\n", 4},
      {"enter key, translated", "ab", 2, {Key(VK_RETURN)}, "ab\r\n", 4},
      {"letter key, translated", "ab", 0, {Key('Q')}, "qab", 1},
      {"tab", "ab", 1, {Chars("\t")}, "a\tb", 2},
      {"control characters", "ab", 1, {Chars("\x01\x1b")}, "ab", 1},
      {"backspace", "abc", 3, {Chars("\b")}, "ab", 2},
      {"backspace over a line end", "a\r\nb", 3, {Chars("\b")}, "ab", 1},
      {"delete", "abc", 0, {Key(VK_DELETE)}, "bc", 0},
      {"delete a line end", "a\r\nb", 1, {Key(VK_DELETE)}, "ab", 1},
      {"right over a line end", "a\r\nb", 1, {Key(VK_RIGHT)}, "a\r\nb", 3},
      {"up", "ab\r\ncd", 5, {Key(VK_UP)}, "ab\r\ncd", 1},
      {"down keeps the column", "abc\r\nd", 3, {Key(VK_DOWN)}, "abc\r\nd", 6},
      {"home and end", "abc", 1, {Key(VK_END), Chars("!"), Key(VK_HOME), Chars("?")}, "?abc!", 1},
      {"shift extends, typing replaces", "abc", 1, {Key(VK_RIGHT, kShift), Chars("X")}, "aXc", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const HWND child = Open(row.text);
    Send(EM_SETSEL, row.caret, static_cast<LPARAM>(row.caret));
    const HWND pane = StandinHost::FirstPaneOf(child);
    for (const Input& input : row.inputs) {
      if (input.characters != nullptr) {
        host_.TypeText(pane, input.characters);
      } else {
        host_.PressKey(pane, input.key, input.modifiers);
      }
    }
    EXPECT_EQ(Text(), row.expected);
    EXPECT_EQ(Buffer().Caret(), row.expectedCaret);
    host_.CloseFile(child);
  }
}

}  // namespace
}  // namespace morvane::standin

namespace morvane::standin {
namespace {

TEST_F(EditorControlTest, TypeKeysTypesCharactersAndTheKeysNamedInBraces) {
  struct Row {
    const char* keys;
    const char* expected;
    std::size_t expectedCaret;
  };
  // Rows start with the caret between a and b. The first types x, steps back over it and types the
  // literal brace written {{}, giving "a{xb" with the caret at 2. In the second, the tab adds one
  // character and Enter two, so the caret moves from 1 to 4.
  const Row rows[] = {
      {"x{Left}{{}", "a{xb\r\ncd", 2},
      {"{Tab}{Enter}", "a\t\r\nb\r\ncd", 4},
      {"{BS}{Del}", "\r\ncd", 0},
      {"{Down}{KpUp}{End}!", "ab!\r\ncd", 3},
      {"{C-Space}{Esc}", "a b\r\ncd", 2},  // Control with space types a space; Escape nothing
      {"{PgDn}{Home}{Right}", "ab\r\ncd", 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    const HWND child = Open("ab\r\ncd");
    Send(EM_SETSEL, 1, 1);
    EXPECT_TRUE(host_.TypeKeys(StandinHost::FirstPaneOf(child), row.keys));
    EXPECT_EQ(Text(), row.expected);
    EXPECT_EQ(Buffer().Caret(), row.expectedCaret);
    host_.CloseFile(child);
  }
  const HWND child = Open("ab");
  // An unknown key name and a missing closing brace are both refused. The leading x is valid by
  // itself yet must not be typed, so the whole text has to be checked before the first key is
  // sent.
  EXPECT_FALSE(host_.TypeKeys(StandinHost::FirstPaneOf(child), "x{Nothing}"));
  EXPECT_FALSE(host_.TypeKeys(StandinHost::FirstPaneOf(child), "x{Tab"));
  EXPECT_EQ(Text(), "ab") << "a bad key text types nothing";
}

}  // namespace
}  // namespace morvane::standin
