// ClassifyCompletionContext: which completion the text before the caret
// calls for.  A pure function of the caret line's copy, the caret column and
// the "&Intelisence" option; the engine stores the answer with the anchor.
//
// T is the line's first `column` characters (a column beyond the line is cut
// to it); blanks are space and tab; every comparison has letter case.
//  1. Option off: None.
//  2. T ends with "New ": NewObject; with "New(": NewObjectParen.
//  3. F is T without its leading blanks.
//  4. F begins "Object" and T has a comma after those six characters, a
//     second comma after that, and only blanks after the second one:
//     AncestorDeclaration.
//  5. F begins "MakeObjects ": walking back from T's end over blanks, never
//     below that space, ending on the space itself or on a ",":
//     MakeObjectsList (else on to 7).
//  6. Else F begins "LoadObjects ": T ending right after that space, or the
//     walk back over blanks (never below that point) ending on a ",":
//     LoadObjectsList (else on to 7).
//  7. T empty: None.
//  8. T ends with "." and B is T without it:
//     1. B's last non-blank is "]" with no ":" after it: VariableMember.
//     2. Else B's last ":" (one that is B's first character counts as none)
//        must end a "::" pair whose first ":" is neither B's first
//        character nor after another ":" (else None); P is B before the
//        pair: a call keyword in P with letter A gives AncestorCallMember,
//        O T D CallMember, I InterfaceMember, another letter None; no
//        keyword but "Destroy" and a blank ending at P's last blank:
//        DestroyMember.
//     3. B without ":": a call keyword in B with letter A gives
//        AncestorCallImplicit, O T D CallMemberImplicit, otherwise None.
//  9. T of at least 3 characters ends "::" not after a third ":": P is T
//     without the pair; a call keyword with letter I gives InterfaceType,
//     any other letter CallType; "Destroy" and a blank ending at P's last
//     blank: DestroyType; else None.
// 10. Otherwise None.
// A text has a call keyword when, K being the last blank (space or tab) or
// "(" in it, the four characters before K are "Call" and one more
// character, the call letter, stands before them.  Sources often put a tab
// between the macro and its operand ("\tOCall\tesi::Point."), so a tab ends
// a keyword (and "Destroy") as a space does; the rules for "New ",
// "MakeObjects " and "LoadObjects " want a space.
#pragma once

#include <cstdint>
#include <string_view>

#include "completion/completion_state.h"

namespace morvane::completion {

CompletionState ClassifyCompletionContext(std::string_view line, std::uint32_t column, bool intelisence) noexcept;

// The call letter of text's call keyword (the rule above), or 0 when text
// has none.
char CallKeywordLetter(std::string_view text) noexcept;

}  // namespace morvane::completion
