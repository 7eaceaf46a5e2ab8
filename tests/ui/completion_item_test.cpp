// DrawCompletionItem into a memory device context: the icon named by the
// record behind the item data at the entry's corner, the icon column left
// of x = 18 untouched, the entry's background colour from x = 18 to the
// right edge behind the text at x = 20, the text cut to 255 characters,
// and nothing at all for what is not a list box entry; from the strip of
// the icons, the same pixels as from the image list.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "canvas.h"
#include "core/completion_icons.h"
#include "ui/completion_item.h"

namespace morvane::ui {
namespace {

using ui_test::Canvas;
using ui_test::FirstDifference;
using ui_test::ResourceIcon;
using ui_test::Rgb;
using ui_test::RgbOf;

// The fill each canvas gets before a checked draw. A pixel that still holds it counts as not
// painted, so the checks can tell skipped areas from painted ones.
constexpr Rgb kUntouched = 0xFF00FF;
constexpr int kWidth = 200;
// Two rows taller than a 16 x 16 icon, so rows 16 and 17 show whether anything was painted below
// it.
constexpr int kHeight = 18;

// The start of every information record: its IconIndex, then its fields.
struct FakeRecord {
  std::int32_t iconIndex;
  // In the 255-character tests this differs from the entry's text ("spaces" against 255 blanks). A
  // draw that took its text from here instead of from the list box would leave ink and fail.
  const char* name;
};

// Gives each test its own list box, which is never shown, and an image list of the completion
// icons. Tests add entries, then pass hand-made draw requests straight to DrawCompletionItem, so
// no window has to paint.
class CompletionItemTest : public ::testing::Test {
 protected:
  // LBS_HASSTRINGS makes the box keep the strings, so an entry's text can be looked up by its
  // index. Without LBS_SORT, new entries go to the end and earlier indexes stay valid.
  CompletionItemTest()
      : listBox_(::CreateWindowExA(0, "LISTBOX", "", WS_POPUP | LBS_HASSTRINGS, 0, 0, kWidth, 200, nullptr, nullptr,
                                   nullptr, nullptr)),
        icons_(nullptr, 16, 16, 1) {
    // The order of adding fixes the indexes: a record with iconIndex 7 means the eighth name of
    // this array.
    for (const char* name : shell::kCompletionIconNames) icons_.AddResourceIcon(::GetModuleHandleA(nullptr), name);
  }
  ~CompletionItemTest() override { ::DestroyWindow(listBox_); }

