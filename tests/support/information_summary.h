// The information lists as lines of text, for tests to compare whole:
//
//   file a.inc time 7 current 1
//   object Point : Figure (a.inc)          (no " : ..." without an ancestor)
//   method 1 Point.Init [POINTER] (a.inc)  (no "[...]" without arguments)
//   variable 2 Point.dX [SDWORD, 0] (a.inc)
//   interface IShape : IUnknown (a.inc)
//   interface method IShape.Area [:PTR REAL8] (a.inc)
//
// Files first, then objects, methods, variables, interfaces and interface
// methods, each list in its order.
#pragma once

#include <string>
#include <vector>

#include "objinfo/information_lists.h"

namespace morvane::test_support {

namespace information_summary_detail {

inline std::string FileOf(const objinfo::FileInfo* file) {
  return " (" + (file != nullptr ? std::string(file->Path.View()) : std::string("?")) + ")";
}
inline std::string Optional(const char* prefix, const SzString& text, const char* suffix = "") {
  return text.IsNull() ? std::string() : prefix + std::string(text.View()) + suffix;
}

}  // namespace information_summary_detail

inline std::vector<std::string> FileLines(const objinfo::InformationLists& lists) {
  std::vector<std::string> lines;
  if (!lists.Files) return lines;
  for (const auto& file : lists.Files->Items()) {
    lines.push_back("file " + std::string(file->Path.View()) + " time " + std::to_string(file->LastWriteTime) +
                    " current " + std::to_string(file->Current));
  }
  return lines;
}

// Every record but the files.
inline std::vector<std::string> RecordLines(const objinfo::InformationLists& lists) {
  using namespace information_summary_detail;
  std::vector<std::string> lines;
  if (lists.Objects) {
    for (const auto& object : lists.Objects->Items()) {
      lines.push_back("object " + std::string(object->Name.View()) + Optional(" : ", object->AncestorName) +
                      FileOf(object->File));
    }
  }
  if (lists.Methods) {
    for (const auto& method : lists.Methods->Items()) {
      lines.push_back("method " + std::to_string(method->Kind) + " " + std::string(method->OwnerName.View()) + "." +
                      std::string(method->Name.View()) + Optional(" [", method->Arguments, "]") +
                      FileOf(method->File));
    }
  }
  if (lists.Variables) {
    for (const auto& variable : lists.Variables->Items()) {
      lines.push_back("variable " + std::to_string(variable->Kind) + " " + std::string(variable->OwnerName.View()) +
                      "." + std::string(variable->Name.View()) + Optional(" [", variable->Definition, "]") +
                      FileOf(variable->File));
    }
  }
  if (lists.Interfaces) {
    for (const auto& interfaceInfo : lists.Interfaces->Items()) {
      lines.push_back("interface " + std::string(interfaceInfo->Name.View()) +
                      Optional(" : ", interfaceInfo->AncestorName) + FileOf(interfaceInfo->File));
    }
  }
  if (lists.InterfaceMethods) {
    for (const auto& method : lists.InterfaceMethods->Items()) {
      lines.push_back("interface method " + std::string(method->OwnerName.View()) + "." +
                      std::string(method->Name.View()) + Optional(" [", method->Arguments, "]") +
                      FileOf(method->File));
    }
  }
  return lines;
}

inline std::vector<std::string> SummaryLines(const objinfo::InformationLists& lists) {
  std::vector<std::string> lines = FileLines(lists);
  const std::vector<std::string> records = RecordLines(lists);
  lines.insert(lines.end(), records.begin(), records.end());
  return lines;
}

}  // namespace morvane::test_support
