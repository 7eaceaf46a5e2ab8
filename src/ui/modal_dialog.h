// ModalDialog: a DialogObject shown modally.  Show runs DialogBoxParamA with
// the template DialogId, owned by ParentWindow, until Close ends it.
//
//   auto dialog = std::make_unique<SomeDialog>(owner, parent, templateId);
//   const INT_PTR result = dialog->Show();  // 1 OK, 2 Cancel, -1 not created
//   dialog.reset();
#pragma once

#include "ui/dialog_object.h"

namespace morvane::ui {

class ModalDialog : public DialogObject {
 public:
  static constexpr ObjectId kTypeId = object_id::kModalDialog;

  using DialogObject::DialogObject;

  ObjectId TypeId() const noexcept override { return kTypeId; }

  // Ends the modal loop; Show answers result.
  void Close(INT_PTR result) override;
  INT_PTR Show() override;
};

}  // namespace morvane::ui
