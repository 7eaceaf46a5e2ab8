// workspace/symbol: the framework's names that the database holds, for the
// client's "go to symbol in workspace".
//
// The names are the objects' and the interfaces' ("Point"), and their
// members' written "Owner.Member" ("Point.Move", "IShape.Area"): object
// methods, interface methods and variables.  A name matches a query that
// begins it, or begins the text after any "." in it, letters compared
// without case: "mo", "point" and "point.mo" all match "Point.Move"; an
// empty query matches every name.  The answer is a SymbolInformation per
// match (Class for an object, Interface, Method for either kind of method,
// Field for a variable; a member's owner as its containerName) with the
// definition's location as go to definition finds it (definition_answers.h;
// each defining file read once per request): objects first, then
// interfaces, object methods, interface methods and variables, each in the
// database's order, at most 250 of them.  Records without a file are left
// out.
#pragma once

#include <string_view>

#include "lsp/framework_workspace.h"
#include "lsp/protocol.h"

namespace morvane::lsp {

Json WorkspaceSymbols(FrameworkWorkspace& workspace, std::string_view query);

// Whether the name made of owner, "." and member (member alone when owner
// is empty) matches the query, as above.
bool MatchesSymbolQuery(std::string_view owner, std::string_view member, std::string_view query) noexcept;

}  // namespace morvane::lsp
