// FloatInputDialog: "Float input" (template 2000).  The user types a decimal
// number and chooses Real4 or Real8 and the radix of the output; OK inserts
// the number's bit pattern as an assembler number at the editor's caret,
// replacing the selection (one undoable replacement).  A blank or invalid
// number inserts nothing; the dialog closes all the same, without a word.
//
// The dialog opens with the focus in the value box (not on OK), Real4 and
// hexadecimal chosen, and the value box taking at most 19 characters.
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/modal_dialog.h"

namespace morvane::ui {

class FloatInputDialog final : public ModalDialog {
 public:
  static constexpr ObjectId kTypeId = object_id::kFloatInputDialog;
  // The dialog template in the add-in's resources.
  static constexpr std::uint32_t kTemplateId = 2000;
  static constexpr std::size_t kValueLimit = 19;
  // What is read of the value box.
  static constexpr std::size_t kValueReadLimit = 259;

  // editor is the source-editor control that receives the number; null
  // when no editor is active (then nothing is inserted).
  FloatInputDialog(ObjectBase* owner, HWND parentWindow, std::uint32_t dialogId, HWND editor) noexcept
      : ModalDialog(owner, parentWindow, dialogId), editor_(editor) {}

  ObjectId TypeId() const noexcept override { return kTypeId; }

  bool Confirm() override;
  void InitControls() override;
  std::uint32_t OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 private:
  HWND editor_;
};

}  // namespace morvane::ui