  // Answers the new entry's index, to be used as itemID. The box copies the string, so a temporary
  // is fine here.
  UINT AddEntry(const std::string& text) {
    return static_cast<UINT>(::SendMessageA(listBox_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  }

  // Builds the structure a WM_DRAWITEM message would carry. The item data comes from the caller
  // and is not stored in the list box, so one entry can be drawn with many records. The rectangle
  // starts at (0, 0), which makes entry and canvas coordinates equal; width should match the
  // canvas for checks up to the right edge.
  DRAWITEMSTRUCT Item(UINT entry, HDC dc, ULONG_PTR itemData, bool selected, int width = kWidth) const {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.itemID = entry;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = selected ? ODS_SELECTED : 0;
    item.hwndItem = listBox_;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, width, kHeight};
    item.itemData = itemData;
    return item;
  }

  HWND listBox_;
  MaskedIconList icons_;
};

TEST_F(CompletionItemTest, PaintsTheRecordsIconTheColoursAndTheText) {
  ASSERT_EQ(icons_.Count(), 13);
  const UINT entry = AddEntry("Init");
  // Indexes 0 and 12 are the ends of the 13-icon list and 13 is the first one past it; -1 and -7
  // check that negative values pick no icon.
  FakeRecord records[] = {{7, "Init"}, {0, "Init"}, {12, "Init"}, {-1, "Init"}, {13, "Init"}, {-7, "Init"}};
  struct Row {
    const char* name;
    ULONG_PTR itemData;
    bool selected;
    const char* icon;  // null: no icon
  };
  const Row rows[] = {
      {"inherited static method, selected", reinterpret_cast<ULONG_PTR>(&records[0]), true, "ICON_SM_INHER"},
      {"inherited static method", reinterpret_cast<ULONG_PTR>(&records[0]), false, "ICON_SM_INHER"},
      {"object", reinterpret_cast<ULONG_PTR>(&records[1]), false, "ICON_OBJECT"},
      {"redefined variable, selected", reinterpret_cast<ULONG_PTR>(&records[2]), true, "ICON_VAR_REDEF"},
      {"index -1", reinterpret_cast<ULONG_PTR>(&records[3]), true, nullptr},
      {"index past the list", reinterpret_cast<ULONG_PTR>(&records[4]), false, nullptr},
      {"other negative index", reinterpret_cast<ULONG_PTR>(&records[5]), false, nullptr},
      {"item data 0", 0, true, nullptr},
      {"item data LB_ERR", static_cast<ULONG_PTR>(LB_ERR), false, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Canvas canvas(kWidth, kHeight);
    ASSERT_TRUE(canvas.Ready());
    canvas.Fill(kUntouched);
    ::SetTextColor(canvas.Dc(), RGB(1, 2, 3));
    ::SetBkColor(canvas.Dc(), RGB(4, 5, 6));
    ::SetBkMode(canvas.Dc(), OPAQUE);

    EXPECT_TRUE(DrawCompletionItem(Item(entry, canvas.Dc(), row.itemData, row.selected), &icons_));

    // The expected icon is drawn over the same fill, so its transparent pixels are compared too.
    // With no icon named, the square stays plain and any icon pixel painted by the draw is a
    // difference.
    Canvas expectedIcon(16, 16);
    expectedIcon.Fill(kUntouched);
    if (row.icon != nullptr) ResourceIcon(::GetModuleHandleA(nullptr), row.icon).Draw(expectedIcon.Dc(), 0, 0);
    EXPECT_EQ(FirstDifference(canvas, 0, 0, expectedIcon), "");
    // Covers what the 16 x 16 comparison leaves out of the icon column: x = 16 and 17 at full
    // height, then x = 0 to 15 in rows 16 and 17.
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 16; x < 18; ++x) ASSERT_EQ(canvas.At(x, y), kUntouched) << x << "," << y << ": the icon column";
      for (int x = 0; x < 16 && y >= 16; ++x) ASSERT_EQ(canvas.At(x, y), kUntouched) << x << "," << y;
    }

    // The expected background follows the selection state, not the colours set on the device
    // context above, which differ so that a draw leaving its own colours behind is noticed.
    const Rgb background = RgbOf(::GetSysColor(row.selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    int ink = 0;
    for (int y = 0; y < kHeight; ++y) {
      // x = 18 and 19 lie before the text and kWidth - 1 is the last column, so together they show
      // that the background spans the whole text area.
      for (const int x : {18, 19, kWidth - 1}) ASSERT_EQ(canvas.At(x, y), background) << x << "," << y;
      for (int x = 20; x < kWidth; ++x) ink += canvas.At(x, y) != background ? 1 : 0;
    }
    EXPECT_GT(ink, 0) << "the text is drawn";

    EXPECT_EQ(::GetTextColor(canvas.Dc()), RGB(1, 2, 3)) << "the device context is handed back as it was";
    EXPECT_EQ(::GetBkColor(canvas.Dc()), RGB(4, 5, 6));
    EXPECT_EQ(::GetBkMode(canvas.Dc()), OPAQUE);
  }
}

TEST_F(CompletionItemTest, TheTextStopsAfter255Characters) {
  // 255 spaces draw only background; one more character would show.
  const UINT entry = AddEntry(std::string(255, ' ') + std::string(45, 'W'));
  // Wide enough for a "W" behind the blanks to land on the canvas; the next test shows that one
  // after 254 blanks does. On a narrow canvas clipping could hide a missing cut.
  Canvas canvas(4000, kHeight);
  canvas.Fill(kUntouched);
  FakeRecord record{-1, "spaces"};
  EXPECT_TRUE(DrawCompletionItem(Item(entry, canvas.Dc(), reinterpret_cast<ULONG_PTR>(&record), false, 4000), &icons_));
  const Rgb background = RgbOf(::GetSysColor(COLOR_WINDOW));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 18; x < 4000; ++x) ASSERT_EQ(canvas.At(x, y), background) << x << "," << y;
  }
}

TEST_F(CompletionItemTest, DrawsExactlyTheFirst255Characters) {
  // Spaces draw only background: the "W" at position n shows when n < 255.
  struct Row {
    std::size_t spaces;
    std::size_t length;
    bool shown;
  };
  // With 254 blanks and length 255 the single "W" is at position 254, the last one drawn. With 255
  // blanks the first "W" is at position 255 and is cut, whether one follows (length 256) or 745 do
  // (length 1000).
  for (const Row row : {Row{254, 255, true}, Row{255, 256, false}, Row{254, 1000, true}, Row{255, 1000, false}}) {
    SCOPED_TRACE(row.length);
    std::string text(row.spaces, ' ');
    // Growing the string pads it with "W" from position row.spaces up to row.length.
    text.resize(row.length, 'W');
    const UINT entry = AddEntry(text);
    Canvas canvas(4000, kHeight);
    canvas.Fill(kUntouched);
    FakeRecord record{-1, "W"};
    EXPECT_TRUE(
        DrawCompletionItem(Item(entry, canvas.Dc(), reinterpret_cast<ULONG_PTR>(&record), false, 4000), &icons_));
    const Rgb background = RgbOf(::GetSysColor(COLOR_WINDOW));
    int ink = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 18; x < 4000; ++x) ink += canvas.At(x, y) != background ? 1 : 0;
    }
    EXPECT_EQ(ink > 0, row.shown);
  }
}

