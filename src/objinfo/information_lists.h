// InformationLists: the six lists of the object-information database, as the
// add-in object (and each tool) holds them.
//
// Create makes them empty, owned by the given object, in the order Files,
// Objects, Methods, Variables, Interfaces, InterfaceMethods.  Wherever
// records are removed, every record that refers to a FileInfo goes before
// that FileInfo, so no record ever refers to a removed file.
#pragma once

#include <memory>
#include <string_view>

#include "objinfo/info_lists.h"

namespace morvane::objinfo {

struct InformationLists {
  std::unique_ptr<FileInfoList> Files;
  std::unique_ptr<ObjectInfoList> Objects;
  std::unique_ptr<MethodInfoList> Methods;
  std::unique_ptr<VariableInfoList> Variables;
  std::unique_ptr<InterfaceInfoList> Interfaces;
  std::unique_ptr<InterfaceMethodInfoList> InterfaceMethods;

  static InformationLists Create(ObjectBase* owner);

  // True when none of the six lists is null.
  bool Complete() const noexcept {
    return Files && Objects && Methods && Variables && Interfaces && InterfaceMethods;
  }

  // The first object or interface, in list order, whose Name equals name
  // exactly (with letter case, the whole name); null when there is none.
  ObjectInfo* FindObjectInfo(std::string_view name) const;
  InterfaceInfo* FindInterfaceInfo(std::string_view name) const;
};

}  // namespace morvane::objinfo
