// What the server knows of the framework: the database built for the root
// the client gives (or MORVANE_PATH), exactly as the add-in builds it; go to
// definition and hover over object, interface and member names; and the
// database kept up to date as definition files are saved or change.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework_fixture.h"
#include "lsp/document_uri.h"
#include "lsp_client.h"
#include "objinfo/framework_layout.h"
#include "objinfo/information_database.h"
#include "support/memory_file_system.h"

namespace morvane::lsp {
namespace {

using namespace test_client;
using namespace framework_fixture;

// The file is a file name, turned into a URI when the answer is compared. With an empty file the
// range is not looked at.
struct DefinitionCase {
  const char* name;
  std::string line;  // "|": the cursor
  std::string file;  // empty: no definition
  Range range;
};

class Definitions : public FrameworkFeatures, public testing::WithParamInterface<DefinitionCase> {};

// Ask takes the cursor's bar with the text. The answer is compared whole, so it must be one
// location object, not a list of them. The null check returns early because a case without a file
// has no range to compare.
TEST_P(Definitions, AreWhereTheDatabaseAndTheFileSayTheyAre) {
  const DefinitionCase& c = GetParam();
  Start();
  const Json location = Ask("textDocument/definition", c.line);
  if (c.file.empty()) {
    EXPECT_TRUE(location.is_null()) << location.dump();
    return;
  }
  EXPECT_EQ(location, Json({{"uri", UriOfFileName(c.file)}, {"range", ToJson(c.range)}}));
}

// A range within one line, counted from zero with the end exclusive. In "Object Point" the name
// starts after the seven characters of "Object ", so Name(0, 7, 12) covers just "Point".
Range Name(std::uint32_t line, std::uint32_t start, std::uint32_t end) { return {{line, start}, {line, end}}; }

// The ranges are places in the definition files, not in the asked text. Move and Draw are found in
// Point's own file, while SetColor and dColor come from its ancestor Figure, so these cases tell a
// lookup that stops at the first object from one that climbs. The cases of several lines need
// their Method header: it names the object for ".SetColor", for a bare "SetColor" and for
// "SetObject esi" without an object. The same bare call outside a method finds nothing.
const DefinitionCase kDefinitionCases[] = {
    {"Object", "  OCall esi::Po|int.Move, 1, 2", kPoint, Name(0, 7, 12)},
    {"ObjectAtTheNamesEnd", "  New Point|", kPoint, Name(0, 7, 12)},
    {"ObjectAtTheNamesStart", "  New |Point", kPoint, Name(0, 7, 12)},
    {"OwnMethod", "  OCall esi::Point.Mo|ve, 1, 2", kPoint, Name(2, 15, 19)},
    {"RedefinedMethodIsTheDescendants", "  OCall esi::Point.Dr|aw, hDC", kPoint, Name(1, 17, 21)},
    {"InheritedMethod", "  OCall esi::Point.SetCo|lor, 0", kFigure, Name(3, 15, 23)},
    {"InheritedVariable", "  mov eax, [esi].Point.dCol|or", kFigure, Name(4, 17, 23)},
    {"OwnVariable", "  mov eax, Point.d|X", kPoint, Name(3, 17, 19)},
    {"MethodHeader", "Method Point.Mo|ve, uses esi", kPoint, Name(2, 15, 19)},
    {"AncestorInAnObjectLine", "Object Circle, CircleID, Fig|ure", kFigure, Name(1, 7, 13)},
    {"Interface", "  ICall pShape::ISha|pe.Area, pValue", kShape, Name(3, 16, 22)},
    {"InterfaceMethod", "  ICall pShape::IShape.Ar|ea, pValue", kShape, Name(4, 12, 16)},
    {"InheritedInterfaceMethod", "  ICall pShape::IShape.Query|Interface", kShape, Name(1, 12, 26)},
    {"NamesCompareWithLetterCase", "  New poi|nt", "", {}},
    {"MemberNamesCompareWithLetterCase", "  OCall esi::Point.mo|ve", "", {}},
    {"UnknownMember", "  OCall esi::Point.Jum|p", "", {}},
    {"AncestorCycleEnds", "  OCall esi::Loop1.Nothi|ng", "", {}},
    {"UnknownOwner", "  OCall esi::Nothing.Mo|ve", "", {}},
    {"ImplicitCall", "Method Point.Go\n  SetObject esi, Point\n  OCall esi.Mo|ve", kPoint, Name(2, 15, 19)},
    {"ImplicitVariable", "Method Point.Go\n  SetObject esi\n  mov eax, [esi].dCol|or", kFigure, Name(4, 17, 23)},
    {"SelfCall", "Method Point.Go\n  OCall .SetCo|lor, 1", kFigure, Name(3, 15, 23)},
    {"SelfCallAsAccepted", "Method Point.Go\n  OCall SetCo|lor, 1", kFigure, Name(3, 15, 23)},
    {"SelfCallAsAcceptedOutsideAMethod", "  OCall SetCo|lor, 1", "", {}},
    {"ImplicitWithoutSetObject", "Method Point.Go\n  OCall esi.Mo|ve", "", {}},
    {"NoName", "  mov eax, | ebx", "", {}},
    {"KeywordIsNoName", "  mo|v eax, 1", "", {}},
};

// GoogleTest builds each test's name from the case's name, so names must be unique within the
// table and hold only ASCII letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Names, Definitions, testing::ValuesIn(kDefinitionCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HoverCase {
  const char* name;
  std::string line;
  // The test searches each part after the end of the one before, so a part that is present but too
  // early fails the case.
  std::vector<std::string> parts;  // each in the hover's text, in this order
  // Unlike a DefinitionCase's range, this one lies in the asked text: the name under the cursor,
  // counted with the bar taken out.
  Range range;
};

class Hovers : public FrameworkFeatures, public testing::WithParamInterface<HoverCase> {};

// The object check is an ASSERT because the lines below index into the answer, which a null would
// not allow.
TEST_P(Hovers, SayWhatTheNameIs) {
  const HoverCase& c = GetParam();
  Start();
  const Json hover = Ask("textDocument/hover", c.line);
  ASSERT_TRUE(hover.is_object()) << hover.dump();
  EXPECT_EQ(hover["contents"]["kind"], "markdown");
  EXPECT_EQ(hover["range"], ToJson(c.range));
  const std::string text = hover["contents"]["value"];
  std::size_t at = 0;
  for (const std::string& part : c.parts) {
    const std::size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << "'" << part << "' in:\n" << text;
    // Going on from the end of the match keeps parts from overlapping and holds them to their
    // order.
    at = found + part.size();
  }
}

// The three escaped bytes are the UTF-8 arrow between ancestors, which stand nearest first. The
// space after them is needed too, as a hex escape takes in any hex digit that follows it. As an
// example of a range, in "  OCall esi::Point.Move" the object starts at 13 and its dot is at 18,
// so Move is 19 to 23.
const HoverCase kHoverCases[] = {
    {"Object", "  New Po|int", {"Object Point", "ancestors: Figure \xE2\x86\x92 Primer", kPoint}, Name(0, 6, 11)},
    {"OwnMethod", "  OCall esi::Point.Mo|ve", {"StaticMethod Point.Move, SDWORD, SDWORD", kPoint}, Name(0, 19, 23)},
    {"InheritedMethod", "  OCall esi::Point.Set|Color", {"StaticMethod Figure.SetColor, DWORD",
                                                           "inherited by Point from Figure", kFigure},
     Name(0, 19, 27)},
    {"Variable", "  mov eax, Point.d|X", {"DefineVariable Point.dX, SDWORD, 0", kPoint}, Name(0, 17, 19)},
    {"InterfaceMethod", "  ICall p::IShape.Ar|ea", {"STDMETHOD IShape.Area, :PTR REAL8", kShape}, Name(0, 18, 22)},
    {"Interface", "  ICall p::ISh|ape.Area", {"BEGIN_INTERFACE IShape", "ancestors: IUnknown"}, Name(0, 11, 17)},
    {"SelfCallAsAccepted", "Method Point.Go\n  OCall Mo|ve, 1, 2", {"StaticMethod Point.Move, SDWORD, SDWORD", kPoint},
     Name(1, 8, 12)},
};

INSTANTIATE_TEST_SUITE_P(Names, Hovers, testing::ValuesIn(kHoverCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A register is a word the database has no record of. The answer must be null, not a hover with
// empty text.
TEST_F(FrameworkFeatures, HoverOverNothingKnownIsNull) {
  Start();
  EXPECT_TRUE(Ask("textDocument/hover", "  mov e|ax, 1").is_null());
}

struct RootCase {
  const char* name;
  Json options;
  std::string known;    // an object the database then knows
  std::string unknown;  // and one it does not
};

class FrameworkRoot : public FrameworkFeatures, public testing::WithParamInterface<RootCase> {};

// Both names are asked for. The known one alone would also pass if the server joined the two
// frameworks, or took the wrong root and found the name there too.
TEST_P(FrameworkRoot, IsTheClientsOptionElseMorvanePath) {
  const RootCase& c = GetParam();
  Start(c.options);
  EXPECT_FALSE(Ask("textDocument/definition", "New " + c.known + "|").is_null());
  EXPECT_TRUE(Ask("textDocument/definition", "New " + c.unknown + "|").is_null());
}

// Point stands for the framework at kRoot and Other for the one in the environment. The last four
// cases expect the environment's root: missing options, an empty string, a number and an array all
// count as no choice by the client.
const RootCase kRootCases[] = {
    {"OptionWins", {{"frameworkRoot", kRoot}}, "Point", "Other"},
    {"OptionAsFileUri", {{"frameworkRoot", UriOfFileName(kRoot)}}, "Point", "Other"},
    {"NoOptions", nullptr, "Other", "Point"},
    {"EmptyOption", {{"frameworkRoot", ""}}, "Other", "Point"},
    {"OptionNotAString", {{"frameworkRoot", 3}}, "Other", "Point"},
    {"OptionsNotAnObject", Json::array(), "Other", "Point"},
};

INSTANTIATE_TEST_SUITE_P(Options, FrameworkRoot, testing::ValuesIn(kRootCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A root that cannot be the framework's is named in one warning; the
// server goes on, diagnostics included.
struct UnusableRootCase {
  const char* name;
  Json options;
  std::string warning;  // a part of the one warning; empty: none
};

class UnusableRoots : public FrameworkFeatures, public testing::WithParamInterface<UnusableRootCase> {};

// Strings at namespace scope are initialized in the order of this file, so these roots must stay
// above the table of cases that copies them. Nothing is ever added under kMissingRoot.
const std::string kMissingRoot = Path(kRoot, "/missing");
const std::string kBareRoot = Path(kRoot, "/bare");
// Roots of a framework whose database path, ROOT/Code/RuzIvir.stm, just
// fits in the paths' limit, and one a character too long.
std::string RootOfLength(std::size_t length) {
  // The slash counts as one character, hence the 1 taken off below. For the root "/fw" and a
  // length of 10, six letters follow the slash: 3 + 1 + 6 = 10. The length must be greater than
  // kRoot's, or the unsigned subtraction wraps around.
  std::string directory = "/";
  directory.append(length - kRoot.size() - 1, 'd');
  return Path(kRoot, directory);
}
// The suffix has 17 characters, so were the limit 260, the longest root would have 243 and the one
// too long 244. The path is written out here and must follow any change of the database's name or
// directory.
const std::size_t kLongestRootLength = objinfo::kMaxPathLength - std::string_view("/Code/RuzIvir.stm").size();
const std::string kLongestRoot = RootOfLength(kLongestRootLength);
const std::string kTooLongRoot = RootOfLength(kLongestRootLength + 1);

std::vector<Json> Warnings(const std::vector<Json>& notifications) {
  std::vector<Json> warnings;
  for (const Json& message : notifications) {
    // Picks by method alone and keeps only the params; the caller checks that the type is a
    // warning. Each message needs a method, which Session sees to when it sorts what the server
    // sends.
    if (message["method"] == "window/showMessage") warnings.push_back(message["params"]);
  }
  return warnings;
}

// Uses a session of its own instead of Start, to look at the notifications between the initialize
// answer and "initialized".
TEST_P(UnusableRoots, AreNamedInOneWarning) {
  const UnusableRootCase& c = GetParam();
  // The bare root does hold a definition file, only not below Code, so that it exists as a
  // directory and fails for the missing Code alone.
  files_.AddFile(Path(kBareRoot, "/Objects/Point.inc"), "Object Point, PointID\r\nObjectEnd\r\n");
  // Both long roots hold a complete Code directory. Their length is then the only thing that can
  // set them apart.
  for (const std::string& root : {kLongestRoot, kTooLongRoot}) {
    files_.AddFile(Path(root, "/Code/Objects/Point.inc"), "Object Point, PointID\r\nObjectEnd\r\n");
  }
  Session session(files_);
  session.Result("initialize", InitializeParams(c.options));
  EXPECT_TRUE(session.TakeNotifications().empty());  // said after the answer
  session.Notify("initialized", Json::object());
  const std::vector<Json> warnings = Warnings(session.TakeNotifications());
  if (c.warning.empty()) {
    EXPECT_TRUE(warnings.empty()) << Json(warnings).dump();
  } else {
    ASSERT_EQ(warnings.size(), 1u) << Json(warnings).dump();
    EXPECT_EQ(warnings[0]["type"], 2);  // Warning
    const std::string message = warnings[0]["message"];
    EXPECT_NE(message.find(c.warning), std::string::npos) << message;
    // The log has it too, without the program's name that every log line
    // gets in front (main.cpp).
    const std::string_view speaker = "morvane-lsp: ";
    // This must hold before the prefix is cut off below: substr on a shorter message would throw,
    // and on a differently begun one would compare the wrong text.
    ASSERT_TRUE(message.starts_with(speaker)) << message;
    EXPECT_NE(std::find(session.Log().begin(), session.Log().end(), message.substr(speaker.size())),
              session.Log().end())
        << testing::PrintToString(session.Log());
  }
  const char* const uri = "file:///w/a.asm";
  // The method is written to give exactly one diagnostic, which shows that sources are still
  // checked whatever became of the root.
  session.Open(uri, "Method A.B\r\n  mov ebx, 1\r\nMethodEnd\r\n");
  // This runs the idle work and takes all notifications waiting, so the last check of this test
  // sees only what the save, the second "initialized" and the last idle run bring.
  const Json diagnostics = session.PublishedDiagnostics(uri);
  EXPECT_EQ(diagnostics["diagnostics"].size(), 1u) << diagnostics.dump();
  // Nothing later warns again.
  session.Notify("textDocument/didSave", {{"textDocument", {{"uri", uri}}}});
  // A second "initialized" goes through the step that gave the warning once more; the warning must
  // not be repeated.
  session.Notify("initialized", Json::object());
  session.Idle();
  EXPECT_TRUE(Warnings(session.TakeNotifications()).empty());
}

// The message names the root as a path even where the client gave a URI. kFigure is a file of the
// framework, so it exists and only its kind is wrong. TheLongestRoot and
// TooLongForTheDatabasesPath differ by one character and hold both sides of the limit.
const UnusableRootCase kUnusableRootCases[] = {
    {"Missing", {{"frameworkRoot", kMissingRoot}}, "'" + kMissingRoot + "' does not exist"},
    {"WithoutCode", {{"frameworkRoot", kBareRoot}}, "'" + kBareRoot + "' holds no Code directory"},
    {"MissingAsFileUri", {{"frameworkRoot", UriOfFileName(kMissingRoot)}}, "'" + kMissingRoot + "' does not exist"},
    {"AFile", {{"frameworkRoot", kFigure}}, "'" + kFigure + "' is not a directory"},
    {"TooLongForTheDatabasesPath", {{"frameworkRoot", kTooLongRoot}}, "'" + kTooLongRoot + "' is too long"},
    {"TheLongestRoot", {{"frameworkRoot", kLongestRoot}}, ""},
    {"AFramework", {{"frameworkRoot", kRoot}}, ""},
    {"NoRootAtAll", nullptr, ""},
};

INSTANTIATE_TEST_SUITE_P(Options, UnusableRoots, testing::ValuesIn(kUnusableRootCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds the expected database by calling InformationDatabase directly on a second file system
// with the same framework, then compares the stored bytes with those the server wrote.
TEST_F(FrameworkFeatures, WritesTheDatabaseTheAddInWrites) {
  test_support::MemoryFileSystem addInFiles;
  AddFramework(addInFiles);
  // The lists and the database are given a pointer to the owner, so it is declared first and
  // destroyed last.
  check_tool::CheckOwner owner;
  objinfo::InformationLists lists = objinfo::InformationLists::Create(&owner);
  objinfo::InformationDatabase(&owner, lists, addInFiles).BuildInfoDatabase(kRoot);

  Start();
  const std::string database = objinfo::DatabasePath(kRoot);
  // Without this, a database missing from both file systems would compare equal below.
  ASSERT_TRUE(files_.Contents(database).has_value());
  EXPECT_EQ(files_.Contents(database), addInFiles.Contents(database));
  ASSERT_FALSE(session_.Log().empty());
  EXPECT_NE(session_.Log()[0].find("3 definition files parsed"), std::string::npos) << session_.Log()[0];
}

// The first start leaves its database in files_. A second session over the same files must load
// it, answer from it and leave its contents as they were.
TEST_F(FrameworkFeatures, TheNextStartLoadsTheDatabaseAndParsesNothing) {
  Start();
  const std::string database = objinfo::DatabasePath(kRoot);
  const std::optional<std::string> written = files_.Contents(database);
  test_client::Session next(files_);
  next.Initialize({{"frameworkRoot", kRoot}});
  ASSERT_FALSE(next.Log().empty());
  EXPECT_NE(next.Log()[0].find("database loaded, 0 definition files parsed"), std::string::npos) << next.Log()[0];
  EXPECT_EQ(files_.Contents(database), written);
  next.Open(kSourceUri, "New Point");
  EXPECT_FALSE(next.Result("textDocument/definition", PositionParams(kSourceUri, {0, 5})).is_null());
}

// The session gets neither a frameworkRoot nor a MORVANE_PATH. The framework is there in its
// files, so a server that found a root by itself would be caught.
TEST_F(FrameworkFeatures, WithoutARootThereIsNoDatabase) {
  test_support::MemoryFileSystem files;
  AddFramework(files);
  Session session(files);
  session.Initialize();
  session.Open(kSourceUri, "New Point");
  EXPECT_TRUE(session.Result("textDocument/definition", PositionParams(kSourceUri, {0, 5})).is_null());
  EXPECT_NE(session.Log()[0].find("no database"), std::string::npos);
  // The four files are those AddFramework puts in; a written database would be a fifth.
  EXPECT_EQ(files.FilePaths().size(), 4u);  // nothing written
}

// The file in files_ keeps its old text throughout. Jump exists only in the open document, so
// finding it after the save proves that text was parsed.
TEST_F(FrameworkFeatures, ASavedDefinitionFileIsParsedAgainFromItsOpenText) {
  Start();
  const std::string pointUri = UriOfFileName(kPoint);
  session_.Open(pointUri, std::string(*files_.Contents(kPoint)));
  session_.Notify("textDocument/didChange",
                  {{"textDocument", {{"uri", pointUri}, {"version", 2}}},
                   {"contentChanges", {{{"range", ToJson(Range{{3, 0}, {3, 0}})}, {"text", "  StaticMethod Jump\r\n"}}}}});
  // Edits alone change nothing; the save does.
  EXPECT_TRUE(Ask("textDocument/definition", "OCall esi::Point.Ju|mp").is_null());
  session_.Notify("textDocument/didSave", {{"textDocument", {{"uri", pointUri}}}});
  EXPECT_EQ(Ask("textDocument/definition", "OCall esi::Point.Ju|mp"),
            Json({{"uri", pointUri}, {"range", ToJson(Name(3, 15, 19))}}));
  // The moved line of Move is read from the open text too.
  EXPECT_EQ(Ask("textDocument/definition", "OCall esi::Point.Mo|ve")["range"], ToJson(Name(2, 15, 19)));
  EXPECT_EQ(Ask("textDocument/definition", "mov eax, Point.d|X")["range"], ToJson(Name(4, 17, 19)));
}

#ifdef _WIN32
// Windows compares file names without letter case, and a client may write the drive's colon as
// %3A. The saved text must replace the records of the file the database already has, not add those
// of a second file.
TEST_F(FrameworkFeatures, AFileSpelledOtherwiseIsTheDatabasesOwn) {
  Start();
  // "c:\FW\code\objects\point.inc" is C:\fw\Code\Objects\Point.inc.
  const std::string uri = "file:///c%3A/FW/code/objects/point.inc";
  session_.Open(uri, "Object Point, PointID, Figure\r\n  StaticMethod Jump\r\nObjectEnd\r\n");
  session_.Notify("textDocument/didSave", {{"textDocument", {{"uri", uri}}}});
  EXPECT_FALSE(Ask("textDocument/definition", "OCall esi::Point.Ju|mp").is_null());
  EXPECT_TRUE(Ask("textDocument/definition", "OCall esi::Point.Mo|ve").is_null());  // the old records are gone
}
#endif

// A root the client gives in another spelling than its own file names: the
// database spells the files after the root, the client after the file
// system, and both stand for the same files.
struct RootSpellingCase {
  const char* name;
  std::string root;                     // initializationOptions.frameworkRoot
  // The file system in memory takes differing spellings for different directories, so the test
  // puts Point.inc under each of them.
  std::vector<std::string> spellings;  // of the root, holding the same framework
  std::string clientRoot;               // the root in the client's file names
};

class RootSpellings : public FrameworkFeatures, public testing::WithParamInterface<RootSpellingCase> {};

// The records come from the root's spelling and the save from the client's. If the two were not
// matched, Jump would be added beside the old records and Move would still be found.
TEST_P(RootSpellings, ASavedFilesRecordsAreReplaced) {
  const RootSpellingCase& c = GetParam();
  for (const std::string& spelling : c.spellings) {
    files_.AddFile(Path(spelling, "/Code/Objects/Point.inc"), *files_.Contents(kPoint));
  }
  Start({{"frameworkRoot", c.root}});
  const std::string pointUri = UriOfFileName(Path(c.clientRoot, "/Code/Objects/Point.inc"));
  session_.Open(pointUri, "Object Point, PointID, Figure\r\n  StaticMethod Jump\r\nObjectEnd\r\n");
  session_.Notify("textDocument/didSave", {{"textDocument", {{"uri", pointUri}}}});
  const Json jump = Ask("textDocument/definition", "OCall esi::Point.Ju|mp");
  ASSERT_FALSE(jump.is_null());
  EXPECT_EQ(jump["uri"], pointUri);  // the client's own spelling: no second editor of the file
  EXPECT_TRUE(Ask("textDocument/definition", "OCall esi::Point.Mo|ve").is_null());  // the old records are gone
}

// Read once, before main runs. A relative root stands for a directory below it, so no test may
// change the working directory.
const std::string kHere = std::filesystem::current_path().string();
// A string and not a char, because "." plus a char would be pointer arithmetic instead of joining
// text.
const std::string kSeparator(1, objinfo::kPathSeparator);

const RootSpellingCase kRootSpellingCases[] = {
    {"EndingInASeparator", kRoot + kSeparator, {kRoot + kSeparator}, kRoot},
    {"Relative", "rel", {"rel", kHere + kSeparator + "rel"}, kHere + kSeparator + "rel"},
    {"RelativeWithDot", "." + kSeparator + "rel", {"." + kSeparator + "rel", kHere + kSeparator + "rel"},
     kHere + kSeparator + "rel"},
};

INSTANTIATE_TEST_SUITE_P(Roots, RootSpellings, testing::ValuesIn(kRootSpellingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Figure.inc is not open here, so its text comes from the file system, and only when the client
// reports a change. The types are the protocol's: 2 for changed, 3 for deleted.
TEST_F(FrameworkFeatures, AWatchedFileThatChangedIsParsedAgain) {
  Start();
  files_.AddFile(kFigure, "Object Figure, FigureID\r\n  StaticMethod Clear\r\nObjectEnd\r\n");
  EXPECT_TRUE(Ask("textDocument/definition", "OCall esi::Figure.Cle|ar").is_null());
  session_.Notify("workspace/didChangeWatchedFiles", {{"changes", {{{"uri", UriOfFileName(kFigure)}, {"type", 2}}}}});
  EXPECT_EQ(Ask("textDocument/definition", "OCall esi::Figure.Cle|ar")["range"], ToJson(Name(1, 15, 20)));
  // Point inherits SetColor from Figure, whose new text no longer has it, so the old record must
  // be gone for descendants as well.
  EXPECT_TRUE(Ask("textDocument/definition", "OCall esi::Point.SetCo|lor").is_null());
  files_.RemoveFile(kFigure);
  session_.Notify("workspace/didChangeWatchedFiles", {{"changes", {{{"uri", UriOfFileName(kFigure)}, {"type", 3}}}}});
  EXPECT_TRUE(Ask("textDocument/definition", "New Fig|ure").is_null());
  // Deleting a file takes away its own records only; Point stays known though its ancestor is
  // gone.
  EXPECT_FALSE(Ask("textDocument/definition", "New Poi|nt").is_null());
}

// Opening is enough, with no save and no place below the root. Mine has no Move itself, so the
// first answer climbs from the new record to Point, which came with the framework.
TEST_F(FrameworkFeatures, AnOpenedSourceTheDatabaseDoesNotKnowIsParsed) {
  Start();
  session_.Open("file:///w/Mine.inc", "Object Mine, MineID, Point\r\nObjectEnd\r\n");
  EXPECT_EQ(Ask("textDocument/definition", "OCall esi::Mine.Mo|ve")["range"], ToJson(Name(2, 15, 19)));
  EXPECT_EQ(Ask("textDocument/definition", "New Mi|ne")["uri"], "file:///w/Mine.inc");
}

struct WatchCase {
  const char* name;
  std::string root;
  Json watching;     // capabilities.workspace.didChangeWatchedFiles
  // An object with a base URI and a pattern, or a plain string, depending on what the client
  // supports.
  Json globPattern;  // of the one watcher asked for
};

class Watchers : public FrameworkFeatures, public testing::WithParamInterface<WatchCase> {};

// Calls initialize by hand because the capabilities must be in its params. The request to watch
// may come only after "initialized", and being the sole message it also shows that no warning was
// sent.
TEST_P(Watchers, AskAClientThatCanToWatchTheDefinitionFiles) {
  const WatchCase& c = GetParam();
  // The framework as the root spells it (the file system in memory takes
  // "/fw//Code" for another directory than "/fw/Code").
  files_.AddFile(Path(c.root, "/Code/Objects/Point.inc"), *files_.Contents(kPoint));
  Json params = InitializeParams({{"frameworkRoot", c.root}});
  params["capabilities"] = {{"workspace", {{"didChangeWatchedFiles", c.watching}}}};
  session_.Result("initialize", params);
  session_.Notify("initialized", Json::object());
  const std::vector<Json> sent = session_.TakeNotifications();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["method"], "client/registerCapability");
  const Json& registration = sent[0]["params"]["registrations"][0];
  EXPECT_EQ(registration["method"], "workspace/didChangeWatchedFiles");
  EXPECT_EQ(registration["registerOptions"]["watchers"][0]["globPattern"], c.globPattern);
}

#ifdef _WIN32
// The pattern has forward slashes on Windows too, and a single one before Code even when the root
// ends in a separator.
const char* const kRootGlob = "C:/fw/Code/**/*.{inc,asm}";
#else
const char* const kRootGlob = "/fw/Code/**/*.{inc,asm}";
#endif

const WatchCase kWatchCases[] = {
    {"RelativeToTheRoot", kRoot, {{"dynamicRegistration", true}, {"relativePatternSupport", true}},
     {{"baseUri", UriOfFileName(kRoot)}, {"pattern", "Code/**/*.{inc,asm}"}}},
    // A client without relative patterns gets a pattern of the root's path.
    {"WithoutRelativePatterns", kRoot, {{"dynamicRegistration", true}}, kRootGlob},
    {"RootEndingInASeparator", kRoot + objinfo::kPathSeparator, {{"dynamicRegistration", true}}, kRootGlob},
};

INSTANTIATE_TEST_SUITE_P(Clients, Watchers, testing::ValuesIn(kWatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With no dynamicRegistration announced, the server must send no request to register, and no other
// message either.
TEST_F(FrameworkFeatures, AskNoClientThatCannotToWatch) {
  Start();
  EXPECT_TRUE(session_.TakeNotifications().empty());
}

}  // namespace
}  // namespace morvane::lsp
