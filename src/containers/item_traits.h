// ItemTraits: what a list needs to know about the type of its items.
//
// A list owns its items.  Handle is the non-owning value by which callers
// see an item (ItemAt, IndexOf, the callbacks); LoadByDefault and
// StoreByDefault are the stored form a list uses unless a class or an
// instance presets other item handlers:
//   objects  std::unique_ptr<T>, T a StreamableObject: the stream's GetObject
//            and PutObject, so each item carries its own ObjectId (loaded
//            so only with std::unique_ptr's own deleter)
//   strings  SzString: the stream's ReadString and WriteString
// Items of any other kind (records) have no default stored form: their list
// class presets LoadItem and StoreItem, and the defaults report 103.
#pragma once

#include <memory>
#include <type_traits>

#include "containers/stream.h"
#include "runtime/object_base.h"
#include "runtime/streamable_object.h"
#include "runtime/sz_string.h"

namespace morvane {

template <class Item>
struct ItemTraits;

template <class T, class Delete>
struct ItemTraits<std::unique_ptr<T, Delete>> {
  using Item = std::unique_ptr<T, Delete>;
  using Handle = T*;

  static Handle HandleOf(const Item& item) noexcept { return item.get(); }

  static Item LoadByDefault(Stream& stream, ObjectBase* owner) {
    if constexpr (!std::is_same_v<Delete, std::default_delete<T>>) {
      stream.ReportError(nullptr, stream_error::kUnknownType);
      return nullptr;
    } else if constexpr (std::is_same_v<std::remove_cv_t<T>, StreamableObject>) {
      return stream.GetObject(owner);
    } else if constexpr (std::is_base_of_v<StreamableObject, T>) {
      return stream.GetObjectAs<T>(owner);
    } else {
      stream.ReportError(nullptr, stream_error::kUnknownType);
      return nullptr;
    }
  }

  static void StoreByDefault(Stream& stream, const Item& item) {
    if constexpr (std::is_base_of_v<StreamableObject, T>) {
      stream.PutObject(item.get());
    } else {
      stream.ReportError(nullptr, stream_error::kUnknownType);
    }
  }
};

template <>
struct ItemTraits<SzString> {
  using Item = SzString;
  using Handle = const char*;

  static Handle HandleOf(const Item& item) noexcept { return item.CStr(); }
  static Item LoadByDefault(Stream& stream, ObjectBase*) { return stream.ReadString(); }
  static void StoreByDefault(Stream& stream, const Item& item) { stream.WriteString(item); }
};

}  // namespace morvane
