/*
 * Opens the dialog from its template and ends it, passing the object along as the WM_INITDIALOG
 * parameter.
 */
#include "ui/modal_dialog.h"

namespace morvane::ui {

void ModalDialog::Close(INT_PTR result) {
  DialogObject::Close(result);
  ::EndDialog(Handle(), result);
}

INT_PTR ModalDialog::Show() {
  return ::DialogBoxParamA(ResourceModule(), MAKEINTRESOURCEA(DialogId()), ParentWindow(), &DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

}  // namespace morvane::ui
