// The register and locals checks over one open document, as diagnostics.
//
// Both checks read the document's text through the editor lookup (the
// store), so what is checked is what the client shows.  Their findings are
// those morvane-check --format=gnu prints: one per register or variable, on
// the method's header line, in the same words.  Each becomes a diagnostic
// over that whole line, source "morvane", severity Error for an
// unpreserved register and Warning for the two probable findings.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "check/gnu_findings.h"
#include "lsp/protocol.h"
#include "lsp/text_document.h"
#include "ports/editor_text.h"
#include "ports/file_system.h"

namespace morvane::lsp {

using Logger = std::function<void(std::string_view)>;

// The findings of the register check, then those of the locals check.  A
// check that fails is said to log.
std::vector<check_tool::Finding> CheckDocument(const TextDocument& document, ports::FileSystem& fileSystem,
                                               ports::EditorLookup& editors, const Logger& log);

Json DiagnosticsOf(const TextDocument& document, const std::vector<check_tool::Finding>& findings);

}  // namespace morvane::lsp
