// morvane-float's command line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "float/float_command_line.h"

namespace morvane::float_tool {
namespace {

using codegen::OutputRadix;
using codegen::RealFormat;

// Hands argument lists straight to ParseFloatCommandLine and checks the fields of the result, so
// no process is started. A row describes either a successful parse, where format, radix and texts
// are all compared, or an error, where only the message is. Help has a test of its own because the
// table's test expects it to be off in every row. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct CommandLineCase {
  const char* name;
  std::vector<std::string_view> arguments;
  RealFormat format;
  OutputRadix radix;
  std::vector<std::string> texts;
  std::string error;  // part of the message; empty: none
};

class FloatCommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(FloatCommandLineTest, IsParsed) {
  const CommandLineCase& c = GetParam();
  const FloatCommandLine line = ParseFloatCommandLine(c.arguments);
  EXPECT_FALSE(line.help);
  // For an error row the test ends here, so the format, radix and texts written in that row are
  // never compared.
  if (!c.error.empty()) {
    EXPECT_NE(line.error.find(c.error), std::string::npos) << line.error;
    return;
  }
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.format, c.format);
  EXPECT_EQ(line.radix, c.radix);
  EXPECT_EQ(line.texts, c.texts);
}

// One leading dash does not make an option: -2.5, - and -x are kept as texts. The first -- is
// dropped and ends the options, so a second one is itself a text. With --real8 --real4 the later
// one, Real4, holds.
const CommandLineCase kCommandLineCases[] = {
    {"DefaultsAsTheDialogStarts", {}, RealFormat::Real4, OutputRadix::Hexadecimal, {}, ""},
    {"Texts", {"1", "  +.5", ""}, RealFormat::Real4, OutputRadix::Hexadecimal, {"1", "  +.5", ""}, ""},
    {"Real8Decimal", {"--real8", "--decimal", "1"}, RealFormat::Real8, OutputRadix::Decimal, {"1"}, ""},
    {"OptionsAnywhereLastWins", {"1", "--binary", "2", "--real8", "--real4", "--hex"}, RealFormat::Real4,
     OutputRadix::Hexadecimal, {"1", "2"}, ""},
    {"Binary", {"--binary"}, RealFormat::Real4, OutputRadix::Binary, {}, ""},
    {"NegativeNumbersAreTexts", {"-2.5", "-", "-x", "-e5"}, RealFormat::Real4, OutputRadix::Hexadecimal,
     {"-2.5", "-", "-x", "-e5"}, ""},
    {"DashesEndOptions", {"--real8", "--", "--hex", "--help", "--"}, RealFormat::Real8, OutputRadix::Hexadecimal,
     {"--hex", "--help", "--"}, ""},
    {"UnknownOption", {"1", "--real16"}, RealFormat::Real4, OutputRadix::Hexadecimal, {}, "unknown option '--real16'"},
    {"OptionsAreWholeWords", {"--hexadecimal"}, RealFormat::Real4, OutputRadix::Hexadecimal, {},
     "unknown option '--hexadecimal'"},
};

INSTANTIATE_TEST_SUITE_P(Arguments, FloatCommandLineTest, testing::ValuesIn(kCommandLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FloatCommandLineHelp, AsksForTheUsageOrTheVersionBeforeTheOptionsEnd) {
  EXPECT_TRUE(ParseFloatCommandLine({"1", "--help"}).help);
  EXPECT_TRUE(ParseFloatCommandLine({"-h"}).help);
  EXPECT_FALSE(ParseFloatCommandLine({"--", "-h"}).help);
  EXPECT_TRUE(ParseFloatCommandLine({"1", "--version"}).version);
  EXPECT_FALSE(ParseFloatCommandLine({"--", "--version"}).version);
}

}  // namespace
}  // namespace morvane::float_tool
