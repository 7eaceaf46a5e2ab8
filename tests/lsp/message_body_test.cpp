// Message bodies as clients write them: a lone UTF-16 surrogate escape is
// read as U+FFFD, and the document it lands in stays in step with the
// client's copy.
#include <gtest/gtest.h>

#include <string>

#include "framework_fixture.h"
#include "lsp/message_body.h"

namespace morvane::lsp {
namespace {

using namespace framework_fixture;

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD
const std::string kGrin = "\xF0\x9F\x98\x80";     // U+1F600, the pair D83D DE00

struct EscapeCase {
  const char* name;
  std::string escaped;  // the JSON string's text between its quotes
  std::string decoded;  // its bytes
  bool json = true;     // false: the body stays "not JSON"
};

class StringEscapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(StringEscapes, Decode) {
  const EscapeCase& c = GetParam();
  const Json parsed = ParseMessageBody("{\"text\":\"" + c.escaped + "\"}");
  if (!c.json) {
    EXPECT_TRUE(parsed.is_discarded()) << parsed.dump();
    return;
  }
  ASSERT_FALSE(parsed.is_discarded());
  EXPECT_EQ(parsed["text"].get<std::string>(), c.decoded);
}

const EscapeCase kEscapeCases[] = {
    {"LoneHigh", R"(a\ud83db)", "a" + kReplacement + "b"},
    {"LoneLow", R"(\ude00)", kReplacement},
    {"LoneHighAtTheStringsEnd", R"(x\uD83D)", "x" + kReplacement},
    {"Pair", R"(\ud83d\ude00)", kGrin},
    {"PairInCapitals", R"(\uD83D\uDE00)", kGrin},
    {"HighBeforeAPair", R"(\ud83d\ud83d\ude00)", kReplacement + kGrin},
    {"LowBeforeHigh", R"(\ude00\ud83d)", kReplacement + kReplacement},
    {"HighBeforeAnotherEscape", R"(\ud83d\n)", kReplacement + "\n"},
    {"HighBeforeALetterEscape", R"(\ud83d\u0041)", kReplacement + "A"},
    {"EscapedBackslashIsText", R"(\\ud83d)", R"(\ud83d)"},
    {"EscapedBackslashThenALoneEscape", R"(\\\ud83d)", "\\" + kReplacement},
    {"TwoEscapedBackslashes", R"(\\\\ud83d)", R"(\\ud83d)"},
    {"OtherCharacters", R"(\u00e9\u20ac)", "\xC3\xA9\xE2\x82\xAC"},
    {"ShortEscape", R"(\ud83)", "", false},
    {"BadHexDigit", R"(\ud83g)", "", false},
};

INSTANTIATE_TEST_SUITE_P(Bodies, StringEscapes, testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBodies, AnEscapeOutsideAStringIsStillNotJson) {
  EXPECT_TRUE(ParseMessageBody(R"({"text":"x"}\ud83d)").is_discarded());
  EXPECT_TRUE(ParseMessageBody(R"({"text":\ud83d})").is_discarded());
}

// A didChange inserts the text at the line's start, a second one " New Po"
// right after it (at the client's column); completion at the end must then
// replace "Po" where the client has it.
struct InStepCase {
  const char* name;
  std::string escaped;      // the inserted text as the client writes it
  std::uint32_t units;      // its length in the client's UTF-16 units
};

class DocumentsInStep : public FrameworkFeatures, public testing::WithParamInterface<InStepCase> {};

std::string RawChange(int version, std::uint32_t character, const std::string& escapedText) {
  const std::string position = R"({"line":0,"character":)" + std::to_string(character) + "}";
  return R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":")" +
         std::string(kSourceUri) + R"(","version":)" + std::to_string(version) +
         R"(},"contentChanges":[{"range":{"start":)" + position + R"(,"end":)" + position + R"(},"text":")" +
         escapedText + R"("}]}})";
}

TEST_P(DocumentsInStep, AfterAnEscapeTheClientWrote) {
  const InStepCase& c = GetParam();
  Start();
  session_.Send(RawChange(2, 0, c.escaped));
  session_.Send(RawChange(3, c.units, " New Po"));
  for (const std::string& line : session_.Log()) EXPECT_EQ(line.find("not JSON"), std::string::npos) << line;
  const std::uint32_t end = c.units + 7;
  const Json answer = session_.Result("textDocument/completion", PositionParams(kSourceUri, {0, end}));
  ASSERT_TRUE(answer.is_object()) << answer.dump();
  ASSERT_EQ(answer["items"].size(), 1u);
  EXPECT_EQ(answer["items"][0]["label"], "Point");
  EXPECT_EQ(answer["items"][0]["textEdit"]["range"], ToJson(Range{{0, end - 2}, {0, end}}));
}

const InStepCase kInStepCases[] = {
    {"LoneHigh", R"(\ud83d)", 1},
    {"LoneLow", R"(\udc00)", 1},
    {"TwoLoneHighs", R"(\ud83d\ud83d)", 2},
    {"Pair", R"(\ud83d\ude00)", 2},
    {"EscapedBackslash", R"(\\ud83d)", 6},
};

INSTANTIATE_TEST_SUITE_P(Escapes, DocumentsInStep, testing::ValuesIn(kInStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::lsp
