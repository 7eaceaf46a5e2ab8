#include "check/check_command_line.h"

#include <optional>

namespace morvane::check_tool {
namespace {

std::optional<CheckKind> CheckNamed(std::string_view name) {
  if (name == "registers") return CheckKind::Registers;
  if (name == "locals") return CheckKind::Locals;
  return std::nullopt;
}

}  // namespace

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
  }
  bool optionsEnded = false;
  std::vector<std::string_view> operands;
  for (const std::string_view argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument.starts_with("--format=")) {
      const std::string_view format = argument.substr(9);
      if (format == "pane") {
        line.format = OutputFormat::Pane;
      } else if (format == "gnu") {
        line.format = OutputFormat::Gnu;
      } else {
        return fail("unknown format '" + std::string(format) + "' (expected pane or gnu)");
      }
    } else if (!optionsEnded && argument == "--fix") {
      line.fix = true;
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      return fail("unknown option '" + std::string(argument) + "'");
    } else {
      operands.push_back(argument);
    }
  }
  if (operands.empty()) return fail(line.fix ? "no PATH given" : "no check given");
  const std::optional<CheckKind> check = CheckNamed(operands.front());
  if (check) {
    line.check = *check;
    operands.erase(operands.begin());
  } else if (line.fix) {
    line.bothChecks = true;
  } else {
    return fail("unknown check '" + std::string(operands.front()) + "' (expected registers or locals)");
  }
  for (const std::string_view operand : operands) line.paths.emplace_back(operand);
  if (line.paths.empty()) return fail("no PATH given");
  return line;
}

}  // namespace morvane::check_tool
