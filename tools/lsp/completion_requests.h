// Completion and signature help through the add-in's completion engine.
//
// A request at a position runs a fresh engine ("&Intelisence" on) on the
// document as the host's editor would notify it: a text change with the
// caret at the anchor, which classifies the context there, and one with the
// caret at the position, whose handler fills the list with the text from
// the anchor to the position.  The anchor is the start of the run of
// letters, digits, "_", "@" and "?" just before the position.  Positions
// are byte columns of the line as the engine sees it (its first 1023
// characters); the answers count UTF-16 units.
//
// Completion: the entries of the engine's list, in its order, or null when
// it lists nothing; at most 250 of them, the list marked incomplete when
// there are more (the client asks again as the prefix grows).  Each item
// has its record's kind (Class for an object, Interface, Method for an
// object's or an interface's method, Field for a variable), the icon's
// meaning and the record's owner and argument list (argument_list.h) or
// definition in `detail`, the defining file in `documentation`, and a
// text edit from the anchor to the position with what accepting the entry
// inserts: the name, then "." after a type, or ", " after a method with
// arguments (as much of it as keeps the text within 255 characters).  In
// the self forms ("OCall .Mo") accepting also replaces the typed dot: the
// item's edit and filter hold the name alone, as clients that filter on
// the word at the cursor need, and an additional edit removes the dot.
// Entries of 256 characters or more, which cannot be accepted, are left
// out.
//
// Signature help: the call is the first comma of the line before the
// position that follows a name the engine resolves to a method there (the
// entry of exactly that name, with letter case), or, as accepting in the
// self forms writes the call ("OCall Move, "), to a method of the self
// form with the dot before the name; the signature's label is
// "Name(arguments)", the method's name and its argument list as
// argument_list.h shows it, each parameter the offsets of its argument in
// the label, and the active parameter is the number of commas between that
// comma and the position, at most the last parameter's.  No call, or a
// method without arguments: null.
#pragma once

#include <optional>

#include "lsp/name_lookup.h"
#include "lsp/protocol.h"
#include "lsp/text_document.h"
#include "objinfo/information_lists.h"

namespace morvane::lsp {

Json CompletionAt(objinfo::InformationLists& lists, const TextDocument& document, Position position);
Json SignatureHelpAt(objinfo::InformationLists& lists, const TextDocument& document, Position position);

// The member that the engine lists for the name [start, end) of the line
// (bytes), the entry of exactly that name: how implicit calls ("OCall
// esi.Move", "[esi].dX") name their members.
std::optional<NamedDefinition> ListedMember(objinfo::InformationLists& lists, const TextDocument& document,
                                            std::uint32_t line, std::uint32_t start, std::uint32_t end);

// The member that the engine lists for the name [start, end) in a self form
// once the typed dot, which accepting removed, stands before it again
// ("OCall Move" as "OCall .Move"): the method of the Method header's object,
// or of its ancestor after "ACall".  Nothing where the line with the dot is
// not a self form.
std::optional<NamedDefinition> ListedSelfMember(objinfo::InformationLists& lists, const TextDocument& document,
                                                std::uint32_t line, std::uint32_t start, std::uint32_t end);

}  // namespace morvane::lsp
