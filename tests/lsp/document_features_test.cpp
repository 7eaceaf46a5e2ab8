// What the server says about open documents: the checks' findings as
// diagnostics (published on open, change and save, cleared on close) and
// the document symbols.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/document_uri.h"
#include "lsp_client.h"
#include "support/memory_file_system.h"

namespace morvane::lsp {
namespace {

using namespace test_client;

// Opens, changes, saves and closes documents through a test session over an in-memory file system,
// and checks the diagnostics that come back and the document symbols given on request.
// PublishedDiagnostics() hands over what the server has sent and then has nothing until something
// new is published, so a test takes one publication before it causes the next. Diagnostics and
// symbol tests share one numbered source text; adding a line to it moves the expected positions of
// both.
const char* const kUri = "file:///w/Shapes.asm";

// Line numbers (0-based) in the comments.
const char* const kShapes =
    "; Shapes\r\n"                                     // 0
    "Object Square, SquareID, Figure\r\n"              // 1
    "  StaticMethod Init, POINTER ; makes it\r\n"      // 2
    "  DefineVariable dSide, DWORD, 0\r\n"             // 3
    "ObjectEnd\r\n"                                    // 4
    "\r\n"                                             // 5
    "Method Square.Grow, uses esi edi, dBy:DWORD\r\n"  // 6
    "  LOCAL dOld:DWORD, dNew:DWORD\r\n"               // 7
    "  SetObject esi\r\n"                              // 8
    "  mov ebx, dBy\r\n"                               // 9
    "  mov dNew, ebx\r\n"                              // 10
    "MethodEnd\r\n"                                    // 11
    "Method Square.\xC3\xA9t\xC3\xA9, uses ebx\r\n"    // 12: a name with two-byte characters
    "  mov ebx, 1\r\n"                                 // 13
    "MethodEnd";                                       // 14

// There is no start column, as findings are expected to cover their line from column 0;
// endCharacter is exclusive and counts UTF-16 units.
struct ExpectedDiagnostic {
  std::uint32_t line;
  std::uint32_t endCharacter;
  int severity;
  std::string message;
};

void ExpectDiagnostics(const Json& published, const std::vector<ExpectedDiagnostic>& expected) {
  // An empty expectation still needs a publication with an empty array; a server that stays silent
  // gives null and fails here.
  ASSERT_TRUE(published.is_object());
  const Json& diagnostics = published["diagnostics"];
  ASSERT_EQ(diagnostics.size(), expected.size()) << diagnostics.dump();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Json& d = diagnostics[i];
    EXPECT_EQ(d["range"], ToJson(Range{{expected[i].line, 0}, {expected[i].line, expected[i].endCharacter}})) << i;
    EXPECT_EQ(d["severity"], expected[i].severity) << i;
    EXPECT_EQ(d["message"], expected[i].message) << i;
    EXPECT_EQ(d["source"], "morvane") << i;
  }
}

class DocumentFeatures : public testing::Test {
 protected:
  void SetUp() override { session_.Initialize(); }

  // Declared before session_, which is constructed from it: members are built in this order and
  // destroyed in reverse.
  test_support::MemoryFileSystem files_;
  Session session_{files_};
};

TEST_F(DocumentFeatures, PublishTheFindingsOfBothChecksOnOpen) {
  session_.Open(kUri, kShapes, 3);
  const Json published = session_.PublishedDiagnostics(kUri);
  EXPECT_EQ(published["version"], 3);
  ExpectDiagnostics(published, {
                                   {6, 43, severity::kError, "unpreserved register ebx in Square.Grow"},
                                   {6, 43, severity::kWarning,
                                    "probable unnecessary register preservation of edi in Square.Grow"},
                                   {6, 43, severity::kWarning, "probable unused variable dOld in Square.Grow"},
                               });
}

TEST_F(DocumentFeatures, FollowIncrementalChanges) {
  session_.Open(kUri, kShapes);
  session_.PublishedDiagnostics(kUri);
  // "uses esi edi" becomes "uses esi ebx", and dOld is used on a new line.
  session_.Notify("textDocument/didChange",
                  {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                   {"contentChanges",
                    {{{"range", ToJson(Range{{6, 29}, {6, 32}})}, {"text", "ebx"}},
                     {{"range", ToJson(Range{{10, 0}, {10, 0}})}, {"text", "  mov dOld, 0\r\n"}}}}});
  const Json published = session_.PublishedDiagnostics(kUri);
  EXPECT_EQ(published["version"], 2);
  ExpectDiagnostics(published, {});
  // The whole text at once.
  session_.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 3}}},
                                             {"contentChanges", {{{"text", "Method A.B\n mov edi, 1\nMethodEnd"}}}}});
  ExpectDiagnostics(session_.PublishedDiagnostics(kUri), {{0, 10, severity::kError, "unpreserved register edi in A.B"}});
}