TEST_F(CompletionItemTest, ManyDrawsLeaveTheDeviceContextsObjectsAndTheProcessGdiCountAsTheyWere) {
  const UINT entry = AddEntry("Init");
  FakeRecord record{7, "Init"};
  Canvas canvas(kWidth, kHeight);
  const HDC dc = canvas.Dc();
  const UINT kinds[] = {OBJ_FONT, OBJ_BRUSH, OBJ_PEN, OBJ_BITMAP};
  HGDIOBJ before[std::size(kinds)];
  // Remembers the selected handles themselves, so a draw that leaves another font, brush, pen or
  // bitmap selected is caught by comparing handles.
  for (std::size_t i = 0; i < std::size(kinds); ++i) before[i] = ::GetCurrentObject(dc, kinds[i]);
  // Taken after the canvas and icon list exist, so their objects are part of the baseline and only
  // what the draws leave behind can raise it.
  const DWORD objects = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);

  for (int i = 0; i < 2000; ++i) {
    // Even rounds draw the entry selected and odd ones unselected, so both colour paths run 1000
    // times. One object leaked per draw would raise the count by 2000.
    ASSERT_TRUE(DrawCompletionItem(Item(entry, dc, reinterpret_cast<ULONG_PTR>(&record), i % 2 == 0), &icons_));
  }

  for (std::size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(::GetCurrentObject(dc, kinds[i]), before[i]) << kinds[i];
  // Wine keeps no such count (it answers 0); Windows does.
  if (objects != 0) {
    EXPECT_EQ(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), objects);
  }
}

TEST_F(CompletionItemTest, LeavesAnythingButAListBoxEntryAlone) {
  const UINT entry = AddEntry("Init");
  FakeRecord record{7, "Init"};
  Canvas canvas(kWidth, kHeight);
  canvas.Fill(kUntouched);
  // Complete and drawable except for the control type changed below, so a refusal can only come
  // from CtlType.
  DRAWITEMSTRUCT item = Item(entry, canvas.Dc(), reinterpret_cast<ULONG_PTR>(&record), true);
  for (const UINT type : {UINT{ODT_MENU}, UINT{ODT_BUTTON}, UINT{ODT_COMBOBOX}, UINT{ODT_STATIC}}) {
    item.CtlType = type;
    EXPECT_FALSE(DrawCompletionItem(item, &icons_)) << type;
  }
  item.CtlType = ODT_LISTBOX;
  item.itemID = static_cast<UINT>(-1);  // an empty list box with the focus
  // TRUE although nothing is painted: the answer says that the request was for a list box, not
  // that pixels changed.
  EXPECT_TRUE(DrawCompletionItem(item, &icons_));
  // The canvas is not refilled in between, so this also proves that the four refused control types
  // painted nothing.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(canvas.At(x, y), kUntouched) << x << "," << y;
  }
  item.itemID = entry;
  // A missing icon list drops only the icon: the icon column stays untouched, while the selected
  // background still begins at x = 18.
  EXPECT_TRUE(DrawCompletionItem(item, nullptr)) << "without an icon list";
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < 18; ++x) ASSERT_EQ(canvas.At(x, y), kUntouched) << x << "," << y;
  }
  EXPECT_EQ(canvas.At(18, 0), RgbOf(::GetSysColor(COLOR_HIGHLIGHT)));
}

TEST_F(CompletionItemTest, FromTheStripOfTheIconsPaintsTheSamePixelsAsFromTheImageList) {
  const IconStrip strip(icons_);
  ASSERT_EQ(strip.Count(), 13);
  const UINT entry = AddEntry("Init");
  FakeRecord records[] = {{0, "Init"}, {7, "Init"}, {12, "Init"}, {-1, "Init"}, {13, "Init"}};
  // By reference, because the item data is the record's address and has to point into the array.
  for (const FakeRecord& record : records) {
    for (const bool selected : {false, true}) {
      SCOPED_TRACE(record.iconIndex);
      SCOPED_TRACE(selected);
      Canvas fromList(kWidth, kHeight);
      Canvas fromStrip(kWidth, kHeight);
      fromList.Fill(kUntouched);
      fromStrip.Fill(kUntouched);
      const auto itemData = reinterpret_cast<ULONG_PTR>(&record);
      EXPECT_TRUE(DrawCompletionItem(Item(entry, fromList.Dc(), itemData, selected), &icons_));
      EXPECT_TRUE(DrawCompletionItem(Item(entry, fromStrip.Dc(), itemData, selected), strip));
      for (int y = 0; y < kHeight; ++y) {
        // Compares the whole entry, so background and text must match as well as the icon, also
        // for -1 and 13, which have none.
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(fromStrip.At(x, y), fromList.At(x, y)) << x << "," << y;
      }
    }
  }
  Canvas canvas(kWidth, kHeight);
  canvas.Fill(kUntouched);
  DRAWITEMSTRUCT item = Item(entry, canvas.Dc(), 0, false);
  item.CtlType = ODT_BUTTON;
  EXPECT_FALSE(DrawCompletionItem(item, strip));
  // (30, 9) lies inside the area a painted entry fills with background and text, so the old fill
  // there shows that the strip overload left a button alone.
  EXPECT_EQ(canvas.At(30, 9), kUntouched);
}

}  // namespace
}  // namespace morvane::ui
