/*
 * Turns an outline into the client's symbol tree, one level of members deep. Methods stand beside
 * the objects, not under them, even when they were found inside an object's body.
 */
#include "lsp/document_symbols.h"

namespace morvane::lsp {
namespace {

Json Symbol(const std::string& name, int kind, const Range& range, const Range& selection) {
  return {{"name", name}, {"kind", kind}, {"range", ToJson(range)}, {"selectionRange", ToJson(selection)}};
}

}  // namespace

Json DocumentSymbolsOf(const DefinitionOutline& outline) {
  Json symbols = Json::array();
  for (const OutlineBlock& block : outline.blocks) {
    if (block.kind == BlockKind::Interface) continue;
    const Range range{{block.where.line, 0}, {block.endLine, block.endColumn}};
    const int kind = block.kind == BlockKind::Object ? symbol_kind::kClass : symbol_kind::kMethod;
    Json symbol = Symbol(block.name, kind, range, NameRange(block.where));
    // An object without members, like a method block, gets no "children" entry.
    if (!block.members.empty()) {
      Json& children = symbol["children"] = Json::array();
      for (const OutlineMember& member : block.members) {
        const int memberKind = member.kind == MemberKind::Variable ? symbol_kind::kField : symbol_kind::kMethod;
        const Range line{{member.where.line, 0}, {member.where.line, member.lineEnd}};
        children.push_back(Symbol(member.name, memberKind, line, NameRange(member.where)));
      }
    }
    symbols.push_back(std::move(symbol));
  }
  return symbols;
}

}  // namespace morvane::lsp