TEST_F(DocumentFeatures, CountTheHeaderLineInUtf16Units) {
  const std::string text = "Method A.\xF0\x9F\x98\x80\n  mov esi, 1\nMethodEnd";
  session_.Open(kUri, text);
  // "Method A." is 9 units and the emoji a surrogate pair, so the line ends at 11; bytes would
  // give 13 and code points 10.
  ExpectDiagnostics(session_.PublishedDiagnostics(kUri),
                    {{0, 11, severity::kError, "unpreserved register esi in A.\xF0\x9F\x98\x80"}});
}

TEST_F(DocumentFeatures, PublishOnEverySaveAndClearOnClose) {
  session_.Open(kUri, kShapes);
  const Json opened = session_.PublishedDiagnostics(kUri);
  EXPECT_TRUE(session_.PublishedDiagnostics(kUri).is_null());  // nothing new: nothing due
  session_.Notify("textDocument/didSave", {{"textDocument", {{"uri", kUri}}}});
  EXPECT_EQ(session_.PublishedDiagnostics(kUri), opened);
  session_.Notify("textDocument/didClose", {{"textDocument", {{"uri", kUri}}}});
  const std::vector<Json> closed = session_.TakeNotifications();
  ASSERT_EQ(closed.size(), 1u);
  // Closing sends an empty list, which makes the client drop the findings it still shows. The
  // comparison is exact, so a version member would fail it.
  EXPECT_EQ(closed[0]["params"], Json({{"uri", kUri}, {"diagnostics", Json::array()}}));
  EXPECT_TRUE(session_.PublishedDiagnostics(kUri).is_null());
}

TEST_F(DocumentFeatures, CheckOnlySourceFiles) {
  for (const char* uri : {"file:///w/notes.txt", "untitled:Untitled-1"}) {
    session_.Open(uri, kShapes);
    // The same text has three findings as Shapes.asm; here an empty list is published instead.
    ExpectDiagnostics(session_.PublishedDiagnostics(uri), {});
  }
}

TEST_F(DocumentFeatures, ReadTheOpenTextNotTheFileOnDisk) {
  // The text on disk would give a finding for ebx, so the empty result shows that the open text
  // was checked.
  files_.AddFile(FileNameOfUri(kUri), "Method A.B\n mov ebx, 1\nMethodEnd");
  session_.Open(kUri, "Method A.B\nMethodEnd");
  ExpectDiagnostics(session_.PublishedDiagnostics(kUri), {});
}

// A symbol without children has no "children" member at all; a caller adds it to the result where
// needed.
Json Symbol(const std::string& name, int kind, Range range, Range selection) {
  return {{"name", name}, {"kind", kind}, {"range", ToJson(range)}, {"selectionRange", ToJson(selection)}};
}

