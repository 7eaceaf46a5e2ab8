// morvane-lsp: the language server over standard input and output.
//
//   morvane-lsp [--help|--version]
//
// The client starts it and speaks the Language Server Protocol on its
// standard input and output; messages for people go to standard error.
// Exit status: 0 after shutdown and exit, 1 otherwise.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "containers/container_classes.h"
#include "lsp/language_server.h"
#include "lsp/server_loop.h"
#include "lsp/stdio_channel.h"
#include "morvane_version.h"
#include "objinfo/info_lists.h"
#include "ports/file_system.h"
#include "runtime/class_chain.h"

namespace {

constexpr std::string_view kUsage =
    "usage: morvane-lsp [--version]\n"
    "  the Morvane language server: the client starts it and speaks the Language\n"
    "  Server Protocol on its standard input and output.  The framework root is\n"
    "  initializationOptions.frameworkRoot, else MORVANE_PATH.\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace morvane;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
      return 0;
    }
    if (argument == "--version") {
      std::printf("morvane-lsp %s\n", MORVANE_VERSION_TEXT);
      return 0;
    }
    // Clients add options of their own (--stdio): they change nothing here.
  }
  // The classes the database file stores, for reading it back.
  ClassChain::Instance().SetUp();
  DefineContainerClasses();
  objinfo::DefineInformationClasses();

  lsp::StdioChannel channel;
  auto log = [](std::string_view line) {
    std::fprintf(stderr, "morvane-lsp: %.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
  };
  auto environmentVariable = [](std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return std::string(value != nullptr ? value : "");
  };
  lsp::LanguageServer server({ports::SystemFileSystem(), log, environmentVariable});
  return lsp::RunServer(server, channel);
}
