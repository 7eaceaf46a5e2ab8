#include "check/fix_run.h"

#include <algorithm>

#include "check/file_fixes.h"
#include "check/file_permissions.h"
#include "checks/checked_file.h"
#include "fixes/method_fixes.h"

namespace morvane::check_tool {
namespace {

constexpr int kNothingLeft = 0;
constexpr int kFindingsLeft = 1;
constexpr int kFailure = 2;

bool IsRegisterFinding(const Finding& finding) { return finding.kind != FindingKind::UnusedVariable; }
bool IsLocalsFinding(const Finding& finding) { return finding.kind == FindingKind::UnusedVariable; }

void Say(std::FILE* stream, const std::string& line) {
  std::fputs(line.c_str(), stream);
  std::fputc('\n', stream);
}

std::string At(const std::string& file, const Finding& finding) { return file + ":" + std::to_string(finding.line) + ": "; }

}  // namespace

int RunFixes(const CheckCommandLine& commandLine, ports::FileSystem& fileSystem, const std::vector<std::string>& files,
             std::FILE* out, std::FILE* err) {
  FindingFilter wanted = nullptr;
  if (!commandLine.bothChecks) wanted = commandLine.check == CheckKind::Registers ? &IsRegisterFinding : &IsLocalsFinding;
  const PrepareReplacement prepare = [](const std::string& temporary, const std::string& file, std::string& why) {
    if (!MayWriteFile(file)) {
      why = "it is read-only";
      return false;
    }
    return KeepPermissions(temporary, file, why);
  };
  int status = kNothingLeft;
  auto atLeast = [&status](int least) { status = std::max(status, least); };
  for (const std::string& file : files) {
    // The files the checks pass over, as they do.
    if (!checks::IsCheckedFile(file)) continue;
    FileFixOutcome outcome = FixFile(fileSystem, FileToReplace(file), wanted, prepare);
    // In line order, register findings before locals findings on a line.
    std::stable_sort(outcome.fixes.fixed.begin(), outcome.fixes.fixed.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    std::stable_sort(outcome.fixes.left.begin(), outcome.fixes.left.end(),
                     [](const auto& a, const auto& b) { return a.first.line < b.first.line; });
    if (outcome.replaced) {
      for (const Finding& finding : outcome.fixes.fixed) {
        Say(out, At(file, finding) + fixes::FixTitle(FixRequestOf(finding)) + " (" + FindingMessage(finding) + ")");
      }
    }
    for (const auto& [finding, why] : outcome.fixes.left) {
      Say(err, At(file, finding) + "not fixed: " + FindingMessage(finding) + ": " + why);
      atLeast(kFindingsLeft);
    }
    if (!outcome.fixes.failure.empty()) Say(err, "morvane-check: '" + file + "' left unchanged: " + outcome.fixes.failure);
    if (!outcome.error.empty()) {
      Say(err, "morvane-check: '" + file + "' left unchanged: " + outcome.error);
      atLeast(kFailure);
    }
    if (!outcome.fixes.checked) {
      Say(err, "morvane-check: the check failed on '" + file + "'");
      atLeast(kFailure);
    }
  }
  std::fflush(out);
  return status;
}

}  // namespace morvane::check_tool
