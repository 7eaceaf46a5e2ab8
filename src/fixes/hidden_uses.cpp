/*
 * Tells whether a method's text still needs a register or a local, so that a fix can hold back a
 * removal. MethodWords reads the group's lines once through the scanner and stores the nonempty
 * words with their line numbers. LineNeedingRegister and LineUsingLocal then search that store,
 * each with its own tests for lines to skip and words to match. Build the words from the same
 * group that is passed to the queries, since the stored line numbers are compared with the group's
 * headers and declarations.
 */
#include "fixes/hidden_uses.h"

#include <algorithm>
#include <array>

#include "checks/source_scanner.h"
#include "fixes/ascii_case.h"
#include "fixes/lines_editor_text.h"

namespace morvane::fixes {
namespace {

struct RegisterFamily {
  std::string_view full;
  std::array<std::string_view, 4> names;  // empty where there are fewer
  bool changedByCalls;
};
// Full names stand in lower case because FamilyOf and ListHolds compare them exactly; the part
// names are matched in any letter case.
constexpr RegisterFamily kFamilies[] = {
    {"eax", {"eax", "ax", "al", "ah"}, true}, {"ebx", {"ebx", "bx", "bl", "bh"}, false},
    {"ecx", {"ecx", "cx", "cl", "ch"}, true}, {"edx", {"edx", "dx", "dl", "dh"}, true},
    {"esi", {"esi", "si", "", ""}, false},    {"edi", {"edi", "di", "", ""}, false},
    {"ebp", {"ebp", "bp", "", ""}, false},    {"esp", {"esp", "sp", "", ""}, false},
};

// Instructions and the registers they use without naming them.
struct ImplicitUse {
  std::string_view instruction;
  std::string_view registers;  // full names, blank-separated
};
// The whole word must match, so each size suffix has its own entry. Operands are not looked at:
// "imul ebx, ecx" counts as a use of eax and edx although that form leaves them alone, which at
// worst keeps a register that could have gone. The registers must be full lower-case names with
// exactly one blank between them.
constexpr ImplicitUse kImplicitUses[] = {
    {"lods", "esi eax"},       {"lodsb", "esi eax"},      {"lodsw", "esi eax"},      {"lodsd", "esi eax"},
    {"movs", "esi edi"},       {"movsb", "esi edi"},      {"movsw", "esi edi"},      {"movsd", "esi edi"},
    {"cmps", "esi edi"},       {"cmpsb", "esi edi"},      {"cmpsw", "esi edi"},      {"cmpsd", "esi edi"},
    {"outs", "esi edx"},       {"outsb", "esi edx"},      {"outsw", "esi edx"},      {"outsd", "esi edx"},
    {"stos", "edi eax"},       {"stosb", "edi eax"},      {"stosw", "edi eax"},      {"stosd", "edi eax"},
    {"scas", "edi eax"},       {"scasb", "edi eax"},      {"scasw", "edi eax"},      {"scasd", "edi eax"},
    {"ins", "edi edx"},        {"insb", "edi edx"},       {"insw", "edi edx"},       {"insd", "edi edx"},
    {"rep", "ecx"},            {"repe", "ecx"},           {"repz", "ecx"},           {"repne", "ecx"},
    {"repnz", "ecx"},          {"loop", "ecx"},           {"loope", "ecx"},          {"loopz", "ecx"},
    {"loopne", "ecx"},         {"loopnz", "ecx"},         {"jecxz", "ecx"},          {"jcxz", "ecx"},
    {"mul", "eax edx"},        {"imul", "eax edx"},       {"div", "eax edx"},        {"idiv", "eax edx"},
    {"cdq", "eax edx"},        {"cwd", "eax edx"},        {"cwde", "eax"},           {"cbw", "eax"},
    {"lahf", "eax"},           {"sahf", "eax"},           {"in", "eax edx"},         {"out", "eax edx"},
    {"xlat", "eax ebx"},       {"xlatb", "eax ebx"},      {"cpuid", "eax ebx ecx edx"},
    {"rdtsc", "eax edx"},      {"rdtscp", "eax ecx edx"}, {"rdmsr", "eax ecx edx"},  {"wrmsr", "eax ecx edx"},
    {"cmpxchg", "eax"},        {"cmpxchg8b", "eax ebx ecx edx"},
};

constexpr std::string_view kCalls[] = {"call", "invoke", "New", "Destroy"};

bool EqualNoCase(std::string_view a, std::string_view b) noexcept { return EqualIgnoringAsciiCase(a, b); }

bool EndsWithNoCase(std::string_view word, std::string_view end) noexcept {
  return word.size() >= end.size() && EqualNoCase(word.substr(word.size() - end.size()), end);
}

bool ListHolds(std::string_view list, std::string_view name) noexcept {
  // Compares whole entries, not substrings. For "esi eax" and "eax", the first pass compares "esi"
  // and drops four characters, the second finds no blank and compares the rest.
  while (!list.empty()) {
    const std::size_t blank = list.find(' ');
    if (list.substr(0, blank) == name) return true;
    if (blank == std::string_view::npos) break;
    list.remove_prefix(blank + 1);
  }
  return false;
}

const RegisterFamily* FamilyOf(std::string_view fullRegister) noexcept {
  for (const RegisterFamily& family : kFamilies) {
    if (family.full == fullRegister) return &family;
  }
  return nullptr;
}

bool WordNeedsRegister(std::string_view word, const RegisterFamily& family) noexcept {
  for (const std::string_view name : family.names) {
    if (!name.empty() && EqualNoCase(word, name)) return true;
  }
  for (const ImplicitUse& use : kImplicitUses) {
    if (EqualNoCase(word, use.instruction) && ListHolds(use.registers, family.full)) return true;
  }
  if (family.changedByCalls) {
    for (const std::string_view call : kCalls) {
      if (EqualNoCase(word, call)) return true;
    }
    // The bare word "call" is already matched by kCalls; the length test asks for at least one
    // character before the suffix.
    if (word.size() > 4 && EndsWithNoCase(word, "Call")) return true;
  }
  return false;
}

bool IsDeclarationLine(const MethodGroup& group, std::uint32_t line) noexcept {
  for (const LocalDeclaration& declaration : group.declarations) {
    if (line >= declaration.firstLine && line <= declaration.lastLine) return true;
  }
  return false;
}

}  // namespace

// The empty fillers in the table are skipped, otherwise an empty name would come back as esi. The
// result views a string literal, so it stays valid after the call.
std::string_view FullRegisterOf(std::string_view name) noexcept {
  for (const RegisterFamily& family : kFamilies) {
    for (const std::string_view part : family.names) {
      if (!part.empty() && EqualNoCase(name, part)) return family.full;
    }
  }
  return {};
}

MethodWords::MethodWords(std::span<const std::string_view> lines, const MethodGroup& group, std::uint32_t lineCount) {
  // With no lines the subtraction wraps to the largest value, which is harmless because the
  // emptiness test that follows returns before it is used.
  const std::uint32_t last = std::min<std::uint32_t>(group.LastLine(lineCount), static_cast<std::uint32_t>(lines.size()) - 1);
  if (lines.empty() || group.firstLine > last) return;
  const std::span<const std::string_view> method = lines.subspan(group.firstLine, last - group.firstLine + 1);
  LinesEditorText text(method);
  checks::SourceScanner scanner(nullptr, text);
  for (std::uint32_t line = group.firstLine; line <= last && scanner.ReadNextLine(); ++line) {
    for (checks::SourceWord word = scanner.NextWord(); !word.IsNull(); word = scanner.NextWord()) {
      if (word.length == 0) continue;
      // Offsets are stored instead of views because text_ may move its characters as it grows. The
      // offset must be taken before the append, while size() is still the word's beginning.
      words_.push_back({line, static_cast<std::uint32_t>(text_.size()), word.length});
      text_.append(word.View());
    }
  }
}

std::optional<std::uint32_t> LineNeedingRegister(const MethodWords& words, const MethodGroup& group,
                                                 std::string_view fullRegister) {
  // The lookup is exact, so "EBX" or "bl" finds no family and gives the same empty answer as a
  // register nobody needs. Pass the name as FullRegisterOf returns it.
  const RegisterFamily* const family = FamilyOf(fullRegister);
  if (family == nullptr) return std::nullopt;
  auto isHeader = [&group](std::uint32_t line) {
    return std::find(group.headers.begin(), group.headers.end(), line) != group.headers.end();
  };
  return words.FirstLineWith(isHeader, [family](std::string_view word) { return WordNeedsRegister(word, *family); });
}

std::optional<std::uint32_t> LineUsingLocal(const MethodWords& words, const MethodGroup& group, std::string_view name) {
  auto skipped = [&group](std::uint32_t line) {
    // A declaration names the local itself, so counting those lines would make each declared local
    // look used.
    return std::find(group.headers.begin(), group.headers.end(), line) != group.headers.end() ||
           IsDeclarationLine(group, line);
  };
  return words.FirstLineWith(skipped, [name](std::string_view word) { return EqualNoCase(word, name); });
}

}  // namespace morvane::fixes
