// "Float input" in the stand-in host, driven as a user would: its template
// and layout, its initial state, the numbers it inserts at the caret (with
// undo), and its silent close on blank or bad input; and the DLL's dialog
// and version resources.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "addin_session.h"
#include "dialog_layout.h"
#include "resources/dialog_resources.h"
#include "support/dialog_driver.h"

namespace morvane::addin_test {
namespace {

using test_support::DialogRun;
using test_support::DialogSteps;
using test_support::DialogUnderTest;
using test_support::DriveDialog;

constexpr char kSource[] = "    mov eax, OLD\r\n    ret\r\n";
// Four blanks and "mov eax, " take offsets 0 to 12, so "OLD" covers 13 to 15 and the exclusive end
// is 16. Changing the text before "OLD" means changing both offsets.
constexpr std::size_t kOldStart = 13;  // the selection "OLD"
constexpr std::size_t kOldEnd = 16;

// Each test gets its own host and add-in through session_. Tests open the source before the
// dialog, because inserted text replaces the selection that OpenSource() makes.
class FloatInput : public ::testing::Test {
 protected:
  HWND OpenSource() {
    const HWND child = session_.Host().OpenEditor("C:\\src\\Main.asm", kSource);
    session_.Host().PlaceCaret(child, kOldStart, kOldEnd);
    return child;
  }

  // The dialog is modal, so steps must end by closing it with OK or Cancel.
  void Run(const DialogSteps& steps) {
    const DialogRun run = DriveDialog("Float input", steps, [&] {
      // The command answers 1 whether or not anything is inserted: the cancelled and bad-input
      // runs pass through here too.
      EXPECT_EQ(session_.Command(AddInSession::Id(kInsertFloat)), 1);
    });
    EXPECT_TRUE(run.Passed());
  }

