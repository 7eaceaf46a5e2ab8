// Positions in a line's comment: completion, signature help, hover and
// definition answer nothing there, and answer as before in the code in
// front of it, quoted semicolons included.
#include <gtest/gtest.h>

#include <string>

#include "framework_fixture.h"

namespace morvane::lsp {
namespace {

using namespace framework_fixture;

struct CommentCase {
  const char* name;
  const char* method;
  std::string text;  // "|": the cursor
  bool answered;     // false: null
};

class CommentPositions : public FrameworkFeatures, public testing::WithParamInterface<CommentCase> {};

TEST_P(CommentPositions, AnswerNothingInsideTheComment) {
  const CommentCase& c = GetParam();
  Start();
  const Json answer = Ask(c.method, c.text);
  EXPECT_EQ(!answer.is_null(), c.answered) << answer.dump();
}

const char* const kHover = "textDocument/hover";
const char* const kDefinition = "textDocument/definition";
const char* const kCompletion = "textDocument/completion";
const char* const kSignature = "textDocument/signatureHelp";

const CommentCase kCommentCases[] = {
    {"HoverOverAWordOfAComment", kHover, "; Po|int: drawing", false},
    {"DefinitionOfAWordOfAComment", kDefinition, "; Po|int: drawing", false},
    {"MemberInACommentAfterCode", kDefinition, "  nop ; see Point.Mo|ve", false},
    {"CompletionInAComment", kCompletion, "; then New Po|", false},
    {"CompletionAfterADotInAComment", kCompletion, "  mov eax, 1 ; OCall esi::Point.|", false},
    {"SignatureHelpInAComment", kSignature, "  nop ; OCall esi::Point.Move, |", false},
    {"RightAfterTheSemicolon", kHover, "  nop ;|Point", false},
    {"AQuoteInsideTheComment", kHover, "; it's Po|int", false},
    {"HoverInTheCodeBeforeIt", kHover, "  New Po|int ; a point", true},
    {"AtTheSemicolon", kDefinition, "  New Point|; a point", true},
    {"CompletionBeforeIt", kCompletion, "  New Po| ; a point", true},
    {"SignatureHelpBeforeIt", kSignature, "  OCall esi::Point.Move, | ; to", true},
    {"SemicolonInDoubleQuotes", kHover, "  invoke Print, \"a;b\", Po|int", true},
    {"SemicolonInSingleQuotes", kDefinition, "  invoke Print, 'a;b', Po|int", true},
    {"DoubledQuoteInAString", kHover, "  invoke Print, 'it''s;', Po|int", true},
    {"QuoteLeftOpen", kHover, "  db \"a;b Po|int", true},
    {"CommentOnAnotherLine", kHover, "; Point\n  New Po|int", true},
};

INSTANTIATE_TEST_SUITE_P(Lines, CommentPositions, testing::ValuesIn(kCommentCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::lsp
