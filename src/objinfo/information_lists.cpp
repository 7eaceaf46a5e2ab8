/*
 * Creates the six empty lists under one owner and finds objects and interfaces by name; both
 * lookups share one linear scan, so a search costs time in proportion to the list.
 */
#include "objinfo/information_lists.h"

namespace morvane::objinfo {

namespace {

template <class Record, class List>
Record* FirstNamed(const List* list, std::string_view name) {
  // A list that was not created answers like one without a match.
  if (list == nullptr) return nullptr;
  for (const auto& record : list->Items()) {
    // A record whose Name is null is passed over, whatever name is sought. The plain pointer
    // returned does not keep the record alive.
    if (!record->Name.IsNull() && record->Name.View() == name) return record.get();
  }
  return nullptr;
}

}  // namespace

InformationLists InformationLists::Create(ObjectBase* owner) {
  InformationLists lists;
  lists.Files = std::make_unique<FileInfoList>(owner);
  lists.Objects = std::make_unique<ObjectInfoList>(owner);
  lists.Methods = std::make_unique<MethodInfoList>(owner);
  lists.Variables = std::make_unique<VariableInfoList>(owner);
  lists.Interfaces = std::make_unique<InterfaceInfoList>(owner);
  lists.InterfaceMethods = std::make_unique<InterfaceMethodInfoList>(owner);
  return lists;
}

ObjectInfo* InformationLists::FindObjectInfo(std::string_view name) const {
  return FirstNamed<ObjectInfo>(Objects.get(), name);
}

InterfaceInfo* InformationLists::FindInterfaceInfo(std::string_view name) const {
  return FirstNamed<InterfaceInfo>(Interfaces.get(), name);
}

}  // namespace morvane::objinfo
