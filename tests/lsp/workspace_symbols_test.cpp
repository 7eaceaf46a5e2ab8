// workspace/symbol over the database: which names a query matches, in
// which order, what each answer says, and the cut at 250.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework_fixture.h"
#include "lsp/document_uri.h"

namespace morvane::lsp {
namespace {

using namespace framework_fixture;

class WorkspaceSymbols : public FrameworkFeatures {
 protected:
  Json Query(std::string_view query) { return session_.Result("workspace/symbol", {{"query", query}}); }
};

struct QueryCase {
  const char* name;
  std::string query;
  std::vector<std::string> names;  // in the answer's order
};

// FrameworkFeatures already brings testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class SymbolQueries : public WorkspaceSymbols, public testing::WithParamInterface<QueryCase> {};

TEST_P(SymbolQueries, MatchTheNamesAndThePartsAfterADot) {
  const QueryCase& c = GetParam();
  Start();
  const Json symbols = Query(c.query);
  ASSERT_TRUE(symbols.is_array()) << symbols.dump();
  std::vector<std::string> names;
  for (const Json& symbol : symbols) names.push_back(symbol["name"]);
  EXPECT_EQ(names, c.names);
}

// A query has to be the start of the full name or of the part after the dot, in any letter case.
// So "mo" finds Point.Move by its second part and "point" by its first, while "ove" and ".mo"
// start neither. The empty query starts every name. Order within a kind is not alphabetical:
// Figure.SetColor stands before Figure.Reset.
const QueryCase kQueryCases[] = {
    {"MemberName", "mo", {"Point.Move"}},
    {"OwnerName", "point", {"Point", "Point.Draw", "Point.Move", "Point.dX"}},
    {"OwnerAndMember", "point.mo", {"Point.Move"}},
    {"WithoutLetterCase", "POINT.MOVE", {"Point.Move"}},
    {"OwnerAndADot", "figure.", {"Figure.Draw", "Figure.SetColor", "Figure.Reset", "Figure.dColor"}},
    // Objects, interfaces, object methods, interface methods, variables.
    {"EveryKindInOrder", "d", {"Figure.Draw", "Point.Draw", "Figure.dColor", "Point.dX"}},
    {"InterfacesAndTheirMethods", "i", {"IUnknown", "IShape", "IUnknown.QueryInterface", "IShape.Area"}},
    {"InterfaceMethod", "area", {"IShape.Area"}},
    {"Everything",
     "",
     {"Figure", "Point", "Loop1", "Loop2", "IUnknown", "IShape", "Figure.Draw", "Figure.SetColor", "Figure.Reset",
      "Point.Draw", "Point.Move", "IUnknown.QueryInterface", "IShape.Area", "Figure.dColor", "Point.dX"}},
    {"InsideAName", "ove", {}},
    {"ADotBeforeTheMember", ".mo", {}},
    {"LongerThanTheName", "point.move.x", {}},
    {"OtherFramework", "other", {}},
};

INSTANTIATE_TEST_SUITE_P(Queries, SymbolQueries, testing::ValuesIn(kQueryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whole objects are compared, so containerName is left out for a symbol without an owner; an empty
// one would not be equal. The kinds are the protocol's numbers: 5 class, 6 method, 8 field, 11
// interface.
Json Symbol(const std::string& name, int kind, const std::string& file, Range range,
            const std::string& container = {}) {
  Json symbol = {{"name", name}, {"kind", kind}, {"location", {{"uri", UriOfFileName(file)}, {"range", ToJson(range)}}}};
  if (!container.empty()) symbol["containerName"] = container;
  return symbol;
}

// Lines and columns count from 0 and the end lies behind the last character: Move at 15 to 19 is
// four characters.
Range Name(std::uint32_t line, std::uint32_t start, std::uint32_t end) { return {{line, start}, {line, end}}; }

TEST_F(WorkspaceSymbols, SayTheKindTheOwnerAndWhereTheDefinitionIs) {
  Start();
  EXPECT_EQ(Query("point.move"), Json({Symbol("Point.Move", 6, kPoint, Name(2, 15, 19), "Point")}));
  EXPECT_EQ(Query("ishape"), Json({Symbol("IShape", 11, kShape, Name(3, 16, 22)),
                                   Symbol("IShape.Area", 6, kShape, Name(4, 12, 16), "IShape")}));
  EXPECT_EQ(Query("dcol"), Json({Symbol("Figure.dColor", 8, kFigure, Name(4, 17, 23), "Figure")}));
  EXPECT_EQ(Query("figure")[0], Symbol("Figure", 5, kFigure, Name(1, 7, 13)));
}

TEST_F(WorkspaceSymbols, AreFoundInTheClientsTextOfAnOpenFile) {
  Start();
  const std::string pointUri = UriOfFileName(kPoint);
  session_.Open(pointUri, std::string(*files_.Contents(kPoint)));
  session_.Notify("textDocument/didChange",
                  {{"textDocument", {{"uri", pointUri}, {"version", 2}}},
                   {"contentChanges", {{{"range", ToJson(Range{{0, 0}, {0, 0}})}, {"text", "\r\n"}}}}});
  EXPECT_EQ(Query("point.mo")[0]["location"]["range"], ToJson(Name(3, 15, 19)));
}

TEST_F(WorkspaceSymbols, AreCutAt250) {
  std::string many;
  for (int i = 0; i < 300; ++i) many += "Object Many" + std::to_string(i) + ", ID\r\nObjectEnd\r\n";
  files_.AddFile(Path(kRoot, "/Code/Objects/Many.inc"), many);
  Start();
  const Json symbols = Query("ma");
  // All 300 added names begin with "Ma"; the first 250 in file order are kept.
  ASSERT_EQ(symbols.size(), 250u);
  EXPECT_EQ(symbols[0]["name"], "Many0");
  EXPECT_EQ(symbols[249]["name"], "Many249");
  EXPECT_EQ(symbols[249]["location"]["range"], ToJson(Name(498, 7, 14)));
}

TEST_F(WorkspaceSymbols, WithoutADatabaseThereAreNone) {
  // Initialize with its own root takes the place of Start() here; the expected answer is an empty
  // array, not null.
  session_.Initialize({{"frameworkRoot", Path(kRoot, "/missing")}});
  EXPECT_EQ(Query(""), Json::array());
}

TEST_F(WorkspaceSymbols, AreAnnounced) {
  const Json result = session_.Result("initialize", test_client::InitializeParams());
  EXPECT_EQ(result["capabilities"]["workspaceSymbolProvider"], true);
}

}  // namespace
}  // namespace morvane::lsp
