/*
 * Turns a name already resolved to a database record into the answers for its location and its
 * hover. For a location the record gives the file but no line, so that file is outlined afresh and
 * the name looked up by block and member. The hover reads no source: it is put together from the
 * record, with the ancestor chain followed through the information lists. Both follow the record's
 * pointers, so the records must stay alive until the answer is made.
 */
#include "lsp/definition_answers.h"

#include "checks/source_scanner.h"
#include "lsp/argument_list.h"
#include "lsp/definition_outline.h"
#include "lsp/document_uri.h"
#include "objinfo/info_records.h"
#include "ports/file_system.h"

namespace morvane::lsp {
namespace {

using Kind = NamedDefinition::Kind;

// A member is sought in the block of the owner that declares it, an object or interface in the
// block of its own name. For method Move with owner Point that is a Method member Move in an
// Object block Point; the outline's Method blocks are not looked at. Names must match in letter
// case.
std::optional<NameSpan> FindInOutline(const DefinitionOutline& outline, const NamedDefinition& definition) {
  const bool member = definition.kind != Kind::Object && definition.kind != Kind::Interface;
  const BlockKind blockKind =
      definition.kind == Kind::Interface || definition.kind == Kind::InterfaceMethod ? BlockKind::Interface
                                                                                     : BlockKind::Object;
  const std::string& blockName = member ? definition.owner : definition.name;
  // The last arm also catches objects and interfaces, for which this value is not used.
  const MemberKind memberKind = definition.kind == Kind::Method      ? MemberKind::Method
                                : definition.kind == Kind::Variable ? MemberKind::Variable
                                                                    : MemberKind::InterfaceMethod;
  for (const OutlineBlock& block : outline.blocks) {
    if (block.kind != blockKind || block.name != blockName) continue;
    if (!member) return block.where;
    // A block of the right name that lacks the member does not end the search; a later block of
    // the same name is tried too.
    for (const OutlineMember& candidate : block.members) {
      if (candidate.kind == memberKind && candidate.name == definition.name) return candidate.where;
    }
  }
  return std::nullopt;
}

std::string MethodKeyword(std::uint32_t kind) {
  switch (kind) {
    case objinfo::method_kind::kStatic: return "StaticMethod";
    case objinfo::method_kind::kDynamic: return "DynamicMethod";
    case objinfo::method_kind::kInterface: return "InterfaceMethod";
    case objinfo::method_kind::kRedefined: return "RedefineMethod";
    default: return "Method";
  }
}

std::string VariableKeyword(std::uint32_t kind) {
  return kind == objinfo::variable_kind::kRedefined ? "RedefineVariable" : "DefineVariable";
}

// A null rest adds no comma. "DefineVariable Point.dX" with the rest "dword" becomes
// "DefineVariable Point.dX, dword".
std::string WithRest(std::string declaration, const SzString& rest) {
  if (!rest.IsNull()) declaration += ", " + std::string(rest.View());
  return declaration;
}

// Like WithRest, but the list goes through ShowArguments first, so the hover shows arguments as
// signature help does.
std::string WithArguments(std::string declaration, const SzString& arguments) {
  if (!arguments.IsNull()) declaration += ", " + ShowArguments(arguments.View()).text;
  return declaration;
}

// Joins the names WalkChain reports, nearest ancestor first; the result is empty when there is no
// ancestor. The caller's `find` decides which list the chain runs through.
template <class Find>
std::string Ancestors(const SzString& first, Find find) {
  std::string chain;
  if (first.IsNull()) return chain;
  WalkChain(first.View(), find, [&](const std::string& name) {
    if (name.empty()) return true;
    chain += (chain.empty() ? "" : " \xE2\x86\x92 ") + name;  // an arrow between ancestors
    return false;
  });
  return chain;
}

}  // namespace

// The outline holds its own copies of names and positions, so it stays valid after the scanner is
// gone.
DefinitionOutline DefiningFileOutline(std::string_view path, FrameworkWorkspace& workspace) {
  checks::SourceScanner scanner(workspace.Owner(), path, workspace.FileSystem(), &workspace.Editors());
  return OutlineOf(scanner);
}

Json LocationIn(const DefinitionOutline& outline, std::string_view path, const NamedDefinition& definition) {
  const std::optional<NameSpan> where = FindInOutline(outline, definition);
  const Range range = where ? NameRange(*where) : Range{};
  Json location(Json::value_t::object);
  location["uri"] = UriOfFileName(path);
  location["range"] = ToJson(range);
  return location;
}

Json DefinitionLocation(const NamedDefinition& definition, FrameworkWorkspace& workspace) {
  const objinfo::FileInfo* const file = definition.File();
  if (file == nullptr || file->Path.IsNull()) return nullptr;
  // A view into the file record, not a copy, so the record must last through the outline and the
  // lookup.
  const std::string_view path = file->Path.View();
  return LocationIn(DefiningFileOutline(path, workspace), path, definition);
}

// The pointer that belongs to `kind` must be set, as each case reads its own without a test.
Json HoverOf(const NamedDefinition& definition, const objinfo::InformationLists& lists) {
  std::string declaration;
  std::string ancestors;
  const std::string member = definition.owner + "." + definition.name;
  // Objects and interfaces are kept in separate lists, so each kind of chain needs its own lookup.
  auto findObject = [&](std::string_view name) { return lists.FindObjectInfo(name); };
  auto findInterface = [&](std::string_view name) { return lists.FindInterfaceInfo(name); };
  switch (definition.kind) {
    case Kind::Object:
      declaration = "Object " + definition.name;
      ancestors = Ancestors(definition.object->AncestorName, findObject);
      break;
    case Kind::Interface:
      declaration = "BEGIN_INTERFACE " + definition.name;
      ancestors = Ancestors(definition.interface->AncestorName, findInterface);
      break;
    case Kind::Method:
      declaration =
          WithArguments(MethodKeyword(definition.method->Kind) + " " + member, definition.method->Arguments);
      break;
    case Kind::Variable:
      declaration =
          WithRest(VariableKeyword(definition.variable->Kind) + " " + member, definition.variable->Definition);
      break;
    case Kind::InterfaceMethod:
      declaration = WithArguments("STDMETHOD " + member, definition.interfaceMethod->Arguments);
      break;
  }
  std::string text = "```\n" + declaration + "\n```\n";
  if (!ancestors.empty()) text += "\nancestors: " + ancestors + "\n";
  // A member named through Circle but declared by Shape has namedOwner Circle and owner Shape,
  // which gives "inherited by Circle from Shape". The line is left out when the two agree or no
  // owner was named.
  if (!definition.namedOwner.empty() && definition.owner != definition.namedOwner) {
    text += "\ninherited by " + definition.namedOwner + " from " + definition.owner + "\n";
  }
  if (const objinfo::FileInfo* file = definition.File(); file != nullptr && !file->Path.IsNull()) {
    // The record spells the path in the system's encoding, while JSON text must be UTF-8.
    text += "\ndefined in `" + ports::Utf8OfSystemFileName(file->Path.View()) + "`\n";
  }
  return {{"contents", {{"kind", "markdown"}, {"value", text}}}, {"range", ToJson(definition.where)}};
}

}  // namespace morvane::lsp
