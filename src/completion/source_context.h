// The backward scan: which object a register or pointer stands for, read
// from the source above the caret's line, one line at a time through a
// SourceScanner on the editor, nearest line first.
//
// Each line is judged by its first word.  A word matches a keyword when it
// is the keyword or a leading part of it, with letter case ("Meth" matches
// Method); a word without characters matches nothing.
//
// EnclosingMethodObject: the second word of the nearest line whose first
// word matches Method (the object of the method the caret is in).
//
// SetObjectType, for the text at the register (the rest of the caret line
// from the register on): lines are read upwards until
// - a Method line: the method's header came before any matching SetObject:
//   not found;
// - a SetObject line whose second word stands at the start of that text:
//   its third word is the object; without one, the object of the nearest
//   Method line above it.  A SetObject line whose second word is missing or
//   empty names no register and is passed over.
// Running past the first line finds nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "checks/source_scanner.h"
#include "completion/bounded_text.h"

namespace morvane::completion {

enum class ScanOutcome : std::uint8_t {
  Found,     // the name is in the output text
  NotFound,  // no such line above
  NoName,    // the Method line has no second word
};

// Reads the lines above line (0-based) of the scanner's editor; line is at
// most the editor's line count.
ScanOutcome EnclosingMethodObject(checks::SourceScanner& scanner, std::uint32_t line, BoundedText& name);
ScanOutcome SetObjectType(checks::SourceScanner& scanner, std::uint32_t line, std::string_view registerText,
                          BoundedText& name);

}  // namespace morvane::completion
