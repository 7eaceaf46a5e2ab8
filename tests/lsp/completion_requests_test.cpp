// Completion and signature help through the completion engine: one table
// row per context, the cursor marked with "|".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "check/check_capture.h"
#include "completion/completion_simulator.h"
#include "framework_fixture.h"
#include "lsp/protocol.h"
#include "objinfo/information_database.h"

namespace morvane::lsp {
namespace {

using namespace framework_fixture;

// Asks the server for completion and signature help at a cursor marked in a short source text, and
// compares the JSON answers with fixed expectations. Two parameterized suites run one table row
// per test; the answer is flattened into strings or number pairs so that a whole list is compared
// at once. The single tests take what a row has no field for, such as detail texts and length
// limits. Extra framework files are added before Start(), and requests come after it.
struct CompletionCase {
  const char* name;
  std::string text;
  // "label kind newText" of every item, in order; empty: the answer is null.
  std::vector<std::string> items;
  // Rows that expect null leave it at 0, since the test returns before reading it. The edit's end
  // needs no field because it is the cursor.
  std::uint32_t editStart = 0;  // the text edit's first column (UTF-16)
};

class Completions : public FrameworkFeatures, public testing::WithParamInterface<CompletionCase> {};

// One string per item lets the test compare the whole list, order included, with a single
// EXPECT_EQ. Item() must build the same format.
std::string Shown(const Json& item) {
  return item["label"].get<std::string>() + " " + std::to_string(item["kind"].get<int>()) + " " +
         item["textEdit"]["newText"].get<std::string>();
}

TEST_P(Completions, ListWhatTheEngineLists) {
  const CompletionCase& c = GetParam();
  Start();
  const Json answer = Ask("textDocument/completion", c.text);
  if (c.items.empty()) {
    EXPECT_TRUE(answer.is_null()) << answer.dump();
    return;
  }
  ASSERT_TRUE(answer.is_object()) << answer.dump();
  EXPECT_EQ(answer["isIncomplete"], false);
  std::vector<std::string> shown;
  const Cursor cursor = At(c.text);
  for (const Json& item : answer["items"]) {
    shown.push_back(Shown(item));
    // The edit ends at the cursor even inside a name: for "Point.Se|tColor" it covers columns 19
    // to 21 and leaves "tColor" outside.
    EXPECT_EQ(item["textEdit"]["range"],
              ToJson(Range{{cursor.position.line, c.editStart}, cursor.position}))
        << item.dump();
  }
  EXPECT_EQ(shown, c.items);
  // The engine's order is kept.
  for (std::size_t i = 1; i < answer["items"].size(); ++i) {
    // Clients sort by sortText as text, so the keys must rise strictly as strings; unpadded
    // numbers would fail, because "10" sorts before "9".
    EXPECT_LT(answer["items"][i - 1]["sortText"], answer["items"][i]["sortText"]);
  }
}

constexpr int kMethod = completion_item_kind::kMethod;
constexpr int kClass = completion_item_kind::kClass;
constexpr int kInterface = completion_item_kind::kInterface;
constexpr int kField = completion_item_kind::kField;

std::string Item(const std::string& label, int kind, const std::string& inserted) {
  return label + " " + std::to_string(kind) + " " + inserted;
}

const CompletionCase kCompletionCases[] = {
    {"MembersOwnFirstThenInherited",
     "  OCall esi::Point.|",
     {Item("Draw", kMethod, "Draw, "), Item("Move", kMethod, "Move, "), Item("SetColor", kMethod, "SetColor, "),
      Item("Reset", kMethod, "Reset")},
     19},
    {"PrefixIgnoresLetterCase", "  OCall esi::Point.m|", {Item("Move", kMethod, "Move, ")}, 19},
    {"PrefixAndTheRestOfTheName", "  OCall esi::Point.Se|tColor", {Item("SetColor", kMethod, "SetColor, ")}, 19},
    {"TypesAfterTheCall",
     "  OCall esi::|",
     {Item("Figure", kClass, "Figure."), Item("Point", kClass, "Point."), Item("Loop1", kClass, "Loop1."),
      Item("Loop2", kClass, "Loop2.")},
     13},
    {"TypeTriggeredByColon", "  OCall esi::P|", {Item("Point", kClass, "Point.")}, 13},
    {"NewObject", "  New L|", {Item("Loop1", kClass, "Loop1"), Item("Loop2", kClass, "Loop2")}, 6},
    {"NewObjectParen", "  mov eax, New(Fi|", {Item("Figure", kClass, "Figure")}, 15},
    {"AncestorDeclaration", "Object Circle, CircleID, P|", {Item("Point", kClass, "Point")}, 25},
    {"AncestorCall", "  ACall esi::Point.|",
     {Item("Draw", kMethod, "Draw, "), Item("SetColor", kMethod, "SetColor, "), Item("Reset", kMethod, "Reset")}, 19},
    {"InterfaceTypes", "  ICall pShape::|",
     {Item("IUnknown", kInterface, "IUnknown."), Item("IShape", kInterface, "IShape.")}, 16},
    {"InterfaceMembers", "  ICall pShape::IShape.|",
     {Item("Area", kMethod, "Area, "), Item("QueryInterface", kMethod, "QueryInterface, ")}, 23},
    {"VariablesThroughTheRegister", "Method Point.Go\n  SetObject esi\n  mov eax, [esi].|",
     {Item("dX", kField, "dX"), Item("dColor", kField, "dColor")}, 17},
    {"ImplicitCall", "Method Figure.Go\n  SetObject ebx, Point\n  OCall ebx.Mo|", {Item("Move", kMethod, "Move, ")},
     12},
    {"SelfCall", "Method Point.Go\n  OCall .R|", {Item("Reset", kMethod, "Reset")}, 9},
    {"AncestorSelfCall", "Method Point.Go\n  ACall .|",
     {Item("Draw", kMethod, "Draw, "), Item("SetColor", kMethod, "SetColor, "), Item("Reset", kMethod, "Reset")}, 9},
    {"ImplicitWithoutSetObject", "Method Point.Go\n  OCall esi.|", {}, 0},
    {"UnknownObject", "  OCall esi::Nothing.|", {}, 0},
    {"NothingToComplete", "  mov eax, |", {}, 0},
    {"NoMatch", "  OCall esi::Point.Zz|", {}, 0},
    {"AncestorCycleEnds", "  OCall esi::Loop1.|", {}, 0},
};

// The row's name becomes part of the test's name, so names must be unique within the table and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Contexts, Completions, testing::ValuesIn(kCompletionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameworkFeatures, CompletionItemsSayWhatEachEntryIs) {
  Start();
  const Json items = Ask("textDocument/completion", "  OCall esi::Point.|")["items"];
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0]["detail"], "redefined method of Point: HDC");
  EXPECT_EQ(items[0]["documentation"], kPoint);
  EXPECT_EQ(items[1]["detail"], "static method of Point: SDWORD, SDWORD");
  EXPECT_EQ(items[2]["detail"], "inherited static method of Figure: DWORD");
  EXPECT_EQ(items[2]["documentation"], kFigure);
  EXPECT_EQ(items[3]["detail"], "inherited static method of Figure");
  const Json variables = Ask("textDocument/completion", "Method Point.Go\n  SetObject esi\n  mov eax, [esi].|")["items"];
  EXPECT_EQ(variables[0]["detail"], "variable of Point: SDWORD, 0");
  EXPECT_EQ(variables[1]["detail"], "inherited variable of Figure: DWORD, 0");
  const Json objects = Ask("textDocument/completion", "  New P|")["items"];
  EXPECT_EQ(objects[0]["detail"], "object, ancestor Figure");
}

