#include "checks/locals_check.h"

#include <memory>
#include <optional>
#include <string>

#include "checks/checked_file.h"
#include "checks/method_name.h"
#include "checks/name_filter.h"
#include "checks/report_writer.h"
#include "checks/source_scanner.h"
#include "containers/sorted_string_list.h"
#include "runtime/guarded_section.h"

namespace morvane::checks {
namespace {

constexpr std::uint32_t kListCapacity = 10;
constexpr std::uint32_t kListDelta = 5;
constexpr std::uint32_t kListMaxCapacity = 0x3FFFFFFF;

constexpr std::string_view kWarningTitle = "WARNING: probable unused variable detected.";

// Everything the run holds, outside the guarded body: a fault may abandon the
// body without running its destructors.
struct LocalsCheckRun {
  std::unique_ptr<SortedStringList> locals;
  // Every name in locals passes it: most body words are passed over without
  // a search of the list.
  NameFilter declared;
  std::unique_ptr<SourceScanner> scanner;
  std::string methodName;
  std::optional<ReportWriter> report;
  // Kept in the run because a fault inside StrikeUsedNames could skip the destructor of a local
  // string.
  std::string key;  // a word as a terminated string, for the list's Search

  void Release() {
    locals.reset();
    scanner.reset();
    methodName = std::string();
    report.reset();
  }
};

// Reads the names of a LOCAL line (and of the lines that continue it).
// Answers the number of continuation lines read.
std::uint32_t ReadDeclaration(SourceScanner& scanner, SortedStringList& locals, NameFilter& declared) {
  std::uint32_t linesRead = 0;
  SourceWord name = scanner.NextWord();
  while (!name.IsNull()) {
    if (name.length != 0) {
      locals.InsertText(name.View());
      declared.Add(name.View());
    }
    name = scanner.NextItem();
    const bool continued = name.Continued() || (name.IsNull() && name.Preceding() == ',');
    if (continued) {
      if (!scanner.ReadNextLine()) break;
      ++linesRead;
      name = scanner.NextWord();
    }
  }
  return linesRead;
}

// Strikes the declared name that word equals, if there is one.  Answers
// whether names are left.
bool StrikeIfDeclared(LocalsCheckRun& run, std::string_view word) {
  SortedStringList& locals = *run.locals;
  run.key.assign(word);
  const auto found = locals.Search(run.key.c_str());
  if (found.found) {
    locals.DisposeAt(found.index);
    run.declared.Clear();
    for (const SzString& name : locals.Items()) run.declared.Add(name.View());
  }
  return locals.Count() != 0;
}

void StrikeUsedNames(LocalsCheckRun& run, const SourceWord& first) {
  // Most words are no declared name: the filter passes them at once.
  auto take = [&run](std::string_view word) { return !run.declared.MayHold(word) || StrikeIfDeclared(run, word); };
  if (run.locals->Count() == 0 || !take(first.View())) return;
  run.scanner->TakeRemainingWords(take);
}

void ReportMethod(LocalsCheckRun& run, std::uint32_t headerLine) {
  run.report->BeginBlock(kWarningTitle, run.methodName, headerLine);
  for (const SzString& name : run.locals->Items()) {
    run.report->Add("    - Local: ");
    run.report->Add(name.View());
    run.report->Add("\r\n");
  }
  run.report->EndBlock();
}

std::uint32_t RunCheck(LocalsCheckRun& run, const CheckEnvironment& environment, std::string_view fileName) {
  if (!IsCheckedFile(fileName)) return 1;
  run.locals = std::make_unique<SortedStringList>(environment.owner, kListCapacity, kListDelta, kListMaxCapacity);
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
    if (first.length == 0) continue;
    if (MatchesKeyword(first, "Method")) {
      headerLine = lineNumber;
      run.report->ProgressMark();
      inMethod = true;
      const SourceWord object = scanner.NextWord();
      const SourceWord method = scanner.NextWord();
      run.methodName.assign(MethodNameAfterKeywordInLine(first, object, method));
    } else if (MatchesKeyword(first, "MethodEnd")) {
      inMethod = false;
      if (run.locals->Count() != 0) ReportMethod(run, headerLine);
      run.locals->DisposeAll();
      run.declared.Clear();
      run.methodName.clear();
    } else if (inMethod && MatchesKeywordNoCase(first, "LOCAL")) {
      lineNumber += ReadDeclaration(scanner, *run.locals, run.declared);
    } else if (inMethod) {
      StrikeUsedNames(run, first);
    }
  }

  run.locals.reset();
  run.scanner.reset();
  environment.pane.FocusSelected();
  run.Release();
  return 1;
}

}  // namespace

std::uint32_t CheckLocalVariables(const CheckEnvironment& environment, std::string_view fileName) {
  LocalsCheckRun run;
  return RunGuarded<std::uint32_t>(
      0, [&] { return RunCheck(run, environment, fileName); }, [&] { run.Release(); });
}

}  // namespace morvane::checks
