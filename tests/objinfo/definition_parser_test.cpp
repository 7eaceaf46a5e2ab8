// The definition parser: the worked example as written, keyword matching on
// first words (abbreviations, letter case, keyword order), headers and
// bodies, rest-of-line texts, the file record, the file filter, an editor's
// text, and faults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "objinfo/definition_parser.h"
#include "objinfo/information_lists.h"
#include "support/information_summary.h"
#include "support/memory_editor_text.h"
#include "support/memory_file_system.h"

namespace morvane::objinfo {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using test_support::FileLines;
using test_support::MemoryEditorLookup;
using test_support::MemoryFileSystem;
using test_support::RecordLines;

// Lines joined with CR LF, as the framework's files are written.
std::string Text(const std::vector<std::string_view>& lines) {
  std::string text;
  for (const std::string_view line : lines) {
    text.append(line);
    text.append("\r\n");
  }
  return text;
}

// Each test starts with fresh lists, no files and no editors, while repeated Parse calls within
// one test add to the same lists.
class DefinitionParserTest : public ::testing::Test {
 protected:
  // Gives back the parser's own result. The tests expect 1 even for a filtered, missing or failing
  // file, so it does not tell whether anything was read; the lists do.
  std::uint32_t Parse(std::string_view path, std::uint64_t time = 0) {
    return ParseDefinitionFile(lists_, DefinitionSources{&owner_, files_, &editors_}, path, time);
  }
  // Parses text as the file a.inc.
  std::vector<std::string> Records(const std::vector<std::string_view>& lines) {
    files_.AddFile("a.inc", Text(lines));
    EXPECT_EQ(Parse("a.inc"), 1u);
    return RecordLines(lists_);
  }

