// The register preservation check.
//
// Reads one source file method by method: a method runs from a line whose
// first word matches "Method" (case-sensitive; "Meth" and "M" too) to a line
// whose first word matches "MethodEnd".  The header's uses clause lists the
// registers the method preserves for its caller: the blank-separated words
// after "uses" (any case, or a leading part) up to the first comma.  The
// body's words that name a register (eax ebx ecx edx edi esi ax bx cx dx di
// si, any case, or a leading part of one) are collected; lines whose first
// word is empty (".if ebx", "[esi]") and the header and end lines are not
// looked at.
//
// At the end of each method, register names compare ignoring letter case:
// - ERROR: the body names bx, di, si, ebx, edi or esi (checked in this
//   order) and the uses clause does not preserve it (bx is preserved by bx
//   or ebx, di by di or edi, si by si or esi; ebx, edi, esi only by
//   themselves);
// - WARNING: a name of the uses clause that the body never names, neither as
//   written nor without its first character (eax is needed by ax).
// Error names are written in their lower-case form, warning names as the
// header spells them, in byte order; a register text is cut at 255
// characters.  The lists are emptied only at "MethodEnd", so a second header
// before it adds to the first method's lists; a method without "MethodEnd"
// is not reported.
//
// Output, to window 2: a "." per method (repainted at once), and per faulty
// method an error block, a warning block or both (report_writer.h), each
// with the register line "    Registers:" and the names, each after a
// space.  Then the focus goes to the selected output window.
//
// Answers 1 when the file was examined or skipped (names other than
// "(Untitled)", *.asm and *.inc are skipped silently), 0 when a fault ended
// the run; then nothing more is written and the focus stays.
#pragma once

#include <cstdint>
#include <string_view>

#include "checks/check_environment.h"

namespace morvane::checks {

std::uint32_t CheckRegisterPreservation(const CheckEnvironment& environment, std::string_view fileName);

}  // namespace morvane::checks
