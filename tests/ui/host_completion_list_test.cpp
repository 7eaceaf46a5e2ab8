// The stand-in host's completion list box: an owner-draw list box with its
// texts, whose WM_DRAWITEM goes to the frame window, where a frame subclass
// (as the add-in's) draws the entries with their icons before the host's
// own frame procedure would.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "canvas.h"
#include "completion_list_painter.h"
#include "core/completion_icons.h"

namespace morvane::ui_test {
namespace {

constexpr Rgb kUntouched = 0xFF00FF;
constexpr int kEntryHeight = 18;  // the host's answer to WM_MEASUREITEM

class HostCompletionListTest : public ::testing::Test {
 protected:
  HostCompletionListTest() : host_(standin::HostSettings{.visible = false}), icons_(nullptr, 16, 16, 1) {
    for (const char* name : shell::kCompletionIconNames) icons_.AddResourceIcon(::GetModuleHandleA(nullptr), name);
    list_ = host_.Handles().completionList;
    FillCompletionList(list_);
    // Tall enough for every entry, so that one paint draws them all.
    RECT window{};
    RECT client{};
    ::GetWindowRect(list_, &window);
    ::GetClientRect(list_, &client);
    const int frame = (window.bottom - window.top) - client.bottom;
    ::MoveWindow(list_, 0, 0, 220, frame + kEntryHeight * static_cast<int>(kListRecords.size()), FALSE);
  }

  int ClientWidth() const {
    RECT client{};
    ::GetClientRect(list_, &client);
    return client.right;
  }

  // Paints the list box's client area into canvas, as WM_PAINT would.
  void PrintList(Canvas& canvas) {
    canvas.Fill(kUntouched);
    ::SendMessageA(list_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
  }

  standin::StandinHost host_;
  ui::MaskedIconList icons_;
  HWND list_ = nullptr;
};

TEST_F(HostCompletionListTest, IsAnOwnerDrawListBoxWithItsTextsOwnedByTheFrame) {
  const LONG style = ::GetWindowLongA(list_, GWL_STYLE);
  EXPECT_NE(style & LBS_OWNERDRAWFIXED, 0);
  EXPECT_NE(style & LBS_HASSTRINGS, 0);
  EXPECT_EQ(style & LBS_SORT, 0) << "entries stay in the order they were added";
  EXPECT_EQ(::GetWindow(list_, GW_OWNER), host_.FrameWindow());
  EXPECT_EQ(::SendMessageA(list_, LB_GETITEMHEIGHT, 0, 0), kEntryHeight);
  char text[32] = {};
  ASSERT_EQ(::SendMessageA(list_, LB_GETTEXT, 7, reinterpret_cast<LPARAM>(text)), 4);
  EXPECT_STREQ(text, "Move");
  EXPECT_EQ(::SendMessageA(list_, LB_GETITEMDATA, 7, 0), reinterpret_cast<LRESULT>(&kListRecords[7]));
}

TEST_F(HostCompletionListTest, AFrameSubclassDrawsEveryEntryWithItsIconAndTheHostDrawsNone) {
  ::SendMessageA(list_, LB_SETCURSEL, 7, 0);
  Canvas canvas(220, kEntryHeight * static_cast<int>(kListRecords.size()));
  const std::size_t drawnByHost = host_.Frame().ListItemsDrawnByHost();
  {
    const CompletionListPainter painter(host_, icons_);
    PrintList(canvas);
    EXPECT_EQ(painter.EntriesDrawn(), static_cast<int>(kListRecords.size()));
  }
  EXPECT_EQ(host_.Frame().ListItemsDrawnByHost(), drawnByHost) << "the host's frame procedure saw none";

  for (std::size_t i = 0; i < kListRecords.size(); ++i) {
    const ListRecord& record = kListRecords[i];
    SCOPED_TRACE(record.name);
    const int top = static_cast<int>(i) * kEntryHeight;
    Canvas expected(16, 16);
    expected.Fill(kUntouched);
    if (record.iconIndex >= 0) {
      ResourceIcon(::GetModuleHandleA(nullptr), shell::kCompletionIconNames[static_cast<std::size_t>(record.iconIndex)])
          .Draw(expected.Dc(), 0, 0);
    }
    EXPECT_EQ(FirstDifference(canvas, 0, top, expected), "");
    const Rgb background = RgbOf(::GetSysColor(i == 7 ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    EXPECT_EQ(canvas.At(18, top), background);
    EXPECT_EQ(canvas.At(ClientWidth() - 1, top + kEntryHeight - 1), background);
  }

  // What the owner leaves unpainted is the list box's own background.
  canvas.Fill(kUntouched);
  EXPECT_EQ(::SendMessageA(list_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0), 1);
  EXPECT_EQ(canvas.At(0, 13 * kEntryHeight), RgbOf(::GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(canvas.At(ClientWidth() - 1, 0), RgbOf(::GetSysColor(COLOR_WINDOW)));

  // Without the subclass the host draws the entries itself, without icons.
  PrintList(canvas);
  EXPECT_EQ(host_.Frame().ListItemsDrawnByHost(), drawnByHost + kListRecords.size());
  EXPECT_EQ(canvas.At(0, 7 * kEntryHeight), RgbOf(::GetSysColor(COLOR_HIGHLIGHT)));
}

}  // namespace
}  // namespace morvane::ui_test
