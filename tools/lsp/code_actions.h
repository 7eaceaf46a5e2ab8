// Quick fixes: textDocument/codeAction for the checks' findings.
//
// The findings whose diagnostic (the method's header line) meets the
// requested range each get one action of kind "quickfix" with the fix's
// title ("Preserve ebx in the uses clause", "Remove edi from the uses
// clause", "Remove the unused local dTemp"), the diagnostic it fixes, the
// workspace edit of the document and isPreferred.  The findings are those
// of the document's current text; the diagnostic is the client's own where
// it sent one of the same range and message (context.diagnostics), else the
// one the server publishes for the finding.  A finding whose fix is refused
// or does not check out (check/verified_fixes.h) gets no action; nor does
// a request whose context.only leaves out "quickfix", or a document the
// checks do not examine.
#pragma once

#include "lsp/protocol.h"
#include "lsp/text_document.h"

namespace morvane::lsp {

Json CodeActionsOf(const TextDocument& document, const Json& params);

}  // namespace morvane::lsp