  // Reads the offsets through pointers because the return value of EM_GETSEL packs them into 16
  // bits each. Equal values mean a bare caret.
  static std::pair<DWORD, DWORD> Selection(HWND child) {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageA(StandinHost::EditorOf(child), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }

  AddInSession session_{0};
};

TEST_F(FloatInput, TheTemplateHoldsExactlyTheTablesControls) {
  ASSERT_TRUE(session_.Loaded());
  OpenSource();
  using K = ControlKind;
  // ExpectControls also compares the number of controls, so a control added to the template needs
  // a row here.
  const std::vector<ControlRow> rows = {
      {IDOK, K::DefaultPushButton, "OK"},
      {IDCANCEL, K::PushButton, "Cancel"},
      {IDC_FI_VALUE_LABEL, K::Label, "Float &value ="},
      {IDC_FI_VALUE, K::Edit, ""},
      {IDC_FI_TYPE_GROUP, K::GroupBox, "&Float type"},
      {IDC_FI_REAL4, K::RadioButton, "Real&4"},
      {IDC_FI_REAL8, K::RadioButton, "Real&8"},
      {IDC_FI_OUTPUT_GROUP, K::GroupBox, "&Output as"},
      {IDC_FI_DECIMAL, K::RadioButton, "&Decimal"},
      {IDC_FI_HEXADECIMAL, K::RadioButton, "&Hexadecimal"},
      {IDC_FI_BINARY, K::RadioButton, "&Binary"},
  };
  Run([&](DialogUnderTest& dialog) {
    const HWND window = dialog.Window();
    ExpectDialogFrame(window, "Float input", 156, 106);
    ExpectControls(window, rows, {});
    // OK, Cancel, the label and the value box are in no group, so they may not overlap anything.
    ExpectLayout(window, {
                             {IDC_FI_TYPE_GROUP, {IDC_FI_REAL4, IDC_FI_REAL8}},
                             {IDC_FI_OUTPUT_GROUP, {IDC_FI_DECIMAL, IDC_FI_HEXADECIMAL, IDC_FI_BINARY}},
                         });
    dialog.Click(IDCANCEL);
  });
}

TEST_F(FloatInput, OpensWithTheFocusInTheValueBoxReal4AndHexadecimal) {
  ASSERT_TRUE(session_.Loaded());
  OpenSource();
  Run([&](DialogUnderTest& dialog) {
    // Modal over the host's frame window, which is disabled meanwhile.
    EXPECT_EQ(::GetWindow(dialog.Window(), GW_OWNER), session_.Host().FrameWindow());
    EXPECT_FALSE(::IsWindowEnabled(session_.Host().FrameWindow()));
    EXPECT_EQ(dialog.Focus(), dialog.Item(IDC_FI_VALUE));
    EXPECT_TRUE(dialog.Checked(IDC_FI_REAL4));
    EXPECT_FALSE(dialog.Checked(IDC_FI_REAL8));
    EXPECT_FALSE(dialog.Checked(IDC_FI_DECIMAL));
    EXPECT_TRUE(dialog.Checked(IDC_FI_HEXADECIMAL));
    EXPECT_FALSE(dialog.Checked(IDC_FI_BINARY));
    EXPECT_EQ(dialog.Text(IDC_FI_VALUE), "");
    // Types 25 characters, of which the box keeps the first 19.
    dialog.Type(IDC_FI_VALUE, "1234567890123456789012345");
    EXPECT_EQ(dialog.Text(IDC_FI_VALUE), "1234567890123456789") << "the box takes 19 characters";
    dialog.Click(IDC_FI_REAL8);
    EXPECT_FALSE(dialog.Checked(IDC_FI_REAL4)) << "one format at a time";
    dialog.Click(IDC_FI_BINARY);
    EXPECT_FALSE(dialog.Checked(IDC_FI_HEXADECIMAL)) << "one radix at a time";
    dialog.Click(IDCANCEL);
  });
}

// One value with its format and radix, and the exact text expected in the editor.
struct InsertionCase {
  const char* value;
  int format;  // IDC_FI_REAL4 or IDC_FI_REAL8
  int radix;   // IDC_FI_DECIMAL, IDC_FI_HEXADECIMAL or IDC_FI_BINARY
  std::string inserted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// InsertionCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const InsertionCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }

class FloatInsertion : public FloatInput, public ::testing::WithParamInterface<InsertionCase> {};

TEST_P(FloatInsertion, ReplacesTheSelectionWithTheNumberAndUndoRestoresIt) {
  ASSERT_TRUE(session_.Loaded());
  const InsertionCase& c = GetParam();
  const HWND child = OpenSource();
  Run([&](DialogUnderTest& dialog) {
    dialog.Paste(IDC_FI_VALUE, c.value);
    // Real4 and hexadecimal are checked when the dialog opens and are not clicked, so those cases
    // also prove that the initial choice is the one used.
    if (c.format != IDC_FI_REAL4) dialog.Click(c.format);
    if (c.radix != IDC_FI_HEXADECIMAL) dialog.Click(c.radix);
    dialog.Click(IDOK);
  });
  const std::string source = kSource;
  // For "1" in hexadecimal the line becomes "    mov eax, 3F800000h", and the caret lands at 13 +
  // 9 = 22.
  const std::string expected = source.substr(0, kOldStart) + c.inserted + source.substr(kOldEnd);
  EXPECT_EQ(StandinHost::EditorText(child), expected);
  const auto caret = static_cast<DWORD>(kOldStart + c.inserted.size());
  EXPECT_EQ(Selection(child), std::make_pair(caret, caret)) << "the caret stands right after the number";
  // A single undo has to bring back both the text and the selection, so the insertion must be one
  // undoable step.
  EXPECT_NE(::SendMessageA(StandinHost::EditorOf(child), EM_UNDO, 0, 0), FALSE);
  EXPECT_EQ(StandinHost::EditorText(child), kSource);
  EXPECT_EQ(Selection(child), std::make_pair(static_cast<DWORD>(kOldStart), static_cast<DWORD>(kOldEnd)));
}

// The inserted number is the IEEE 754 bit pattern, not the value: "1" as Real4 is 3F800000h, which
// is 1065353216 in decimal. The suffix names the radix: h, t or y. Binary keeps its leading zeros,
// 32 or 64 digits in all. -2.5 has the pattern C0200000, which starts with a letter, so a 0 goes
// in front; otherwise an assembler would read it as a name. 1e4931 is accepted but exceeds Real8
// and becomes infinity.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatInsertion,
    ::testing::Values(
        InsertionCase{"1", IDC_FI_REAL4, IDC_FI_HEXADECIMAL, "3F800000h"},
        InsertionCase{"1", IDC_FI_REAL4, IDC_FI_DECIMAL, "1065353216t"},
        InsertionCase{"1", IDC_FI_REAL4, IDC_FI_BINARY, "00111111100000000000000000000000y"},
        InsertionCase{"-2.5", IDC_FI_REAL4, IDC_FI_HEXADECIMAL, "0C0200000h"},  // begins with a digit
        InsertionCase{"-2.5", IDC_FI_REAL8, IDC_FI_HEXADECIMAL, "0C004000000000000h"},
        InsertionCase{"0.1", IDC_FI_REAL4, IDC_FI_HEXADECIMAL, "3DCCCCCDh"},
        InsertionCase{"0.1", IDC_FI_REAL8, IDC_FI_BINARY,
                      "0011111110111001100110011001100110011001100110011001100110011010y"},
        InsertionCase{"1", IDC_FI_REAL8, IDC_FI_HEXADECIMAL, "3FF0000000000000h"},
        InsertionCase{"1", IDC_FI_REAL8, IDC_FI_DECIMAL, "4607182418800017408t"},
        InsertionCase{"1e4931", IDC_FI_REAL8, IDC_FI_HEXADECIMAL, "7FF0000000000000h"},
        InsertionCase{"  +.5", IDC_FI_REAL4, IDC_FI_HEXADECIMAL, "3F000000h"},
        InsertionCase{"5.", IDC_FI_REAL4, IDC_FI_HEXADECIMAL, "40A00000h"},
        InsertionCase{"\t1 \t", IDC_FI_REAL4, IDC_FI_HEXADECIMAL, "3F800000h"},  // blanks trimmed
        InsertionCase{"123456789012345678", IDC_FI_REAL8, IDC_FI_DECIMAL, "4862596447618666293t"}));

TEST_F(FloatInput, BlankOrBadInputClosesTheDialogSilentlyWithoutInserting) {
  ASSERT_TRUE(session_.Loaded());
  const HWND child = OpenSource();
  // Marks the limits of the parser: 19 digits are refused where the 18 of 123456789012345678 are
  // accepted, and a long run of leading zeros does not help. An exponent of 4932 is refused in
  // either direction, although 1e4931 is inserted as infinity. An exponent needs digits before and
  // after its "e", and nothing may follow the number but blanks.
  for (const char* value : {"", "   ", ".", "e5", "1.5x", "1e5x", "1e+", "1234567890123456789",
                            "0000000000000000001", "1e-4932", "1e4932", "--1", "1..2"}) {
    SCOPED_TRACE(std::string("\"") + value + "\"");
    Run([&](DialogUnderTest& dialog) {
      dialog.Type(IDC_FI_VALUE, value);
      dialog.Click(IDOK);
    });
    // Checked after each value, since all of them share one editor and the next round relies on
    // the text and selection being untouched.
    EXPECT_EQ(StandinHost::EditorText(child), kSource);
    EXPECT_EQ(Selection(child), std::make_pair(static_cast<DWORD>(kOldStart), static_cast<DWORD>(kOldEnd)));
  }
}

TEST_F(FloatInput, CancelInsertsNothingAndTheMenuCommandOpensIt) {
  ASSERT_TRUE(session_.Loaded());
  const HWND child = OpenSource();
  // Does not use Run(), which sends the command straight to the add-in: here the host's menu opens
  // the dialog, so the captions on the path are tested as well.
  const DialogRun run = DriveDialog(
      "Float input",
      [](DialogUnderTest& dialog) {
        // A valid number, so only Cancel can be the reason that nothing is inserted.
        dialog.Type(IDC_FI_VALUE, "1");
        dialog.Click(IDCANCEL);
      },
      [&] { EXPECT_TRUE(session_.Host().ChooseMenuCommand({"&Morvane", "&Insert", "&Float"})); });
  EXPECT_TRUE(run.Passed());
  EXPECT_EQ(StandinHost::EditorText(child), kSource);
}

}  // namespace
}  // namespace morvane::addin_test

namespace morvane::addin_test {
namespace {

// The DLL's resources besides the icons: both dialog templates and a version
// block naming the file.
TEST(AddInResources, HoldBothDialogTemplatesAndAVersionBlock) {
  // Must come first: GetModuleHandleA finds only modules already loaded in the process, and it
  // adds no reference, so the session has to outlive the handle.
  AddInSession session(0);
  ASSERT_TRUE(session.Loaded());
  const HMODULE module = ::GetModuleHandleA("MorvaneAddIn.dll");
  ASSERT_NE(module, nullptr);
  for (const int id : {IDD_METHOD_SETUP, IDD_FLOAT_INPUT}) {
    // Resource type 5 is RT_DIALOG; type 16 below is RT_VERSION.
    EXPECT_NE(::FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5)), nullptr) << "dialog " << id;
  }
  const HRSRC version = ::FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16));
  ASSERT_NE(version, nullptr);
  const auto* bytes = static_cast<const char*>(::LockResource(::LoadResource(module, version)));
  // Built with an explicit length because the block contains zero bytes, which would end a C
  // string early.
  const std::string block(bytes, ::SizeofResource(module, version));
  const std::wstring_view name = L"MorvaneAddIn.dll";
  // Version strings are stored as UTF-16, so the search uses the name's raw bytes: 16 characters
  // give 32 bytes, without a terminator.
  const std::string wide(reinterpret_cast<const char*>(name.data()), name.size() * sizeof(wchar_t));
  EXPECT_NE(block.find(wide), std::string::npos) << "the version block names the file";
}

}  // namespace
}  // namespace morvane::addin_test
