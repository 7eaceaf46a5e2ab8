// Quick fixes: the code actions the server offers for the checks' findings,
// and what their edits do to the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lsp_client.h"
#include "support/memory_file_system.h"

namespace morvane::lsp {
namespace {

using namespace test_client;

const char* const kUri = "file:///w/Shapes.asm";

const char* const kShapes =
    "Method Square.Grow, uses esi edi, dBy:DWORD\r\n"  // 0
    "  LOCAL dOld:DWORD, dNew:DWORD ; both\r\n"        // 1
    "  mov esi, dBy\r\n"                               // 2
    "  mov ebx, dBy\r\n"                               // 3
    "  mov dNew, ebx\r\n"                              // 4
    "MethodEnd\r\n"                                    // 5
    "Method Square.\xC3\xA9t\xC3\xA9\r\n"              // 6: a name with two-byte characters
    "  mov edi, 1\r\n"                                 // 7
    "MethodEnd";                                       // 8

class CodeActions : public testing::Test {
 protected:
  void SetUp() override {
    session_.Initialize();
    session_.Open(kUri, kShapes);
    published_ = session_.PublishedDiagnostics(kUri)["diagnostics"];
  }

  Json Actions(Range range, Json context = {{"diagnostics", Json::array()}}) {
    return session_.Result("textDocument/codeAction",
                           {{"textDocument", {{"uri", kUri}}}, {"range", ToJson(range)}, {"context", std::move(context)}});
  }

  // The document's text after the action's edits.
  static std::string Edited(const Json& action) {
    TextDocument document(kUri, "/w/Shapes.asm", 1, kShapes);
    const Json& edits = action["edit"]["changes"][kUri];
    // From the last to the first, each in the positions of the text before.
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
      const Json& range = (*edit)["range"];
      document.Apply({{range["start"]["line"], range["start"]["character"]}, {range["end"]["line"], range["end"]["character"]}},
                     (*edit)["newText"].get<std::string>());
    }
    return document.Text();
  }

  // The published diagnostic with that message.
  Json Published(const Json& message) const {
    for (const Json& diagnostic : published_) {
      if (diagnostic["message"] == message) return diagnostic;
    }
    return nullptr;
  }

