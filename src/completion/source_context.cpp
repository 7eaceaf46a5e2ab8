/*
 * Searches upwards from the line above the given one, for the enclosing method's object or the
 * type a SetObject line gives a register. ReadLineAt selects a line and successive NextWord calls
 * consume its words, so their order matters. The name is assigned only when the outcome is Found.
 */
#include "completion/source_context.h"

#include "checks/source_word.h"

namespace morvane::completion {

namespace {

using checks::MatchesKeyword;
using checks::SourceWord;

// From the line above `from` upwards: the Method line's second word.
ScanOutcome MethodObjectFrom(checks::SourceScanner& scanner, std::uint32_t from, BoundedText& name) {
  for (std::uint32_t i = from; i-- > 0;) {
    if (!scanner.ReadLineAt(i)) continue;
    if (!MatchesKeyword(scanner.NextWord(), "Method")) continue;
    const SourceWord object = scanner.NextWord();
    // A Method line without a second word ends the search; an earlier method is not tried.
    if (object.IsNull()) return ScanOutcome::NoName;
    name.Assign(object.View());
    return ScanOutcome::Found;
  }
  return ScanOutcome::NotFound;
}

}  // namespace

ScanOutcome EnclosingMethodObject(checks::SourceScanner& scanner, std::uint32_t line, BoundedText& name) {
  return MethodObjectFrom(scanner, line, name);
}

ScanOutcome SetObjectType(checks::SourceScanner& scanner, std::uint32_t line, std::string_view registerText,
                          BoundedText& name) {
  for (std::uint32_t i = line; i-- > 0;) {
    if (!scanner.ReadLineAt(i)) continue;
    const SourceWord first = scanner.NextWord();
    // SetObject lines further up belong to another method.
    if (MatchesKeyword(first, "Method")) return ScanOutcome::NotFound;
    if (!MatchesKeyword(first, "SetObject")) continue;
    const SourceWord pointer = scanner.NextWord();
    // The word "edi" matches a register text "edi.Na". The HasText check matters because every
    // text starts with an empty one.
    if (!pointer.HasText() || !registerText.starts_with(pointer.View())) continue;
    const SourceWord type = scanner.NextWord();
    if (!type.IsNull()) {
      name.Assign(type.View());
      return ScanOutcome::Found;
    }
    // A SetObject without a type stands for the enclosing method's object; NoName is reported as
    // NotFound.
    return MethodObjectFrom(scanner, i, name) == ScanOutcome::Found ? ScanOutcome::Found : ScanOutcome::NotFound;
  }
  return ScanOutcome::NotFound;
}

}  // namespace morvane::completion