  // Declared ahead of lists_ because members are set up in this order and lists_ is created with
  // its address. Destruction runs in reverse, so the owner also outlives the lists.
  ObjectBase owner_;
  InformationLists lists_ = InformationLists::Create(&owner_);
  MemoryFileSystem files_;
  MemoryEditorLookup editors_;
};

// The Event line leaves no record, the comment after POINTER is cut off, and the name after the
// object's identifier becomes its ancestor.
TEST_F(DefinitionParserTest, TheWorkedExample) {
  files_.AddFile("C:/fw/Code/Objects/Point.inc", Text({
                                                     "Object Point, PointID, Figure",
                                                     "StaticMethod Init, POINTER ; creates it",
                                                     "DynamicMethod Move, SDWORD, SDWORD",
                                                     "DefineVariable dX, SDWORD, 0",
                                                     "Event Moved",
                                                     "ObjectEnd",
                                                     "BEGIN_INTERFACE IShape, IUnknown",
                                                     "STDMETHOD Area, :PTR REAL8",
                                                     "END_INTERFACE",
                                                 }));
  // The time has bits set in both 32-bit halves, so losing either half would change the decimal
  // value expected below.
  EXPECT_EQ(Parse("C:/fw/Code/Objects/Point.inc", 0x01D9'0000'1234'5678), 1u);
  EXPECT_THAT(FileLines(lists_), ElementsAre("file C:/fw/Code/Objects/Point.inc time 133137664289560184 current 1"));
  // RecordLines groups by kind, in the order objects, methods, variables, interfaces, interface
  // methods. Within a kind the order of parsing stays.
  EXPECT_THAT(RecordLines(lists_), ElementsAre("object Point : Figure (C:/fw/Code/Objects/Point.inc)",
                                               "method 1 Point.Init [POINTER] (C:/fw/Code/Objects/Point.inc)",
                                               "method 2 Point.Move [SDWORD, SDWORD] (C:/fw/Code/Objects/Point.inc)",
                                               "variable 1 Point.dX [SDWORD, 0] (C:/fw/Code/Objects/Point.inc)",
                                               "interface IShape : IUnknown (C:/fw/Code/Objects/Point.inc)",
                                               "interface method IShape.Area [:PTR REAL8] (C:/fw/Code/Objects/Point.inc)"));
  // Every record refers to the one FileInfo, and none has an icon yet.
  const FileInfo* file = lists_.Files->Items()[0].get();
  for (const auto& record : lists_.Methods->Items()) {
    EXPECT_EQ(record->File, file);
    EXPECT_EQ(record->IconIndex, kNoIcon);
  }
  EXPECT_EQ(lists_.Objects->Items()[0]->File, file);
  EXPECT_EQ(lists_.Variables->Items()[0]->File, file);
  EXPECT_EQ(lists_.Interfaces->Items()[0]->File, file);
  EXPECT_EQ(lists_.InterfaceMethods->Items()[0]->File, file);
  EXPECT_EQ(lists_.Objects->Items()[0]->IconIndex, kNoIcon);
}

// The text recorded after a name ends at the last semicolon, without the blanks before it: "Init,
// a ; b ; c" gives "a ; b". With no semicolon, trailing blanks stay, as in "x, y  ". After a
// quoted text the recorded part starts at the next comma, so szName keeps ", 0".
struct ParseCase {
  const char* name;
  // An object header reads name, identifier, ancestor, but an interface header reads name,
  // ancestor. The ancestor is therefore the third field in "Obj Point, PointID, Figure" and the
  // second in "B IShape, IUnknown, Ignored". A header without a name gives no record, and neither
  // do the members after it.
  std::vector<std::string_view> lines;
  // The number is the kind: 1 static, 2 dynamic, 3 interface and 4 redefined for methods, 1
  // defined and 2 redefined for variables. StaticAbstract and DynamicAbstract share the number of
  // their plain forms, while InterfaceAbstract, ObsoleteMethod and Event lines give no record. The
  // square brackets are missing when no text was recorded.
  std::vector<std::string> records;
};

// Adds just WithParamInterface to the fixture, since TestWithParam would bring in a second
// ::testing::Test base.
class ParseCases : public DefinitionParserTest, public ::testing::WithParamInterface<ParseCase> {};

// The match is exact in number and order, so an empty list asserts that nothing was recorded.
TEST_P(ParseCases, GiveTheirRecords) { EXPECT_THAT(Records(GetParam().lines), ElementsAreArray(GetParam().records)); }

// A first word matches a keyword when it is a prefix of it in the same letter case. Where it fits
// several, the order of the keywords decides: D gives a dynamic method and not a variable,
// Redefine a method of kind 4. Inside a body the word Object counts as a short ObjectEnd, so after
// "Object P" the line "Object Q" only closes P: no Q is recorded, and method b after it gives
// nothing. Longer words such as ObjectEnds match no keyword and leave the body open.
INSTANTIATE_TEST_SUITE_P(
    Definitions, ParseCases,
    ::testing::Values(
        ParseCase{"HeaderWithOnlyAName", {"Object Point"}, {"object Point (a.inc)"}},
        ParseCase{"HeaderWithNameAndIdentifier", {"Object Point, PointID"}, {"object Point (a.inc)"}},
        ParseCase{"HeaderWithoutAName", {"Object", "Object .,PointID, Figure", "StaticMethod Init"}, {}},
        ParseCase{"AbbreviatedKeywords",
                  {"Obj Point, PointID, Figure", "Static Init, POINTER", "Redefine Done", "D Draw, HDC",
                   "I Query, REFIID", "StaticA Area", "DynamicA Paint, HDC", "Def dX, SDWORD, 0",
                   "RedefineV dY, SDWORD, 1", "ObjectEn", "O Line", "S Length", "Ob"},
                  {"object Point : Figure (a.inc)", "object Line (a.inc)", "method 1 Point.Init [POINTER] (a.inc)",
                   "method 4 Point.Done (a.inc)", "method 2 Point.Draw [HDC] (a.inc)",
                   "method 3 Point.Query [REFIID] (a.inc)", "method 1 Point.Area (a.inc)",
                   "method 2 Point.Paint [HDC] (a.inc)", "method 1 Line.Length (a.inc)",
                   "variable 1 Point.dX [SDWORD, 0] (a.inc)", "variable 2 Point.dY [SDWORD, 1] (a.inc)"}},
        ParseCase{"EveryMemberKeyword",
                  {"Object P", "StaticMethod a", "StaticAbstract b", "DynamicMethod c", "DynamicAbstract d",
                   "InterfaceMethod e", "RedefineMethod f", "DefineVariable g", "RedefineVariable h",
                   "InterfaceAbstract i", "ObsoleteMethod j", "Event k", "ObjectEnd"},
                  {"object P (a.inc)", "method 1 P.a (a.inc)", "method 1 P.b (a.inc)", "method 2 P.c (a.inc)",
                   "method 2 P.d (a.inc)", "method 3 P.e (a.inc)", "method 4 P.f (a.inc)",
                   "variable 1 P.g (a.inc)", "variable 2 P.h (a.inc)"}},
        ParseCase{"KeywordsKeepTheirLetterCase",
                  {"object P", "OBJECT Q", "Object R", "staticmethod a", "StaticMethod b", "objectend",
                   "StaticMethod c", "ObjectEnd", "begin_interface I"},
                  {"object R (a.inc)", "method 1 R.b (a.inc)", "method 1 R.c (a.inc)"}},
        ParseCase{"LongerWordsAreNoKeyword",
                  {"ObjectEnd X", "Objects Y", "Object P", "StaticMethods a", "StaticMethod b", "ObjectEnds",
                   "StaticMethod c", "ObjectEnd"},
                  {"object P (a.inc)", "method 1 P.b (a.inc)", "method 1 P.c (a.inc)"}},
        ParseCase{"OnlyFirstWordsCount",
                  {"  mov Object, eax", "Object P", "  invoke StaticMethod, x", "ObjectEnd", "x BEGIN_INTERFACE I"},
                  {"object P (a.inc)"}},
        ParseCase{"AMemberWithoutAName", {"Object P", "StaticMethod", "DefineVariable ; none", "ObjectEnd"},
                  {"object P (a.inc)"}},
        ParseCase{"ACommentAfterTheNameGivesNoArguments",
                  {"Object P", "StaticMethod Init ; creates it", "StaticMethod Done;", "ObjectEnd"},
                  {"object P (a.inc)", "method 1 P.Init (a.inc)", "method 1 P.Done (a.inc)"}},
        ParseCase{"ArgumentsUpToTheLastSemicolon",
                  {"Object P", "StaticMethod Init, a ; b ;\tc", "StaticMethod Move, x, y  \t; moves",
                   "StaticMethod Keep, x, y  ", "ObjectEnd"},
                  {"object P (a.inc)", "method 1 P.Init [a ; b] (a.inc)", "method 1 P.Move [x, y] (a.inc)",
                   "method 1 P.Keep [x, y  ] (a.inc)"}},
        ParseCase{"AWordObjectEndsTheBody",
                  {"Object P", "StaticMethod a", "Object Q", "StaticMethod b", "ObjectEnd"},
                  {"object P (a.inc)", "method 1 P.a (a.inc)"}},
        ParseCase{"ABodyRunningToTheEndOfTheFileKeepsItsMembers",
                  {"Object P, PID, Base", "StaticMethod a, DWORD", "DefineVariable v, DWORD, 0"},
                  {"object P : Base (a.inc)", "method 1 P.a [DWORD] (a.inc)", "variable 1 P.v [DWORD, 0] (a.inc)"}},
        ParseCase{"AQuotedTextStartsTheDefinitionAtTheCommaAfterIt",
                  {"Object P", "DefineVariable szName, \"Point; or not\", 0", "DefineVariable c, 'x'",
                   "ObjectEnd"},
                  {"object P (a.inc)", "variable 1 P.szName [, 0] (a.inc)", "variable 1 P.c (a.inc)"}},
        ParseCase{"BlankCommentAndPunctuationLinesAreSkippedInBodies",
                  {"", "; Object Q", "Object P", "", "  ; StaticMethod x", ".if eax", "\tStaticMethod a", "ObjectEnd"},
                  {"object P (a.inc)", "method 1 P.a (a.inc)"}},
        ParseCase{"CommentBlocksAreSkipped",
                  {"COMMENT ~", "Object Hidden", "~", "Object P", "COMMENT *", "StaticMethod hidden", "*",
                   "StaticMethod a", "ObjectEnd"},
                  {"object P (a.inc)", "method 1 P.a (a.inc)"}},
        ParseCase{"InterfaceBodies",
                  {"BEGIN_INTERFACE IUnknown", "STDMETHOD QueryInterface, :REFIID, :PTR PVOID",
                   "STDMETHOD", "StaticMethod NotHere", "S AddRef", "END_INTERFACE", "STDMETHOD Outside",
                   "B IShape, IUnknown, Ignored", "STDMETHOD Area, :PTR REAL8 ; the area", "END"},
                  {"interface IUnknown (a.inc)", "interface IShape : IUnknown (a.inc)",
                   "interface method IUnknown.QueryInterface [:REFIID, :PTR PVOID] (a.inc)",
                   "interface method IUnknown.AddRef (a.inc)", "interface method IShape.Area [:PTR REAL8] (a.inc)"}},
        ParseCase{"AnInterfaceHeaderWithoutAName", {"BEGIN_INTERFACE", "STDMETHOD Area", "END_INTERFACE"}, {}},
        ParseCase{"NoDefinitions", {"; nothing here", "mov eax, 1", "ObjectEnd", "END_INTERFACE"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefinitionParserTest, OneFileInfoPerFileMadeAtItsFirstHeader) {
  files_.AddFile("a.inc", Text({"; Point and Line", "Object Point", "ObjectEnd", "BEGIN_INTERFACE I", "END_INTERFACE",
                                "Object Line"}));
  files_.AddFile("b.inc", Text({"mov eax, ebx"}));
  Parse("a.inc", 7);
  Parse("b.inc", 8);
  // The file b.inc was parsed as well, but it has no header and so leaves no file record.
  EXPECT_THAT(FileLines(lists_), ElementsAre("file a.inc time 7 current 1"));
  ASSERT_EQ(lists_.Objects->Count(), 2u);
  EXPECT_EQ(lists_.Objects->Items()[0]->File, lists_.Objects->Items()[1]->File);
  EXPECT_EQ(lists_.Interfaces->Items()[0]->File, lists_.Objects->Items()[0]->File);
}

TEST_F(DefinitionParserTest, AKnownPathKeepsItsFileInfoAndTime) {
  files_.AddFile("a.inc", Text({"Object Point"}));
  Parse("a.inc", 7);
  const FileInfo* file = lists_.Files->Items()[0].get();
  // The path is already in the file list, so that entry is reused and the new time 9 is dropped.
  // The object is recorded a second time; a caller that wants a fresh state has to remove the old
  // records itself.
  Parse("a.inc", 9);
  EXPECT_THAT(FileLines(lists_), ElementsAre("file a.inc time 7 current 1"));
  ASSERT_EQ(lists_.Objects->Count(), 2u);  // the parser never removes
  EXPECT_EQ(lists_.Objects->Items()[1]->File, file);
}

TEST_F(DefinitionParserTest, FilesKeepTheirOrderByPathAndTwoObjectsOfOneNameBothStay) {
  files_.AddFile("b.inc", Text({"Object Point, PointID, B"}));
  files_.AddFile("a.inc", Text({"Object Point, PointID, A"}));
  files_.AddFile("B.inc", Text({"Object Point"}));
  Parse("b.inc");
  Parse("a.inc");
  Parse("B.inc");
  // Paths sort by byte value, which puts the capital B (66) ahead of a (97) and b (98). The
  // records below stay in the order of parsing.
  EXPECT_THAT(FileLines(lists_),
              ElementsAre("file B.inc time 0 current 1", "file a.inc time 0 current 1", "file b.inc time 0 current 1"));
  EXPECT_THAT(RecordLines(lists_), ElementsAre("object Point : B (b.inc)", "object Point : A (a.inc)",
                                               "object Point (B.inc)"));
  // Three objects are now named Point, and the lookup gives the one parsed first, from b.inc.
  EXPECT_EQ(lists_.FindObjectInfo("Point")->AncestorName.View(), "B");
}

TEST(DefinitionFileFilter, ReadsLowerCaseAsmAndIncButNeverWindowsInc) {
  struct Row {
    const char* path;
    // Passed in rather than taken from kPathSeparator, so the rules for both separators run on
    // each platform.
    char separator;
    bool parsed;
  };
  // The extension check takes the text from the last dot and looks at how it begins. That accepts
  // a.incl, and also dir.asm/Makefile, whose last dot lies in the directory name. The windows.inc
  // spellings are left out when they directly follow the given separator; a bare Windows.inc,
  // MyWindows.inc or a path written with the other separator is parsed.
  const Row rows[] = {
      {"a.inc", '/', true},
      {"a.asm", '/', true},
      {"/fw/Code/Objects/Point.inc", '/', true},
      {"a.INC", '/', false},
      {"a.Asm", '/', false},
      {"a.incl", '/', true},  // the text from the last dot begins with .inc
      {"a.in", '/', false},
      {"a.txt", '/', false},
      {"Makefile", '/', false},
      {"dir.asm/Makefile", '/', true},
      {"/fw/Code/Windows.inc", '/', false},
      {"/fw/Code/WINDOWS.inc", '/', false},
      {"/fw/Code/windows.inc", '/', false},
      {"/fw/Code/MyWindows.inc", '/', true},
      {"Windows.inc", '/', true},  // no separator before it
      {"C:\\masm32\\include\\windows.inc", '\\', false},
      {"C:\\masm32\\include\\windows.inc", '/', true},
      {"/fw/Code/Windows.inc", '\\', true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(IsDefinitionFilePath(row.path, row.separator), row.parsed);
  }
}

TEST_F(DefinitionParserTest, AFilteredFileIsNotEvenOpened) {
  files_.AddFile("A.INC", Text({"Object Point"}));
  // The filter needs a separator before Windows.inc to leave it out, and kPathSeparator supplies
  // the right one on either platform.
  files_.AddFile(std::string(1, kPathSeparator) + "Windows.inc", Text({"Object Point"}));
  EXPECT_EQ(Parse("A.INC"), 1u);
  EXPECT_EQ(Parse(std::string(1, kPathSeparator) + "Windows.inc"), 1u);
  // Both files hold a header, so it takes this check to show that the filter acts before any file
  // access.
  EXPECT_THAT(files_.OpenedPaths(), IsEmpty());
  EXPECT_THAT(RecordLines(lists_), IsEmpty());
}

TEST_F(DefinitionParserTest, AFileThatCannotBeReadGivesNothing) {
  // An unreadable file is no error for the caller: the result is still 1, and with no header read
  // no file record is made.
  EXPECT_EQ(Parse("missing.inc"), 1u);
  EXPECT_THAT(FileLines(lists_), IsEmpty());
  EXPECT_FALSE(files_.HasFile("missing.inc"));  // and none was created
}

TEST_F(DefinitionParserTest, AnEditorsTextWinsOverTheDisk) {
  files_.AddFile("a.inc", Text({"Object OnDisk"}));
  // The editor's text replaces the file as a whole. The two are not merged, so OnDisk gives no
  // record.
  editors_.Open("a.inc", {"Object InEditor", "StaticMethod Unsaved, DWORD", "ObjectEnd"});
  Parse("a.inc");
  EXPECT_THAT(RecordLines(lists_),
              ElementsAre("object InEditor (a.inc)", "method 1 InEditor.Unsaved [DWORD] (a.inc)"));
  EXPECT_THAT(files_.OpenedPaths(), IsEmpty());
}

// An editor whose text breaks down at a given line.
class FailingEditorText final : public ports::EditorText {
 public:
  FailingEditorText(std::vector<std::string> lines, std::uint32_t failingLine)
      : text_(std::move(lines)), failingLine_(failingLine) {}
  std::uint32_t LineCount() override { return text_.LineCount(); }
  std::uint32_t LineStart(std::uint32_t line) override { return text_.LineStart(line); }
  std::uint32_t LineLength(std::uint32_t charIndex) override { return text_.LineLength(charIndex); }
  // Only this call throws. Line counts and lengths still work, so the fault arises in the middle
  // of the parse, after earlier lines were read.
  std::uint32_t GetLine(std::uint32_t line, std::span<char> destination) override {
    if (line == failingLine_) throw std::runtime_error("the editor went away");
    return text_.GetLine(line, destination);
  }

 private:
  test_support::MemoryEditorText text_;
  std::uint32_t failingLine_;
};

class FailingEditorLookup final : public ports::EditorLookup {
 public:
  std::unique_ptr<ports::EditorText> FindEditorByFile(std::string_view) override {
    return std::make_unique<FailingEditorText>(
        std::vector<std::string>{"Object Point", "StaticMethod Init", "StaticMethod Move", "ObjectEnd"}, 2);
  }
};

TEST(DefinitionParserFaults, AFaultEndsTheParseAndWhatItAddedStays) {
  ObjectBase owner;
  InformationLists lists = InformationLists::Create(&owner);
  MemoryFileSystem files;
  FailingEditorLookup editors;
  // The exception does not leave ParseDefinitionFile, and nothing is rolled back: Point and Init
  // stay in the lists, while Move is never recorded.
  EXPECT_EQ(ParseDefinitionFile(lists, DefinitionSources{&owner, files, &editors}, "a.inc", 3), 1u);
  EXPECT_THAT(FileLines(lists), ElementsAre("file a.inc time 3 current 1"));
  EXPECT_THAT(RecordLines(lists), ElementsAre("object Point (a.inc)", "method 1 Point.Init (a.inc)"));
}

TEST(DefinitionParserLines, BareLineFeedsAndCrLfReadAlike) {
  for (const char* lineEnd : {"\r\n", "\n"}) {
    SCOPED_TRACE(::testing::PrintToString(lineEnd));
    // Both rounds need their own lists, or the second parse would add its records to those of the
    // first.
    ObjectBase owner;
    InformationLists lists = InformationLists::Create(&owner);
    MemoryFileSystem files;
    // The last line has no line end, and its header must still be read.
    files.AddFile("a.inc", std::string("Object P, PID, Base") + lineEnd + "StaticMethod Init, DWORD ; x" + lineEnd +
                               "ObjectEnd" + lineEnd + "Object Q");
    // The editor lookup is optional: with a null pointer the text comes from the file system.
    ParseDefinitionFile(lists, DefinitionSources{&owner, files, nullptr}, "a.inc", 0);
    EXPECT_THAT(RecordLines(lists),
                ElementsAre("object P : Base (a.inc)", "object Q (a.inc)", "method 1 P.Init [DWORD] (a.inc)"));
  }
}

}  // namespace
}  // namespace morvane::objinfo
