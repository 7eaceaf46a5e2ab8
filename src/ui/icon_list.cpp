#include "ui/icon_list.h"

namespace morvane::ui {

IconList::IconList(ObjectBase* owner, int width, int height, int initialCount, UINT flags)
    : StreamableObject(owner), imageList_(::ImageList_Create(width, height, flags, initialCount, kGrowBy)) {}

int IconList::Count() const noexcept { return imageList_ ? ::ImageList_GetImageCount(imageList_.Get()) : 0; }

bool IconList::Draw(int index, HDC dc, int x, int y) const noexcept {
  return imageList_ && ::ImageList_Draw(imageList_.Get(), index, dc, x, y, ILD_NORMAL) != FALSE;
}

void IconList::Load(Stream&, ObjectBase* owner) { RecordOwner(owner); }

void IconList::Store(Stream&) const {}

int MaskedIconList::AddResourceIcon(HINSTANCE module, const char* name) {
  if (!ImageList()) return -1;
  int width = 0;
  int height = 0;
  ::ImageList_GetIconSize(ImageList(), &width, &height);
  // At the list's own size, so that a 16 x 16 icon is taken as drawn and
  // not first stretched to the system's icon size.
  const HANDLE icon = ::LoadImageA(module, name, IMAGE_ICON, width, height, LR_DEFAULTCOLOR);
  if (icon == nullptr) return -1;
  const int index = ::ImageList_AddIcon(ImageList(), static_cast<HICON>(icon));
  ::DestroyIcon(static_cast<HICON>(icon));
  return index;
}

}  // namespace morvane::ui
