/*
 * Gives the controls of a number dialog their starting state and, on OK, reads them back, has the
 * number converted to assembler text and puts the result in the source editor. The steps are
 * joined by the checked buttons and the value box alone: nothing is kept in the object between
 * opening and confirming.
 */
#include "ui/float_input_dialog.h"

#include <optional>
#include <string>

#include "codegen/float_text.h"
#include "resources/dialog_resources.h"
#include "ui/dialog_controls.h"

namespace morvane::ui {

static_assert(FloatInputDialog::kTemplateId == IDD_FLOAT_INPUT);

std::uint32_t FloatInputDialog::OnInitDialog(WPARAM, LPARAM) {
  ::SetFocus(Item(IDC_FI_VALUE));
  InitControls();
  ::SetForegroundWindow(Handle());
  return 0;
}

void FloatInputDialog::InitControls() {
  CheckInGroup(Handle(), IDC_FI_DECIMAL, IDC_FI_BINARY, IDC_FI_HEXADECIMAL);
  CheckInGroup(Handle(), IDC_FI_REAL4, IDC_FI_REAL8, IDC_FI_REAL4);
  ::SendMessageA(Item(IDC_FI_VALUE), EM_LIMITTEXT, kValueLimit, 0);
}

bool FloatInputDialog::Confirm() {
  const HWND dialog = Handle();
  const codegen::RealFormat format =
      IsChecked(dialog, IDC_FI_REAL8) ? codegen::RealFormat::Real8 : codegen::RealFormat::Real4;
  // Hexadecimal is also the fallback: it stands when neither of the other two buttons is checked.
  codegen::OutputRadix radix = codegen::OutputRadix::Hexadecimal;
  if (IsChecked(dialog, IDC_FI_DECIMAL)) radix = codegen::OutputRadix::Decimal;
  if (IsChecked(dialog, IDC_FI_BINARY)) radix = codegen::OutputRadix::Binary;

  const std::optional<std::string> text =
      codegen::FloatInsertionText(ControlText(Item(IDC_FI_VALUE), kValueReadLimit), format, radix);
  if (text && editor_ != nullptr) {
    ::SendMessageA(editor_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text->c_str()));
  }
  return true;
}

}  // namespace morvane::ui
