// morvane-check: runs the register or the locals check over files and
// directories and prints what the IDE's output pane would show after the
// check command over those files as a project walk ("Working", each file's
// report, "\r\nReady\r\n"), one line per finding (--format=gnu) or one
// SARIF log of all findings (--format=sarif, sarif_log.h).
//
// With --fix it applies the quick fixes in place instead (fix_run.h).
//
// Exit status: 0 without findings, 1 with findings, 2 for a usage error, a
// path that cannot be read, a check that failed or standard output that
// cannot be written.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "check/check_capture.h"
#include "check/check_command_line.h"
#include "check/fix_run.h"
#include "check/gnu_findings.h"
#include "check/sarif_log.h"
#include "check/source_walk.h"
#include "checks/locals_check.h"
#include "checks/register_check.h"
#include "morvane_version.h"
#include "ports/file_system.h"

namespace {

using namespace morvane;
using namespace morvane::check_tool;

constexpr int kNoFindings = 0;
constexpr int kFindings = 1;
constexpr int kFailure = 2;

void Print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

int UsageError(const std::string& message) {
  std::fprintf(stderr, "morvane-check: %s\n", message.c_str());
  std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
  return kFailure;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const CheckCommandLine commandLine = ParseCheckCommandLine(arguments);
  if (commandLine.help) {
    Print(kUsage);
    return kNoFindings;
  }
  if (commandLine.version) {
    Print("morvane-check " + std::string(kVersion) + "\n");
    return kNoFindings;
  }
  if (!commandLine.error.empty()) return UsageError(commandLine.error);

  const bool paneFormat = commandLine.format == OutputFormat::Pane;
  const bool sarifFormat = commandLine.format == OutputFormat::Sarif;
#ifdef _WIN32
  // The pane text carries its own CR LF line ends; the SARIF log is UTF-8
  // with LF, as on every system.
  if (paneFormat || sarifFormat) _setmode(_fileno(stdout), _O_BINARY);
#endif
  SarifLog sarif(CurrentDirectory(), kSystemPathStyle);
  auto fail = [&](const std::string& message) {
    std::fprintf(stderr, "morvane-check: %s\n", message.c_str());
    sarif.AddFailure(message);
  };

  ports::FileSystem& fileSystem = ports::SystemFileSystem();
  const SourceWalk walk = CollectSourceFiles(fileSystem, commandLine.paths);
  if (!walk.error.empty()) {
    fail(walk.error);
    if (sarifFormat) Print(sarif.Text());
    return kFailure;
  }
  if (commandLine.fix) return RunFixes(commandLine, fileSystem, walk.files, stdout, stderr);

  CheckOwner owner;
  CapturedOutputPane pane;
  const checks::CheckEnvironment environment{&owner, pane, fileSystem, nullptr};
  auto check = commandLine.check == CheckKind::Registers ? &checks::CheckRegisterPreservation
                                                         : &checks::CheckLocalVariables;
  if (paneFormat) Print("Working");
  std::size_t findings = 0;
  int status = kNoFindings;
  for (const std::string& file : walk.files) {
    // Taken before the check, which reads nothing from such a file and says
    // nothing of it either.
    const std::string unreadable = UnreadableReason(fileSystem, file);
    const std::uint32_t result = check(environment, file);
    const std::string report = pane.TakeText();
    const std::vector<Finding> found = FindingsInReport(report, file);
    findings += found.size();
    if (paneFormat) {
      Print(report);
    } else if (sarifFormat) {
      sarif.AddFindings(file, found);
    } else {
      for (const Finding& finding : found) Print(GnuLine(finding, file) + "\n");
    }
    std::fflush(stdout);
    const bool readFailed = owner.TakeLastError() != 0;
    if (!unreadable.empty() || readFailed) {
      fail("cannot read '" + file + "'" + (unreadable.empty() ? "" : ": " + unreadable));
      status = kFailure;
    }
    if (result == 0) {
      // As in the IDE, a check that fails ends the walk.
      fail("the check failed on '" + file + "'");
      status = kFailure;
      break;
    }
  }
  if (paneFormat) Print("\r\nReady\r\n");
  if (sarifFormat) Print(sarif.Text());
  // A report or log cut short (a full disk) must not pass for a whole one.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "morvane-check: cannot write standard output\n");
    return kFailure;
  }
  if (status == kFailure) return kFailure;
  return findings != 0 ? kFindings : kNoFindings;
}
