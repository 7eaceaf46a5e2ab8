// morvane-db with its completion simulator only, until the database tool's
// own commands join it.
#include <cstdio>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "containers/container_classes.h"
#include "db/complete_command.h"
#include "objinfo/info_lists.h"
#include "runtime/class_chain.h"

int main(int argc, char** argv) {
  using namespace morvane;
  ClassChain::Instance().SetUp();
  DefineContainerClasses();
  objinfo::DefineInformationClasses();

  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (arguments.empty() || arguments[0] != "complete") {
    std::fputs(db_tool::kCompleteUsage.data(), stderr);
    return 2;
  }
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // the report's lines end in LF
#endif
  const db_tool::CompleteResult result =
      db_tool::RunCompleteCommand(std::span<const std::string_view>(arguments).subspan(1));
  std::fwrite(result.output.data(), 1, result.output.size(), stdout);
  std::fwrite(result.errors.data(), 1, result.errors.size(), stderr);
  return result.status;
}
