/*
 * Runs the two source checks over an open document and turns their textual reports into protocol
 * diagnostics. CheckDocument gathers the findings and DiagnosticsOf only formats them, so the
 * order of the findings is also the order of the diagnostics.
 */
#include "lsp/document_diagnostics.h"

#include <algorithm>

#include "check/check_capture.h"
#include "checks/check_environment.h"
#include "checks/locals_check.h"
#include "checks/register_check.h"

namespace morvane::lsp {

std::vector<check_tool::Finding> CheckDocument(const TextDocument& document, ports::FileSystem& fileSystem,
                                               ports::EditorLookup& editors, const Logger& log) {
  using Check = std::uint32_t (*)(const checks::CheckEnvironment&, std::string_view);
  static constexpr Check kChecks[] = {&checks::CheckRegisterPreservation, &checks::CheckLocalVariables};
  check_tool::CheckOwner owner;
  check_tool::CapturedOutputPane pane;
  const checks::CheckEnvironment environment{&owner, pane, fileSystem, &editors};
  std::vector<check_tool::Finding> findings;
  for (const Check check : kChecks) {
    // Zero means the check failed. That is logged only: whatever report it left is still read, and
    // the next check still runs.
    if (check(environment, document.FileName()) == 0) {
      log("the checks failed on '" + document.FileName() + "'");
    }
    // The report is taken after each check, while it is known which check wrote it.
    std::vector<check_tool::Finding> found = check_tool::FindingsInReport(pane.TakeText(), document.FileName());
    findings.insert(findings.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  return findings;
}

Json DiagnosticsOf(const TextDocument& document, const std::vector<check_tool::Finding>& findings) {
  // Built member by member: initializer lists cost nlohmann three times as
  // much, and a file can have thousands of findings.
  Json diagnostics(Json::value_t::array);
  diagnostics.get_ref<Json::array_t&>().reserve(findings.size());
  for (const check_tool::Finding& finding : findings) {
    const std::uint32_t line = std::max<std::uint32_t>(finding.line, 1) - 1;
    const auto end = document.Utf16Column(line, static_cast<std::uint32_t>(document.Line(line).size()));
    Json diagnostic(Json::value_t::object);
    diagnostic["range"] = ToJson(Range{{line, 0}, {line, end}});
    diagnostic["severity"] = check_tool::IsError(finding.kind) ? severity::kError : severity::kWarning;
    diagnostic["source"] = "morvane";
    diagnostic["message"] = check_tool::FindingMessage(finding);
    diagnostics.push_back(std::move(diagnostic));
  }
  return diagnostics;
}

}  // namespace morvane::lsp
