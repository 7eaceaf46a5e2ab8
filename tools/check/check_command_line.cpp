#include "check/check_command_line.h"

namespace morvane::check_tool {

CheckCommandLine ParseCheckCommandLine(const std::vector<std::string_view>& arguments) {
  CheckCommandLine line;
  auto fail = [&line](std::string message) {
    line.error = std::move(message);
    return line;
  };
  for (const std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      line.help = true;
      return line;
    }
    if (argument == "--version") {
      line.version = true;
      return line;
    }
  }
  bool optionsEnded = false;
  bool checkGiven = false;
  for (const std::string_view argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument.starts_with("--format=")) {
      const std::string_view format = argument.substr(9);
      if (format == "pane") {
        line.format = OutputFormat::Pane;
      } else if (format == "gnu") {
        line.format = OutputFormat::Gnu;
      } else if (format == "sarif") {
        line.format = OutputFormat::Sarif;
      } else {
        return fail("unknown format '" + std::string(format) + "' (expected pane, gnu or sarif)");
      }
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      return fail("unknown option '" + std::string(argument) + "'");
    } else if (!checkGiven) {
      checkGiven = true;
      if (argument == "registers") {
        line.check = CheckKind::Registers;
      } else if (argument == "locals") {
        line.check = CheckKind::Locals;
      } else {
        return fail("unknown check '" + std::string(argument) + "' (expected registers or locals)");
      }
    } else {
      line.paths.emplace_back(argument);
    }
  }
  if (!checkGiven) return fail("no check given");
  if (line.paths.empty()) return fail("no PATH given");
  return line;
}

}  // namespace morvane::check_tool
