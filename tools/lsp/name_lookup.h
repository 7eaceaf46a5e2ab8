// NameAt: what the name at a position of a document stands for in the
// object-information database, for go to definition and hover.
//
// The name is the run of letters, digits, "_", "@" and "?" around the
// position.  Names compare with letter case.
// - Directly after "." and a name N ("Point.Move", "::Point.Move",
//   "Method Point.Move"): a member.  When N is an object, the member is the
//   method, or else the variable, of the first object of N's ancestor chain
//   (N itself first) that declares it; when N is an interface, the
//   interface method of the first interface of its chain.  The chain ends
//   where an ancestor is unknown or was visited already.
// - Directly after "." in any other text ("OCall esi.Move", "[esi].dX",
//   "OCall .Move"): the member of that name that completion lists there
//   (completion_requests.h), which finds the object as the add-in does.
// - Otherwise: the object of that name, or else the interface, or else, in
//   a self form as accepting writes it ("OCall Move"), the method that
//   completion lists for "OCall .Move" there.
// Anything else stands for nothing the database knows.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "lsp/text_document.h"
#include "objinfo/information_lists.h"

namespace morvane::lsp {

struct NamedDefinition {
  enum class Kind { Object, Interface, Method, Variable, InterfaceMethod };
  Kind kind = Kind::Object;
  std::string name;
  // Members: the object or interface the text names, and the one of its
  // chain that declares the member.
  std::string namedOwner;
  std::string owner;
  Range where;  // the name in the document
  // Exactly one of these, as kind says.
  const objinfo::ObjectInfo* object = nullptr;
  const objinfo::InterfaceInfo* interface = nullptr;
  const objinfo::MethodInfo* method = nullptr;
  const objinfo::VariableInfo* variable = nullptr;
  const objinfo::InterfaceMethodInfo* interfaceMethod = nullptr;

  const objinfo::FileInfo* File() const noexcept;
};

std::optional<NamedDefinition> NameAt(objinfo::InformationLists& lists, const TextDocument& document,
                                      Position position);

// The member named `name` of `owner` or of the first ancestor that declares
// it; null members when none does.
NamedDefinition FindObjectMember(const objinfo::InformationLists& lists, std::string_view owner, std::string_view name);
NamedDefinition FindInterfaceMember(const objinfo::InformationLists& lists, std::string_view owner,
                                    std::string_view name);

// Visits owner and its ancestors (found by find) until visit answers true,
// an ancestor is unknown, or one comes again.
template <class Find, class Visit>
void WalkChain(std::string_view owner, Find find, Visit visit) {
  std::set<std::string, std::less<>> visited;
  std::string name(owner);
  for (;;) {
    if (visit(name)) return;
    visited.insert(name);
    const auto* record = find(name);
    if (record == nullptr || record->AncestorName.IsNull()) return;
    name = std::string(record->AncestorName.View());
    if (visited.contains(name)) return;
  }
}

// The characters of a name ("letters, digits, _, @ and ?").
bool IsNameCharacter(char c) noexcept;

}  // namespace morvane::lsp
