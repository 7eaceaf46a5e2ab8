// Class identifiers of the object system.
//
// Every stored object is written behind the ObjectId of its class, so these
// values are part of every stored file and never change.  The table lists
// the classes in the order in which they are defined; the class chain walks
// it backwards.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace morvane {

using ObjectId = std::uint32_t;

namespace object_id {
// Stands only in the base column of the root row; no row has it as its id, so a search of the
// table for kNone finds nothing.
inline constexpr ObjectId kNone = 0;
inline constexpr ObjectId kObjectBase = 1;
inline constexpr ObjectId kStreamableObject = 10;
inline constexpr ObjectId kWindowObject = 100;
// Neighbouring numbers say nothing about inheritance: 11 follows 10, yet the row of kStream names
// kObjectBase as its base, not kStreamableObject.
inline constexpr ObjectId kStream = 11;
// The table is not sorted by number: 14 stands before 12 and 13, and 100 before 11. A binary
// search by id would miss rows.
inline constexpr ObjectId kMemoryStream = 14;
inline constexpr ObjectId kFileStream = 12;
inline constexpr ObjectId kBufferedFileStream = 13;
inline constexpr ObjectId kItemList = 20;
inline constexpr ObjectId kSortedItemList = 21;
// Followed through the base column, this id gives 22, 21, 20, 10, 1 and then kNone.
inline constexpr ObjectId kSortedStringList = 22;
inline constexpr ObjectId kIconList = 150;
inline constexpr ObjectId kMaskedIconList = 151;
inline constexpr ObjectId kDialogObject = 180;
inline constexpr ObjectId kModalDialog = 181;
inline constexpr ObjectId kHostAddIn = 500;
inline constexpr ObjectId kSourceScanner = 501;
inline constexpr ObjectId kMethodSetupDialog = 502;
inline constexpr ObjectId kFloatInputDialog = 503;
// Derives from 500, although 501 to 503 between them do not, so a range test on ids cannot replace
// the walk along the bases.
inline constexpr ObjectId kFrameworkAddIn = 510;
inline constexpr ObjectId kFileInfoList = 1000;
inline constexpr ObjectId kObjectInfoList = 1001;
inline constexpr ObjectId kMethodInfoList = 1002;
inline constexpr ObjectId kVariableInfoList = 1003;
inline constexpr ObjectId kInterfaceInfoList = 1004;
inline constexpr ObjectId kInterfaceMethodInfoList = 1005;
}  // namespace object_id

// One row of the table. Each base has its row before the rows of its derived classes, so a single
// backward pass meets a class first and its ancestors after it. A new row must keep that order and
// raise the array size: with a size larger than the number of rows, the rest would be zero rows
// whose id is kNone.
struct ClassDefinition {
  ObjectId id;
  // Views a string literal, so it stays valid for the whole run and needs no owner.
  std::string_view name;
  ObjectId base;  // object_id::kNone for the root class
};

// The classes in definition order.
inline constexpr std::array<ClassDefinition, 25> kClassDefinitions{{
    {object_id::kObjectBase, "ObjectBase", object_id::kNone},
    {object_id::kStreamableObject, "StreamableObject", object_id::kObjectBase},
    {object_id::kWindowObject, "WindowObject", object_id::kStreamableObject},
    {object_id::kStream, "Stream", object_id::kObjectBase},
    {object_id::kMemoryStream, "MemoryStream", object_id::kStream},
    {object_id::kFileStream, "FileStream", object_id::kStream},
    {object_id::kBufferedFileStream, "BufferedFileStream", object_id::kFileStream},
    {object_id::kItemList, "ItemList", object_id::kStreamableObject},
    {object_id::kSortedItemList, "SortedItemList", object_id::kItemList},
    {object_id::kSortedStringList, "SortedStringList", object_id::kSortedItemList},
    {object_id::kIconList, "IconList", object_id::kStreamableObject},
    {object_id::kMaskedIconList, "MaskedIconList", object_id::kIconList},
    {object_id::kDialogObject, "DialogObject", object_id::kWindowObject},
    {object_id::kModalDialog, "ModalDialog", object_id::kDialogObject},
    {object_id::kHostAddIn, "HostAddIn", object_id::kObjectBase},
    {object_id::kSourceScanner, "SourceScanner", object_id::kObjectBase},
    {object_id::kMethodSetupDialog, "MethodSetupDialog", object_id::kModalDialog},
    {object_id::kFloatInputDialog, "FloatInputDialog", object_id::kModalDialog},
    {object_id::kFrameworkAddIn, "FrameworkAddIn", object_id::kHostAddIn},
    {object_id::kFileInfoList, "FileInfoList", object_id::kSortedItemList},
    {object_id::kObjectInfoList, "ObjectInfoList", object_id::kItemList},
    {object_id::kMethodInfoList, "MethodInfoList", object_id::kItemList},
    {object_id::kVariableInfoList, "VariableInfoList", object_id::kItemList},
    {object_id::kInterfaceInfoList, "InterfaceInfoList", object_id::kItemList},
    {object_id::kInterfaceMethodInfoList, "InterfaceMethodInfoList", object_id::kItemList},
}};

}  // namespace morvane
