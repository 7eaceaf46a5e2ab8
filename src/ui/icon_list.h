// IconList and MaskedIconList: the icons of the completion list, held in an
// image list of the common controls library.
//
//   IconList        32-bit colour images (ILC_COLOR32)
//   MaskedIconList  32-bit colour images with transparency masks
//                   (ILC_COLOR32 | ILC_MASK), filled with icons from a
//                   module's resources
//
// The object owns its image list: made by the constructor
// (ImageList_Create, growing by 5 images at a time), destroyed with the
// object (ImageList_Destroy).  The results are those of the image list
// calls: an index, or -1 for an image the list refused.  A list whose
// ImageList_Create failed holds nothing, draws nothing and adds nothing.
//
// An icon list has no stored form: the images come from the module, so
// Store writes nothing and Load only records the owner.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "core/win32_handle.h"
#include "runtime/streamable_object.h"

namespace morvane::ui {

inline void DestroyImageListHandle(HIMAGELIST list) noexcept { ::ImageList_Destroy(list); }
using UniqueImageList = shell::UniqueResource<HIMAGELIST, &DestroyImageListHandle>;

class IconList : public StreamableObject {
 public:
  static constexpr ObjectId kTypeId = object_id::kIconList;
  // Images are added this many at a time when the list is full.
  static constexpr int kGrowBy = 5;

  IconList() noexcept = default;
  IconList(ObjectBase* owner, int width, int height, int initialCount)
      : IconList(owner, width, height, initialCount, ILC_COLOR32) {}
  ObjectId TypeId() const noexcept override { return kTypeId; }

  HIMAGELIST ImageList() const noexcept { return imageList_.Get(); }
  int Count() const noexcept;

  // ImageList_Draw of image index at (x, y) with ILD_NORMAL.
  bool Draw(int index, HDC dc, int x, int y) const noexcept;

  void Load(Stream& stream, ObjectBase* owner) override;
  void Store(Stream& stream) const override;

 protected:
  IconList(ObjectBase* owner, int width, int height, int initialCount, UINT flags);

 private:
  UniqueImageList imageList_;
};

class MaskedIconList final : public IconList {
 public:
  static constexpr ObjectId kTypeId = object_id::kMaskedIconList;

  MaskedIconList() noexcept = default;
  MaskedIconList(ObjectBase* owner, int width, int height, int initialCount)
      : IconList(owner, width, height, initialCount, ILC_COLOR32 | ILC_MASK) {}
  ObjectId TypeId() const noexcept override { return kTypeId; }

  // Loads the icon resource name from module at the list's image size,
  // adds it and destroys the loaded icon.  The index the list gave it, or
  // -1 when the module has no such icon or the list refused it.
  int AddResourceIcon(HINSTANCE module, const char* name);
};

}  // namespace morvane::ui
