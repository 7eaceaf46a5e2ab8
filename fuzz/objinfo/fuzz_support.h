// What the object-information fuzz targets share: the class chain, a trap
// for broken invariants, and the invariants of a set of information lists.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "containers/container_classes.h"
#include "containers/memory_stream.h"
#include "objinfo/database_file.h"
#include "objinfo/info_lists.h"
#include "objinfo/information_lists.h"
#include "runtime/class_chain.h"
#include "runtime/sz.h"

namespace morvane::fuzz_support {

inline bool SetUpClasses() {
  ClassChain::Instance().SetUp();
  DefineContainerClasses();
  objinfo::DefineInformationClasses();
  return true;
}

inline void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "objinfo fuzzer: %s\n", what);
  std::abort();
}

// Every record refers to a FileInfo that the file list holds.
inline void RequireFilesHeld(const objinfo::InformationLists& lists) {
  std::vector<const objinfo::FileInfo*> files;
  for (const auto& file : lists.Files->Items()) files.push_back(file.get());
  auto held = [&](const objinfo::FileInfo* file) {
    for (const objinfo::FileInfo* candidate : files) {
      if (candidate == file) return true;
    }
    return false;
  };
  for (const auto& record : lists.Objects->Items()) Require(held(record->File), "an object's file is not held");
  for (const auto& record : lists.Methods->Items()) Require(held(record->File), "a method's file is not held");
  for (const auto& record : lists.Variables->Items()) Require(held(record->File), "a variable's file is not held");
  for (const auto& record : lists.Interfaces->Items()) Require(held(record->File), "an interface's file is not held");
  for (const auto& record : lists.InterfaceMethods->Items()) {
    Require(held(record->File), "an interface method's file is not held");
  }
}

namespace detail {

inline bool SameText(const SzString& a, const SzString& b) { return a.IsNull() == b.IsNull() && a.View() == b.View(); }
inline bool SameFile(const objinfo::FileInfo* a, const objinfo::FileInfo* b) {
  return (a == nullptr) == (b == nullptr) && (a == nullptr || SameText(a->Path, b->Path));
}
inline bool Same(const objinfo::FileInfo& a, const objinfo::FileInfo& b) {
  return SameText(a.Path, b.Path) && a.LastWriteTime == b.LastWriteTime && a.Current == b.Current;
}
template <class Record>
  requires std::same_as<Record, objinfo::ObjectInfo> || std::same_as<Record, objinfo::InterfaceInfo>
bool Same(const Record& a, const Record& b) {
  return SameText(a.Name, b.Name) && SameText(a.AncestorName, b.AncestorName) && SameFile(a.File, b.File);
}
inline bool Same(const objinfo::MethodInfo& a, const objinfo::MethodInfo& b) {
  return a.Kind == b.Kind && SameText(a.OwnerName, b.OwnerName) && SameText(a.Name, b.Name) &&
         SameText(a.Arguments, b.Arguments) && SameFile(a.File, b.File);
}
inline bool Same(const objinfo::VariableInfo& a, const objinfo::VariableInfo& b) {
  return a.Kind == b.Kind && SameText(a.OwnerName, b.OwnerName) && SameText(a.Name, b.Name) &&
         SameText(a.Definition, b.Definition) && SameFile(a.File, b.File);
}
inline bool Same(const objinfo::InterfaceMethodInfo& a, const objinfo::InterfaceMethodInfo& b) {
  return SameText(a.OwnerName, b.OwnerName) && SameText(a.Name, b.Name) && SameText(a.Arguments, b.Arguments) &&
         SameFile(a.File, b.File);
}
template <class List>
bool SameItems(const List& a, const List& b) {
  const auto left = a.Items();
  const auto right = b.Items();
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](const auto& x, const auto& y) { return Same(*x, *y); });
}

}  // namespace detail

// Whether two sets of lists hold the same files and records, in the same
// order, field by field (records compared by their file's path).
inline bool SameInformation(const objinfo::InformationLists& a, const objinfo::InformationLists& b) {
  return detail::SameItems(*a.Files, *b.Files) && detail::SameItems(*a.Objects, *b.Objects) &&
         detail::SameItems(*a.Methods, *b.Methods) && detail::SameItems(*a.Variables, *b.Variables) &&
         detail::SameItems(*a.Interfaces, *b.Interfaces) &&
         detail::SameItems(*a.InterfaceMethods, *b.InterfaceMethods);
}

// The database bytes of the lists.  The stream starts as large as a small
// database, not a 64 KB block per call.
inline std::vector<std::uint8_t> Stored(const objinfo::InformationLists& lists) {
  MemoryStream stream(nullptr, 4096, 65536, 0xFFFFFFFF);
  objinfo::WriteDatabase(stream, lists);
  Require(stream.ErrorCode() == 0, "the lists could not be stored");
  return std::vector<std::uint8_t>(stream.Data(), stream.Data() + stream.Size());
}

// The lists stored and read back: they must load cleanly and store the same
// bytes again.
inline void RequireRoundTrip(const objinfo::InformationLists& lists) {
  const std::vector<std::uint8_t> bytes = Stored(lists);
  MemoryStream stream(nullptr, static_cast<std::uint32_t>(bytes.size()), 65536, 0xFFFFFFFF);
  if (!bytes.empty()) stream.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  stream.Seek(0);
  const objinfo::DatabaseLoad load = objinfo::ReadDatabase(stream, nullptr);
  Require(load.state == objinfo::DatabaseState::Loaded, "stored lists do not load again");
  RequireFilesHeld(load.lists);
  Require(Stored(load.lists) == bytes, "reloaded lists store other bytes");
}

}  // namespace morvane::fuzz_support
