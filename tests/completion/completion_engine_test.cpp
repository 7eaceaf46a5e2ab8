// The completion engine driven as the host drives it: keys into the pane,
// text changes notified by the editor.  Each scenario types on one line of
// a small source and looks at the state, the anchor, the list and the tip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "completion/completion_simulator.h"
#include "completion/fixture_framework.h"
#include "support/information_builder.h"

namespace morvane::completion {
namespace {

using S = CompletionState;

// Line 6 is the one the scenarios type on (it is cleared first).
constexpr std::string_view kSource =
    "Method Point.Move, uses esi edi, dX:SDWORD\r\n"  // 1
    "    SetObject esi, Polygon\r\n"                   // 2
    "    SetObject edi\r\n"                            // 3
    "    SetObject ebx, Ring\r\n"                      // 4
    "    mov eax, dX\r\n"                              // 5
    "    TYPED HERE\r\n"                               // 6
    "MethodEnd\r\n";                                   // 7

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // A new editor and engine, typing on line 6.
  void Fresh() {
    simulator_ = std::make_unique<CompletionSimulator>(lists_, kSource);
    ASSERT_TRUE(simulator_->Start(6));
  }

  void Type(std::string_view keys) {
    std::string error;
    ASSERT_TRUE(simulator_->Type(keys, error)) << error;
  }
  std::string Line() { return simulator_->Editor().Lines()[simulator_->Editor().CaretLine()]; }
  S State() { return simulator_->Engine().State(); }
  std::int64_t AnchorColumn() {
    MemoryEditor& editor = simulator_->Editor();
    return std::int64_t{simulator_->Engine().Anchor()} - editor.StartOfLine(editor.CaretLine());
  }
  std::vector<std::string> Entries() {
    std::vector<std::string> texts;
    for (const auto& entry : simulator_->ListBox().Entries()) texts.push_back(entry.text);
    return texts;
  }
  bool ListShown() { return simulator_->ListBox().IsVisible(); }
  bool TipShown() { return simulator_->Tip().IsVisible(); }
  std::string Tip() { return simulator_->Tip().Display(); }

