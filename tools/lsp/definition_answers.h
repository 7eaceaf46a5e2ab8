// The answers about a name the database knows (name_lookup.h): where it is
// defined, and what it is.
//
// The database gives the defining file; the line is found by reading that
// file's definitions again (definition_outline.h; the client's text where
// it has the file open): for an object or interface its Object or
// BEGIN_INTERFACE line, for a member its line in the block of the object or
// interface that declares it, each the first of its name in the file.  The
// location spans the name there; a file that no longer holds it gives its
// first position.
#pragma once

#include "lsp/definition_outline.h"
#include "lsp/framework_workspace.h"
#include "lsp/name_lookup.h"
#include "lsp/protocol.h"

namespace morvane::lsp {

// A Location, or null when the record has no file.
Json DefinitionLocation(const NamedDefinition& definition, FrameworkWorkspace& workspace);

// The two steps of DefinitionLocation, for callers that find many names in
// one file: the defining file's outline, read once, and the Location of a
// definition of the file at `path` in it.
DefinitionOutline DefiningFileOutline(std::string_view path, FrameworkWorkspace& workspace);
Json LocationIn(const DefinitionOutline& outline, std::string_view path, const NamedDefinition& definition);

// A Hover in markdown: the declaration as the definition file writes it
// (keyword, owner and name, then a method's argument list as
// argument_list.h shows it or a variable's definition), where it is
// inherited from, the ancestors of an object or interface, and the
// defining file.
Json HoverOf(const NamedDefinition& definition, const objinfo::InformationLists& lists);

}  // namespace morvane::lsp
