// The icon resources of MorvaneAddIn.dll: exactly the 13 completion icons
// and the add-in's own, each a group of 16 x 16 images only, loadable by
// name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "addin_session.h"

namespace morvane::addin_test {
namespace {

using ::testing::UnorderedElementsAreArray;

// The test compares this list with the library without regard to order, but as a whole: an icon
// group with a name that is added to or removed from the resources needs the same change here.
const std::vector<std::string> kIconNames = {
    "ICON_OBJECT",   "ICON_INTERFACE", "ICON_SM",        "ICON_DM",        "ICON_IM",
    "ICON_RM",       "ICON_VAR",       "ICON_SM_INHER",  "ICON_DM_INHER",  "ICON_IM_INHER",
    "ICON_RM_INHER", "ICON_VAR_INHER", "ICON_VAR_REDEF", "ICON_DLL_16",
};

// The caller's vector travels through the LONG_PTR parameter. A group known by a number has no
// string behind its name pointer, so it is passed over before the pointer is read; returning TRUE
// keeps the enumeration going.
BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR names) {
  if (!IS_INTRESOURCE(name)) reinterpret_cast<std::vector<std::string>*>(names)->emplace_back(name);
  return TRUE;
}

// Width and height of each image of an icon group (GRPICONDIR: three
// 16-bit words, then 14-byte entries that begin with width and height).
std::vector<std::pair<int, int>> GroupImageSizes(HMODULE module, const char* name) {
  const HRSRC found = ::FindResourceA(module, name, MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
  if (found == nullptr) return {};
  const auto* bytes = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(module, found)));
  const DWORD size = ::SizeofResource(module, found);
  // The count sits at offset 4 of the 6-byte header, so anything shorter is answered with an empty
  // list.
  if (bytes == nullptr || size < 6) return {};
  std::uint16_t count = 0;
  std::memcpy(&count, bytes + 4, sizeof count);
  std::vector<std::pair<int, int>> sizes;
  // Entry i ends at 6 + 14 * (i + 1), which must lie within the resource. Two images need 34
  // bytes; with 33 only the first is reported.
  for (std::uint16_t i = 0; i < count && 6u + 14u * (i + 1u) <= size; ++i) {
    const std::uint8_t* entry = bytes + 6 + 14 * i;
    // One byte cannot hold 256, so the icon format writes it as 0.
    sizes.emplace_back(entry[0] == 0 ? 256 : entry[0], entry[1] == 0 ? 256 : entry[1]);
  }
  return sizes;
}

TEST(AddInIcons, TheLibraryHoldsTheFourteenIconsEachOf16By16ImagesOnly) {
  // Mapped as a data file, the library gives up its resources without its entry point being run.
  const HMODULE library = ::LoadLibraryExA(AddInSession::DllPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(library, nullptr);
  std::vector<std::string> names;
  ::EnumResourceNamesA(library, MAKEINTRESOURCEA(14), &CollectName, reinterpret_cast<LONG_PTR>(&names));
  EXPECT_THAT(names, UnorderedElementsAreArray(kIconNames));
  for (const std::string& name : kIconNames) {
    SCOPED_TRACE(name);
    const auto sizes = GroupImageSizes(library, name.c_str());
    // Without this check an empty list would skip the loop below and pass.
    ASSERT_FALSE(sizes.empty());
    for (const auto& [width, height] : sizes) {
      EXPECT_EQ(width, 16);
      EXPECT_EQ(height, 16);
    }
  }
  ::FreeLibrary(library);

  const HMODULE loaded = ::LoadLibraryA(AddInSession::DllPath().c_str());
  ASSERT_NE(loaded, nullptr);
  for (const std::string& name : kIconNames) {
    // Loaded without LR_SHARED, the icon belongs to the caller and has to be destroyed.
    const HANDLE icon = ::LoadImageA(loaded, name.c_str(), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR);
    EXPECT_NE(icon, nullptr) << name;
    if (icon != nullptr) ::DestroyIcon(static_cast<HICON>(icon));
  }
  ::FreeLibrary(loaded);
}

}  // namespace
}  // namespace morvane::addin_test
