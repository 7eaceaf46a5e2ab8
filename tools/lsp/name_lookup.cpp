/*
 * Finds the bounds of the name around a position, then picks a lookup by what stands before it.
 * After a dot, a known object or interface leads to a walk along its ancestor chain, and other
 * text goes to the completion code; a bare name is tried as an object, then an interface, then a
 * self member. The chain searches hand out plain pointers into the information lists, so a result
 * must not be used after those lists change or go away.
 */
#include "lsp/name_lookup.h"

#include "lsp/completion_requests.h"

namespace morvane::lsp {
namespace {

// Scans in list order, so of duplicate records the earliest wins; a list that was never created
// counts as empty.
template <class Record, class List>
const Record* FirstMember(const List* members, std::string_view owner, std::string_view name) {
  if (members == nullptr) return nullptr;
  for (const auto& record : members->Items()) {
    if (record->OwnerName.View() == owner && !record->Name.IsNull() && record->Name.View() == name) {
      return record.get();
    }
  }
  return nullptr;
}

}  // namespace

bool IsNameCharacter(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
         c == '?';
}

const objinfo::FileInfo* NamedDefinition::File() const noexcept {
  if (object) return object->File;
  if (interface) return interface->File;
  if (method) return method->File;
  if (variable) return variable->File;
  if (interfaceMethod) return interfaceMethod->File;
  return nullptr;
}

// A miss still returns a value, with kind left at Object and each pointer null, so callers must
// test the pointers and not the kind.
NamedDefinition FindObjectMember(const objinfo::InformationLists& lists, std::string_view owner,
                                 std::string_view name) {
  NamedDefinition found;
  found.name = std::string(name);
  found.namedOwner = std::string(owner);
  // The walk visits a name before looking it up, so members recorded under an owner that has no
  // object record of its own are still found.
  WalkChain(
      owner, [&](std::string_view n) { return lists.FindObjectInfo(n); },
      [&](const std::string& candidate) {
        // Both lists are tried for one candidate before the walk moves on, so a variable dX in the
        // owner hides a method dX in its ancestor.
        if ((found.method = FirstMember<objinfo::MethodInfo>(lists.Methods.get(), candidate, name))) {
          found.kind = NamedDefinition::Kind::Method;
        } else if ((found.variable = FirstMember<objinfo::VariableInfo>(lists.Variables.get(), candidate, name))) {
          found.kind = NamedDefinition::Kind::Variable;
        } else {
          return false;
        }
        found.owner = candidate;
        return true;
      });
  return found;
}

// The kind is set before the search, so here too only a non-null interfaceMethod tells a hit from
// a miss.
NamedDefinition FindInterfaceMember(const objinfo::InformationLists& lists, std::string_view owner,
                                    std::string_view name) {
  NamedDefinition found;
  found.kind = NamedDefinition::Kind::InterfaceMethod;
  found.name = std::string(name);
  found.namedOwner = std::string(owner);
  WalkChain(
      owner, [&](std::string_view n) { return lists.FindInterfaceInfo(n); },
      [&](const std::string& candidate) {
        found.interfaceMethod =
            FirstMember<objinfo::InterfaceMethodInfo>(lists.InterfaceMethods.get(), candidate, name);
        if (found.interfaceMethod == nullptr) return false;
        found.owner = candidate;
        return true;
      });
  return found;
}

std::optional<NamedDefinition> NameAt(objinfo::InformationLists& lists, const TextDocument& document,
                                      Position position) {
  if (!lists.Objects) return std::nullopt;
  const std::string_view line = document.Line(position.line);
  const std::size_t column = document.ByteColumn(position.line, position.character);
  // Scanning both ways lets a cursor just behind a name find it: in "OCall esi.Move", column 14
  // gives bytes 10 to 14, "Move", and column 9 gives "esi".
  std::size_t start = column, end = column;
  while (start > 0 && IsNameCharacter(line[start - 1])) --start;
  while (end < line.size() && IsNameCharacter(line[end])) ++end;
  if (start == end) return std::nullopt;
  const std::string_view name = line.substr(start, end - start);
  const Range where{{position.line, document.Utf16Column(position.line, static_cast<std::uint32_t>(start))},
                    {position.line, document.Utf16Column(position.line, static_cast<std::uint32_t>(end))}};

  std::optional<NamedDefinition> found;
  if (start >= 1 && line[start - 1] == '.') {
    // For "::Point.Move" the scan back from the dot stops at the colon and yields "Point"; for
    // "[esi].dX" it stops at once and the owner stays empty.
    std::size_t ownerStart = start - 1;
    while (ownerStart > 0 && IsNameCharacter(line[ownerStart - 1])) --ownerStart;
    const std::string_view owner = line.substr(ownerStart, start - 1 - ownerStart);
    if (!owner.empty() && lists.FindObjectInfo(owner) != nullptr) {
      found = FindObjectMember(lists, owner, name);
    } else if (!owner.empty() && lists.FindInterfaceInfo(owner) != nullptr) {
      found = FindInterfaceMember(lists, owner, name);
    } else {
      found = ListedMember(lists, document, position.line, static_cast<std::uint32_t>(start),
                           static_cast<std::uint32_t>(end));
    }
    // Turns the chain searches' empty-handed result into no answer, since NameAt's callers see a
    // missing name as nullopt.
    if (found && !found->method && !found->variable && !found->interfaceMethod) found.reset();
  } else if (const objinfo::ObjectInfo* object = lists.FindObjectInfo(name)) {
    // The initializers go by field order: the three empty braces are namedOwner, owner and where,
    // so reordering NamedDefinition's fields would break this and the interface case below.
    found = NamedDefinition{NamedDefinition::Kind::Object, std::string(name), {}, {}, {}, object};
  } else if (const objinfo::InterfaceInfo* interface = lists.FindInterfaceInfo(name)) {
    found = NamedDefinition{NamedDefinition::Kind::Interface, std::string(name), {}, {}, {}, nullptr, interface};
  } else {
    found = ListedSelfMember(lists, document, position.line, static_cast<std::uint32_t>(start),
                             static_cast<std::uint32_t>(end));
  }
  if (found) found->where = where;
  return found;
}

}  // namespace morvane::lsp
