// "Method Setup" in the stand-in host, driven as a user would: its template
// and layout, its initial state, the class and method lists from the
// editor's text, showing a declaration, the buttons and boxes that change
// other controls, and the skeleton it writes into the editor, byte for
// byte, with undo.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "addin_session.h"
#include "codegen/separator_line.h"
#include "dialog_layout.h"
#include "resources/dialog_resources.h"
#include "support/dialog_driver.h"

namespace morvane::addin_test {
namespace {

using test_support::DialogRun;
using test_support::DialogSteps;
using test_support::DialogUnderTest;
using test_support::DriveDialog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Held as a std::string so the expected texts can be put together with +. They add no line break
// after it, so the line that follows begins straight behind this constant.
const std::string kSeparator(codegen::kSeparatorLine);

// Built to tell members apart: Event and DefineVariable lines sit among Figure's methods and must
// stay out of its list, one declaration has a comment behind it, and "object Lower" is written in
// small letters. The text ends with a line break, which the cases at the end of the file rely on.
constexpr char kShapes[] =
    "; Shapes\r\n"                                                        // 0
    "Object Figure, FigureID, Primer\r\n"                                 // 1
    "  RedefineMethod    Init,       POINTER\r\n"                         // 2
    "  DynamicAbstract   Draw,       HDC\r\n"                             // 3
    "  Event             Changed\r\n"                                     // 4
    "  DefineVariable    dColor,     DWORD,      0\r\n"                   // 5
    "  StaticMethod      SetColor,   DWORD       ; the colour, as RGB\r\n"  // 6
    "ObjectEnd\r\n"                                                       // 7
    "\r\n"
    "Object Point, PointID, Figure\r\n"
    "  StaticMethod      Move,       SDWORD,     SDWORD\r\n"
    "  InterfaceMethod   Query\r\n"
    "  ObsoleteMethod    Jump,       SDWORD\r\n"
    "ObjectEnd\r\n"
    "object Lower, LowerID\r\n"
    "  DynamicMethod     Hidden,     DWORD\r\n"
    "ObjectEnd\r\n"
    "\r\n"
    "start:\r\n"
    "    mov eax, ebx\r\n";

// The three arrays also fix the order in which CheckedOf and EnabledOf report, so expected lists
// must follow the order written here.
constexpr int kTypeButtons[] = {IDC_MS_DEFINE, IDC_MS_REDEFINE, IDC_MS_ABSTRACT, IDC_MS_OBSOLETE};
constexpr int kBindingButtons[] = {IDC_MS_STATIC, IDC_MS_DYNAMIC, IDC_MS_INTERFACE};
// Everything that depends on "Create frame", the group boxes included, but not that box itself.
// The group boxes count as enabled or disabled like the rest; they are simply not reported as
// checked.
constexpr int kImplementationOptions[] = {
    IDC_MS_INSERT_AT_EOF, IDC_MS_ADD_GROUP,       IDC_MS_HEADER_NAME,   IDC_MS_HEADER_PURPOSE, IDC_MS_HEADER_ARGUMENTS,
    IDC_MS_HEADER_RETURN, IDC_MS_HEADER_NOTE,     IDC_MS_SETOBJECT_GROUP, IDC_MS_SETOBJECT_EAX, IDC_MS_SETOBJECT_EBX,
    IDC_MS_SETOBJECT_ECX, IDC_MS_SETOBJECT_EDX,   IDC_MS_SETOBJECT_EDI, IDC_MS_SETOBJECT_ESI,  IDC_MS_PRESERVE_GROUP,
    IDC_MS_PRESERVE_EBX,  IDC_MS_PRESERVE_EDI,    IDC_MS_PRESERVE_ESI};

// Which of the buttons are checked, as a list of identifiers.
template <std::size_t N>
std::vector<int> CheckedOf(const DialogUnderTest& dialog, const int (&buttons)[N]) {
  // The answer follows the order of the array and not the order of clicks, so comparisons do not
  // depend on how a state was reached.
  std::vector<int> checked;
  for (const int button : buttons) {
    if (dialog.Checked(button)) checked.push_back(button);
  }
  return checked;
}

template <std::size_t N>
std::vector<int> EnabledOf(const DialogUnderTest& dialog, const int (&controls)[N]) {
  // Built like CheckedOf, and used with the same arrays, so a test can ask separately what is
  // checked and what can be clicked.
  std::vector<int> enabled;
  for (const int control : controls) {
    if (dialog.Enabled(control)) enabled.push_back(control);
  }
  return enabled;
}

// Each test has its own session with its own host. The usual path is OpenSource, then Run or
// ConfirmWith to drive the dialog, then a look at the editor's text. Steps run while the dialog is
// open, so checks inside them see live controls.
class MethodSetup : public ::testing::Test {
 protected:
  // A source editor with text, the caret at caret (anchor: the selection's
  // other end).
  HWND OpenSource(std::string_view text, std::size_t anchor = 0, std::size_t caret = 0,
                  const char* title = "C:\\src\\Shapes.inc") {
    const HWND child = session_.Host().OpenEditor(title, text);
    // Equal offsets mean a bare caret; the defaults put it at the very start of the text.
    session_.Host().PlaceCaret(child, anchor, caret);
    return child;
  }

  // Chooses "&Method" and runs steps on the dialog; the run must end with
  // the dialog closed by the steps.
  void Run(const DialogSteps& steps) {
    // The command is handed over as a function because the dialog is modal: the command does not
    // return until the dialog has closed, so the steps have to run in between.
    const DialogRun run = DriveDialog("Method Setup", steps, [&] {
      // The answer 1 is expected whether the user confirms or cancels, so it says that the command
      // was handled and not that text was written.
      EXPECT_EQ(session_.Command(AddInSession::Id(kInsertMethod)), 1);
    });
    EXPECT_TRUE(run.Passed());
  }

