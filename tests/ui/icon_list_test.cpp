// IconList and MaskedIconList under Wine: icons from this program's own
// resources (the add-in's icon resources are linked in), added in order,
// drawn exactly as the resource icon draws itself, transparent where the
// icon is; an unknown name adds nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <climits>
#include <memory>
#include <string>

#include "canvas.h"
#include "ui/icon_list.h"

namespace morvane::ui {
namespace {

using ui_test::Canvas;
using ui_test::FirstDifference;
using ui_test::ResourceIcon;

// The position of a name here is the index the first test expects from adding it, and the literal
// 14 recurs there as the expected count and the canvas width. A name added to this array needs
// those literals changed too.
constexpr std::array<const char*, 14> kAllIcons = {
    "ICON_OBJECT",   "ICON_INTERFACE", "ICON_SM",        "ICON_DM",        "ICON_IM",
    "ICON_RM",       "ICON_VAR",       "ICON_SM_INHER",  "ICON_DM_INHER",  "ICON_IM_INHER",
    "ICON_RM_INHER", "ICON_VAR_INHER", "ICON_VAR_REDEF", "ICON_DLL_16",
};

// A null module name yields the handle of the running executable, so the icons must be linked into
// the test program itself.
HINSTANCE ThisModule() { return ::GetModuleHandleA(nullptr); }

TEST(MaskedIconList, AddsResourceIconsInOrderAndDrawsEachAsTheIconDrawsItself) {
  MaskedIconList list(nullptr, 16, 16, 1);
  ASSERT_NE(list.ImageList(), nullptr);
  EXPECT_EQ(list.TypeId(), 151u);
  for (std::size_t i = 0; i < kAllIcons.size(); ++i) {
    EXPECT_EQ(list.AddResourceIcon(ThisModule(), kAllIcons[i]), static_cast<int>(i)) << kAllIcons[i];
  }
  ASSERT_EQ(list.Count(), 14) << "the list grew past its initial size of 1";

  // Over two backgrounds, so that a pixel the mask keeps transparent shows
  // the background in both and a painted one shows the icon in both.
  for (const ui_test::Rgb background : {0xFFFFFFu, 0x3060C0u}) {
    // One 16-pixel cell per icon in a single row: ICON_VAR, at index 6, is drawn at x = 96 in both
    // canvases. The list draws into one and the resource icon into the other, so equal cells mean
    // equal drawing.
    Canvas drawn(16 * 14, 16);
    Canvas expected(16 * 14, 16);
    ASSERT_TRUE(drawn.Ready() && expected.Ready());
    drawn.Fill(background);
    expected.Fill(background);
    for (std::size_t i = 0; i < kAllIcons.size(); ++i) {
      SCOPED_TRACE(kAllIcons[i]);
      const int x = static_cast<int>(i) * 16;
      EXPECT_TRUE(list.Draw(static_cast<int>(i), drawn.Dc(), x, 0));
      const ResourceIcon icon(ThisModule(), kAllIcons[i]);
      ASSERT_NE(icon.Get(), nullptr);
      icon.Draw(expected.Dc(), x, 0);
      EXPECT_EQ(FirstDifference(drawn, x, 0, expected, x, 0), "");
      EXPECT_EQ(drawn.At(x, 0), background) << "the top left corner is transparent";
    }
  }
}

TEST(MaskedIconList, AnUnknownNameAddsNothingAndAnswersMinusOne) {
  MaskedIconList list(nullptr, 16, 16, 1);
  ASSERT_EQ(list.AddResourceIcon(ThisModule(), "ICON_SM"), 0);
  // Near misses of a name that exists: ICON_SM_ is a prefix of ICON_SM_INHER, and ICON_SMX extends
  // ICON_SM. Names must therefore match whole.
  for (const char* name : {"ICON_NONE", "ICON_SM_", "", "ICON_SMX"}) {
    EXPECT_EQ(list.AddResourceIcon(ThisModule(), name), -1) << name;
  }
  EXPECT_EQ(list.AddResourceIcon(nullptr, "ICON_SM"), -1) << "the system has no icon of that name";
  EXPECT_EQ(list.Count(), 1);
  // The four unknown names and the null module must not use up an index. ICON_SM holds 0, so the
  // next success is 1.
  EXPECT_EQ(list.AddResourceIcon(ThisModule(), "ICON_DM"), 1) << "the next index after the refusals";
}

TEST(MaskedIconList, DrawsNothingForAnIndexItDoesNotHold) {
  MaskedIconList list(nullptr, 16, 16, 1);
  for (const char* name : {"ICON_OBJECT", "ICON_INTERFACE"}) ASSERT_GE(list.AddResourceIcon(ThisModule(), name), 0);
  Canvas canvas(16, 16);
  canvas.Fill(0x123456);
  // With two icons held, 0 and 1 are the valid indices and 2 is the first past the end. INT_MIN
  // and INT_MAX cover the extremes of the type.
  for (const int index : {-1, 2, 3, 1000, INT_MIN, INT_MAX}) {
    EXPECT_FALSE(list.Draw(index, canvas.Dc(), 0, 0)) << index;
  }
  // A false result alone does not prove that the canvas was left alone, so every pixel is compared
  // with the fill colour.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(canvas.At(x, y), 0x123456u) << x << "," << y;
  }
  // MAKEINTRESOURCEA packs a number into the pointer, so this name must not be read as a string:
  // dereferencing it would fault.
  EXPECT_EQ(list.AddResourceIcon(ThisModule(), MAKEINTRESOURCEA(1)), -1) << "no icon has a number";
  EXPECT_EQ(list.Count(), 2);
}

TEST(MaskedIconList, OwnerAndListEndInEitherOrder) {
  for (const bool ownerFirst : {true, false}) {
    auto owner = std::make_unique<IconList>(nullptr, 16, 16, 1);
    auto list = std::make_unique<MaskedIconList>(owner.get(), 16, 16, 1);
    ASSERT_GE(list->AddResourceIcon(ThisModule(), "ICON_SM"), 0);
    EXPECT_EQ(list->Owner(), owner.get());
    // When the owner goes first, the list must drop its pointer to it. On the other pass the list
    // is destroyed while its owner lives, and the owner's later destruction must cope with a list
    // already gone.
    if (ownerFirst) {
      owner.reset();
      EXPECT_EQ(list->Owner(), nullptr);
      EXPECT_EQ(list->Count(), 1) << "the list keeps its images";
    }
    list.reset();
    // Does nothing on the owner-first pass, where the pointer is already null.
    owner.reset();
  }
}

TEST(IconList, DrawsOnlyImagesItHolds) {
  IconList list(nullptr, 16, 16, 1);
  ASSERT_NE(list.ImageList(), nullptr);
  EXPECT_EQ(list.TypeId(), 150u);
  EXPECT_EQ(list.Count(), 0);
  Canvas canvas(16, 16);
  canvas.Fill(0x123456);
  // The initial size of 1 is room, not content: index 0 is refused while the count is 0.
  for (const int index : {-1, 0, 1}) EXPECT_FALSE(list.Draw(index, canvas.Dc(), 0, 0)) << index;
  EXPECT_EQ(canvas.At(8, 8), 0x123456u);

  // Default construction creates no image list, so counting, drawing and adding must all cope with
  // a null handle.
  const IconList empty;
  EXPECT_EQ(empty.ImageList(), nullptr);
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_FALSE(empty.Draw(0, canvas.Dc(), 0, 0));
  MaskedIconList none;
  EXPECT_EQ(none.AddResourceIcon(ThisModule(), "ICON_SM"), -1) << "a list without an image list adds nothing";
}

}  // namespace
}  // namespace morvane::ui