  objinfo::InformationLists lists_ = test_support::FixtureFramework();
  std::unique_ptr<CompletionSimulator> simulator_;
};

using Names = std::vector<std::string>;

TEST_F(EngineTest, EveryListStateIsRecognisedAndFilled) {
  struct Row {
    const char* keys;
    S state;
    Names listed;
  };
  const Row rows[] = {
      {"    mov esi, New Po", S::NewObject, {"Point", "Polygon"}},
      {"    invoke Create, New(Or", S::NewObjectParen, {"Orphan"}},
      {"    Destroy esi::R", S::DestroyType, {"Ring"}},
      {"    Destroy esi::Poi{Down}{Tab}Do", S::DestroyMember, {"Done"}},
      {"Object Point, 1234,  Fi", S::AncestorDeclaration, {"Figure"}},
      {"    OCall esi::Pri", S::CallType, {"Primer"}},
      {"    TCall esi::Fig{Down}{Tab}H", S::CallMember, {"Hide"}},
      {"    DCall esi.Add", S::CallMemberImplicit, {"AddVertex"}},
      {"    OCall .Sh", S::CallMemberSelf, {"Show"}},
      {"    ACall esi::Poi{Down}{Tab}I", S::AncestorCallMember, {"Init"}},
      {"    ACall esi.Mo", S::AncestorCallImplicit, {"Move"}},
      {"    ACall .Mo", S::AncestorCallSelf, {"Move"}},
      {"    mov eax, [esi].d", S::VariableMember, {"dColor", "dFlags"}},
      {"    ICall pShape::IS", S::InterfaceType, {"IShape", "ISelf"}},
      {"    ICall pShape::ISh{Down}{Tab}A", S::InterfaceMember, {"Area", "AddRef"}},
      {"    MakeObjects Poi{Down}{Tab}, Pol", S::MakeObjectsList, {"Polygon"}},
      {"    LoadObjects Ri", S::LoadObjectsList, {"Ring"}},
  };
  for (const Row& row : rows) {
    Fresh();
    Type(row.keys);
    EXPECT_EQ(State(), row.state) << row.keys;
    EXPECT_EQ(Entries(), row.listed) << row.keys;
    EXPECT_TRUE(ListShown()) << row.keys;
    EXPECT_FALSE(TipShown()) << row.keys;
  }
}

TEST_F(EngineTest, TheAnchorIsWhereTheCompletedTextStarts) {
  Type("    OCall esi::");
  EXPECT_EQ(AnchorColumn(), 15);
  Type("Poi");
  EXPECT_EQ(AnchorColumn(), 15);
  // Leading spaces of an object-list prefix move the anchor on.
  Fresh();
  Type("MakeObjects   Po");
  EXPECT_EQ(State(), S::MakeObjectsList);
  EXPECT_EQ(AnchorColumn(), 14);
}

TEST_F(EngineTest, AcceptingATypeInsertsItsNameAndADotAndStartsTheMemberList) {
  Type("    OCall esi::Poi{Down}{Tab}");
  EXPECT_EQ(Line(), "    OCall esi::Point.");
  EXPECT_EQ(State(), S::CallMember);
  EXPECT_EQ(AnchorColumn(), 21);
  EXPECT_EQ(Entries().front(), "Init");
  EXPECT_TRUE(ListShown());
}

TEST_F(EngineTest, AcceptingAMethodWithArgumentsShowsTheTipAsCommasAreTyped) {
  Type("    OCall esi::Fig{Down}{Tab}Mo{Down}{Enter}");
  EXPECT_EQ(Line(), "    OCall esi::Figure.Move, ");
  EXPECT_EQ(State(), S::MethodTip);
  EXPECT_EQ(AnchorColumn(), 27);  // the inserted space
  EXPECT_EQ(simulator_->Engine().TipArguments(), "SDWORD, SDWORD");
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(Tip(), "[[SDWORD]], SDWORD");
  Type("10,");
  EXPECT_EQ(Tip(), "SDWORD,[[ SDWORD]]");
  Type(" 20,");
  EXPECT_EQ(Tip(), "SDWORD, SDWORD");
  EXPECT_TRUE(TipShown());
  Type("{BS}{BS}{BS}{BS}{BS}{BS}{BS}");
  EXPECT_EQ(Tip(), "[[SDWORD]], SDWORD");
  // The anchor is the inserted space: at it the tip stays, before it it goes.
  Type("{BS}");
  EXPECT_EQ(State(), S::MethodTip);
  Type("{BS}");
  EXPECT_EQ(State(), S::None);
  EXPECT_FALSE(TipShown());
}

TEST_F(EngineTest, AcceptingSuffixes) {
  struct Row {
    const char* keys;
    const char* line;
    S state;
  };
  const Row rows[] = {
      {"    OCall esi::Fig{Down}{Tab}Hi{Down}{Tab}", "    OCall esi::Figure.Hide", S::None},
      {"    Destroy esi::Fig{Down}{Tab}", "    Destroy esi::Figure.", S::DestroyMember},
      {"    ICall p::IS{Down}{Tab}", "    ICall p::IShape.", S::InterfaceMember},
      {"    ICall p::ISh{Down}{Tab}Ar{Down}{Tab}", "    ICall p::IShape.Area, ", S::InterfaceMethodTip},
      {"    ICall p::ISh{Down}{Tab}AddR{Down}{Tab}", "    ICall p::IShape.AddRef", S::None},
      {"    OCall .Ini{Down}{Tab}", "    OCall Init, ", S::MethodTip},
      {"    ACall .Mo{Down}{Tab}", "    ACall Move, ", S::MethodTip},
      {"    OCall esi.Add{Down}{Tab}", "    OCall esi.AddVertex, ", S::MethodTip},
      {"    mov eax, [esi].dC{Down}{Tab}", "    mov eax, [esi].dColor", S::None},
      {"    mov esi, New Po{Down}{Down}{Tab}", "    mov esi, New Polygon", S::None},
      {"    MakeObjects  Po{Down}{Tab}", "    MakeObjects  Point", S::None},
  };
  for (const Row& row : rows) {
    Fresh();
    Type(row.keys);
    EXPECT_EQ(Line(), row.line) << row.keys;
    EXPECT_EQ(State(), row.state) << row.keys;
  }
}

TEST_F(EngineTest, EnterWithoutASelectionEndsTheCompletionAndInsertsNothing) {
  Type("    OCall esi::Poi{Enter}");
  EXPECT_EQ(Line(), "    OCall esi::Poi");
  EXPECT_EQ(State(), S::None);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(simulator_->Editor().Lines().size(), 8u);
}

TEST_F(EngineTest, EnterInATipStateIsALineBreak) {
  Type("    OCall esi::Fig{Down}{Tab}Mo{Down}{Enter}1{Enter}");
  EXPECT_EQ(simulator_->Editor().Lines()[5], "    OCall esi::Figure.Move, 1");
  EXPECT_EQ(Line(), "");
  EXPECT_EQ(simulator_->Editor().Lines().size(), 9u);
  // The tip stays on the next line; only that line's commas count.
  EXPECT_EQ(State(), S::MethodTip);
  Type("a,b");
  EXPECT_TRUE(TipShown());
  EXPECT_EQ(Tip(), "SDWORD,[[ SDWORD]]");
  EXPECT_LT(AnchorColumn(), 0);
}

TEST_F(EngineTest, EscapeEndsAnyCompletion) {
  Type("    OCall esi::Po{Esc}");
  EXPECT_EQ(State(), S::None);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(Line(), "    OCall esi::Po");
  Fresh();
  Type("    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}{Esc}");
  EXPECT_EQ(State(), S::None);
  EXPECT_FALSE(TipShown());
  // Typing on is judged afresh.
  Type("x");
  EXPECT_EQ(State(), S::None);
}

TEST_F(EngineTest, DeleteEndsAListStateButNotATipState) {
  Type("    OCall esi::Po{Del}");
  EXPECT_EQ(State(), S::None);
  EXPECT_FALSE(ListShown());
  Fresh();
  Type("    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}{Del}");
  EXPECT_EQ(State(), S::MethodTip);
  EXPECT_FALSE(TipShown());
  Type("1,");
  EXPECT_TRUE(TipShown());
  EXPECT_EQ(Tip(), "SDWORD,[[ SDWORD]]");
}

TEST_F(EngineTest, ControlSpaceEndsTheCompletionAndHidesTheListAndTheTip) {
  Type("    OCall esi::Po");
  ASSERT_TRUE(ListShown());
  // The key itself hides the list: the space it types may never reach the
  // editor (and would hide it only as a text change).
  EXPECT_FALSE(simulator_->Engine().OnChar(keys::kSpace, true, simulator_->Editor()));
  EXPECT_EQ(State(), S::None);
  EXPECT_FALSE(ListShown());
  Type("{Down}");
  EXPECT_EQ(simulator_->Editor().CaretLine(), 6u) << "the navigation keys go to the editor again";

  Fresh();
  Type("    OCall esi::Po{C-Space}");
  EXPECT_EQ(State(), S::None);
  EXPECT_EQ(Line(), "    OCall esi::Po ");
  EXPECT_FALSE(ListShown());

  // In a tip state the tip goes, and typing on (a line break too) shows it
  // no more.
  Fresh();
  Type("    OCall esi.Ad{Down}{Tab}h, {C-Space}abc{Enter}xyz");
  EXPECT_EQ(State(), S::None);
  EXPECT_EQ(Line(), "xyz");
  EXPECT_FALSE(TipShown());
}

TEST_F(EngineTest, NavigationKeysGoToAVisibleListAndOtherwiseMoveTheCaret) {
  Type("    OCall esi::P{Down}{Down}");
  EXPECT_EQ(simulator_->ListBox().Selection(), 1);
  EXPECT_EQ(simulator_->Editor().CaretLine(), 5u);
  Type("{Up}{Up}{Up}");
  EXPECT_EQ(simulator_->ListBox().Selection(), 0);
  Type("{Esc}{Down}");
  EXPECT_EQ(simulator_->Editor().CaretLine(), 6u);
  Type("{Up}{PgUp}");
  EXPECT_EQ(simulator_->Editor().CaretLine(), 0u);
}

TEST_F(EngineTest, CaretMovesWithoutATextChangeLeaveTheListAndTheNextCharacterIsJudgedAgainstTheAnchor) {
  Type("    OCall esi::Po{Left}{Left}");
  EXPECT_EQ(State(), S::CallType);
  EXPECT_TRUE(ListShown());
  EXPECT_EQ(Entries(), (Names{"Point", "Polygon"}));
  // Typed at the anchor: the prefix is now "x".
  Type("x");
  EXPECT_EQ(State(), S::CallType);
  EXPECT_TRUE(Entries().empty());
  // Typed before the anchor: the completion ends.
  Type("{Left}{Left}{Left}y");
  EXPECT_EQ(State(), S::None);
  EXPECT_FALSE(ListShown());
}

TEST_F(EngineTest, ObjectListsReanchorAfterASpaceOrCommaBeforeTheCaret) {
  Type("    MakeObjects Poi{Down}{Tab}, Pol");
  EXPECT_EQ(State(), S::MakeObjectsList);
  EXPECT_EQ(AnchorColumn(), 23);  // moved past the space after the comma
  EXPECT_EQ(Entries(), (Names{"Polygon"}));
  Type("{BS}{BS}{BS}");
  EXPECT_EQ(Entries().size(), 7u);
  Type("{BS}");  // before the anchor, after the comma
  EXPECT_EQ(State(), S::MakeObjectsList);
  EXPECT_EQ(AnchorColumn(), 22);
  EXPECT_EQ(Entries().size(), 7u);
  EXPECT_TRUE(ListShown());
  Type("{BS}");  // before the anchor, after "t"
  EXPECT_EQ(State(), S::None);
  EXPECT_FALSE(ListShown());

  Fresh();
  Type("    LoadObjects Ri{Down}{Tab}, Po{BS}{BS}{BS}");
  EXPECT_EQ(State(), S::LoadObjectsList);
  EXPECT_EQ(AnchorColumn(), 21);
  // Any other state ends before the anchor.
  Fresh();
  Type("    OCall esi::Po{BS}{BS}{BS}");
  EXPECT_EQ(State(), S::None);
}

TEST_F(EngineTest, HandlersResolveTheObjectOrEndTheState) {
  struct Row {
    const char* keys;
    S state;
    Names listed;
  };
  const Row rows[] = {
      {"    ACall esi::{Esc}Nobody.", S::None, {}},                // no such object
      {"    ACall esi::Pri{Down}{Tab}", S::AncestorCallMember, {}},  // no ancestor: nothing listed
      {"    ACall esi::Poi{Down}{Tab}", S::AncestorCallMember,
       {"Init", "Draw", "Move", "Hide", "Done", "Copy"}},             // Figure's and Primer's
      {"    OCall edx.", S::None, {}},                             // no SetObject for edx
      {"    OCall $esi.", S::None, {}},                            // no call keyword before the register
      {"    OCall esi.Zz", S::None, {}},                           // the fill added nothing
      {"    OCall esi.A", S::CallMemberImplicit, {"AddVertex"}},   // esi is a Polygon
      {"    OCall edi.S", S::CallMemberImplicit, {"Show"}},        // no type: the Method's object
      {"    ACall ebx.", S::AncestorCallImplicit, {"Turn", "Odd", "Spin"}},  // a Ring: Loop's, then Ring's
      {"    ACall ebx.Zz", S::None, {}},
      {"    ACall eax.", S::None, {}},
      {"    OCall(.Sh", S::CallMemberSelf, {"Show"}},
      {"    OCall .Zz", S::CallMemberSelf, {}},                    // the self form keeps its state
      {"    mov eax, [edi].", S::VariableMember, {"X", "Y", "dColor", "dFlags"}},
      {"    mov eax, [edx].", S::None, {}},
      {"    mov eax, [esi].Zz", S::None, {}},
      {"    mov eax, esi].", S::None, {}},                         // no "[" before the dot
      {"    .", S::None, {}},
  };
  for (const Row& row : rows) {
    Fresh();
    Type(row.keys);
    EXPECT_EQ(State(), row.state) << row.keys;
    // Without entries of its own the list stays hidden, and empty.
    EXPECT_EQ(ListShown(), !row.listed.empty()) << row.keys;
    EXPECT_EQ(Entries(), row.listed) << row.keys;
  }
}

TEST_F(EngineTest, TheSelfFormNeedsAMethodHeaderAbove) {
  CompletionSimulator above(lists_, "    OCall .\r\nMethod\r\n    OCall .\r\n");
  ASSERT_TRUE(above.Start(1));
  std::string error;
  ASSERT_TRUE(above.Type("    OCall .", error));
  EXPECT_EQ(above.Engine().State(), S::None);  // no Method line above
  CompletionSimulator nameless(lists_, "Method\r\n\r\n");
  ASSERT_TRUE(nameless.Start(2));
  ASSERT_TRUE(nameless.Type("    OCall .", error));
  EXPECT_EQ(nameless.Engine().State(), S::CallMemberSelf);  // a header without a name: kept
  CompletionSimulator ancestor(lists_, "Method Nobody.Run\r\n\r\n");
  ASSERT_TRUE(ancestor.Start(2));
  ASSERT_TRUE(ancestor.Type("    ACall .", error));
  EXPECT_EQ(ancestor.Engine().State(), S::None);  // the object is not in the database
}

TEST_F(EngineTest, AfterAFailedFillTheNextKeystrokeRunsTheHandlerAgain) {
  Type("    OCall esi::Poi{Down}{Tab}Ix");
  EXPECT_EQ(State(), S::CallMember);
  EXPECT_FALSE(ListShown());
  Type("{BS}");
  EXPECT_TRUE(ListShown());
  EXPECT_EQ(Entries(), (Names{"Init"}));
}

TEST_F(EngineTest, AnotherEditorOrAFaultEndsTheCompletionAndHidesTheListAndTheTip) {
  struct Row {
    const char* keys;  // into a list or a tip state
    bool fault;        // else another editor
  };
  const Row rows[] = {
      {"    OCall esi::Po", false},
      {"    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}", false},
      {"    OCall esi::Po{Down}", true},
      {"    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}", true},
  };
  for (const Row& row : rows) {
    Fresh();
    Type(row.keys);
    ASSERT_NE(State(), S::None) << row.keys;
    ASSERT_TRUE(ListShown() || TipShown()) << row.keys;
    if (row.fault) {
      simulator_->Engine().OnFault();
    } else {
      simulator_->Engine().OnEditorActivated();
    }
    EXPECT_EQ(State(), S::None) << row.keys;
    EXPECT_FALSE(ListShown()) << row.keys;
    EXPECT_FALSE(TipShown()) << row.keys;
    // Nothing is left to take the keys: Down moves the caret, Tab types.
    Type("{Down}");
    EXPECT_EQ(simulator_->Editor().CaretLine(), 6u) << row.keys;
    Type("{Tab}");
    EXPECT_EQ(Line(), "MethodEnd\t") << row.keys;
  }
  Fresh();
  Type("    OCall esi::Po");
  simulator_->Engine().OnEditorActivated();
  Type("i");
  EXPECT_EQ(State(), S::None);
}

TEST_F(EngineTest, WithTheOptionOffNothingCompletes) {
  CompletionSimulator off(lists_, kSource, false);
  ASSERT_TRUE(off.Start(6));
  std::string error;
  ASSERT_TRUE(off.Type("    OCall esi::Po", error));
  EXPECT_EQ(off.Engine().State(), S::None);
  EXPECT_TRUE(off.ListBox().Entries().empty());
}

// A method of Primer, the root object (Init has arguments), typed on line 3.
constexpr std::string_view kRootMethodSource =
    "Method Primer.Lone, uses esi\r\n"
    "    SetObject esi, Primer\r\n"
    "X\r\n"
    "MethodEnd\r\n";

TEST_F(EngineTest, AHandlerThatListsNothingLeavesNoEarlierEntryToAccept) {
  // Each handler ends without a fill of its own, after a fill that left an
  // entry selected: Tab then finds nothing listed, closes the list and is
  // consumed.
  struct Row {
    const char* keys;
    S state;  // before the Tab
    const char* line;
  };
  const Row rows[] = {
      // the root object has no ancestor: register form and self form
      {"    OCall esi.In{Down}{Tab}x{Esc}{Enter}    ACall esi.", S::AncestorCallImplicit, "    ACall esi."},
      {"    OCall esi.In{Down}{Tab}x{Esc}{Enter}    ACall .", S::AncestorCallSelf, "    ACall ."},
      // an accepted type that has no ancestor to list
      {"    ACall esi::Pri{Down}{Tab}", S::AncestorCallMember, "    ACall esi::Primer."},
  };
  for (const Row& row : rows) {
    CompletionSimulator simulator(lists_, kRootMethodSource);
    ASSERT_TRUE(simulator.Start(3));
    std::string error;
    ASSERT_TRUE(simulator.Type(row.keys, error)) << error;
    EXPECT_EQ(simulator.Engine().State(), row.state) << row.keys;
    EXPECT_TRUE(simulator.ListBox().Entries().empty()) << row.keys;
    EXPECT_EQ(simulator.ListBox().Selection(), CompletionListBox::kError) << row.keys;
    ASSERT_TRUE(simulator.Type("{Tab}", error));
    const MemoryEditor& editor = simulator.Editor();
    EXPECT_EQ(editor.Lines()[editor.CaretLine()], row.line) << row.keys;
    EXPECT_EQ(simulator.Engine().State(), S::None) << row.keys;
    EXPECT_FALSE(simulator.ListBox().IsVisible()) << row.keys;
    EXPECT_FALSE(simulator.Tip().IsVisible()) << row.keys;
  }
}

TEST_F(EngineTest, AListStateEndsWhereTheCaretTypesOnAnotherLine) {
  // Typed on line 1 of four; each row ends on another line.
  constexpr std::string_view kFourLines = "X\r\n    mov eax, 1\r\n\r\n    ret";
  struct Row {
    const char* keys;
    const char* text;  // the whole text afterwards
    S state;
    std::int64_t anchor;  // a column of the caret's line, or -1
    Names listed;
  };
  const Row rows[] = {
      // "New" with a prefix that lists nothing, the caret two lines down
      // and a name typed there: judged afresh, not as the prefix "Qq...P"
      {"    New Qq{Down}{Down}P", "    New Qq\r\n    mov eax, 1\r\nP\r\n    ret", S::None, -1, {}},
      {"    New Qq{Down}{Down}New P", "    New Qq\r\n    mov eax, 1\r\nNew P\r\n    ret", S::NewObject, 4,
       {"Primer", "Point", "Polygon"}},
      // the next line's text typed on after the end of the first
      {"    New Qq{Right}, 2", "    New Qq\r\n, 2    mov eax, 1\r\n\r\n    ret", S::None, -1, {}},
  };
  for (const Row& row : rows) {
    CompletionSimulator simulator(lists_, kFourLines);
    ASSERT_TRUE(simulator.Start(1));
    std::string error;
    ASSERT_TRUE(simulator.Type(row.keys, error)) << error;
    const MemoryEditor& editor = simulator.Editor();
    EXPECT_EQ(editor.Text(), row.text) << row.keys;
    EXPECT_EQ(simulator.Engine().State(), row.state) << row.keys;
    const std::int64_t anchor = simulator.Engine().IsActive()
                                    ? std::int64_t{simulator.Engine().Anchor()} - editor.StartOfLine(editor.CaretLine())
                                    : -1;
    EXPECT_EQ(anchor, row.anchor) << row.keys;
    EXPECT_EQ(simulator.ListBox().IsVisible(), !row.listed.empty()) << row.keys;
    if (!row.listed.empty()) {
      Names entries;
      for (const auto& entry : simulator.ListBox().Entries()) entries.push_back(entry.text);
      EXPECT_EQ(entries, row.listed) << row.keys;
    }
  }
}

TEST_F(EngineTest, AListStateEndsWhenTheLinesBeforeItsLineChange) {
  // "New " typed on line 4; then two lines are pasted at the start of line
  // 2, so that the caret lands on line 4 again, now another line: the list
  // of line 4 ends, and the keys after it go to the editor (before, "Po"
  // was taken for a prefix and Tab replaced it by "Point").
  CompletionSimulator simulator(lists_, "A\r\nB\r\nC\r\nX\r\nE");
  ASSERT_TRUE(simulator.Start(4));
  std::string error;
  ASSERT_TRUE(simulator.Type("    New ", error)) << error;
  ASSERT_TRUE(simulator.ListBox().IsVisible());
  MemoryEditor& editor = simulator.Editor();
  editor.SetSelection(editor.StartOfLine(1), editor.StartOfLine(1));
  editor.Type("\r\n\r\nxxxxxxxxxxPo");
  ASSERT_EQ(editor.CaretLine(), 3u);
  EXPECT_EQ(simulator.Engine().State(), S::None);
  EXPECT_FALSE(simulator.ListBox().IsVisible());
  ASSERT_TRUE(simulator.Type("{Down}{Tab}", error)) << error;
  EXPECT_EQ(editor.Text(), "A\r\n\r\n\r\nxxxxxxxxxxPoB\r\nC\t\r\n    New \r\nE");
}

TEST_F(EngineTest, AcceptingNeverReplacesTextAcrossALineEnd) {
  // The list is shown with an entry selected and the caret is moved to
  // another line without a text change: Tab and Enter then end the
  // completion and insert nothing (and are consumed).
  constexpr std::string_view kThreeLines = "A\r\nX\r\n    ret";
  struct Row {
    const char* keys;
    const char* text;
  };
  const Row rows[] = {
      {"    New P{Down}{Right}{Tab}", "A\r\n    New P\r\n    ret"},       // after the anchor, next line
      {"    New P{Down}{Right}{Right}{Enter}", "A\r\n    New P\r\n    ret"},
      {"    New P{Down}{Left}{Left}{Left}{Left}{Left}{Left}{Left}{Left}{Left}{Left}{Tab}",
       "A\r\n    New P\r\n    ret"},  // before the anchor, the line before
      {"    New P{Down}{Left}{Right}{Tab}", "A\r\n    New Primer\r\n    ret"},  // back on the line: accepted
  };
  for (const Row& row : rows) {
    CompletionSimulator simulator(lists_, kThreeLines);
    ASSERT_TRUE(simulator.Start(2));
    std::string error;
    ASSERT_TRUE(simulator.Type(row.keys, error)) << error;
    EXPECT_EQ(simulator.Editor().Text(), row.text) << row.keys;
    EXPECT_EQ(simulator.Engine().State(), S::None) << row.keys;
    EXPECT_FALSE(simulator.ListBox().IsVisible()) << row.keys;
  }
}

TEST_F(EngineTest, ATabAfterTheCallKeywordOrDestroyCountsAsASpace) {
  struct Row {
    const char* keys;
    S state;
    Names listed;
  };
  const Row rows[] = {
      {"\tOCall\tesi::Pri", S::CallType, {"Primer"}},
      {"\tOCall\tesi::Fig{Down}{Tab}H", S::CallMember, {"Hide"}},
      {"\tACall\tesi::Poi{Down}{Tab}H", S::AncestorCallMember, {"Hide"}},
      {"\tDCall\tesi.Add", S::CallMemberImplicit, {"AddVertex"}},   // esi is a Polygon
      {"\tOCall\t.Sh", S::CallMemberSelf, {"Show"}},
      {"\tICall\tpShape::ISh{Down}{Tab}A", S::InterfaceMember, {"Area", "AddRef"}},
      {"\tDestroy\tesi::R", S::DestroyType, {"Ring"}},
      {"\tDestroy\tesi::Poi{Down}{Tab}Do", S::DestroyMember, {"Done"}},
  };
  for (const Row& row : rows) {
    Fresh();
    Type(row.keys);
    EXPECT_EQ(State(), row.state) << row.keys;
    EXPECT_EQ(Entries(), row.listed) << row.keys;
    EXPECT_TRUE(ListShown()) << row.keys;
  }
  // The rules that name a space keep it.
  for (const char* keys : {"    mov esi, New\t", "\tMakeObjects\t", "\tLoadObjects\t"}) {
    Fresh();
    Type(keys);
    EXPECT_EQ(State(), S::None) << keys;
  }
}

TEST_F(EngineTest, AnEntryWhoseRecordWasRemovedIsAcceptedWithoutArguments) {
  Type("    OCall esi::Fig{Down}{Tab}Mo{Down}");
  // The database drops its methods (a saved file parsed again).
  lists_.Methods = std::make_unique<objinfo::MethodInfoList>(nullptr);
  Type("{Tab}");
  EXPECT_EQ(Line(), "    OCall esi::Figure.Move");
  EXPECT_EQ(State(), S::None);
}

TEST_F(EngineTest, TheTipKeepsItsTextWhenTheDatabaseChanges) {
  Type("    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}");
  lists_.Methods = std::make_unique<objinfo::MethodInfoList>(nullptr);
  simulator_->Engine().OnDatabaseChanged();
  EXPECT_EQ(State(), S::MethodTip);
  Type("1,");
  EXPECT_EQ(Tip(), "SDWORD,[[ SDWORD]]");
}

TEST_F(EngineTest, ADatabaseChangeEmptiesTheListAndEndsAListState) {
  Type("    OCall esi::Po{Down}");
  simulator_->Engine().OnDatabaseChanged();
  EXPECT_EQ(State(), S::None);
  EXPECT_FALSE(ListShown());
  EXPECT_TRUE(Entries().empty());
  Type("{Tab}");  // reaches the editor
  EXPECT_EQ(Line(), "    OCall esi::Po\t");
}

TEST_F(EngineTest, AnAncestorCallWithoutAncestorKeepsItsStateForNoFillRan) {
  // Register form: the object found, but it has no ancestor.
  CompletionSimulator root(lists_, "Method Point.Run\r\n    SetObject ecx, Primer\r\n\r\n");
  ASSERT_TRUE(root.Start(3));
  std::string error;
  ASSERT_TRUE(root.Type("    ACall ecx.", error));
  EXPECT_EQ(root.Engine().State(), S::AncestorCallImplicit);
  EXPECT_FALSE(root.ListBox().IsVisible());
  // Self form: the same in the root object's own method.
  CompletionSimulator self(lists_, "Method Primer.Run\r\n\r\n");
  ASSERT_TRUE(self.Start(2));
  ASSERT_TRUE(self.Type("    ACall .", error));
  EXPECT_EQ(self.Engine().State(), S::AncestorCallSelf);
  // Register form with an object the database does not know: kept as well.
  CompletionSimulator unknown(lists_, "Method Point.Run\r\n    SetObject ecx, Nobody\r\n\r\n");
  ASSERT_TRUE(unknown.Start(3));
  ASSERT_TRUE(unknown.Type("    ACall ecx.", error));
  EXPECT_EQ(unknown.Engine().State(), S::AncestorCallImplicit);
}

TEST(AcceptLimitTest, LongNamesAreAcceptedWithinTheTextLimit) {
  const std::string name254(254, 'm');
  const std::string name255(255, 'n');
  const std::string name256(256, 'o');
  objinfo::InformationLists lists = test_support::InformationBuilder()
                                        .Object("Long")
                                        .Method("Long", name254.c_str(), 1, "DWORD")
                                        .Method("Long", name255.c_str(), 1, "DWORD")
                                        .Method("Long", name256.c_str(), 1, "DWORD")
                                        .Take();
  struct Row {
    char first;
    std::string inserted;
    S state;
  };
  const Row rows[] = {
      {'m', name254 + ",", S::MethodTip},  // the suffix only as far as 255 characters
      {'n', name255, S::MethodTip},
      {'o', "o", S::CallMember},           // 256 characters: nothing happens
  };
  for (const Row& row : rows) {
    CompletionSimulator simulator(lists, "\r\n");
    ASSERT_TRUE(simulator.Start(1));
    std::string error;
    ASSERT_TRUE(simulator.Type("OCall esi::Lo{Down}{Tab}" + std::string(1, row.first) + "{Down}{Tab}", error));
    EXPECT_EQ(simulator.Editor().Lines()[0], "OCall esi::Long." + row.inserted) << row.first;
    EXPECT_EQ(simulator.Engine().State(), row.state) << row.first;
  }
}

// Notifications the engine must ignore or survive, sent directly.
class NotificationTest : public ::testing::Test {
 protected:
  objinfo::InformationLists lists_ = test_support::FixtureFramework();
  MemoryListBox listBox_;
  MemoryArgumentTip tip_;
  MemoryEditor editor_{kSource};
  CompletionEngine engine_{lists_, listBox_, tip_, true};
};

TEST_F(NotificationTest, OnlyTextChangesOfAnEmptyCharacterSelectionAtANewPlaceCount) {
  const std::string line = "    OCall esi::";
  SelectionChange change{100, 100, kCharacterSelection, 5, 85, line, 1};
  SelectionChange moved = change;
  moved.changed = 0;
  engine_.OnSelectionChange(moved, editor_);
  EXPECT_EQ(engine_.State(), S::None);
  SelectionChange block = change;
  block.selectionType = 2;
  engine_.OnSelectionChange(block, editor_);
  SelectionChange selected = change;
  selected.selectionStart = 99;
  engine_.OnSelectionChange(selected, editor_);
  EXPECT_EQ(engine_.State(), S::None);
  EXPECT_EQ(engine_.LastCaretPos(), 0u);
  EXPECT_EQ(engine_.LastLine(), 0u);

  engine_.OnSelectionChange(change, editor_);
  EXPECT_EQ(engine_.State(), S::CallType);
  EXPECT_EQ(engine_.LastCaretPos(), 100u);
  EXPECT_EQ(engine_.LastLine(), 5u);
  // The same caret on the same line again: ignored, the list stays.
  const std::uint32_t shows = listBox_.ShowCount();
  engine_.OnSelectionChange(change, editor_);
  EXPECT_EQ(listBox_.ShowCount(), shows);
  EXPECT_TRUE(listBox_.IsVisible());
}

TEST_F(NotificationTest, DamagedPositionsAreCutToTheLineCopy) {
  // Lines that start each kind of handler, then notifications whose caret,
  // line start or line lie anywhere: nothing is read outside the copy (the
  // sanitizers watch), and the state stays one of the states.
  const char* const starts[] = {"    OCall esi::", "    OCall esi::Point.", "    ACall esi::Point.", "    OCall esi.",
                                "    OCall .",      "    mov eax, [esi].",   "    MakeObjects ",      "    ICall p::IShape."};
  std::string longLine(5000, 'x');
  longLine.replace(0, 15, "    OCall esi::");
  struct Damage {
    std::uint32_t caret, lineStart, line;
  };
  const Damage damages[] = {
      {100, 200, 5},             // the caret before its line's start
      {0xFFFFFFF0, 0, 5},        // far beyond the copy
      {2000, 1000, 0xFFFFFFFF},  // a line beyond the text
      {3, 0, 3},                 // before the anchor, at the line's start
  };
  for (const char* start : starts) {
    for (const Damage& damage : damages) {
      engine_.OnFault();
      const std::string line(start);
      const auto caret = static_cast<std::uint32_t>(line.size()) + 85;
      engine_.OnSelectionChange(SelectionChange{caret, caret, kCharacterSelection, 5, 85, line, 1}, editor_);
      for (const std::string_view text : {std::string_view(line), std::string_view(longLine), std::string_view()}) {
        engine_.OnSelectionChange(
            SelectionChange{damage.caret, damage.caret, kCharacterSelection, damage.line, damage.lineStart, text, 1},
            editor_);
        EXPECT_TRUE(IsCompletionState(static_cast<std::uint32_t>(engine_.State()))) << start;
        engine_.OnSelectionChange(SelectionChange{damage.caret + 1, damage.caret + 1, kCharacterSelection, damage.line,
                                                  damage.lineStart, text, 1},
                                  editor_);
      }
    }
  }
}

}  // namespace
}  // namespace morvane::completion