  // Runs steps, then OK; answers the editor's text.
  std::string ConfirmWith(HWND child, const DialogSteps& steps) {
    // OK is clicked after the steps, so these must leave the dialog open. The text is read once
    // Run has returned, when the dialog is gone and the editor has what it wrote.
    Run([&](DialogUnderTest& dialog) {
      steps(dialog);
      dialog.Click(IDOK);
    });
    return StandinHost::EditorText(child);
  }

  static std::pair<DWORD, DWORD> Selection(HWND child) {
    // The positions are fetched through pointers because the packed return value of EM_GETSEL has
    // 16 bits for each. Start and end come back in ascending order, so the direction of a
    // selection is lost.
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageA(StandinHost::EditorOf(child), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }

  // Undoes every step the editor keeps; answers how many there were.
  static int UndoAll(HWND child) {
    // The bound of 100 ends the loop even if the editor keeps reporting success. A caller that
    // compares the text afterwards would notice if steps were left over.
    int steps = 0;
    while (steps < 100 && ::SendMessageA(StandinHost::EditorOf(child), EM_UNDO, 0, 0) != FALSE) ++steps;
    return steps;
  }

  AddInSession session_{0};
};

// --- The template -------------------------------------------------------------

TEST_F(MethodSetup, TheTemplateHoldsExactlyTheTablesControls) {
  // Asserted first in each test, because no dialog can be expected to open when the add-in is not
  // loaded.
  ASSERT_TRUE(session_.Loaded());
  OpenSource("");
  using K = ControlKind;
  // Identifier, kind and caption of each control. The ampersand marks the access key, and letters
  // recur between groups, as with "&Name" for a group box and again for a header box.
  const std::vector<ControlRow> rows = {
      {IDOK, K::DefaultPushButton, "OK"},
      {IDCANCEL, K::PushButton, "Cancel"},
      {IDC_MS_DEFINITION_GROUP, K::GroupBox, "&Definition"},
      {IDC_MS_NAME_GROUP, K::GroupBox, "&Name"},
      {IDC_MS_CLASS_LABEL, K::Label, "&Object class:"},
      {IDC_MS_CLASS, K::DropDownCombo, ""},
      {IDC_MS_METHOD_LABEL, K::Label, "&Method name:"},
      {IDC_MS_METHOD, K::DropDownCombo, ""},
      {IDC_MS_UPDATE_DEFINITION, K::CheckBox, "Update definition"},
      {IDC_MS_TYPE_GROUP, K::GroupBox, "&Type"},
      {IDC_MS_DEFINE, K::RadioButton, "&Define"},
      {IDC_MS_REDEFINE, K::RadioButton, "&Redefine"},
      {IDC_MS_ABSTRACT, K::RadioButton, "&Abstract"},
      {IDC_MS_OBSOLETE, K::RadioButton, "&Obsolete"},
      {IDC_MS_STATIC, K::RadioButton, "&Static"},
      {IDC_MS_DYNAMIC, K::RadioButton, "D&ynamic"},
      {IDC_MS_INTERFACE, K::RadioButton, "Inter&face"},
      {IDC_MS_ARGUMENTS_GROUP, K::GroupBox, "&Arguments"},
      {IDC_MS_ARGUMENTS, K::Edit, ""},
      {IDC_MS_ADD_POINTER, K::PushButton, "Add &Pointer"},
      {IDC_MS_ADD_HANDLE, K::PushButton, "Add &Handle"},
      {IDC_MS_ADD_DWORD, K::PushButton, "Add &dword"},
      {IDC_MS_ADD_WORD, K::PushButton, "Add &word"},
      {IDC_MS_ADD_BYTE, K::PushButton, "Add &byte"},
      {IDC_MS_IMPLEMENTATION_GROUP, K::GroupBox, "&Implementation"},
      {IDC_MS_CREATE_FRAME, K::CheckBox, "&Create frame"},
      {IDC_MS_INSERT_AT_EOF, K::CheckBox, "Insert at &EOF"},
      {IDC_MS_ADD_GROUP, K::GroupBox, "&Add"},
      {IDC_MS_HEADER_NAME, K::CheckBox, "&Name"},
      {IDC_MS_HEADER_PURPOSE, K::CheckBox, "&Purpose"},
      {IDC_MS_HEADER_ARGUMENTS, K::CheckBox, "&Arguments"},
      {IDC_MS_HEADER_RETURN, K::CheckBox, "&Return"},
      {IDC_MS_HEADER_NOTE, K::CheckBox, "&Note"},
      {IDC_MS_SETOBJECT_GROUP, K::GroupBox, "&SetObject"},
      {IDC_MS_SETOBJECT_EAX, K::RadioButton, "e&ax"},
      {IDC_MS_SETOBJECT_EBX, K::RadioButton, "e&bx"},
      {IDC_MS_SETOBJECT_ECX, K::RadioButton, "e&cx"},
      {IDC_MS_SETOBJECT_EDX, K::RadioButton, "ed&x"},
      {IDC_MS_SETOBJECT_EDI, K::RadioButton, "e&di"},
      {IDC_MS_SETOBJECT_ESI, K::RadioButton, "e&si"},
      {IDC_MS_PRESERVE_GROUP, K::GroupBox, "&Preserve"},
      {IDC_MS_PRESERVE_EBX, K::CheckBox, "e&bx"},
      {IDC_MS_PRESERVE_EDI, K::CheckBox, "e&di"},
      {IDC_MS_PRESERVE_ESI, K::CheckBox, "e&si"},
  };
  Run([&](DialogUnderTest& dialog) {
    const HWND window = dialog.Window();
    ExpectDialogFrame(window, "Method Setup", 374, 246);
    ExpectControls(window, rows, {IDC_MS_UPDATE_DEFINITION});
    // The box exists but starts unchecked, which none of the later tests changes.
    EXPECT_FALSE(dialog.Checked(IDC_MS_UPDATE_DEFINITION));
    // Each row names a group box and the controls expected inside it. Groups nest: the class list
    // belongs to the name group, which in turn belongs to the definition group.
    ExpectLayout(window, {
                             {IDC_MS_DEFINITION_GROUP, {IDC_MS_NAME_GROUP, IDC_MS_TYPE_GROUP, IDC_MS_ARGUMENTS_GROUP}},
                             {IDC_MS_NAME_GROUP,
                              {IDC_MS_CLASS_LABEL, IDC_MS_CLASS, IDC_MS_METHOD_LABEL, IDC_MS_METHOD,
                               IDC_MS_UPDATE_DEFINITION}},
                             {IDC_MS_TYPE_GROUP,
                              {IDC_MS_DEFINE, IDC_MS_REDEFINE, IDC_MS_ABSTRACT, IDC_MS_OBSOLETE, IDC_MS_STATIC,
                               IDC_MS_DYNAMIC, IDC_MS_INTERFACE}},
                             {IDC_MS_ARGUMENTS_GROUP,
                              {IDC_MS_ARGUMENTS, IDC_MS_ADD_POINTER, IDC_MS_ADD_HANDLE, IDC_MS_ADD_DWORD,
                               IDC_MS_ADD_WORD, IDC_MS_ADD_BYTE}},
                             {IDC_MS_IMPLEMENTATION_GROUP,
                              {IDC_MS_CREATE_FRAME, IDC_MS_INSERT_AT_EOF, IDC_MS_ADD_GROUP, IDC_MS_SETOBJECT_GROUP,
                               IDC_MS_PRESERVE_GROUP}},
                             {IDC_MS_ADD_GROUP,
                              {IDC_MS_HEADER_NAME, IDC_MS_HEADER_PURPOSE, IDC_MS_HEADER_ARGUMENTS,
                               IDC_MS_HEADER_RETURN, IDC_MS_HEADER_NOTE}},
                             {IDC_MS_SETOBJECT_GROUP,
                              {IDC_MS_SETOBJECT_EAX, IDC_MS_SETOBJECT_EBX, IDC_MS_SETOBJECT_ECX,
                               IDC_MS_SETOBJECT_EDX, IDC_MS_SETOBJECT_EDI, IDC_MS_SETOBJECT_ESI}},
                             {IDC_MS_PRESERVE_GROUP, {IDC_MS_PRESERVE_EBX, IDC_MS_PRESERVE_EDI, IDC_MS_PRESERVE_ESI}},
                         });
    // Run demands that the steps close the dialog, so even a test that merely looks must end with
    // a button.
    dialog.Click(IDCANCEL);
  });
}

// --- Initial state and lists --------------------------------------------------

TEST_F(MethodSetup, OpensWithTheDefaultsTheFocusOnOkAndTheFirstClassChosen) {
  ASSERT_TRUE(session_.Loaded());
  OpenSource(kShapes);
  Run([&](DialogUnderTest& dialog) {
    // Modal over the host's frame window, which is disabled meanwhile.
    EXPECT_EQ(::GetWindow(dialog.Window(), GW_OWNER), session_.Host().FrameWindow());
    // A modal dialog disables its owner, which keeps the user from editing the text that the class
    // and method lists were taken from.
    EXPECT_FALSE(::IsWindowEnabled(session_.Host().FrameWindow()));
    EXPECT_EQ(dialog.Focus(), dialog.Item(IDOK));
    EXPECT_THAT(CheckedOf(dialog, kTypeButtons), ElementsAre(IDC_MS_DEFINE));
    EXPECT_THAT(CheckedOf(dialog, kBindingButtons), ElementsAre(IDC_MS_STATIC));
    // The list is exact, so it also states what is off: "Insert at EOF", the note line, every
    // SetObject register and every Preserve box.
    EXPECT_THAT(CheckedOf(dialog, kImplementationOptions),
                ElementsAre(IDC_MS_HEADER_NAME, IDC_MS_HEADER_PURPOSE, IDC_MS_HEADER_ARGUMENTS, IDC_MS_HEADER_RETURN));
    EXPECT_TRUE(dialog.Checked(IDC_MS_CREATE_FRAME));
    // Comparing the count with the size of the array is enough here, since EnabledOf can report no
    // control twice.
    EXPECT_THAT(EnabledOf(dialog, kImplementationOptions).size(), std::size(kImplementationOptions));
    EXPECT_THAT(EnabledOf(dialog, kBindingButtons).size(), 3u);
    EXPECT_EQ(dialog.Text(IDC_MS_ARGUMENTS), "");

    EXPECT_THAT(dialog.Entries(IDC_MS_CLASS), ElementsAre("Figure", "Point")) << "\"object\" is not a class line";
    EXPECT_EQ(dialog.Selection(IDC_MS_CLASS), 0);
    EXPECT_EQ(dialog.Text(IDC_MS_CLASS), "Figure");
    // Figure has five member lines and three names appear: the event and the variable are left
    // out, and the order is that of the file.
    EXPECT_THAT(dialog.Entries(IDC_MS_METHOD), ElementsAre("Init", "Draw", "SetColor"));
    // -1 is what a combo box answers when no entry is selected. The class is chosen in advance but
    // the method is not, so a new name can be typed straight away.
    EXPECT_EQ(dialog.Selection(IDC_MS_METHOD), -1);
    EXPECT_EQ(dialog.Text(IDC_MS_METHOD), "");
    dialog.Click(IDCANCEL);
  });
}

TEST_F(MethodSetup, AFileWithoutObjectsGivesEmptyListsAndOkStillWritesTheTypedNames) {
  ASSERT_TRUE(session_.Loaded());
  const HWND child = OpenSource("start:\r\n    ret\r\n");
  const std::string text = ConfirmWith(child, [](DialogUnderTest& dialog) {
    EXPECT_THAT(dialog.Entries(IDC_MS_CLASS), IsEmpty());
    EXPECT_THAT(dialog.Entries(IDC_MS_METHOD), IsEmpty());
    EXPECT_EQ(dialog.Text(IDC_MS_CLASS), "");
    // The name is not in the file, so it yields no methods, yet it is taken as typed and ends up
    // in the skeleton.
    dialog.Type(IDC_MS_CLASS, "Stack");
    dialog.Type(IDC_MS_METHOD, "Push");
    EXPECT_THAT(dialog.Entries(IDC_MS_METHOD), IsEmpty());
  });
  // With an empty arguments box the header says "None." and the Method line stops after the name.
  // The caret was at 0, so the skeleton comes before "start:".
  EXPECT_EQ(text, kSeparator +
                      "; Method:    Stack.Push\r\n"
                      "; Purpose:   \r\n"
                      "; Arguments: None.\r\n"
                      "; Return:    \r\n"
                      "\r\n"
                      "Method Stack.Push\r\n"
                      "    \r\n"
                      "MethodEnd\r\n"
                      "start:\r\n    ret\r\n");
}

TEST_F(MethodSetup, ChoosingOrTypingAClassRefillsTheMethodList) {
  ASSERT_TRUE(session_.Loaded());
  OpenSource(kShapes);
  Run([](DialogUnderTest& dialog) {
    // Picking another class replaces the list instead of adding to it, and no method stays
    // selected from before.
    dialog.Pick(IDC_MS_CLASS, 1);
    EXPECT_THAT(dialog.Entries(IDC_MS_METHOD), ElementsAre("Move", "Query", "Jump"));
    EXPECT_EQ(dialog.Selection(IDC_MS_METHOD), -1);
    dialog.Pick(IDC_MS_METHOD, 0);
    // The arguments are shown as they stand in the source, with the run of blanks after the comma.
    EXPECT_EQ(dialog.Text(IDC_MS_ARGUMENTS), "SDWORD,     SDWORD");

    // A prefix of a real class name. Had the search matched the beginning of a word, the methods
    // of Figure would appear here.
    dialog.Type(IDC_MS_CLASS, "Fig");
    EXPECT_THAT(dialog.Entries(IDC_MS_METHOD), IsEmpty()) << "a class name is a whole word";
    dialog.Type(IDC_MS_CLASS, "Figure");
    EXPECT_THAT(dialog.Entries(IDC_MS_METHOD), ElementsAre("Init", "Draw", "SetColor"));
    // The method keywords ignore letter case, so a class typed by hand finds
    // the methods of an "object" line.
    dialog.Type(IDC_MS_CLASS, "Lower");
    // "Lower" is missing from the class list, since the lists are filled from lines that begin
    // with "Object", but its methods are found once the name is typed.
    EXPECT_THAT(dialog.Entries(IDC_MS_METHOD), ElementsAre("Hidden"));
    dialog.Pick(IDC_MS_METHOD, 0);
    EXPECT_EQ(dialog.Text(IDC_MS_ARGUMENTS), "DWORD");
    // An emptied class box must clear the methods too, so that no entries remain from the class
    // named before.
    dialog.Type(IDC_MS_CLASS, "");
    EXPECT_THAT(dialog.Entries(IDC_MS_METHOD), IsEmpty());
    dialog.Click(IDCANCEL);
  });
}

// --- Showing a declaration ------------------------------------------------------

TEST_F(MethodSetup, ChoosingAMethodShowsItsDeclaration) {
  ASSERT_TRUE(session_.Loaded());
  OpenSource(kShapes);
  struct Case {
    int classEntry;
    int methodEntry;
    int type;
    // A vector, so one comparison covers both a single checked button and none at all.
    std::vector<int> binding;  // the checked binding button, none when disabled
    bool bindingEnabled;
    const char* arguments;
  };
  // The cases share one dialog, so each begins with what the previous one left. Draw leaves
  // "Dynamic" checked, Init must then clear and disable the binding, and SetColor must bring it
  // back. The order is part of the test.
  const Case cases[] = {
      {0, 1, IDC_MS_ABSTRACT, {IDC_MS_DYNAMIC}, true, "HDC"},           // DynamicAbstract Draw
      {0, 0, IDC_MS_REDEFINE, {}, false, "POINTER"},                    // RedefineMethod Init
      {0, 2, IDC_MS_DEFINE, {IDC_MS_STATIC}, true, "DWORD"},            // the comment is cut off
      {1, 1, IDC_MS_DEFINE, {IDC_MS_INTERFACE}, true, ""},              // InterfaceMethod Query
      {1, 2, IDC_MS_OBSOLETE, {}, false, "SDWORD"},                     // ObsoleteMethod Jump
      {1, 0, IDC_MS_DEFINE, {IDC_MS_STATIC}, true, "SDWORD,     SDWORD"},
  };
  Run([&](DialogUnderTest& dialog) {
    for (const Case& c : cases) {
      SCOPED_TRACE("class " + std::to_string(c.classEntry) + " method " + std::to_string(c.methodEntry));
      // The class is picked again in every round, which refills the method list; the entry numbers
      // below count within that class.
      dialog.Pick(IDC_MS_CLASS, c.classEntry);
      dialog.Pick(IDC_MS_METHOD, c.methodEntry);
      EXPECT_THAT(CheckedOf(dialog, kTypeButtons), ElementsAre(c.type));
      // Checked and enabled are compared separately, because a disabled group must not keep a
      // check mark that nobody can see the reason for.
      EXPECT_EQ(CheckedOf(dialog, kBindingButtons), c.binding);
      EXPECT_EQ(EnabledOf(dialog, kBindingButtons).size(), c.bindingEnabled ? 3u : 0u);
      EXPECT_EQ(dialog.Text(IDC_MS_ARGUMENTS), c.arguments);
    }
    // A method name typed by hand starts a new method, also after a
    // declaration that disabled the binding group.
    dialog.Pick(IDC_MS_CLASS, 0);
    dialog.Pick(IDC_MS_METHOD, 0);  // RedefineMethod Init
    dialog.Type(IDC_MS_METHOD, "Resize");
    EXPECT_THAT(CheckedOf(dialog, kTypeButtons), ElementsAre(IDC_MS_DEFINE));
    EXPECT_THAT(CheckedOf(dialog, kBindingButtons), ElementsAre(IDC_MS_STATIC));
    EXPECT_EQ(EnabledOf(dialog, kBindingButtons).size(), 3u);
    // The "POINTER" of Init must go as well; otherwise the new method would inherit arguments from
    // the declaration shown before.
    EXPECT_EQ(dialog.Text(IDC_MS_ARGUMENTS), "");
    dialog.Click(IDCANCEL);
  });
}

TEST_F(MethodSetup, TheTypeButtonsEnableOrDisableTheBinding) {
  ASSERT_TRUE(session_.Loaded());
  OpenSource(kShapes);
  Run([](DialogUnderTest& dialog) {
    // Redefine and Obsolete take the binding away altogether: the buttons are disabled and lose
    // their check mark, not just one of the two.
    dialog.Click(IDC_MS_REDEFINE);
    EXPECT_THAT(CheckedOf(dialog, kTypeButtons), ElementsAre(IDC_MS_REDEFINE));
    EXPECT_THAT(CheckedOf(dialog, kBindingButtons), IsEmpty());
    EXPECT_THAT(EnabledOf(dialog, kBindingButtons), IsEmpty());
    // Coming from Redefine, this enables the group again. The checks that follow then establish
    // that a binding can be chosen there.
    dialog.Click(IDC_MS_ABSTRACT);
    EXPECT_THAT(EnabledOf(dialog, kBindingButtons).size(), 3u);
    dialog.Click(IDC_MS_DYNAMIC);
    EXPECT_THAT(CheckedOf(dialog, kBindingButtons), ElementsAre(IDC_MS_DYNAMIC));
    dialog.Click(IDC_MS_INTERFACE);
    EXPECT_THAT(CheckedOf(dialog, kBindingButtons), ElementsAre(IDC_MS_INTERFACE)) << "one binding at a time";
    dialog.Click(IDC_MS_OBSOLETE);
    EXPECT_THAT(EnabledOf(dialog, kBindingButtons), IsEmpty());
    EXPECT_THAT(CheckedOf(dialog, kBindingButtons), IsEmpty());
    dialog.Click(IDC_MS_DEFINE);
    EXPECT_THAT(CheckedOf(dialog, kTypeButtons), ElementsAre(IDC_MS_DEFINE));
    EXPECT_THAT(EnabledOf(dialog, kBindingButtons).size(), 3u);
    // Clicking "Define" enables the group but restores no choice, so no binding is checked. That
    // differs from typing a new method name, which also puts "Static" back.
    EXPECT_THAT(CheckedOf(dialog, kBindingButtons), IsEmpty());
    dialog.Click(IDCANCEL);
  });
}

// --- Arguments, registers, implementation options -------------------------------

TEST_F(MethodSetup, TheAddButtonsAppendTypesWithinTheBoundAndTheBoxesTakeTheirLimits) {
  ASSERT_TRUE(session_.Loaded());
  OpenSource(kShapes);
  Run([](DialogUnderTest& dialog) {
    // The first type goes in without a separator, the next ones after a comma and a blank. The
    // spelling comes from the button, so "dword" and "word" stay in small letters while "Pointer"
    // and "Handle" do not.
    dialog.Click(IDC_MS_ADD_DWORD);
    EXPECT_EQ(dialog.Text(IDC_MS_ARGUMENTS), "dword");
    dialog.Click(IDC_MS_ADD_POINTER);
    EXPECT_EQ(dialog.Text(IDC_MS_ARGUMENTS), "dword, Pointer");
    dialog.Click(IDC_MS_ADD_HANDLE);
    dialog.Click(IDC_MS_ADD_WORD);
    dialog.Click(IDC_MS_ADD_BYTE);
    EXPECT_EQ(dialog.Text(IDC_MS_ARGUMENTS), "dword, Pointer, Handle, word, byte");

    dialog.Paste(IDC_MS_ARGUMENTS, std::string(1020, 'x'));
    // 1020 characters are in the box and eight more are typed, of which four fit.
    dialog.TypeAtEnd(IDC_MS_ARGUMENTS, "xxxxxxxx");
    EXPECT_EQ(dialog.Text(IDC_MS_ARGUMENTS), std::string(1024, 'x')) << "the box takes 1024 characters";
    dialog.Click(IDC_MS_ADD_DWORD);
    EXPECT_EQ(dialog.Text(IDC_MS_ARGUMENTS), std::string(1024, 'x')) << "a full box is left as it is";
    // Adding ", Handle" would need 1019 + 8 = 1027 characters. The result is cut at 1023, which
    // leaves room for four of them: the comma, the blank and "Ha".
    dialog.Paste(IDC_MS_ARGUMENTS, std::string(1019, 'x'));
    dialog.Click(IDC_MS_ADD_HANDLE);
    EXPECT_EQ(dialog.Text(IDC_MS_ARGUMENTS), std::string(1019, 'x') + ", Ha");
    // At 1023 characters nothing more is added. The bound for the buttons is thus one below the
    // 1024 that can be typed by hand.
    dialog.Click(IDC_MS_ADD_BYTE);
    EXPECT_EQ(dialog.Text(IDC_MS_ARGUMENTS).size(), 1023u) << "never beyond 1023 characters";

    for (const int box : {IDC_MS_CLASS, IDC_MS_METHOD}) {
      // The name boxes get the same 1020 plus eight, so their limit is also met in the middle of
      // the typing.
      dialog.Paste(box, std::string(1020, 'n'));
      dialog.TypeAtEnd(box, "nnnnnnnn");
      EXPECT_EQ(dialog.Text(box), std::string(1024, 'n')) << "the name boxes take 1024 characters";
    }
    dialog.Click(IDCANCEL);
  });
}

TEST_F(MethodSetup, ASetObjectRegisterChecksItsPreserveBox) {
  ASSERT_TRUE(session_.Loaded());
  OpenSource(kShapes);
  // Ebx, edi, esi: this is the order in which the checked boxes are reported below, whichever was
  // clicked first.
  constexpr int kPreserve[] = {IDC_MS_PRESERVE_EBX, IDC_MS_PRESERVE_EDI, IDC_MS_PRESERVE_ESI};
  constexpr int kSetObject[] = {IDC_MS_SETOBJECT_EAX, IDC_MS_SETOBJECT_EBX, IDC_MS_SETOBJECT_ECX,
                                IDC_MS_SETOBJECT_EDX, IDC_MS_SETOBJECT_EDI, IDC_MS_SETOBJECT_ESI};
  Run([&](DialogUnderTest& dialog) {
    dialog.Click(IDC_MS_SETOBJECT_ESI);
    EXPECT_THAT(CheckedOf(dialog, kPreserve), ElementsAre(IDC_MS_PRESERVE_ESI));
    // Unchecks the box that the register had just set. The user may override it, and it stays off
    // while eax is chosen.
    dialog.Click(IDC_MS_PRESERVE_ESI);
    dialog.Click(IDC_MS_SETOBJECT_EAX);
    EXPECT_THAT(CheckedOf(dialog, kSetObject), ElementsAre(IDC_MS_SETOBJECT_EAX));
    EXPECT_THAT(CheckedOf(dialog, kPreserve), IsEmpty()) << "eax changes no Preserve box";
    // Ecx and edx have no Preserve box of their own, so choosing them must leave the three boxes
    // alone.
    for (const int register_ : {IDC_MS_SETOBJECT_ECX, IDC_MS_SETOBJECT_EDX}) dialog.Click(register_);
    EXPECT_THAT(CheckedOf(dialog, kPreserve), IsEmpty());
    dialog.Click(IDC_MS_SETOBJECT_EBX);
    // The registers exclude each other, so edi replaces ebx as the SetObject choice. The Preserve
    // box of ebx nevertheless stays checked, as leaving a register takes nothing back.
    dialog.Click(IDC_MS_SETOBJECT_EDI);
    EXPECT_THAT(CheckedOf(dialog, kSetObject), ElementsAre(IDC_MS_SETOBJECT_EDI));
    EXPECT_THAT(CheckedOf(dialog, kPreserve), ElementsAre(IDC_MS_PRESERVE_EBX, IDC_MS_PRESERVE_EDI));
    dialog.Click(IDC_MS_SETOBJECT_ESI);
    EXPECT_THAT(CheckedOf(dialog, kPreserve),
                ElementsAre(IDC_MS_PRESERVE_EBX, IDC_MS_PRESERVE_EDI, IDC_MS_PRESERVE_ESI))
        << "checked again after the user unchecked it";
    dialog.Click(IDCANCEL);
  });
}

TEST_F(MethodSetup, UncheckingCreateFrameDisablesEveryImplementationOptionButItself) {
  ASSERT_TRUE(session_.Loaded());
  const HWND child = OpenSource(kShapes);
  const std::string text = ConfirmWith(child, [](DialogUnderTest& dialog) {
    dialog.Click(IDC_MS_CREATE_FRAME);
    EXPECT_THAT(EnabledOf(dialog, kImplementationOptions), IsEmpty());
    EXPECT_TRUE(dialog.Enabled(IDC_MS_CREATE_FRAME));
    // Clicked three times in all: off, on, off. The middle click shows that the options come back,
    // the last one leaves the box unchecked for the OK that ConfirmWith adds.
    dialog.Click(IDC_MS_CREATE_FRAME);
    EXPECT_EQ(EnabledOf(dialog, kImplementationOptions).size(), std::size(kImplementationOptions));
    dialog.Click(IDC_MS_CREATE_FRAME);
  });
  EXPECT_EQ(text, kShapes) << "OK without \"Create frame\" writes nothing";
}

// --- The skeleton in the editor ------------------------------------------------

TEST_F(MethodSetup, CancelWritesNothing) {
  ASSERT_TRUE(session_.Loaded());
  const HWND child = OpenSource(kShapes, 10, 10);
  Run([](DialogUnderTest& dialog) {
    // A name is entered first, so the unchanged text is due to the cancel and not to an empty
    // dialog.
    dialog.Type(IDC_MS_METHOD, "Resize");
    dialog.Click(IDCANCEL);
  });
  EXPECT_EQ(StandinHost::EditorText(child), kShapes);
}

struct SkeletonCase {
  const char* name;
  std::string text;
  std::size_t anchor;
  std::size_t caret;
  // Run on the open dialog before OK; they must not close it, because ConfirmWith clicks OK
  // itself.
  DialogSteps steps;
  std::string expected;
  std::string after;  // what follows the caret afterwards
};

// Google Test would otherwise print the raw bytes of a case in its messages. It finds this
// function by the argument's type, so it has to stay in the namespace of SkeletonCase.
void PrintTo(const SkeletonCase& c, std::ostream* os) { *os << c.name; }

class MethodSkeleton : public MethodSetup, public ::testing::WithParamInterface<SkeletonCase> {};

TEST_P(MethodSkeleton, IsWrittenIntoTheEditorByteForByteAndUndoRestoresTheText) {
  ASSERT_TRUE(session_.Loaded());
  const SkeletonCase& c = GetParam();
  const HWND child = OpenSource(c.text, c.anchor, c.caret);
  EXPECT_EQ(ConfirmWith(child, c.steps), c.expected);
  // The position of the caret is calculated from the two lengths, which makes sense only if
  // "after" really is the tail of "expected". A mistake in a case stops here and does not turn
  // into a wrong number.
  ASSERT_TRUE(c.expected.ends_with(c.after));
  // With nothing after the skeleton the caret belongs at the end of the text; otherwise it stands
  // before the line that was pushed down.
  const auto caretAfter = static_cast<DWORD>(c.expected.size() - c.after.size());
  EXPECT_EQ(Selection(child), std::make_pair(caretAfter, caretAfter)) << "the caret stands right after the skeleton";
  // At least one step must have been undoable, and undoing all of them must give back the original
  // text, including any line break that was added in front of the skeleton.
  EXPECT_GT(UndoAll(child), 0);
  EXPECT_EQ(StandinHost::EditorText(child), c.text);
}

// The last line has no line break, unlike kShapes, so an insertion at the end must supply one
// itself.
const std::string kThreeLines = "line 1\r\n    mov eax, ebx\r\nline 3";

// Entry 2 of the methods of Figure, the class that is already chosen when the dialog opens on
// kShapes.
void ChooseFigureSetColor(DialogUnderTest& dialog) { dialog.Pick(IDC_MS_METHOD, 2); }

void HeaderOff(DialogUnderTest& dialog) {
  // Each click toggles a box, so this works on a fresh dialog, where these four are checked; a
  // second call would turn them on again. The note line is off from the start and is not clicked.
  for (const int box : {IDC_MS_HEADER_NAME, IDC_MS_HEADER_PURPOSE, IDC_MS_HEADER_ARGUMENTS, IDC_MS_HEADER_RETURN}) {
    dialog.Click(box);
  }
}

std::vector<SkeletonCase> SkeletonCases() {
  // What SetColor gives with the default options. Its one argument, DWORD, becomes "Arg1:DWORD",
  // and the place between the two commas stays empty because no register is preserved.
  const std::string defaults = kSeparator +
                               "; Method:    Figure.SetColor\r\n"
                               "; Purpose:   \r\n"
                               "; Arguments: Arg1: \r\n"
                               "; Return:    \r\n"
                               "\r\n"
                               "Method Figure.SetColor,, Arg1:DWORD\r\n"
                               "    \r\n"
                               "MethodEnd\r\n";
  const std::string shapes = kShapes;
  const std::size_t line2 = 8;  // where "    mov eax, ebx" starts
  std::vector<SkeletonCase> cases;
  cases.push_back({"DefaultsAboveTheCaretLineWhoseSelectionIsDropped", shapes + kThreeLines,
                   shapes.size() + line2 + 6, shapes.size() + line2 + 10, &ChooseFigureSetColor,
                   shapes + "line 1\r\n" + defaults + "    mov eax, ebx\r\nline 3", "    mov eax, ebx\r\nline 3"});
  // At offset 0 no line comes before the skeleton, and no extra line break may appear.
  cases.push_back({"AtTheStartOfTheText", shapes, 0, 0, &ChooseFigureSetColor, defaults + shapes, shapes});
  // The caret at 5 has no influence once "Insert at EOF" is checked. The text already ends with a
  // line break, so the skeleton follows directly.
  cases.push_back({"AtEofAfterALineBreak", shapes, 5, 5,
                   [](DialogUnderTest& dialog) {
                     ChooseFigureSetColor(dialog);
                     dialog.Click(IDC_MS_INSERT_AT_EOF);
                   },
                   shapes + defaults, ""});
  cases.push_back({"AtEofStartingALineOfItsOwn", shapes + kThreeLines, 5, 5,
                   [](DialogUnderTest& dialog) {
                     ChooseFigureSetColor(dialog);
                     dialog.Click(IDC_MS_INSERT_AT_EOF);
                   },
                   shapes + kThreeLines + "\r\n" + defaults, ""});
  // An empty text has no open last line either, so no break is added. There is no class to choose,
  // hence the bare dot before the name.
  cases.push_back({"AtEofOfAnEmptyFileWithoutALineBreakFirst", "", 0, 0,
                   [](DialogUnderTest& dialog) {
                     HeaderOff(dialog);
                     dialog.Type(IDC_MS_METHOD, "Hide");
                     dialog.Click(IDC_MS_INSERT_AT_EOF);
                   },
                   kSeparator + "Method .Hide\r\n    \r\nMethodEnd\r\n", ""});
  // The selection runs from line 2 into line 3, the caret on line 3: the
  // skeleton goes above line 2, where the selection starts.
  cases.push_back({"AboveTheLineWhereASelectionOverTwoLinesStarts", kThreeLines, 10, kThreeLines.size() - 2,
                   [](DialogUnderTest& dialog) {
                     HeaderOff(dialog);
                     dialog.Type(IDC_MS_METHOD, "Hide");
                   },
                   "line 1\r\n" + kSeparator + "Method .Hide\r\n    \r\nMethodEnd\r\n    mov eax, ebx\r\nline 3",
                   "    mov eax, ebx\r\nline 3"});
  // Compare with the header cases: the empty line above "Method" belongs to the header and
  // disappears together with it.
  cases.push_back({"NoHeaderNoEmptyLine", shapes, 0, 0,
                   [](DialogUnderTest& dialog) {
                     HeaderOff(dialog);
                     dialog.Type(IDC_MS_METHOD, "Hide");
                   },
                   kSeparator + "Method Figure.Hide\r\n    \r\nMethodEnd\r\n" + shapes, shapes});
  cases.push_back({"OnlyTheArgumentsLineWithOneArgument", shapes, 0, 0,
                   [](DialogUnderTest& dialog) {
                     HeaderOff(dialog);
                     // HeaderOff has just unchecked this box, so the click turns it on again as
                     // the one header line, and the empty line comes back with it.
                     dialog.Click(IDC_MS_HEADER_ARGUMENTS);
                     dialog.Type(IDC_MS_METHOD, "Hide");
                     dialog.Click(IDC_MS_ADD_DWORD);
                   },
                   kSeparator + "; Arguments: Arg1: \r\n\r\nMethod Figure.Hide,, Arg1:dword\r\n    \r\nMethodEnd\r\n" +
                       shapes,
                   shapes});
  // Esi is clicked before ebx, yet the clause reads "ebx esi": the order is fixed and does not
  // follow the clicks. Without arguments nothing is written after the registers, not even a comma.
  cases.push_back({"EsiAndEbxInTheUsesClauseInThisOrder", shapes, 0, 0,
                   [](DialogUnderTest& dialog) {
                     HeaderOff(dialog);
                     dialog.Type(IDC_MS_METHOD, "Hide");
                     dialog.Click(IDC_MS_PRESERVE_ESI);
                     dialog.Click(IDC_MS_PRESERVE_EBX);
                   },
                   kSeparator + "Method Figure.Hide, uses ebx esi\r\n    \r\nMethodEnd\r\n" + shapes, shapes});
  cases.push_back({"EverythingWithArgumentsSplitAsWritten", "", 0, 0,
                   [](DialogUnderTest& dialog) {
                     dialog.Type(IDC_MS_CLASS, "Rectangle");
                     dialog.Type(IDC_MS_METHOD, "Resize");
                     dialog.Click(IDC_MS_HEADER_NOTE);
                     // Also checks the Preserve box of esi. That is why the expected clause reads
                     // "uses edi esi" although the steps click edi alone.
                     dialog.Click(IDC_MS_SETOBJECT_ESI);
                     dialog.Click(IDC_MS_PRESERVE_EDI);
                     // Shows how blanks are treated. The blank and tab before "Pointer" go but the
                     // blank behind it stays, the two blanks before "dword" go, the tab before
                     // "Handle" stays and the blank after it goes.
                     dialog.Paste(IDC_MS_ARGUMENTS, " \tPointer ,  dword,\tHandle ");
                   },
                   kSeparator +
                       "; Method:    Rectangle.Resize\r\n"
                       "; Purpose:   \r\n"
                       "; Arguments: Arg1: \r\n"
                       ";            Arg2: \r\n"
                       ";            Arg3: \r\n"
                       "; Return:    \r\n"
                       "; Note:      \r\n"
                       "\r\n"
                       "Method Rectangle.Resize, uses edi esi, Arg1:Pointer , Arg2:dword, Arg3:\tHandle\r\n"
                       "    SetObject esi\r\n"
                       "    \r\n"
                       "MethodEnd\r\n",
                   ""});
  return cases;
}

// The name of a case becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MethodSkeleton, ::testing::ValuesIn(SkeletonCases()),
                         [](const ::testing::TestParamInfo<SkeletonCase>& info) { return std::string(info.param.name); });

// --- The command ----------------------------------------------------------------

TEST_F(MethodSetup, CtrlMOpensItAndWithoutASourceEditorItWritesNothing) {
  ASSERT_TRUE(session_.Loaded());
  const HWND child = OpenSource(kShapes);
  // Goes to DriveDialog directly because Run would open the dialog through the command; here the
  // key press itself has to do it.
  const DialogRun run = DriveDialog(
      "Method Setup", [](DialogUnderTest& dialog) { dialog.Click(IDCANCEL); },
      [&] { session_.Host().PressKey(StandinHost::FirstPaneOf(child), 'M', standin::kControl); });
  EXPECT_TRUE(run.Passed());

  // A file window of the right kind without an editor control.
  session_.Host().OpenEditor("C:\\src\\Other.asm", "", standin::ChildKind::OtherWindow);
  Run([](DialogUnderTest& dialog) {
    // The window now in front has no editor to read, so the lists are empty even though the first
    // source, full of classes, is still open.
    EXPECT_THAT(dialog.Entries(IDC_MS_CLASS), IsEmpty());
    dialog.Type(IDC_MS_METHOD, "Nowhere");
    dialog.Click(IDOK);
  });
  // The first editor must stay as it was: with no editor in the front window, OK may not fall back
  // to another one.
  EXPECT_EQ(StandinHost::EditorText(child), kShapes);
}

}  // namespace
}  // namespace morvane::addin_test