// The self forms: the edit and the filter (the label) are the name's, and
// the typed dot goes in an edit of its own.
TEST_F(FrameworkFeatures, ASelfCallsItemRemovesTheDotInAnEditOfItsOwn) {
  Start();
  const Json answer = Ask("textDocument/completion", "Method Point.Go\n  OCall .Re|");
  ASSERT_TRUE(answer.is_object()) << answer.dump();
  ASSERT_EQ(answer["items"].size(), 1u);
  const Json expected = {
      {"label", "Reset"},
      {"kind", kMethod},
      {"detail", "inherited static method of Figure"},
      {"sortText", "00000000"},
      {"documentation", kFigure},
      {"textEdit", {{"range", ToJson(Range{{1, 9}, {1, 11}})}, {"newText", "Reset"}}},
      {"additionalTextEdits", {{{"range", ToJson(Range{{1, 8}, {1, 9}})}, {"newText", ""}}}},
  };
  EXPECT_EQ(answer["items"][0], expected) << answer["items"][0].dump();
}

// The line after a client applies an item's edits, the additional ones too
// (none overlaps another, so they go from the last to the first).
std::string Accepted(std::string line, const Json& item) {
  std::vector<Json> edits = {item["textEdit"]};
  for (const Json& edit : item.value("additionalTextEdits", Json::array())) edits.push_back(edit);
  std::sort(edits.begin(), edits.end(), [](const Json& a, const Json& b) {
    return a["range"]["start"]["character"] > b["range"]["start"]["character"];
  });
  for (const Json& edit : edits) {
    const std::size_t start = edit["range"]["start"]["character"];
    const std::size_t end = edit["range"]["end"]["character"];
    line.replace(start, end - start, edit["newText"].get<std::string>());
  }
  return line;
}

