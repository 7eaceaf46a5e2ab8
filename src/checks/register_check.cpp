/*
 * Compares, method by method, the registers that a header promises to preserve with those that the
 * body names, and reports the differences both ways. RunCheck reads the lines: ReadUsesClause
 * fills the uses list from the header, CollectBodyRegisters gathers names from body lines, and
 * ReportMethod compares the two at the method's end. The body's registers are held twice, as text
 * in a list and as packed numbers in bodySpellings; the comparison uses the numbers, so both have
 * to be filled and emptied together.
 */
#include "checks/register_check.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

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
  const char* preservedBy;
  const char* alsoPreservedBy;  // null: only by itself
};
// The table's order is the order of the names in an error. A 16-bit register is covered by its
// 32-bit form but not the reverse: saving bx does not save the upper half of ebx.
constexpr PreservationRule kPreservationRules[] = {
    {"bx", "bx", "ebx"}, {"di", "di", "edi"}, {"si", "si", "esi"},
    {"ebx", "ebx", nullptr}, {"edi", "edi", nullptr}, {"esi", "esi", nullptr},
};

constexpr std::string_view kErrorTitle = "ERROR: unpreserved register detected.";
constexpr std::string_view kWarningTitle = "WARNING: probable unnecessary register preservation detected.";

// The list is in byte order, where "EBX" and "ebx" stand apart, so a match in any case needs a
// walk over the items.
bool HoldsIgnoringCase(const SortedStringList& list, const char* name) noexcept {
  for (const SzString& item : list.Items()) {
    if (SzCompareNoCase(item.CStr() ? item.CStr() : "", name) == 0) return true;
  }
  return false;
}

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
    // A comma is not part of a word, so it is looked for in the gap between two words of the line.
    // With "uses esi edi, x" the gap before edi is blank and edi is added; the gap before x holds
    // the comma and ends the clause.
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
  std::unique_ptr<SortedStringList> bodyList;
  std::unique_ptr<SourceScanner> scanner;
  SzString methodName;
  std::optional<ReportWriter> report;
  // The spellings the body list holds (SpellingKey), to skip its search.
  std::vector<std::uint32_t> bodySpellings;
  std::vector<std::uint32_t> foldedBody;  // the same, folded, at the method's end

  void Release() {
    usesList.reset();
    bodyList.reset();
    scanner.reset();
    methodName.Reset();
    report.reset();
    bodySpellings.clear();
    foldedBody.clear();
  }
};

// A register word as one number: its length and its (at most three)
// characters as written.
std::uint32_t SpellingKey(const SourceWord& word) noexcept {
  // The length goes in the top byte and the characters below it, first one lowest: "bx" gives
  // 0x02007862. Words must have at most three characters, since a fourth would overwrite the
  // length; callers test NamesRegister first.
  std::uint32_t key = word.length << 24;
  for (std::uint32_t i = 0; i < word.length; ++i) key |= std::uint32_t{static_cast<unsigned char>(word.text[i])} << (8 * i);
  return key;
}

void CollectBodyRegisters(RegisterCheckRun& run, SourceWord word) {
  SortedStringList& bodyList = *run.bodyList;
  for (; !word.IsNull(); word = run.scanner->NextWord()) {
    if (!NamesRegister(word.View())) continue;
    // Most register words repeat one the list holds already.
    const std::uint32_t key = SpellingKey(word);
    if (std::find(run.bodySpellings.begin(), run.bodySpellings.end(), key) != run.bodySpellings.end()) continue;
    char text[kLongestRegisterName + 1] = {};
    word.View().copy(text, word.length);
    // The key is kept only once the list holds the word, so a failed insertion is tried again when
    // the word next occurs.
    if (bodyList.Search(text).found || bodyList.InsertText(word.View()).Inserted()) run.bodySpellings.push_back(key);
  }
}

// A name of up to three characters, folded to lower case, as one number;
// kNoSpelling for names that no register word can equal.
constexpr std::uint32_t kNoSpelling = 0;
std::uint32_t FoldedSpellingKey(std::string_view name) noexcept {
  // A real key has a length of at least 1 in its top byte and so cannot equal kNoSpelling. "EBX"
  // and "ebx" both give 0x03786265.
  if (name.empty() || name.size() > kLongestRegisterName) return kNoSpelling;
  std::uint32_t key = static_cast<std::uint32_t>(name.size()) << 24;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const char folded = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    key |= std::uint32_t{static_cast<unsigned char>(folded)} << (8 * i);
  }
  return key;
}

// One report block naming registers; nothing when there are none.
void WriteRegistersBlock(RegisterCheckRun& run, std::string_view title, std::uint32_t headerLine,
                         const char* registers) {
  if (registers[0] == '\0') return;
  run.report->BeginBlock(title, run.methodName.View(), headerLine);
  run.report->Add("    Registers:");
  run.report->Add(registers);
  run.report->Add("\r\n");
  run.report->EndBlock();
}

