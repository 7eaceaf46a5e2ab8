// morvane-db: builds, dumps and verifies the add-in's object-information
// database (db_tool.h).  This file only dispatches to the subcommands.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "containers/container_classes.h"
#include "db/complete_command.h"
#include "db/db_tool.h"
#include "objinfo/info_lists.h"
#include "runtime/class_chain.h"

namespace {

using namespace morvane::db_tool;

struct Subcommand {
  std::string_view name;
  int (*run)(Arguments arguments);
};

// The completion simulator prints its report and messages itself.
int RunComplete(Arguments arguments) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // the report's lines end in LF
#endif
  const CompleteResult result = RunCompleteCommand(arguments);
  std::fwrite(result.output.data(), 1, result.output.size(), stdout);
  std::fwrite(result.errors.data(), 1, result.errors.size(), stderr);
  return result.status;
}

constexpr std::array<Subcommand, 4> kSubcommands{{
    {"build", &RunBuild},
    {"dump", &RunDump},
    {"verify", &RunVerify},
    {"complete", &RunComplete},
}};

}  // namespace

int main(int argc, char** argv) {
  morvane::ClassChain::Instance().SetUp();
  morvane::DefineContainerClasses();
  morvane::objinfo::DefineInformationClasses();

  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (arguments.empty()) return UsageError("no subcommand given");
  if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
    Print(kUsage);
    return kDone;
  }
  for (const Subcommand& subcommand : kSubcommands) {
    if (arguments[0] == subcommand.name) return subcommand.run(Arguments(arguments).subspan(1));
  }
  return UsageError("unknown subcommand '" + std::string(arguments[0]) + "'");
}