struct AcceptanceCase {
  const char* name;
  std::string above;  // the lines before the typed one, each ending in CR LF
  // The keys typed in the add-in; without the "{Esc}" keys, the line.  An
  // Escape closes a list the add-in has open, so that the next character
  // starts the list asked for, as a fresh request does.
  std::string keys;
};

std::string WithoutEscapes(std::string keys) {
  for (std::size_t at; (at = keys.find("{Esc}")) != std::string::npos;) keys.erase(at, 5);
  return keys;
}

class AcceptedItems : public FrameworkFeatures, public testing::WithParamInterface<AcceptanceCase> {};

// Each item, applied, gives the line that choosing the entry in the add-in
// gives: the same engine, typed key by key, then Down to the entry and Tab.
TEST_P(AcceptedItems, InsertWhatTheAddInInserts) {
  const AcceptanceCase& c = GetParam();
  test_support::MemoryFileSystem addInFiles;
  AddFramework(addInFiles);
  check_tool::CheckOwner owner;
  objinfo::InformationLists lists = objinfo::InformationLists::Create(&owner);
  objinfo::InformationDatabase(&owner, lists, addInFiles).BuildInfoDatabase(kRoot);
  Start();
  const std::string typed = WithoutEscapes(c.keys);
  const Json answer = Ask("textDocument/completion", c.above + typed + "|");
  ASSERT_TRUE(answer.is_object()) << answer.dump();
  const auto typedLine = static_cast<std::uint32_t>(std::count(c.above.begin(), c.above.end(), '\n'));
  for (std::size_t index = 0; index < answer["items"].size(); ++index) {
    completion::CompletionSimulator addIn(lists, c.above + "\r\n");
    ASSERT_TRUE(addIn.Start(typedLine + 1));
    std::string keys = c.keys;
    for (std::size_t down = 0; down <= index; ++down) keys += "{Down}";
    keys += "{Tab}";
    std::string error;
    ASSERT_TRUE(addIn.Type(keys, error)) << error;
    const Json& item = answer["items"][index];
    EXPECT_EQ(Accepted(typed, item), addIn.Editor().Lines()[typedLine]) << item.dump();
  }
}

const AcceptanceCase kAcceptanceCases[] = {
    {"SelfCall", "Method Point.Go\r\n", "  OCall ."},
    {"SelfCallWithAPrefix", "Method Point.Go\r\n", "  OCall .Dr"},
    {"AncestorSelfCall", "Method Point.Go\r\n", "  ACall .S"},
    {"Member", "", "  OCall esi::Point{Esc}."},
    {"Type", "", "  OCall esi::"},
    {"InterfaceMember", "", "  ICall pShape::IShape{Esc}."},
    {"ImplicitCall", "Method Figure.Go\r\n  SetObject ebx, Point\r\n", "  OCall ebx.Mo"},
    {"NewObject", "", "  New "},
};

