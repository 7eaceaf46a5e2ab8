// morvane-db: builds, dumps and verifies the add-in's object-information
// database (db_tool.h).  This file only dispatches to the subcommands.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "containers/container_classes.h"
#include "db/complete_command.h"
#include "db/db_tool.h"
#include "morvane_version.h"
#include "objinfo/info_lists.h"
#include "runtime/class_chain.h"

namespace {

using namespace morvane::db_tool;

// The value run returns becomes the exit status of the process.
struct Subcommand {
  std::string_view name;
  int (*run)(Arguments arguments);
};

// The size is spelled out, so a new entry needs it raised too. Raised too far, it leaves an entry
// with an empty name and a null run, which an empty first argument would match.
constexpr std::array<Subcommand, 4> kSubcommands{{
    {"build", &RunBuild},
    {"complete", &RunComplete},
    {"dump", &RunDump},
    {"verify", &RunVerify},
}};

}  // namespace

int main(int argc, char** argv) {
  morvane::ClassChain::Instance().SetUp();
  morvane::DefineContainerClasses();
  morvane::objinfo::DefineInformationClasses();

  // The views point into argv, which outlives every subcommand.
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (arguments.empty()) return UsageError("no subcommand given");
  // Only the first argument is tested: "build --help" reaches RunBuild with "--help" as its ROOT.
  if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
    Print(kUsage);
    return kDone;
  }
  if (arguments[0] == "--version") {
    Print("morvane-db " + std::string(morvane::kVersion) + "\n");
    return kDone;
  }
  for (const Subcommand& subcommand : kSubcommands) {
    // For "dump x.stm" RunDump gets just "x.stm"; for "dump" alone, an empty span.
    if (arguments[0] == subcommand.name) return subcommand.run(Arguments(arguments).subspan(1));
  }
  return UsageError("unknown subcommand '" + std::string(arguments[0]) + "'");
}
