// What "Float input" inserts for a value box's text.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "codegen/float_text.h"

namespace morvane::codegen {
namespace {

// Sends a table of texts through FloatInsertionText, each with a number format and an output
// radix, and compares the optional string that comes back. Accepted texts give the digits of the
// rounded pattern followed by h, t or y for hexadecimal, decimal or binary. Rejected texts sit in
// the same table with std::nullopt as their result. The short constants only keep the rows narrow.
constexpr RealFormat R4 = RealFormat::Real4;
constexpr RealFormat R8 = RealFormat::Real8;
constexpr OutputRadix Dec = OutputRadix::Decimal;
constexpr OutputRadix Hex = OutputRadix::Hexadecimal;
constexpr OutputRadix Bin = OutputRadix::Binary;

// An empty optional means that nothing is inserted, which is a different result from inserting an
// empty string.
struct InsertionCase {
  std::string_view text;
  RealFormat format;
  OutputRadix radix;
  std::optional<std::string> inserted;
};

TEST(FloatInsertionText, WritesThePatternWithItsSuffix) {
  // The limits show in neighbouring rows: 18 digits are accepted in 12345678901234567.8 but 19 are
  // not, and leading zeros count, since 0000000000000000001 is refused. 1e4931 is accepted and
  // becomes the Real8 infinity, whereas 1e-4932 inserts nothing.
  const InsertionCase cases[] = {
      {"1", R4, Hex, "3F800000h"},
      {"1", R4, Dec, "1065353216t"},
      {"1", R4, Bin, "00111111100000000000000000000000y"},
      {"0.1", R4, Hex, "3DCCCCCDh"},
      {"1", R8, Hex, "3FF0000000000000h"},
      {"1", R8, Dec, "4607182418800017408t"},
      {"1", R8, Bin, "0011111111110000000000000000000000000000000000000000000000000000y"},
      {"1e4931", R8, Hex, "7FF0000000000000h"},
      {"  +.5", R4, Hex, "3F000000h"},
      {"5.", R4, Hex, "40A00000h"},
      {"1.5e-5", R8, Dec, "4534972062662729065t"},
      {"0", R4, Dec, "0t"},
      // A hexadecimal number that would begin with a letter gets a "0".
      {"-2.5", R4, Hex, "0C0200000h"},
      {"-2.5", R8, Hex, "0C004000000000000h"},
      {"-1", R4, Hex, "0BF800000h"},
      {"-3.4028235e38", R4, Hex, "0FF7FFFFFh"},
      {"-0", R4, Hex, "80000000h"},
      {"-0", R8, Hex, "8000000000000000h"},
      {"-2.5", R4, Dec, "3223322624t"},
      {"-2.5", R4, Bin, "11000000001000000000000000000000y"},
      {"-1", R8, Dec, "13830554455654793216t"},
      // Blanks around the text are trimmed; the value box's 19 characters
      // are the box's limit, not the conversion's.
      {"\t 1.5 \t", R4, Hex, "3FC00000h"},
      {" \t  +.5", R4, Hex, "3F000000h"},
      {"12345678901234567.8e-0000000010", R8, Hex, "4132D687E3DF2180h"},
      // Nothing is inserted for a blank or invalid text.
      {"", R4, Hex, std::nullopt},
      {" \t \t", R8, Dec, std::nullopt},
      {".", R4, Hex, std::nullopt},
      {"e5", R4, Hex, std::nullopt},
      {"1.5x", R8, Bin, std::nullopt},
      {"1e5x", R4, Hex, std::nullopt},
      {"1e+", R4, Hex, std::nullopt},
      {"1 5", R4, Hex, std::nullopt},
      {"1\r", R4, Hex, std::nullopt},
      {"1234567890123456789", R8, Hex, std::nullopt},
      {"0000000000000000001", R8, Hex, std::nullopt},
      {"1e-4932", R8, Hex, std::nullopt},
  };
  for (const InsertionCase& c : cases) {
    // The quotes make blanks at either end of a text visible in a failure message.
    EXPECT_EQ(FloatInsertionText(c.text, c.format, c.radix), c.inserted)
        << "'" << c.text << "' format " << static_cast<int>(c.format) << " radix " << static_cast<int>(c.radix);
  }
}

}  // namespace
}  // namespace morvane::codegen