void ReportMethod(RegisterCheckRun& run, std::uint32_t headerLine) {
  if (run.usesList->Count() == 0 && run.bodySpellings.empty()) return;
  // The body list holds only register words (three characters at most),
  // each also kept as a spelling key: compare those, folded.
  run.foldedBody.clear();
  // "Ebx" and "ebx" are separate spellings that fold to the same key; the repeat does no harm, as
  // only presence is asked.
  for (const std::uint32_t spelling : run.bodySpellings) {
    char text[kLongestRegisterName] = {};
    const std::uint32_t length = spelling >> 24;
    for (std::uint32_t i = 0; i < length; ++i) text[i] = static_cast<char>((spelling >> (8 * i)) & 0xFF);
    run.foldedBody.push_back(FoldedSpellingKey({text, length}));
  }
  auto bodyHolds = [&run](std::string_view name) {
    const std::uint32_t key = FoldedSpellingKey(name);
    return key != kNoSpelling && std::find(run.foldedBody.begin(), run.foldedBody.end(), key) != run.foldedBody.end();
  };

  char registers[kRegisterTextLimit + 1] = "";
  for (const PreservationRule& rule : kPreservationRules) {
    // The whole name must match: a body word "b" is collected as a register but triggers no rule.
    if (!bodyHolds(rule.bodyName)) continue;
    if (HoldsIgnoringCase(*run.usesList, rule.preservedBy)) continue;
    if (rule.alsoPreservedBy != nullptr && HoldsIgnoringCase(*run.usesList, rule.alsoPreservedBy)) continue;
    SzAppendUpTo(registers, " ", kRegisterTextLimit);
    SzAppendUpTo(registers, rule.bodyName, kRegisterTextLimit);
  }
  WriteRegistersBlock(run, kErrorTitle, headerLine, registers);

  registers[0] = '\0';
  for (const SzString& used : run.usesList->Items()) {
    const char* name = used.CStr() ? used.CStr() : "";
    // The second test drops the first character, so "esi" in the uses clause is needed by a body
    // that names only si. A one-letter name leaves an empty text, which bodyHolds answers with
    // false; the check for an empty name keeps name + 1 inside the string.
    const bool needed = bodyHolds(name) || (name[0] != '\0' && bodyHolds(name + 1));
    if (needed) continue;
    SzAppendUpTo(registers, " ", kRegisterTextLimit);
    SzAppendUpTo(registers, name, kRegisterTextLimit);
  }
  WriteRegistersBlock(run, kWarningTitle, headerLine, registers);
}

std::uint32_t RunCheck(RegisterCheckRun& run, const CheckEnvironment& environment, std::string_view fileName) {
  // A skipped file returns before the pane is used, so the focus does not move either.
  if (!IsCheckedFile(fileName)) return 1;
  run.usesList = std::make_unique<SortedStringList>(environment.owner, kListCapacity, kListDelta, kListMaxCapacity);
  run.bodyList = std::make_unique<SortedStringList>(environment.owner, kListCapacity, kListDelta, kListMaxCapacity);
  run.scanner =
      std::make_unique<SourceScanner>(environment.owner, fileName, environment.fileSystem, environment.editors);
  run.report.emplace(environment.pane, fileName);

  SourceScanner& scanner = *run.scanner;
  std::uint32_t lineNumber = 1;
  std::uint32_t headerLine = 0;
  bool inMethod = false;
  for (; scanner.ReadNextLine(); ++lineNumber) {
    const SourceWord first = scanner.NextWord();
    if (first.length == 0) continue;
    if (MatchesKeyword(first, "Method")) {
      headerLine = lineNumber;
      inMethod = true;
      run.report->ProgressMark();
      const SourceWord object = scanner.NextWord();
      const SourceWord method = scanner.NextWord();
      run.methodName = MethodNameFromObjectWord(object, method);
      // Continues on the same line after the two name words, so those have to be read first.
      ReadUsesClause(scanner, *run.usesList);
    } else if (MatchesKeyword(first, "MethodEnd")) {
      inMethod = false;
      // Without an open method both lists are empty, so a stray end line reports nothing.
      ReportMethod(run, headerLine);
      run.usesList->DisposeAll();
      run.bodyList->DisposeAll();
      // Keys left here would make the next method skip registers as already listed, and would
      // count this method's registers as its own.
      run.bodySpellings.clear();
      run.methodName.Reset();
    } else if (inMethod) {
      CollectBodyRegisters(run, first);
    }
  }

  run.usesList.reset();
  run.bodyList.reset();
  run.scanner.reset();
  environment.pane.FocusSelected();
  run.Release();
  return 1;
}

}  // namespace

std::uint32_t CheckRegisterPreservation(const CheckEnvironment& environment, std::string_view fileName) {
  RegisterCheckRun run;
  // After a fault the answer is 0 and Release frees what the run had built so far; members not yet
  // made or already reset are simply reset again.
  return RunGuarded<std::uint32_t>(
      0, [&] { return RunCheck(run, environment, fileName); }, [&] { run.Release(); });
}

}  // namespace morvane::checks
