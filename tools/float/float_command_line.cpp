/*
 * One pass from left to right fills the result from its defaults, each option overwriting what an
 * earlier one set. "--help", "--version" and the first unknown option return at once, so whichever
 * of them comes first decides and later arguments are not read.
 */
#include "float/float_command_line.h"

namespace morvane::float_tool {

FloatCommandLine ParseFloatCommandLine(const std::vector<std::string_view>& arguments) {
  using codegen::OutputRadix;
  using codegen::RealFormat;
  FloatCommandLine line;
  bool optionsEnded = false;
  for (const std::string_view argument : arguments) {
    if (optionsEnded) {
      line.texts.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      line.help = true;
      return line;
    } else if (argument == "--version") {
      line.version = true;
      return line;
    } else if (argument == "--real4") {
      line.format = RealFormat::Real4;
    } else if (argument == "--real8") {
      line.format = RealFormat::Real8;
    } else if (argument == "--decimal") {
      line.radix = OutputRadix::Decimal;
    } else if (argument == "--hex") {
      line.radix = OutputRadix::Hexadecimal;
    } else if (argument == "--binary") {
      line.radix = OutputRadix::Binary;
    } else if (argument.starts_with("--")) {
      line.error = "unknown option '" + std::string(argument) + "'";
      return line;
    } else {
      // A single dash reaches this branch, so "-2.5" is a text, and so are "-" and an empty
      // argument.
      line.texts.emplace_back(argument);
    }
  }
  return line;
}

}  // namespace morvane::float_tool
