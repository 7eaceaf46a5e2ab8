/*
 * Lets the user describe a method and writes its skeleton into the source editor. Filling the
 * class list leads to filling the method list, whose entries point to records that the dialog
 * owns; choosing an entry copies its record into the radio buttons and the arguments box. Command
 * messages drive these refills and keep dependent controls in step. The controls are the working
 * state, so confirming reads them again, builds one request, moves the caret and then inserts the
 * pieces in order.
 */
#include "ui/method_setup_dialog.h"

#include <array>
#include <optional>
#include <string>

#include "codegen/argument_types.h"
#include "codegen/method_skeleton.h"
#include "resources/dialog_resources.h"
#include "ui/dialog_controls.h"

namespace morvane::ui {

static_assert(MethodSetupDialog::kTemplateId == IDD_METHOD_SETUP);

namespace {

using codegen::DeclaredMethod;
using codegen::MethodType;

// Enabled and disabled together with kPreserveBoxes whenever the frame box is clicked. An option
// left out of both arrays would stay usable while no frame is to be written.
constexpr std::array<int, 15> kImplementationOptions{
    IDC_MS_INSERT_AT_EOF,   IDC_MS_ADD_GROUP,       IDC_MS_HEADER_NAME,     IDC_MS_HEADER_PURPOSE,
    IDC_MS_HEADER_ARGUMENTS, IDC_MS_HEADER_RETURN,  IDC_MS_HEADER_NOTE,     IDC_MS_SETOBJECT_GROUP,
    IDC_MS_SETOBJECT_EAX,   IDC_MS_SETOBJECT_EBX,   IDC_MS_SETOBJECT_ECX,   IDC_MS_SETOBJECT_EDX,
    IDC_MS_SETOBJECT_EDI,   IDC_MS_SETOBJECT_ESI,   IDC_MS_PRESERVE_GROUP,
};
constexpr std::array<int, 3> kPreserveBoxes{IDC_MS_PRESERVE_EBX, IDC_MS_PRESERVE_EDI, IDC_MS_PRESERVE_ESI};
constexpr std::array<int, 3> kBindingButtons{IDC_MS_STATIC, IDC_MS_DYNAMIC, IDC_MS_INTERFACE};

// The type an Add button appends.
std::optional<std::string_view> AddedType(int control) {
  switch (control) {
    case IDC_MS_ADD_POINTER: return "Pointer";
    case IDC_MS_ADD_HANDLE: return "Handle";
    case IDC_MS_ADD_DWORD: return "dword";
    case IDC_MS_ADD_WORD: return "word";
    case IDC_MS_ADD_BYTE: return "byte";
    default: return std::nullopt;
  }
}

// The Preserve box that a SetObject register checks: ebx, edi, esi.
std::optional<int> PreserveBoxFor(int setObjectButton) {
  // The buttons for eax, ecx and edx have no box, so they give nullopt and OnCommand goes on to
  // its next lookup.
  switch (setObjectButton) {
    case IDC_MS_SETOBJECT_EBX: return IDC_MS_PRESERVE_EBX;
    case IDC_MS_SETOBJECT_EDI: return IDC_MS_PRESERVE_EDI;
    case IDC_MS_SETOBJECT_ESI: return IDC_MS_PRESERVE_ESI;
    default: return std::nullopt;
  }
}

LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return ::SendMessageA(window, message, wParam, lParam);
}

// An index without an entry, such as the -1 of an empty selection, makes the length query answer
// CB_ERR and gives an empty string. Otherwise the buffer has one character more than the length
// for the terminator that CB_GETLBTEXT writes: a 5-character entry needs 6, and the resize cuts it
// back to 5.
std::string ComboEntryText(HWND combo, LRESULT index) {
  const LRESULT length = Send(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
  if (length == CB_ERR) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT copied = Send(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
  return text;
}

}  // namespace

std::string MethodSetupDialog::Text(int control) const { return ControlText(Item(control), kTextLimit); }

void MethodSetupDialog::InitControls() {
  Send(Item(IDC_MS_ARGUMENTS), EM_LIMITTEXT, kTextLimit);
  Send(Item(IDC_MS_CLASS), CB_LIMITTEXT, kTextLimit);
  Send(Item(IDC_MS_METHOD), CB_LIMITTEXT, kTextLimit);

  const HWND dialog = Handle();
  CheckInGroup(dialog, IDC_MS_DEFINE, IDC_MS_OBSOLETE, IDC_MS_DEFINE);
  CheckInGroup(dialog, IDC_MS_STATIC, IDC_MS_INTERFACE, IDC_MS_STATIC);
  for (const int box : {IDC_MS_CREATE_FRAME, IDC_MS_HEADER_NAME, IDC_MS_HEADER_PURPOSE, IDC_MS_HEADER_ARGUMENTS,
                        IDC_MS_HEADER_RETURN}) {
    SetChecked(dialog, box, true);
  }
  SetChecked(dialog, IDC_MS_INSERT_AT_EOF, false);

  // The classes must be listed first, because entry 0 is then read to choose the methods. With no
  // classes that text is empty. The call is made by hand since CB_SETCURSEL sends no
  // CBN_SELCHANGE.
  FillClassList();
  FillMethodList(ComboEntryText(Item(IDC_MS_CLASS), 0));
}

// The method entries hold plain pointers into declaredMethods_, so the entries go first and the
// records after them. Emptying the control without the vector would leave unused records behind;
// the reverse would leave dangling pointers.
void MethodSetupDialog::ClearComboItems(int control) {
  Send(Item(control), CB_RESETCONTENT);
  if (control == IDC_MS_METHOD) declaredMethods_.clear();
}

void MethodSetupDialog::EnableImplementation(bool enable) {
  for (const int control : kImplementationOptions) EnableControl(Handle(), control, enable);
  for (const int control : kPreserveBoxes) EnableControl(Handle(), control, enable);
}

// Enabling also clears the choice, so a caller that wants a button checked must do so after this
// call.
void MethodSetupDialog::EnableBinding(bool enable) {
  for (const int button : kBindingButtons) {
    SetChecked(Handle(), button, false);
    EnableControl(Handle(), button, enable);
  }
}

void MethodSetupDialog::FillClassList() {
  const HWND combo = Item(IDC_MS_CLASS);
  if (editorText_ != nullptr) {
    for (const std::string& name : codegen::ReadObjectClasses(this, *editorText_)) {
      Send(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
  }
  Send(combo, CB_SETCURSEL, 0);
}

void MethodSetupDialog::FillMethodList(std::string_view className) {
  ClearComboItems(IDC_MS_METHOD);
  const HWND combo = Item(IDC_MS_METHOD);
  if (editorText_ != nullptr) {
    for (const codegen::MethodDeclaration& declaration :
         codegen::ReadDeclaredMethods(this, *editorText_, className)) {
      const LRESULT index = Send(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(declaration.name.c_str()));
      // A negative answer is CB_ERR or CB_ERRSPACE: there is no entry to attach a record to, so
      // none is made.
      if (index < 0) continue;
      // Each record is allocated on its own, so its address stays the same when the vector grows
      // and the pointer kept as item data remains valid.
      auto& record = declaredMethods_.emplace_back(std::make_unique<DeclaredMethod>(declaration.method));
      Send(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(record.get()));
    }
  }
  Send(combo, CB_SETCURSEL, static_cast<WPARAM>(-1));
}

// With no selection or no item data, the default DeclaredMethod supplies the buttons and the
// arguments box is emptied.
void MethodSetupDialog::ShowSelectedDeclaration() {
  const HWND combo = Item(IDC_MS_METHOD);
  const LRESULT index = Send(combo, CB_GETCURSEL);
  const LRESULT data = index < 0 ? CB_ERR : Send(combo, CB_GETITEMDATA, static_cast<WPARAM>(index));
  const DeclaredMethod* record = data == CB_ERR ? nullptr : reinterpret_cast<const DeclaredMethod*>(data);
  const DeclaredMethod shown = record != nullptr ? *record : DeclaredMethod{};

  const std::uint32_t type = shown.TypeIndex();
  // The type index is added to the first button's id, so the ids must be consecutive and in the
  // order of the indexes: index 0 checks IDC_MS_DEFINE, index 2 the button whose id is 2 higher.
  // The binding buttons below follow the same rule.
  CheckInGroup(Handle(), IDC_MS_DEFINE, IDC_MS_OBSOLETE, IDC_MS_DEFINE + static_cast<int>(type));
  const bool bound = type == static_cast<std::uint32_t>(MethodType::Define) ||
                     type == static_cast<std::uint32_t>(MethodType::Abstract);
  EnableBinding(bound);
  if (bound) CheckInGroup(Handle(), IDC_MS_STATIC, IDC_MS_INTERFACE, IDC_MS_STATIC + static_cast<int>(shown.BindingIndex()));

  std::string arguments;
  if (record != nullptr && editorText_ != nullptr) {
    arguments = codegen::ReadDeclarationArguments(*editorText_, record->DeclarationLine());
  }
  SetControlText(Item(IDC_MS_ARGUMENTS), arguments);
}

// A method name typed by hand: a new method, defined and static, without
// arguments.
void MethodSetupDialog::StartNewMethod() {
  CheckInGroup(Handle(), IDC_MS_DEFINE, IDC_MS_OBSOLETE, IDC_MS_DEFINE);
  EnableBinding(true);
  CheckInGroup(Handle(), IDC_MS_STATIC, IDC_MS_INTERFACE, IDC_MS_STATIC);
  SetControlText(Item(IDC_MS_ARGUMENTS), "");
}

void MethodSetupDialog::AddArgumentType(std::string_view type) {
  SetControlText(Item(IDC_MS_ARGUMENTS), codegen::AppendArgumentType(Text(IDC_MS_ARGUMENTS), type));
}

// Answers 0 for a command handled here and 1 for the rest, while OK and Cancel go to the base
// class. The frame and type buttons act whatever the notification code; the two combo boxes act on
// just two codes.
std::uint32_t MethodSetupDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int control = LOWORD(wParam);
  const int notification = HIWORD(wParam);
  switch (control) {
    case IDOK:
    case IDCANCEL:
      return ModalDialog::OnCommand(wParam, lParam);
    case IDC_MS_CREATE_FRAME:
      EnableImplementation(IsChecked(Handle(), IDC_MS_CREATE_FRAME));
      return 0;
    case IDC_MS_DEFINE:
    case IDC_MS_ABSTRACT:
      EnableBinding(true);
      return 0;
    case IDC_MS_REDEFINE:
    case IDC_MS_OBSOLETE:
      EnableBinding(false);
      return 0;
    case IDC_MS_CLASS:
      // At CBN_SELCHANGE the edit field still shows the former text, so the class is taken from
      // the list entry. At CBN_EDITCHANGE the field is already up to date and is read directly.
      if (notification == CBN_SELCHANGE) {
        const HWND combo = Item(IDC_MS_CLASS);
        FillMethodList(ComboEntryText(combo, Send(combo, CB_GETCURSEL)));
        return 0;
      }
      if (notification == CBN_EDITCHANGE) {
        FillMethodList(Text(IDC_MS_CLASS));
        return 0;
      }
      return 1;
    case IDC_MS_METHOD:
      if (notification == CBN_SELCHANGE) {
        ShowSelectedDeclaration();
        return 0;
      }
      if (notification == CBN_EDITCHANGE) {
        StartNewMethod();
        return 0;
      }
      return 1;
    default:
      break;
  }
  if (const std::optional<int> box = PreserveBoxFor(control)) {
    SetChecked(Handle(), *box, true);
    return 0;
  }
  if (const std::optional<std::string_view> type = AddedType(control)) {
    AddArgumentType(*type);
    return 0;
  }
  return 1;
}

void MethodSetupDialog::MoveToInsertionPoint() {
  DWORD start = 0;
  if (IsChecked(Handle(), IDC_MS_INSERT_AT_EOF)) {
    Send(editor_, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    Send(editor_, EM_GETSEL, reinterpret_cast<WPARAM>(&start));
    const LRESULT line = Send(editor_, EM_LINEFROMCHAR, start);
    // A caret that is not at the start of its line needs a line break first. With the text "abc"
    // the caret is at 3 and its line starts at 0, so a break goes in; after "abc" and CR LF both
    // are 5 and nothing is added.
    if (Send(editor_, EM_LINEINDEX, static_cast<WPARAM>(line)) != static_cast<LRESULT>(start)) {
      Send(editor_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\r\n"));
    }
    return;
  }
  Send(editor_, EM_GETSEL, reinterpret_cast<WPARAM>(&start));
  const LRESULT line = Send(editor_, EM_LINEFROMCHAR, start);
  const LRESULT lineStart = Send(editor_, EM_LINEINDEX, static_cast<WPARAM>(line));
  // Start and end are equal, so the selection is empty and the first replacement inserts without
  // deleting anything.
  Send(editor_, EM_SETSEL, static_cast<WPARAM>(lineStart), lineStart);
}

bool MethodSetupDialog::Confirm() {
  const HWND dialog = Handle();
  if (!IsChecked(dialog, IDC_MS_CREATE_FRAME) || editor_ == nullptr) return true;

  const std::string objectClass = Text(IDC_MS_CLASS);
  const std::string methodName = Text(IDC_MS_METHOD);
  const std::string arguments = Text(IDC_MS_ARGUMENTS);
  codegen::SkeletonRequest request;
  request.objectClass = objectClass;
  request.methodName = methodName;
  request.arguments = arguments;
  request.nameLine = IsChecked(dialog, IDC_MS_HEADER_NAME);
  request.purposeLine = IsChecked(dialog, IDC_MS_HEADER_PURPOSE);
  request.argumentsLine = IsChecked(dialog, IDC_MS_HEADER_ARGUMENTS);
  request.returnLine = IsChecked(dialog, IDC_MS_HEADER_RETURN);
  request.noteLine = IsChecked(dialog, IDC_MS_HEADER_NOTE);
  request.preserveEbx = IsChecked(dialog, IDC_MS_PRESERVE_EBX);
  request.preserveEdi = IsChecked(dialog, IDC_MS_PRESERVE_EDI);
  request.preserveEsi = IsChecked(dialog, IDC_MS_PRESERVE_ESI);
  // The first checked button wins, and its distance from IDC_MS_SETOBJECT_EAX becomes the register
  // value, so ids and codegen::Register must keep the same order. With none checked, setObject
  // keeps its initial value.
  for (int button = IDC_MS_SETOBJECT_EAX; button <= IDC_MS_SETOBJECT_ESI; ++button) {
    if (IsChecked(dialog, button)) {
      request.setObject = static_cast<codegen::Register>(button - IDC_MS_SETOBJECT_EAX);
      break;
    }
  }

  // The caret has to be placed before the first piece; each later piece then follows the one
  // before it, since a replacement leaves the caret behind the inserted text.
  MoveToInsertionPoint();
  for (const std::string& piece : codegen::MethodSkeletonPieces(request)) {
    Send(editor_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(piece.c_str()));
  }
  return true;
}

}  // namespace morvane::ui
