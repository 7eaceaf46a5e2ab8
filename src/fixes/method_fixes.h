// The fix engine: the text edits that fix the checks' findings.
//
// - An unpreserved register is added, in lower case, at the end of the
//   uses clause of the method's (last) header; a header without one gets
//   one after the name: into the empty field of "Method Obj.Name,, arg"
//   (" uses ebx"), else as ", uses ebx" right after the name.
// - A needlessly preserved register is taken out of every uses clause of
//   the method, with the blanks before it; a clause left empty goes whole,
//   with its comma (or, when arguments follow it as the header's second
//   field, leaving the empty field ",,"); but a clause that a backslash
//   carries on into the next line keeps its keyword, for the names there.
// - An unused local is taken out of its LOCAL lines with its type and its
//   comma; a declaration left without names goes whole, continuation lines
//   included (local_declaration.h).
// Several findings of one method are fixed together (several registers in
// one clause, several names of one LOCAL line).  What the edits leave of a
// line stays as written.
//
// A fix is refused, with the reason, where it cannot be made safely: a
// header without a name, a uses clause the check does not see (on a
// continuation line), a removal whose register or local the method still
// needs where the check does not look (hidden_uses.h), a LOCAL form the
// engine does not edit.  The engine only builds edits; whether they fix
// the finding is for the caller to verify by checking the edited text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fixes/method_layout.h"
#include "fixes/method_readings.h"
#include "fixes/text_edit.h"

namespace morvane::fixes {

enum class FixKind { PreserveRegister, RemovePreservation, RemoveLocal };

// A finding to fix: its kind, the header line it is reported at (0-based)
// and the register or local it names.
struct FixRequest {
  FixKind kind = FixKind::PreserveRegister;
  std::uint32_t headerLine = 0;
  std::string name;
};

struct PlannedFixes {
  // The edits of every request that can be fixed, in text order.
  std::vector<TextEdit> edits;
  // One per request: empty when its fix is among the edits, else why not.
  std::vector<std::string> refusals;
};

PlannedFixes PlanFixes(std::span<const std::string_view> lines, const MethodLayout& layout,
                       std::span<const FixRequest> requests);
// The same over readings kept between plans of one text.
PlannedFixes PlanFixes(MethodReadings& readings, std::span<const FixRequest> requests);

// "Preserve ebx in the uses clause", "Remove edi from the uses clause",
// "Remove the unused local dTemp".
std::string FixTitle(const FixRequest& request);

}  // namespace morvane::fixes
