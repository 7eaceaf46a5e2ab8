// morvane-db dump [FILE]: the records of a database (default: the one below
// MORVANE_PATH) in a readable, stable form, in list order:
//
//   files: 2
//     samples/Code/Objects/Point.inc
//   object Point, ancestor Figure, file samples/Code/Objects/Point.inc
//     static method Move (SDWORD, SDWORD)
//     redefined method Draw (HDC)
//     variable dX: SDWORD, 0
//   interface IShape, ancestor IUnknown, file samples/Code/COM/IShape.inc
//     method Area (:PTR REAL8)
//
// An object's members are the methods and variables of its name from its
// file; members that no listed object claims follow at the end, with their
// owners' names.  Texts are shown as stored; a missing ancestor reads "no
// ancestor", missing arguments or definitions show nothing.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "db/db_tool.h"
#include "db/load_database.h"
#include "objinfo/framework_layout.h"

namespace morvane::db_tool {
namespace {

using objinfo::FileInfo;

std::string MethodKind(std::uint32_t kind) {
  switch (kind) {
    case objinfo::method_kind::kStatic: return "static method";
    case objinfo::method_kind::kDynamic: return "dynamic method";
    case objinfo::method_kind::kInterface: return "interface method";
    case objinfo::method_kind::kRedefined: return "redefined method";
  }
  return "kind " + std::to_string(kind) + " method";
}

std::string VariableKind(std::uint32_t kind) {
  switch (kind) {
    case objinfo::variable_kind::kDefined: return "variable";
    case objinfo::variable_kind::kRedefined: return "redefined variable";
  }
  return "kind " + std::to_string(kind) + " variable";
}

std::string PathOf(const FileInfo* file) { return file != nullptr ? std::string(file->Path.View()) : "?"; }

std::string Header(std::string_view what, const SzString& name, const SzString& ancestor, const FileInfo* file) {
  std::string line = std::string(what) + " " + std::string(name.View());
  line += ancestor.IsNull() ? ", no ancestor" : ", ancestor " + std::string(ancestor.View());
  return line + ", file " + PathOf(file) + "\n";
}

// An object's or an interface's method, after what it is.
template <class Method>
std::string MethodLine(std::string_view what, const Method& method, bool withOwner) {
  std::string line = std::string(what) + " ";
  if (withOwner) line += std::string(method.OwnerName.View()) + ".";
  line += std::string(method.Name.View());
  if (!method.Arguments.IsNull()) line += " (" + std::string(method.Arguments.View()) + ")";
  return line + "\n";
}

std::string VariableLine(const objinfo::VariableInfo& variable, bool withOwner) {
  std::string line = VariableKind(variable.Kind) + " ";
  if (withOwner) line += std::string(variable.OwnerName.View()) + ".";
  line += std::string(variable.Name.View());
  if (!variable.Definition.IsNull()) line += ": " + std::string(variable.Definition.View());
  return line + "\n";
}

// Members grouped by owner name and file, each group in list order; a
// group is taken out when an owner claims it.
template <class Record>
class MembersByOwner {
 public:
  template <class List>
  explicit MembersByOwner(const List& list) {
    for (const auto& record : list.Items()) groups_[Key(record->OwnerName.View(), record->File)].push_back(record.get());
  }
  std::vector<const Record*> Take(std::string_view owner, const FileInfo* file) {
    const auto found = groups_.find(Key(owner, file));
    if (found == groups_.end()) return {};
    std::vector<const Record*> members = std::move(found->second);
    groups_.erase(found);
    return members;
  }
  // What no owner claimed, in list order.
  template <class List>
  std::vector<const Record*> Unclaimed(const List& list) const {
    std::vector<const Record*> members;
    for (const auto& record : list.Items()) {
      if (groups_.count(Key(record->OwnerName.View(), record->File)) != 0) members.push_back(record.get());
    }
    return members;
  }

 private:
  using GroupKey = std::pair<std::string, const FileInfo*>;
  static GroupKey Key(std::string_view owner, const FileInfo* file) { return {std::string(owner), file}; }
  std::map<GroupKey, std::vector<const Record*>> groups_;
};

std::string Dump(const objinfo::InformationLists& lists) {
  std::string text = "files: " + std::to_string(lists.Files->Count()) + "\n";
  for (const auto& file : lists.Files->Items()) text += "  " + std::string(file->Path.View()) + "\n";

  MembersByOwner<objinfo::MethodInfo> methods(*lists.Methods);
  MembersByOwner<objinfo::VariableInfo> variables(*lists.Variables);
  for (const auto& object : lists.Objects->Items()) {
    text += Header("object", object->Name, object->AncestorName, object->File);
    for (const auto* method : methods.Take(object->Name.View(), object->File)) {
      text += "  " + MethodLine(MethodKind(method->Kind), *method, false);
    }
    for (const auto* variable : variables.Take(object->Name.View(), object->File)) {
      text += "  " + VariableLine(*variable, false);
    }
  }
  MembersByOwner<objinfo::InterfaceMethodInfo> interfaceMethods(*lists.InterfaceMethods);
  for (const auto& declared : lists.Interfaces->Items()) {
    text += Header("interface", declared->Name, declared->AncestorName, declared->File);
    for (const auto* method : interfaceMethods.Take(declared->Name.View(), declared->File)) {
      text += "  " + MethodLine("method", *method, false);
    }
  }

  const auto strayMethods = methods.Unclaimed(*lists.Methods);
  const auto strayVariables = variables.Unclaimed(*lists.Variables);
  const auto strayInterfaceMethods = interfaceMethods.Unclaimed(*lists.InterfaceMethods);
  if (!strayMethods.empty() || !strayVariables.empty() || !strayInterfaceMethods.empty()) {
    text += "members without their object or interface:\n";
    for (const auto* method : strayMethods) text += "  " + MethodLine(MethodKind(method->Kind), *method, true);
    for (const auto* variable : strayVariables) text += "  " + VariableLine(*variable, true);
    for (const auto* method : strayInterfaceMethods) text += "  interface " + MethodLine("method", *method, true);
  }
  return text;
}

}  // namespace

int RunDump(Arguments arguments) {
  if (arguments.size() > 1) return UsageError("dump takes at most one FILE");
  std::string path;
  if (arguments.empty()) {
    const std::string root = FrameworkRootFromEnvironment();
    if (root.empty()) return UsageError("no FILE given and " + NoRootInEnvironment());
    path = objinfo::DatabasePath(root);
  } else {
    path = std::string(arguments[0]);
  }
  ToolOwner owner;
  objinfo::DatabaseLoad load;
  if (const int status = LoadForTool(owner, path, load); status != kDone) return status;
  Print(Dump(load.lists));
  return kDone;
}

}  // namespace morvane::db_tool
