// The object-information records: what the definition files declare.
//
//   FileInfo             one per parsed file (the key of the file list)
//   ObjectInfo           one per object definition
//   InterfaceInfo        one per interface definition
//   MethodInfo           one per method of an object
//   VariableInfo         one per variable of an object
//   InterfaceMethodInfo  one per method of an interface
//
// Records are plain structs owned by their lists.  Each owns its strings
// (any of which may be null), or, loaded from the database, borrows them
// from its list's arena (info_lists.h), and refers to, without owning, the
// FileInfo of the file that defined it.  Members belong to their object or interface
// only by OwnerName, and an object to its ancestor only by AncestorName,
// compared with letter case; there are no pointers between them.
//
// Every record but FileInfo begins with its 32-bit IconIndex: the completion
// list hands a record's address to the list box as the entry's item data,
// and whoever draws the entry reads the icon there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "runtime/sz_string.h"

namespace morvane::objinfo {

namespace method_kind {
inline constexpr std::uint32_t kStatic = 1;     // StaticMethod, StaticAbstract
inline constexpr std::uint32_t kDynamic = 2;    // DynamicMethod, DynamicAbstract
inline constexpr std::uint32_t kInterface = 3;  // InterfaceMethod
inline constexpr std::uint32_t kRedefined = 4;  // RedefineMethod
}  // namespace method_kind

namespace variable_kind {
inline constexpr std::uint32_t kDefined = 1;    // DefineVariable
inline constexpr std::uint32_t kRedefined = 2;  // RedefineVariable
}  // namespace variable_kind

// IconIndex of a record that was never listed.
inline constexpr std::int32_t kNoIcon = -1;

struct FileInfo {
  SzString Path;
  // Win32 file time of the file when it was parsed; 0 when the caller gave
  // none (project files, re-parsed editor files).  Stored low half first.
  std::uint64_t LastWriteTime = 0;
  // 1: parsed, or found unchanged, since start-up; 0: loaded and not yet
  // confirmed.  Not stored.
  std::uint32_t Current = 0;
};

// ObjectInfo and InterfaceInfo share one layout.
struct ObjectInfo {
  std::int32_t IconIndex = kNoIcon;
  SzString Name;
  SzString AncestorName;
  FileInfo* File = nullptr;
};

struct InterfaceInfo {
  std::int32_t IconIndex = kNoIcon;
  SzString Name;
  SzString AncestorName;
  FileInfo* File = nullptr;
};

// MethodInfo and VariableInfo share one layout.
struct MethodInfo {
  std::int32_t IconIndex = kNoIcon;
  std::uint32_t Kind = 0;
  SzString OwnerName;
  SzString Name;
  FileInfo* File = nullptr;
  SzString Arguments;  // the rest of the declaring line after the name
};

struct VariableInfo {
  std::int32_t IconIndex = kNoIcon;
  std::uint32_t Kind = 0;
  SzString OwnerName;
  SzString Name;
  FileInfo* File = nullptr;
  SzString Definition;  // the variable's type and initial value
};

struct InterfaceMethodInfo {
  std::int32_t IconIndex = kNoIcon;
  SzString OwnerName;
  SzString Name;
  FileInfo* File = nullptr;
  SzString Arguments;
};

template <class Record>
inline constexpr bool kIconIndexLeads =
    std::is_standard_layout_v<Record> && offsetof(Record, IconIndex) == 0;

static_assert(kIconIndexLeads<ObjectInfo> && kIconIndexLeads<InterfaceInfo> && kIconIndexLeads<MethodInfo> &&
              kIconIndexLeads<VariableInfo> && kIconIndexLeads<InterfaceMethodInfo>);

// The icon a listed record carries: an index into the completion image list.
namespace icon_index {
inline constexpr std::int32_t kObject = 0;
inline constexpr std::int32_t kInterface = 1;
inline constexpr std::int32_t kStaticMethod = 2;
inline constexpr std::int32_t kDynamicMethod = 3;
inline constexpr std::int32_t kInterfaceMethod = 4;
inline constexpr std::int32_t kRedefinedMethod = 5;
inline constexpr std::int32_t kVariable = 6;
inline constexpr std::int32_t kInheritedStaticMethod = 7;
inline constexpr std::int32_t kInheritedDynamicMethod = 8;
inline constexpr std::int32_t kInheritedInterfaceMethod = 9;
inline constexpr std::int32_t kInheritedRedefinedMethod = 10;
inline constexpr std::int32_t kInheritedVariable = 11;
inline constexpr std::int32_t kRedefinedVariable = 12;
}  // namespace icon_index

// A method of an object, own or listed through an ancestor; kNoIcon for an
// unknown kind.
constexpr std::int32_t MethodIconIndex(std::uint32_t kind, bool inherited) noexcept {
  if (kind < method_kind::kStatic || kind > method_kind::kRedefined) return kNoIcon;
  const auto offset = static_cast<std::int32_t>(kind - method_kind::kStatic);
  return (inherited ? icon_index::kInheritedStaticMethod : icon_index::kStaticMethod) + offset;
}

constexpr std::int32_t VariableIconIndex(std::uint32_t kind, bool inherited) noexcept {
  if (kind != variable_kind::kDefined && kind != variable_kind::kRedefined) return kNoIcon;
  if (inherited) return icon_index::kInheritedVariable;
  return kind == variable_kind::kDefined ? icon_index::kVariable : icon_index::kRedefinedVariable;
}

constexpr std::int32_t InterfaceMethodIconIndex(bool inherited) noexcept {
  return inherited ? icon_index::kInheritedInterfaceMethod : icon_index::kInterfaceMethod;
}

}  // namespace morvane::objinfo
