// The classification of the text before the caret.  Each row is a line with
// the caret marked by "^" (the text after it is on the line but after the
// caret).
#include <gtest/gtest.h>

#include <string>

#include "completion/context_classification.h"

namespace morvane::completion {
namespace {

using S = CompletionState;

// One case: a line holding exactly one "^", and the state the classifier must give for the text
// before that mark.
struct Row {
  const char* marked;
  S expected;
};

// The index of the mark in the marked text is also the caret column once the mark is erased: "New
// ^" becomes the line "New " with column 4. Text behind the mark stays on the line, so a row can
// show that it has no influence.
CompletionState Classify(std::string_view marked, bool intelisence = true) {
  std::string line(marked);
  // Every marked text needs its "^": without one, find gives npos and the erase below throws
  // std::out_of_range.
  const std::size_t caret = line.find('^');
  line.erase(caret, 1);
  return ClassifyCompletionContext(line, static_cast<std::uint32_t>(caret), intelisence);
}

class ClassificationTest : public ::testing::TestWithParam<Row> {};

// The marked text is streamed into the failure message because the generated case names carry only
// an index.
TEST_P(ClassificationTest, TextBeforeTheCaret) {
  EXPECT_EQ(Classify(GetParam().marked), GetParam().expected) << GetParam().marked;
}

// Most rows put the caret right where a completion opens; a prefix already typed gives None, as
// "New Po^" does against "New ^", since the engine keeps its own state while typing goes on.
// "OCall .^" gives CallMemberImplicit here, and the engine turns it into CallMemberSelf later. An
// unknown letter still opens the type list ("XCall esi::^") but no member list ("XCall esi.^").
// Extra spaces are accepted after "MakeObjects" but not after "LoadObjects", while after a comma
// both take them. A call typed behind "MakeObjects" wins over the object list.
INSTANTIATE_TEST_SUITE_P(
    Contexts, ClassificationTest,
    ::testing::Values(
        // New
        Row{"    New ^", S::NewObject}, Row{"    mov eax, New(^", S::NewObjectParen},
        Row{"    invoke Foo, New(^Point)", S::NewObjectParen}, Row{"New^", S::None}, Row{"new ^", S::None},
        Row{"    New Po^", S::None},
        // Object declarations
        Row{"Object Point, 1234, ^", S::AncestorDeclaration}, Row{"  Object Point, 1234,^", S::AncestorDeclaration},
        Row{"Object Point, 1234,\t ^", S::AncestorDeclaration}, Row{"Object Point, 1234, Fig^", S::None},
        Row{"Object Point, 1234^", S::None}, Row{"Object,a,^", S::AncestorDeclaration}, Row{"ObjectX,a,^", S::AncestorDeclaration},
        // MakeObjects and LoadObjects
        Row{"    MakeObjects ^", S::MakeObjectsList}, Row{"MakeObjects   ^", S::MakeObjectsList},
        Row{"MakeObjects Point,^", S::MakeObjectsList}, Row{"MakeObjects Point, \t^", S::MakeObjectsList},
        Row{"MakeObjects Point^", S::None}, Row{"MakeObjects^", S::None},
        Row{"    LoadObjects ^", S::LoadObjectsList}, Row{"LoadObjects  ^", S::None},
        Row{"LoadObjects Point,^", S::LoadObjectsList}, Row{"LoadObjects Point,  ^", S::LoadObjectsList},
        Row{"LoadObjects Point^", S::None}, Row{"MakeObjects OCall esi::^", S::CallType},
        // Variables
        Row{"    mov eax, [esi].^", S::VariableMember}, Row{"    mov eax, [esi] .^", S::VariableMember},
        Row{"    mov eax, es:[ebx].^", S::VariableMember}, Row{"    mov eax, es:foo.^", S::None},
        Row{"    mov eax, [esi]:.^", S::None},
        // Explicit members
        Row{"    OCall esi::Point.^", S::CallMember}, Row{"    TCall esi::Point.In^", S::None},
        Row{"    DCall [esi]::Point.^", S::CallMember}, Row{"    ACall esi::Point.^", S::AncestorCallMember},
        Row{"    ICall pShape::IShape.^", S::InterfaceMember}, Row{"    XCall esi::Point.^", S::None},
        Row{"    Destroy esi::Point.^", S::DestroyMember}, Row{"    Destroy  esi::Point.^", S::None},
        Row{"    mov esi::Point.^", S::None}, Row{"    OCall esi:::Point.^", S::None},
        Row{"    OCall esi:Point.^", S::None}, Row{"::Point.^", S::None}, Row{":Point.^", S::None},
        Row{"    OCall(esi::Point.^", S::CallMember}, Row{"Call esi::Point.^", S::None},
        // Implicit members
        Row{"    OCall esi.^", S::CallMemberImplicit}, Row{"    OCall .^", S::CallMemberImplicit},
        Row{"    ACall esi.^", S::AncestorCallImplicit}, Row{"    ICall esi.^", S::None},
        Row{"    XCall esi.^", S::None}, Row{"    mov esi.^", S::None}, Row{".^", S::None},
        Row{":OCall esi.^", S::CallMemberImplicit},
        // Types
        Row{"    OCall esi::^", S::CallType}, Row{"    ACall esi::^", S::CallType},
        Row{"    XCall esi::^", S::CallType}, Row{"    ICall pShape::^", S::InterfaceType},
        Row{"    Destroy esi::^", S::DestroyType}, Row{"    mov esi::^", S::None}, Row{"    OCall esi:::^", S::None},
        Row{"::^", S::None}, Row{":::^", S::None},
        // A tab ends a call keyword or "Destroy" as a space does, and only those
        Row{"\tOCall\tesi::Point.^", S::CallMember}, Row{"\tACall\tesi.^", S::AncestorCallImplicit},
        Row{"\tOCall\t.^", S::CallMemberImplicit}, Row{"\tICall\tp::^", S::InterfaceType},
        Row{"\tTCall\tesi::^", S::CallType}, Row{"\tDestroy\tesi::^", S::DestroyType},
        Row{"\tDestroy\tesi::Point.^", S::DestroyMember}, Row{"\tDestroy\t\tesi::^", S::None},
        Row{"New\t^", S::None}, Row{"MakeObjects\t^", S::None}, Row{"LoadObjects\t^", S::None},
        // Nothing
        Row{"^", S::None}, Row{"    ^", S::None}, Row{"    mov eax, ebx^", S::None},
        Row{"    OCall esi::^Point.Init", S::CallType}));

TEST(ClassificationOptionTest, WithTheOptionOffEveryTextGivesNone) {
  for (const char* marked : {"New ^", "    OCall esi::Point.^", "MakeObjects ^", "[esi].^", "    OCall esi::^"}) {
    EXPECT_EQ(Classify(marked, false), S::None) << marked;
    // The same text must classify with the option on; otherwise a None above would prove nothing
    // about the option.
    EXPECT_NE(Classify(marked, true), S::None) << marked;
  }
}

// Calls the classifier directly, because Classify can only produce columns inside the line. The
// first text has 15 characters, so column 4000 counts as 15 and the "::" is still found.
TEST(ClassificationBoundsTest, AColumnBeyondTheLineIsCutToIt) {
  EXPECT_EQ(ClassifyCompletionContext("    OCall esi::", 4000, true), S::CallType);
  EXPECT_EQ(ClassifyCompletionContext("", 0xFFFFFFFF, true), S::None);
}

// The last space, tab or "(" decides: the text directly before it must end in "Call" with a letter
// in front, and that letter is returned, else 0.
TEST(CallKeywordTest, TheLetterBeforeCallAtTheLastBlankOrParenthesis) {
  EXPECT_EQ(CallKeywordLetter("    OCall esi"), 'O');
  EXPECT_EQ(CallKeywordLetter("    ACall(esi"), 'A');
  // The last space follows "OCall(x", which does not end in "Call", so the earlier parenthesis is
  // not tried.
  EXPECT_EQ(CallKeywordLetter("OCall(x y"), 0);  // the last space wins
  EXPECT_EQ(CallKeywordLetter("Call esi"), 0);    // no letter before it
  EXPECT_EQ(CallKeywordLetter("\tOCall\tesi"), 'O');
  EXPECT_EQ(CallKeywordLetter("DCall esi\tx"), 0);  // the last tab wins
  // Here a tab stands between the keyword and the deciding parenthesis, so the text before it ends
  // in a tab and not in "Call".
  EXPECT_EQ(CallKeywordLetter("TCall\t(esi"), 0);  // and the last parenthesis
}

}  // namespace
}  // namespace morvane::completion
