// What Method Setup reads from the file being edited: the object classes,
// the methods one class declares (with their type, binding and line), and the
// argument text of a declaration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/method_declarations.h"
#include "support/memory_editor_text.h"

namespace morvane::codegen {
namespace {

using test_support::MemoryEditorText;

std::vector<std::string> Classes(std::vector<std::string> lines) {
  MemoryEditorText editor(std::move(lines));
  return ReadObjectClasses(nullptr, editor);
}

TEST(ReadObjectClasses, TakesTheSecondWordOfEveryObjectLineCaseSensitively) {
  EXPECT_EQ(Classes({}), std::vector<std::string>{});
  EXPECT_EQ(Classes({"start:", "    mov eax, 1", "end start"}), std::vector<std::string>{});
  EXPECT_EQ(Classes({
                "; Object Commented",
                "Object Point, PointID, Figure",
                "  StaticMethod Move",
                "ObjectEnd",
                "\tObject Figure, FigureID",  // blanks before the keyword
                "Obj Short",                  // a leading part of the keyword
                "object Lower",               // letter case counts here
                "Objects Plural",             // longer than the keyword
                "ObjectEnd Closing",
                "MyObject Object Other",      // the keyword must be the first word
                "Object",                     // no name: no entry
                "Object Point",               // a second definition is listed again
                "COMMENT ~",
                "Object Hidden",
                "~",
            }),
            (std::vector<std::string>{"Point", "Figure", "Short", "Point"}));
}

struct MethodsCase {
  const char* className;
  std::vector<MethodDeclaration> methods;
};

constexpr std::uint32_t Flags(MethodType type, MethodBinding binding) { return DeclaredMethod::Flags(type, binding); }

// Line numbers are 0-based; a record holds the line after its declaration.
const std::vector<std::string> kShapes = {
    "; Shapes",                                             // 0
    "Object Figure, FigureID, Primer",                      // 1
    "  RedefineMethod    Done",                             // 2
    "  DynamicAbstract   Draw,       HDC",                  // 3
    "  Event             Changed",                          // 4
    "  DefineVariable    dColor,     DWORD,      0",        // 5
    "  StaticMethod      SetColor,   DWORD   ; new colour", // 6
    "",                                                     // 7
    "  ; the COM side",                                     // 8
    "  InterfaceAbstract Query,      POINTER",              // 9
    "  RedefineVariable  dSize,      DWORD,      1",        // 10
    "  StaticMethod",                                       // 11: no name, no entry, block goes on
    "  ObsoleteMethod    OldDraw",                          // 12
    "ObjectEnd",                                            // 13
    "  StaticMethod      AfterTheEnd",                      // 14
    "object Point, PointID, Figure",                        // 15: keywords ignore case here
    "  staticmethod      Move,       SDWORD,     SDWORD",   // 16
    "  Dynamic           Jump",                             // 17: a leading part: DynamicMethod
    "  Inter             Ask",                              // 18: InterfaceMethod
    "  Redefine          Init,       POINTER",              // 19: RedefineMethod before RedefineVariable
    "  StaticAbstract    Shape",                            // 20
    "  InterfaceMethod   Tell,       DWORD",                // 21
    "  .if eax",                                            // 22: no word (an empty one): passed over
    "  Object Other, OtherID",                              // 23: another class: out of the block
    "  StaticMethod      NotPoints",                        // 24
    "Object Point",                                         // 25: back in
    "  DynamicMethod     Again",                            // 26
    "  mov eax, ebx",                                       // 27: any other word ends the list
    "  StaticMethod      Never",                            // 28
};

class ReadDeclaredMethodsTest : public testing::TestWithParam<MethodsCase> {};

TEST_P(ReadDeclaredMethodsTest, ListsTheClassBlocksDeclarations) {
  MemoryEditorText editor(kShapes);
  EXPECT_EQ(ReadDeclaredMethods(nullptr, editor, GetParam().className), GetParam().methods);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ReadDeclaredMethodsTest,
    testing::Values(
        MethodsCase{"Figure",
                    {{"Done", {Flags(MethodType::Redefine, MethodBinding::Static), 3, 0}},
                     {"Draw", {Flags(MethodType::Abstract, MethodBinding::Dynamic), 4, 0}},
                     {"SetColor", {Flags(MethodType::Define, MethodBinding::Static), 7, 0}},
                     {"Query", {Flags(MethodType::Abstract, MethodBinding::Interface), 10, 0}},
                     {"OldDraw", {Flags(MethodType::Obsolete, MethodBinding::Static), 13, 0}}}},
        MethodsCase{"Point",
                    {{"Move", {Flags(MethodType::Define, MethodBinding::Static), 17, 0}},
                     {"Jump", {Flags(MethodType::Define, MethodBinding::Dynamic), 18, 0}},
                     {"Ask", {Flags(MethodType::Define, MethodBinding::Interface), 19, 0}},
                     {"Init", {Flags(MethodType::Redefine, MethodBinding::Static), 20, 0}},
                     {"Shape", {Flags(MethodType::Abstract, MethodBinding::Static), 21, 0}},
                     {"Tell", {Flags(MethodType::Define, MethodBinding::Interface), 22, 0}},
                     {"Again", {Flags(MethodType::Define, MethodBinding::Dynamic), 27, 0}}}},
        MethodsCase{"Other", {{"NotPoints", {Flags(MethodType::Define, MethodBinding::Static), 25, 0}}}},
        MethodsCase{"figure", {}},  // the class name is compared case-sensitively
        MethodsCase{"Fig", {}},     // and as a whole word
        MethodsCase{"", {}},
        MethodsCase{"Nowhere", {}}));

TEST(DeclaredMethod, SplitsItsFlagsAndKnowsItsDeclarationLine) {
  const DeclaredMethod method{DeclaredMethod::Flags(MethodType::Abstract, MethodBinding::Interface), 10, 0};
  EXPECT_EQ(method.typeFlags, 0x0202u);
  EXPECT_EQ(method.TypeIndex(), 2u);
  EXPECT_EQ(method.BindingIndex(), 2u);
  EXPECT_EQ(method.DeclarationLine(), 9u);
}

TEST(DeclarationArguments, TakesTheTextAfterTheFirstCommaUpToTheComment) {
  struct Case {
    std::string line;
    std::string arguments;
  };
  const Case cases[] = {
      {"  StaticMethod      Move,       SDWORD,     SDWORD", "SDWORD,     SDWORD"},
      {"  StaticMethod      SetColor,   DWORD   ; new colour", "DWORD"},
      {"StaticMethod Init, POINTER ; creates it, then more", "POINTER"},
      {"  RedefineMethod    Done", ""},
      {"  RedefineMethod    Done   ; no arguments, none at all", ""},  // a comma in the comment is no argument
      {"StaticMethod X,\tPointer\t", "Pointer"},
      {"StaticMethod X,", ""},
      {"StaticMethod X,, a", ", a"},
      {"StaticMethod X, a;b", "a"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(DeclarationArguments(c.line), c.arguments);
  }
}

TEST(ReadDeclarationArguments, ReadsTheLineWithRoomFor1024Characters) {
  const std::string head = "  StaticMethod Long, ";
  const std::string longArguments = std::string(1024 - head.size(), 'a');
  MemoryEditorText editor({
      "Object Point",
      "  StaticMethod Move, SDWORD, SDWORD ; moves",
      head + longArguments + "bbbb",               // cut after 1024 characters
      std::string(1024, ' ') + "StaticMethod X, y",  // the comma lies beyond what is read
  });
  EXPECT_EQ(ReadDeclarationArguments(editor, 1), "SDWORD, SDWORD");
  EXPECT_EQ(ReadDeclarationArguments(editor, 2), longArguments);
  EXPECT_EQ(ReadDeclarationArguments(editor, 3), "");
  EXPECT_EQ(ReadDeclarationArguments(editor, 4), "") << "a line that does not exist";
}

}  // namespace
}  // namespace morvane::codegen
