// morvane-check: runs the register or the locals check over files and
// directories and prints what the IDE's output pane would show after the
// check command over those files as a project walk ("Working", each file's
// report, "\r\nReady\r\n"), or one line per finding (--format=gnu).
//
// With --fix it applies the quick fixes in place instead (fix_run.h).
//
// Exit status: 0 without findings, 1 with findings, 2 for a usage error, a
// path that cannot be read or a check that failed.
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
#include "check/source_walk.h"
#include "checks/locals_check.h"
#include "checks/register_check.h"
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
  if (!commandLine.error.empty()) return UsageError(commandLine.error);

  ports::FileSystem& fileSystem = ports::SystemFileSystem();
  const SourceWalk walk = CollectSourceFiles(fileSystem, commandLine.paths);
  if (!walk.error.empty()) {
    std::fprintf(stderr, "morvane-check: %s\n", walk.error.c_str());
    return kFailure;
  }
  if (commandLine.fix) return RunFixes(commandLine, fileSystem, walk.files, stdout, stderr);

  const bool paneFormat = commandLine.format == OutputFormat::Pane;
#ifdef _WIN32
  // The pane text carries its own CR LF line ends.
  if (paneFormat) _setmode(_fileno(stdout), _O_BINARY);
#endif
  CheckOwner owner;
  CapturedOutputPane pane;
  const checks::CheckEnvironment environment{&owner, pane, fileSystem, nullptr};
  auto check = commandLine.check == CheckKind::Registers ? &checks::CheckRegisterPreservation
                                                         : &checks::CheckLocalVariables;
  if (paneFormat) Print("Working");
  std::size_t findings = 0;
  int status = kNoFindings;
  for (const std::string& file : walk.files) {
    const std::uint32_t result = check(environment, file);
    const std::string report = pane.TakeText();
    const std::vector<Finding> found = FindingsInReport(report, file);
    findings += found.size();
    if (paneFormat) {
      Print(report);
    } else {
      for (const Finding& finding : found) Print(GnuLine(finding, file) + "\n");
    }
    std::fflush(stdout);
    if (owner.TakeLastError() != 0) {
      std::fprintf(stderr, "morvane-check: cannot read '%s'\n", file.c_str());
      status = kFailure;
    }
    if (result == 0) {
      // As in the IDE, a check that fails ends the walk.
      std::fprintf(stderr, "morvane-check: the check failed on '%s'\n", file.c_str());
      status = kFailure;
      break;
    }
  }
  if (paneFormat) Print("\r\nReady\r\n");
  std::fflush(stdout);
  if (status == kFailure) return kFailure;
  return findings != 0 ? kFindings : kNoFindings;
}
