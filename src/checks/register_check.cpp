/*
 * Reads one source file line by line and, at the end of a method, compares the registers its
 * header says it preserves with those its body mentions. The header's names go into a sorted list
 * and the body's into a bit set. Both live in one run record, from which the report blocks are
 * written when the method ends: an error for unpreserved registers, a warning for preserved ones
 * the body does not mention. The entry point keeps that record outside the guarded body, so that
 * it can be released after a fault.
 */
#include "checks/register_check.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "checks/checked_file.h"
#include "checks/method_name.h"
#include "checks/register_names.h"
#include "checks/report_writer.h"
#include "checks/source_scanner.h"
#include "containers/sorted_string_list.h"
#include "runtime/guarded_section.h"
#include "runtime/sz.h"

namespace morvane::checks {
namespace {

constexpr std::uint32_t kListCapacity = 3;
constexpr std::uint32_t kListDelta = 1;
constexpr std::uint32_t kListMaxCapacity = 0x3FFFFFFF;
constexpr std::uint32_t kRegisterTextLimit = 255;

// Whether a uses name preserves what a 16-bit or 32-bit body name needs.
struct PreservationRule {
  const char* bodyName;
  // Saving the wide register also saves its low half, so a body's "bx" is covered by "bx" or
  // "ebx", while "ebx" is not covered by "bx".
  const char* preservedBy;
  const char* alsoPreservedBy;  // null: only by itself
};
constexpr PreservationRule kPreservationRules[] = {
    {"bx", "bx", "ebx"}, {"di", "di", "edi"}, {"si", "si", "esi"},
    {"ebx", "ebx", nullptr}, {"edi", "edi", nullptr}, {"esi", "esi", nullptr},
};

constexpr std::string_view kErrorTitle = "ERROR: unpreserved register detected.";
constexpr std::string_view kWarningTitle = "WARNING: probable unnecessary register preservation detected.";

// A linear scan, because the list is ordered with regard to case: a search for "ebx" would miss
// "EBX".
bool HoldsIgnoringCase(const SortedStringList& list, const char* name) noexcept {
  for (const SzString& item : list.Items()) {
    if (SzCompareNoCase(item.CStr() ? item.CStr() : "", name) == 0) return true;
  }
  return false;
}

// Continues on the header line after the object and method words. From "uses esi edi, x:DWORD" it
// takes esi and edi: the comma before x ends the clause.
void ReadUsesClause(SourceScanner& scanner, SortedStringList& usesList) {
  SourceWord word;
  do {
    word = scanner.NextWord();
  } while (word.length != 0 && !MatchesKeywordNoCase(word, "uses"));
  if (word.length == 0) return;
  const char* previousEnd = word.End();
  for (;;) {
    const SourceWord name = scanner.NextWord();
    if (name.length == 0) return;
    // Words come without the characters between them, so the gap in the line itself is searched
    // for the end of the clause.
    for (const char* p = previousEnd; p < name.text; ++p) {
      if (*p == ',' || *p == ';') return;
    }
    usesList.InsertText(name.View());
    previousEnd = name.End();
  }
}

// Everything the run holds, outside the guarded body: a fault may abandon the
// body without running its destructors.
struct RegisterCheckRun {
  std::unique_ptr<SortedStringList> usesList;
  std::unique_ptr<SourceScanner> scanner;
  std::string methodName;
  std::optional<ReportWriter> report;
  // The register words of the method's body so far, as the set of their
  // spellings (RegisterNameBit): the method's end compares names ignoring
  // case, so the spellings are all it needs of them.
  std::uint32_t bodyRegisters = 0;

