// Every case of tests/data/float-vectors.txt ("REAL4 REAL8 TEXT": the
// correctly rounded patterns of the decimal text) through the parser, the
// rounding and the hexadecimal formatters, and negated through the whole
// insertion text, where the sign bit makes many patterns begin with a letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/decimal_float.h"
#include "codegen/float_format.h"
#include "codegen/float_text.h"

namespace morvane::codegen {
namespace {

constexpr std::size_t kVectorCount = 38633;
constexpr std::size_t kReportedMismatches = 10;

std::string VectorFile() {
  std::string path = MORVANE_TEST_DATA_DIR "/float-vectors.txt";
#ifdef _WIN32
  // Under Wine the build's Unix paths are reachable through drive Z:.
  if (path.front() == '/') {
    std::replace(path.begin(), path.end(), '/', '\\');
    path = "Z:" + path;
  }
#endif
  return path;
}

struct Vector {
  std::string real4, real8, text;
};

std::vector<Vector> ReadVectors() {
  std::ifstream in(VectorFile(), std::ios::binary);
  std::vector<Vector> vectors;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Vector vector;
    fields >> vector.real4 >> vector.real8 >> vector.text;
    vectors.push_back(vector);
  }
  return vectors;
}

// The hexadecimal insertion of a negated pattern: sign bit set, and a "0"
// before a leading letter.
std::string NegatedInsertion(const std::string& pattern) {
  std::string negated = pattern;
  const int digit = std::stoi(pattern.substr(0, 1), nullptr, 16) | 8;
  negated[0] = "0123456789ABCDEF"[digit];
  return (digit >= 10 ? "0" : "") + negated + "h";
}

// The vectors, read once for all tests.
const std::vector<Vector>& Vectors() {
  static const std::vector<Vector> vectors = ReadVectors();
  return vectors;
}

// Runs check over every vector; reports the first mismatches and the count.
template <class Check>
void ExpectAll(Check check) {
  const std::vector<Vector>& vectors = Vectors();
  ASSERT_EQ(vectors.size(), kVectorCount) << VectorFile();
  std::size_t mismatches = 0;
  for (const Vector& vector : vectors) {
    const std::string failure = check(vector);
    if (failure.empty()) continue;
    if (++mismatches <= kReportedMismatches) ADD_FAILURE() << vector.text << ": " << failure;
  }
  EXPECT_EQ(mismatches, 0u);
}

TEST(FloatVectors, ParseAndHexFormatGiveTheCorrectlyRoundedPatterns) {
  ExpectAll([](const Vector& vector) -> std::string {
    const std::optional<DecimalFloat> value = ParseDecimalFloat(vector.text);
    if (!value) return "not accepted";
    FormatBuffer buffer;
    const std::string real4(FormatHex32(buffer, RoundToReal4(*value)));
    const std::string real8(FormatHex64(buffer, RoundToReal8(*value)));
    if (real4 != vector.real4) return "Real4 " + real4 + ", expected " + vector.real4;
    if (real8 != vector.real8) return "Real8 " + real8 + ", expected " + vector.real8;
    return "";
  });
}

TEST(FloatVectors, NegatedTextsInsertTheNegatedPatterns) {
  ExpectAll([](const Vector& vector) -> std::string {
    const std::string text = "-" + vector.text;
    const std::optional<std::string> real4 = FloatInsertionText(text, RealFormat::Real4, OutputRadix::Hexadecimal);
    const std::optional<std::string> real8 = FloatInsertionText(text, RealFormat::Real8, OutputRadix::Hexadecimal);
    const std::string expected4 = NegatedInsertion(vector.real4);
    const std::string expected8 = NegatedInsertion(vector.real8);
    if (real4 != expected4) return "Real4 " + real4.value_or("nothing") + ", expected " + expected4;
    if (real8 != expected8) return "Real8 " + real8.value_or("nothing") + ", expected " + expected8;
    return "";
  });
}

}  // namespace
}  // namespace morvane::codegen