  test_support::MemoryFileSystem files_;
  Session session_{files_};
  Json published_;
};

TEST_F(CodeActions, AreAdvertisedAsQuickFixes) {
  test_support::MemoryFileSystem files;
  Session session(files);
  const Json result = session.Result("initialize", InitializeParams());
  EXPECT_EQ(result["capabilities"]["codeActionProvider"], Json({{"codeActionKinds", {"quickfix"}}}));
}

TEST_F(CodeActions, OneQuickFixPerFindingOfTheHeaderWithTheClientsDiagnostic) {
  // The client's own members come back with its diagnostic.
  Json sent = published_;
  for (Json& diagnostic : sent) diagnostic["data"] = diagnostic["message"];
  const Json actions = Actions({{0, 5}, {0, 5}}, {{"diagnostics", sent}});
  ASSERT_EQ(actions.size(), 3u) << actions.dump();
  const std::string titles[] = {"Preserve ebx in the uses clause", "Remove edi from the uses clause",
                                "Remove the unused local dOld"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(actions[i]["title"], titles[i]);
    EXPECT_EQ(actions[i]["kind"], "quickfix");
    EXPECT_EQ(actions[i]["isPreferred"], true);
    ASSERT_EQ(actions[i]["diagnostics"].size(), 1u);
    Json expected = Published(actions[i]["diagnostics"][0]["message"]);
    expected["data"] = expected["message"];
    EXPECT_EQ(actions[i]["diagnostics"][0], expected);
  }
  const std::string rest = std::string(kShapes).substr(std::string(kShapes).find("  mov esi"));
  EXPECT_EQ(Edited(actions[0]), "Method Square.Grow, uses esi edi ebx, dBy:DWORD\r\n"
                                "  LOCAL dOld:DWORD, dNew:DWORD ; both\r\n" + rest);
  EXPECT_EQ(Edited(actions[1]), "Method Square.Grow, uses esi, dBy:DWORD\r\n"
                                "  LOCAL dOld:DWORD, dNew:DWORD ; both\r\n" + rest);
  EXPECT_EQ(Edited(actions[2]), "Method Square.Grow, uses esi edi, dBy:DWORD\r\n"
                                "  LOCAL dNew:DWORD ; both\r\n" + rest);
}

TEST_F(CodeActions, CarryTheServersDiagnosticWhenTheClientSendsNone) {
  const Json actions = Actions({{0, 0}, {0, 0}});
  ASSERT_EQ(actions.size(), 3u);
  for (const Json& action : actions) EXPECT_EQ(action["diagnostics"][0], Published(action["diagnostics"][0]["message"]));
}

TEST_F(CodeActions, CountColumnsInUtf16Units) {
  const Json actions = Actions({{6, 0}, {6, 3}});
  ASSERT_EQ(actions.size(), 1u);
  const Json& edit = actions[0]["edit"]["changes"][kUri][0];
  // After "Method Square.été": 17 units, 19 bytes.
  EXPECT_EQ(edit["range"], ToJson(Range{{6, 17}, {6, 17}}));
  EXPECT_EQ(edit["newText"], ", uses edi");
  EXPECT_NE(Edited(actions[0]).find("Method Square.\xC3\xA9t\xC3\xA9, uses edi\r\n  mov edi, 1"), std::string::npos);
}

TEST_F(CodeActions, FollowTheRequestedRangeAndKinds) {
  EXPECT_EQ(Actions({{2, 0}, {5, 0}}), Json::array());                // no header in it
  EXPECT_EQ(Actions({{1, 0}, {7, 0}}).size(), 1u);                    // the second header
  EXPECT_EQ(Actions({{0, 0}, {8, 0}}).size(), 4u);                    // both
  EXPECT_EQ(Actions({{0, 0}, {0, 0}}, {{"diagnostics", Json::array()}, {"only", {"refactor"}}}), Json::array());
  EXPECT_EQ(Actions({{0, 0}, {0, 0}}, {{"diagnostics", Json::array()}, {"only", {"quickfix"}}}).size(), 3u);
}

TEST_F(CodeActions, AppliedFixTakesTheDiagnosticAway) {
  const Json actions = Actions({{0, 0}, {0, 0}});
  const Json& edits = actions[0]["edit"]["changes"][kUri];
  Json changes = Json::array();
  for (const Json& edit : edits) changes.push_back({{"range", edit["range"]}, {"text", edit["newText"]}});
  session_.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 2}}}, {"contentChanges", changes}});
  const Json diagnostics = session_.PublishedDiagnostics(kUri)["diagnostics"];
  ASSERT_EQ(diagnostics.size(), published_.size() - 1);
  for (const Json& diagnostic : diagnostics) EXPECT_NE(diagnostic["message"], actions[0]["diagnostics"][0]["message"]);
}

TEST_F(CodeActions, NoneForAFixThatIsRefused) {
  session_.Open(kUri, "Method A.B, uses esi\n  .if esi == 0\n  .endif\nMethodEnd\n", 2);
  EXPECT_EQ(session_.PublishedDiagnostics(kUri)["diagnostics"].size(), 1u);
  EXPECT_EQ(Actions({{0, 0}, {0, 0}}), Json::array());
}

TEST_F(CodeActions, NoneForFilesTheChecksPassOver) {
  session_.Open("file:///w/notes.txt", kShapes);
  EXPECT_EQ(session_.Result("textDocument/codeAction", {{"textDocument", {{"uri", "file:///w/notes.txt"}}},
                                                        {"range", ToJson(Range{{0, 0}, {0, 0}})},
                                                        {"context", {{"diagnostics", Json::array()}}}}),
            Json::array());
}

TEST_F(CodeActions, AskForAnOpenDocument) {
  const Json answer = session_.Call("textDocument/codeAction", {{"textDocument", {{"uri", "file:///w/closed.asm"}}},
                                                                {"range", ToJson(Range{{0, 0}, {0, 0}})},
                                                                {"context", Json::object()}});
  EXPECT_EQ(answer["error"]["code"], error_code::kInvalidParams);
}

}  // namespace
}  // namespace morvane::lsp
