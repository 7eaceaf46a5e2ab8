// The add-in object's completion icons after its Init in the stand-in host
// (linked in; this program holds the icon resources as the DLL does): one
// masked 16 x 16 image list owned by the add-in, holding the 13 icons in
// their order, so that index 7 draws "ICON_SM_INHER", and the strip made of
// it, which draws the same.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "canvas.h"
#include "core/completion_icons.h"
#include "core/framework_add_in.h"
#include "core/module_state.h"
#include "host/standin_host.h"
#include "support/temp_directory.h"

namespace morvane::shell {
namespace {

using ui_test::Canvas;
using ui_test::FirstDifference;
using ui_test::ResourceIcon;

// Draws index of the list (or of the strip made of it) and the named
// resource icon over the same background and answers the first differing
// pixel.
template <typename Icons>
std::string CompareImage(const Icons& list, int index, const char* name) {
  Canvas drawn(16, 16);
  Canvas expected(16, 16);
  drawn.Fill(0xFF00FF);
  expected.Fill(0xFF00FF);
  if (!list.Draw(index, drawn.Dc(), 0, 0)) return "index not drawn";
  const ResourceIcon icon(Module().module, name);
  if (icon.Get() == nullptr) return std::string("no icon ") + name;
  icon.Draw(expected.Dc(), 0, 0);
  return FirstDifference(drawn, 0, 0, expected);
}

TEST(CompletionIcons, AfterInitTheAddInHoldsThe13IconsInOrder) {
  Module().module = ::GetModuleHandleA(nullptr);
  // An empty framework root, so that Init finds no definitions to read.
  const test_support::TempDirectory root;
  ::SetEnvironmentVariableA("MORVANE_PATH", root.Path().string().c_str());
  standin::StandinHost host(standin::HostSettings{.visible = false});
  FrameworkAddIn& addIn = FrameworkAddIn::Instance();
  ASSERT_EQ(addIn.CompletionIcons(), nullptr) << "nothing before Init";
  ASSERT_EQ(addIn.CompletionIconStrip(), nullptr);

  addIn.Init(host.FrameWindow(), 0);
  ::SetEnvironmentVariableA("MORVANE_PATH", nullptr);

  const ui::MaskedIconList* icons = addIn.CompletionIcons();
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->TypeId(), object_id::kMaskedIconList);
  EXPECT_EQ(icons->Owner(), &addIn);
  ASSERT_EQ(icons->Count(), 13);
  int width = 0;
  int height = 0;
  ASSERT_TRUE(::ImageList_GetIconSize(icons->ImageList(), &width, &height));
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 16);

  EXPECT_EQ(CompareImage(*icons, 7, "ICON_SM_INHER"), "");
  for (std::size_t i = 0; i < kCompletionIconNames.size(); ++i) {
    EXPECT_EQ(CompareImage(*icons, static_cast<int>(i), kCompletionIconNames[i]), "") << i;
  }
  // Neighbours look different, so the order is really checked.
  EXPECT_NE(CompareImage(*icons, 7, "ICON_SM"), "");
  EXPECT_NE(CompareImage(*icons, 7, "ICON_DM_INHER"), "");

  // The entries are drawn from the strip made of the list: the same icons.
  const ui::IconStrip* strip = addIn.CompletionIconStrip();
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->Count(), 13);
  for (std::size_t i = 0; i < kCompletionIconNames.size(); ++i) {
    EXPECT_EQ(CompareImage(*strip, static_cast<int>(i), kCompletionIconNames[i]), "") << i;
  }
  EXPECT_NE(CompareImage(*strip, 7, "ICON_SM"), "");
}

}  // namespace
}  // namespace morvane::shell
