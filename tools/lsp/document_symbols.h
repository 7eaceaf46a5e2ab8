// The document symbols of an open document: its Method blocks, named as the
// checks' reports name them ("Point.Move"), and its Object definitions with
// their members as children, each from its header line to its last line, in
// file order (definition_outline.h).
#pragma once

#include "lsp/definition_outline.h"
#include "lsp/protocol.h"

namespace morvane::lsp {

Json DocumentSymbolsOf(const DefinitionOutline& outline);

}  // namespace morvane::lsp