  // Runs at the normal end and after a fault; resetting a member that is already empty does no
  // harm.
  void Release() {
    usesList.reset();
    scanner.reset();
    methodName = std::string();
    report.reset();
  }
};

void CollectBodyRegisters(RegisterCheckRun& run, const SourceWord& first) {
  // The caller has already taken the first word, so the walk below does not deliver it.
  std::uint32_t registers = run.bodyRegisters | RegisterNameBit(first.View());
  run.scanner->TakeRemainingWords([&registers](std::string_view word) {
    registers |= RegisterNameBit(word);
    return true;
  });
  run.bodyRegisters = registers;
}

// One report block naming registers; nothing when there are none.
void WriteRegistersBlock(RegisterCheckRun& run, std::string_view title, std::uint32_t headerLine,
                         const char* registers) {
  if (registers[0] == '\0') return;
  run.report->BeginBlock(title, run.methodName, headerLine);
  // No space after the colon: the register text starts with one, since a space is put before each
  // name.
  run.report->Add("    Registers:");
  run.report->Add(registers);
  run.report->Add("\r\n");
  run.report->EndBlock();
}

// With "uses esi edi" and a body that mentions ebx and esi, the error block names ebx and the
// warning block names edi.
void ReportMethod(RegisterCheckRun& run, std::uint32_t headerLine) {
  if (run.usesList->Count() == 0 && run.bodyRegisters == 0) return;
  auto bodyHolds = [&run](std::string_view name) { return (RegisterNameBit(name) & run.bodyRegisters) != 0; };

  char registers[kRegisterTextLimit + 1] = "";
  for (const PreservationRule& rule : kPreservationRules) {
    if (!bodyHolds(rule.bodyName)) continue;
    if (HoldsIgnoringCase(*run.usesList, rule.preservedBy)) continue;
    if (rule.alsoPreservedBy != nullptr && HoldsIgnoringCase(*run.usesList, rule.alsoPreservedBy)) continue;
    SzAppendUpTo(registers, " ", kRegisterTextLimit);
    SzAppendUpTo(registers, rule.bodyName, kRegisterTextLimit);
  }
  WriteRegistersBlock(run, kErrorTitle, headerLine, registers);

  // The appends extend what the buffer holds, so the error's names must go first.
  registers[0] = '\0';
  for (const SzString& used : run.usesList->Items()) {
    const char* name = used.CStr() ? used.CStr() : "";
    const std::string_view spelled(name);
    // Dropping the first letter turns "ebx" into "bx", so a body that uses just the low half still
    // justifies saving the whole. The empty test matters because substr(1) throws on empty text.
    const bool needed = bodyHolds(spelled) || (!spelled.empty() && bodyHolds(spelled.substr(1)));
    if (needed) continue;
    SzAppendUpTo(registers, " ", kRegisterTextLimit);
    SzAppendUpTo(registers, name, kRegisterTextLimit);
  }
  WriteRegistersBlock(run, kWarningTitle, headerLine, registers);
}

std::uint32_t RunCheck(RegisterCheckRun& run, const CheckEnvironment& environment, std::string_view fileName) {
  if (!IsCheckedFile(fileName)) return 1;
  run.usesList = std::make_unique<SortedStringList>(environment.owner, kListCapacity, kListDelta, kListMaxCapacity);
  run.scanner =
      std::make_unique<SourceScanner>(environment.owner, fileName, environment.fileSystem, environment.editors);
  run.scanner->TakeWordsOnly();
  run.report.emplace(environment.pane, fileName);

  SourceScanner& scanner = *run.scanner;
  std::uint32_t lineNumber = 1;
  std::uint32_t headerLine = 0;
  bool inMethod = false;
  for (; scanner.ReadNextLine(); ++lineNumber) {
    const SourceWord first = scanner.NextWord();
    // A skipped line is still counted, as the loop header does the increment.
    if (first.length == 0) continue;
    if (MatchesKeyword(first, "Method")) {
      headerLine = lineNumber;
      inMethod = true;
      run.report->ProgressMark();
      const SourceWord object = scanner.NextWord();
      const SourceWord method = scanner.NextWord();
      // The name is a view into the current line, so it is copied before the next line is read.
      run.methodName.assign(MethodNameFromObjectWordInLine(object, method));
      ReadUsesClause(scanner, *run.usesList);
    } else if (MatchesKeyword(first, "MethodEnd")) {
      inMethod = false;
      ReportMethod(run, headerLine);
      // The list and the set are emptied here and not at a header, so a second header before
      // "MethodEnd" adds to what the first one gathered.
      run.usesList->DisposeAll();
      run.bodyRegisters = 0;
      run.methodName.clear();
    } else if (inMethod) {
      CollectBodyRegisters(run, first);
    }
  }

  run.usesList.reset();
  run.scanner.reset();
  environment.pane.FocusSelected();
  run.Release();
  return 1;
}

}  // namespace

// Answers 1 when the file was examined or is not of a checked kind, 0 when a fault ended the run.
std::uint32_t CheckRegisterPreservation(const CheckEnvironment& environment, std::string_view fileName) {
  RegisterCheckRun run;
  return RunGuarded<std::uint32_t>(
      0, [&] { return RunCheck(run, environment, fileName); }, [&] { run.Release(); });
}

}  // namespace morvane::checks