INSTANTIATE_TEST_SUITE_P(Contexts, AcceptedItems, testing::ValuesIn(kAcceptanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameworkFeatures, CompletionCountsUtf16Units) {
  Start();
  // "é" is two bytes and one UTF-16 unit.
  const Json items = Ask("textDocument/completion", "  OCall esi::Point.Mo| ; \xC3\xA9")["items"];
  ASSERT_EQ(items.size(), 1u);
  const Json answer = Ask("textDocument/completion", "; \xC3\xA9\n\xC3\xA9 New Po|");
  ASSERT_TRUE(answer.is_object());
  // In "é New Po" the prefix starts after é, a space, "New" and a space: 1 + 1 + 3 + 1 = 6 units.
  // Counting bytes would give 7 to 9.
  EXPECT_EQ(answer["items"][0]["textEdit"]["range"], ToJson(Range{{1, 6}, {1, 8}}));
}

TEST_F(FrameworkFeatures, ALongListIsCutAndMarkedIncomplete) {
  std::string many;
  for (int i = 0; i < 300; ++i) many += "Object Many" + std::to_string(i) + ", ID\r\nObjectEnd\r\n";
  files_.AddFile(Path(kRoot, "/Code/Objects/Many.inc"), many);
  Start();
  const Json all = Ask("textDocument/completion", "  New Ma|");
  // The prefix matches 300 objects and the list stops at 250. The incomplete mark makes the client
  // ask again as typing goes on, which is how entries past the cut can still be reached.
  EXPECT_EQ(all["isIncomplete"], true);
  ASSERT_EQ(all["items"].size(), 250u);
  EXPECT_EQ(all["items"][0]["label"], "Many0");
  EXPECT_EQ(all["items"][249]["label"], "Many249");
  const Json fewer = Ask("textDocument/completion", "  New Many29|");
  EXPECT_EQ(fewer["isIncomplete"], false);
  EXPECT_EQ(fewer["items"].size(), 11u);  // Many29 and Many290 to Many299
}

TEST_F(FrameworkFeatures, TheArgumentSuffixIsCutAsAcceptingCutsIt) {
  // Accepting appends the suffix one character at a time while the text is
  // shorter than 255 characters.
  const std::string a(253, 'A'), b(254, 'B'), c(255, 'C');
  files_.AddFile(Path(kRoot, "/Code/Objects/Long.inc"), "Object Long, LongID\r\n  StaticMethod " + a +
                                                            ", DWORD\r\n  StaticMethod " + b +
                                                            ", DWORD\r\n  StaticMethod " + c +
                                                            ", DWORD\r\nObjectEnd\r\n");
  Start();
  const Json items = Ask("textDocument/completion", "  OCall esi::Long.|")["items"];
  ASSERT_EQ(items.size(), 3u) << items.dump();
  // The suffix is ", ". From 253 characters both fit (254, then 255); from 254 the comma reaches
  // 255 and the space is dropped; at 255 nothing is added.
  EXPECT_EQ(items[0]["textEdit"]["newText"], a + ", ");
  EXPECT_EQ(items[1]["textEdit"]["newText"], b + ",");
  EXPECT_EQ(items[2]["textEdit"]["newText"], c);
}

TEST_F(FrameworkFeatures, CompletionPastTheEnginesLineCopyIsNull) {
  Start();
  // The two lines differ in indentation alone, 1005 against 1025 characters up to the cursor, so
  // the null below comes from the length. The exact limit is not pinned.
  EXPECT_FALSE(Ask("textDocument/completion", std::string(1000, ' ') + "New P|").is_null());
  EXPECT_TRUE(Ask("textDocument/completion", std::string(1020, ' ') + "New P|").is_null());
}

struct SignatureCase {
  const char* name;
  std::string text;
  std::string label;  // empty: the answer is null
  int activeParameter = 0;
  // Start and end offsets into label, the end exclusive.
  std::vector<std::pair<int, int>> parameters;
};

class Signatures : public FrameworkFeatures, public testing::WithParamInterface<SignatureCase> {};

TEST_P(Signatures, AreTheArgumentTipsText) {
  const SignatureCase& c = GetParam();
  Start();
  const Json help = Ask("textDocument/signatureHelp", c.text);
  if (c.label.empty()) {
    EXPECT_TRUE(help.is_null()) << help.dump();
    return;
  }
  ASSERT_TRUE(help.is_object()) << help.dump();
  ASSERT_EQ(help["signatures"].size(), 1u);
  EXPECT_EQ(help["signatures"][0]["label"], c.label);
  EXPECT_EQ(help["activeSignature"], 0);
  EXPECT_EQ(help["activeParameter"], c.activeParameter);
  std::vector<std::pair<int, int>> parameters;
  for (const Json& parameter : help["signatures"][0]["parameters"]) {
    parameters.emplace_back(parameter["label"][0], parameter["label"][1]);
  }
  EXPECT_EQ(parameters, c.parameters);
}

// "Move(SDWORD, SDWORD)"
const std::vector<std::pair<int, int>> kTwoArguments = {{5, 11}, {13, 19}};
const char* const kMove = "Move(SDWORD, SDWORD)";

const SignatureCase kSignatureCases[] = {
    {"FirstArgument", "  OCall esi::Point.Move, |", kMove, 0, kTwoArguments},
    {"SecondArgument", "  OCall esi::Point.Move, 10, |", kMove, 1, kTwoArguments},
    {"InsideAnArgument", "  OCall esi::Point.Move, 10, 2|0", kMove, 1, kTwoArguments},
    {"ClampedToTheLastArgument", "  OCall esi::Point.Move, 1, 2, 3, |", kMove, 1, kTwoArguments},
    {"InheritedMethod", "  OCall esi::Point.SetColor, |", "SetColor(DWORD)", 0, {{9, 14}}},
    {"OneArgumentClamped", "  OCall esi::Point.SetColor, 1, 2, |", "SetColor(DWORD)", 0, {{9, 14}}},
    {"ImplicitCall", "Method Figure.Go\n  SetObject ebx, Point\n  OCall ebx.Move, 1, |", kMove, 1, kTwoArguments},
    {"SelfCall", "Method Point.Go\n  OCall .Move, |", kMove, 0, kTwoArguments},
    // The self forms as accepting an item writes them, the dot removed.
    {"SelfCallAsAccepted", "Method Point.Go\n  OCall Move, |", kMove, 0, kTwoArguments},
    {"SelfCallAsAcceptedSecondArgument", "Method Point.Go\n  OCall Move, 10, |", kMove, 1, kTwoArguments},
    {"AncestorSelfCallAsAccepted", "Method Point.Go\n  ACall Draw, |", "Draw(HDC)", 0, {{5, 8}}},
    {"AncestorSelfCallListsTheAncestorsOnly", "Method Point.Go\n  ACall Move, |", "", 0, {}},
    {"SelfCallOutsideAMethod", "  OCall Move, |", "", 0, {}},
    {"SelfCallOfAnUnknownMethod", "Method Point.Go\n  OCall Jump, |", "", 0, {}},
    {"InterfaceMethod", "  ICall pShape::IShape.Area, |", "Area(:PTR REAL8)", 0, {{5, 15}}},
    {"AncestorCall", "  ACall esi::Point.Draw, |", "Draw(HDC)", 0, {{5, 8}}},
    {"MethodWithoutArguments", "  OCall esi::Point.Reset, |", "", 0, {}},
    {"UnknownMethod", "  OCall esi::Point.Jump, |", "", 0, {}},
    {"BeforeTheFirstComma", "  OCall esi::Point.Mo|ve, 1", "", 0, {}},
    {"NoCall", "  mov eax, |", "", 0, {}},
    {"NoCommaAfterTheCall", "  OCall esi::Point.Move|", "", 0, {}},
    {"MethodNamesCompareWithLetterCase", "  OCall esi::Point.move, |", "", 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Calls, Signatures, testing::ValuesIn(kSignatureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Argument texts as definition files write them, and as signature help,
// completion details and hovers show them.
struct ArgumentListCase {
  const char* name;
  std::string written;  // after "StaticMethod Go, "
  std::string shown;
  std::vector<std::pair<int, int>> parameters;  // in "Go(" + shown + ")"
};

class ArgumentLists : public FrameworkFeatures, public testing::WithParamInterface<ArgumentListCase> {};

TEST_P(ArgumentLists, ShowEachArgumentTrimmed) {
  const ArgumentListCase& c = GetParam();
  files_.AddFile(Path(kRoot, "/Code/Objects/Args.inc"),
                 "Object Args, ArgsID\r\n  StaticMethod Go, " + c.written + "\r\nObjectEnd\r\n");
  Start();
  const Json help = Ask("textDocument/signatureHelp", "  OCall esi::Args.Go, |");
  ASSERT_TRUE(help.is_object()) << help.dump();
  EXPECT_EQ(help["signatures"][0]["label"], "Go(" + c.shown + ")");
  std::vector<std::pair<int, int>> parameters;
  for (const Json& parameter : help["signatures"][0]["parameters"]) {
    parameters.emplace_back(parameter["label"][0], parameter["label"][1]);
  }
  EXPECT_EQ(parameters, c.parameters);
  const Json items = Ask("textDocument/completion", "  OCall esi::Args.G|")["items"];
  ASSERT_EQ(items.size(), 1u) << items.dump();
  EXPECT_EQ(items[0]["detail"], "static method of Args: " + c.shown);
  const Json hover = Ask("textDocument/hover", "  OCall esi::Args.G|o");
  EXPECT_NE(hover["contents"]["value"].get<std::string>().find("StaticMethod Args.Go, " + c.shown + "\n"),
            std::string::npos)
      << hover.dump();
}

const ArgumentListCase kArgumentListCases[] = {
    {"RunsOfBlanks", "SDWORD,     SDWORD", "SDWORD, SDWORD", {{3, 9}, {11, 17}}},
    {"Tabs", "DWORD\t,\t\tPOINTER", "DWORD, POINTER", {{3, 8}, {10, 17}}},
    {"NoBlanks", "a,b,c", "a, b, c", {{3, 4}, {6, 7}, {9, 10}}},
    {"BlanksInsideAnArgumentStay", ":PTR  REAL8,  x", ":PTR  REAL8, x", {{3, 14}, {16, 17}}},
    {"AnEmptyArgument", "a,,b", "a, , b", {{3, 4}, {6, 6}, {8, 9}}},
    {"TrailingComment", "SDWORD ,  SDWORD   ; to", "SDWORD, SDWORD", {{3, 9}, {11, 17}}},
    // "\xC3\xA9" is two bytes and one UTF-16 unit.
    {"OffsetsInUtf16Units", "\xC3\xA9t\xC3\xA9,  DWORD", "\xC3\xA9t\xC3\xA9, DWORD", {{3, 6}, {8, 13}}},
};

INSTANTIATE_TEST_SUITE_P(Texts, ArgumentLists, testing::ValuesIn(kArgumentListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameworkFeatures, AnnouncesCompletionAndSignatureHelp) {
  const Json result = session_.Result("initialize", test_client::InitializeParams());
  // The characters match the contexts above: "." before members, ":" after a register, a space or
  // "(" after New. The comparison is exact, order included.
  EXPECT_EQ(result["capabilities"]["completionProvider"]["triggerCharacters"], Json({".", ":", " ", "("}));
  EXPECT_EQ(result["capabilities"]["signatureHelpProvider"]["triggerCharacters"], Json({","}));
  EXPECT_EQ(result["capabilities"]["definitionProvider"], true);
  EXPECT_EQ(result["capabilities"]["hoverProvider"], true);
}

}  // namespace
}  // namespace morvane::lsp