TEST_F(DocumentFeatures, ListTheMethodBlocksAndObjectsAsSymbols) {
  session_.Open(kUri, kShapes);
  Json square = Symbol("Square", symbol_kind::kClass, {{1, 0}, {4, 9}}, {{1, 7}, {1, 13}});
  square["children"] = {Symbol("Init", symbol_kind::kMethod, {{2, 0}, {2, 39}}, {{2, 15}, {2, 19}}),
                        Symbol("dSide", symbol_kind::kField, {{3, 0}, {3, 32}}, {{3, 17}, {3, 22}})};
  // Method blocks stand beside the object, not among its children, which come from the
  // declarations in its body. The name with two é counts 10 units, 7 to 17; in bytes it would end
  // at 19.
  const Json expected = {square,
                         Symbol("Square.Grow", symbol_kind::kMethod, {{6, 0}, {11, 9}}, {{6, 7}, {6, 18}}),
                         Symbol("Square.\xC3\xA9t\xC3\xA9", symbol_kind::kMethod, {{12, 0}, {14, 9}},
                                {{12, 7}, {12, 17}})};
  EXPECT_EQ(session_.Result("textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}}), expected);
}

struct SymbolCase {
  const char* name;
  std::string text;
  std::vector<std::string> symbols;  // "name@first-last" of each top-level symbol
};

class SymbolBlocks : public testing::TestWithParam<SymbolCase> {};

TEST_P(SymbolBlocks, StandWhereTheirBlocksStand) {
  const SymbolCase& c = GetParam();
  test_support::MemoryFileSystem files;
  Session session(files);
  session.Initialize();
  session.Open(kUri, c.text);
  std::vector<std::string> shown;
  for (const Json& symbol : session.Result("textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}})) {
    shown.push_back(symbol["name"].get<std::string>() + "@" + std::to_string(symbol["range"]["start"]["line"].get<int>()) +
                    "-" + std::to_string(symbol["range"]["end"]["line"].get<int>()));
  }
  EXPECT_EQ(shown, c.symbols);
}

const SymbolCase kSymbolCases[] = {
    {"AbbreviatedKeywords", "Obj A, AID\nO\nM A.Run\nMethodE\n", {"A@0-1", "A.Run@2-3"}},
    {"MethodWithoutEndRunsToTheNextHeader", "Method A.One\n nop\nMethod A.Two\n nop\n", {"A.One@0-1", "A.Two@2-4"}},
    {"ObjectWithoutEndRunsToTheLastLine", "Object A, AID\n StaticMethod Run\n", {"A@0-2"}},
    {"ObjectLineEndsTheBodyAndIsNoHeader", "Object A, AID\nObject B, BID\nObject C, CID\nObjectEnd", {"A@0-1", "C@2-3"}},
    {"InterfacesAreNoSymbols", "BEGIN_INTERFACE IShape, IUnknown\n STDMETHOD Area\nEND_INTERFACE\nObject A", {"A@3-3"}},
    {"HeadersWithoutNamesArePassedOver", "Object\nMethod\nMethodEnd\n; Method A.B\n", {}},
    {"MethodInsideAnUnterminatedObject", "Object A, AID\nMethod A.Run\nMethodEnd\n", {"A@0-3", "A.Run@1-2"}},
    {"CommentBlocksHideHeaders", "COMMENT ~\nMethod A.Hidden\n~\nMethod A.Seen\nMethodEnd", {"A.Seen@3-4"}},
    {"MethodNameAsTheReportsWriteIt", "Method Point, Move\nMethodEnd", {"Point, Mov@0-1"}},
};

INSTANTIATE_TEST_SUITE_P(Texts, SymbolBlocks, testing::ValuesIn(kSymbolCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentFeatures, ReadSymbolsOfAFileThatIsNotOpenFromTheDisk) {
  files_.AddFile(FileNameOfUri(kUri), "Method A.B\r\nMethodEnd\r\n");
  const Json symbols = session_.Result("textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}});
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0]["name"], "A.B");
  // A file that is neither open nor on disk gives an empty array, not null.
  EXPECT_EQ(session_.Result("textDocument/documentSymbol", {{"textDocument", {{"uri", "file:///w/none.asm"}}}}),
            Json::array());
}

}  // namespace
}  // namespace morvane::lsp
