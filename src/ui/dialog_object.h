// DialogObject: runs a dialog from a template in the module that holds this
// code (the add-in DLL), dispatching the dialog's messages through the
// message map
//
//   0x7FFF         -> DefaultHandler
//   WM_COMMAND     -> OnCommand
//   WM_DESTROY     -> OnDestroy
//   WM_INITDIALOG  -> OnInitDialog
//
// whose targets the dialog classes override.  Between WM_INITDIALOG and
// WM_DESTROY the dialog window's DWL_USER slot holds the object and Handle
// is the dialog window; outside that span DialogProc answers 0 and
// dispatches nothing.  Handle keeps its value after the window is gone.
//
// The operations, in method-table order: Confirm (what OK does; true lets
// the dialog close), InitControls (fills the controls), Close(result),
// OnCommand, OnDestroy, OnInitDialog, Show (abstract: only modal dialogs are
// shown).
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/window_object.h"

namespace morvane::ui {

class DialogObject : public WindowObject {
 public:
  static constexpr ObjectId kTypeId = object_id::kDialogObject;

  DialogObject(ObjectBase* owner, HWND parentWindow, std::uint32_t dialogId) noexcept
      : WindowObject(owner, nullptr), parentWindow_(parentWindow), dialogId_(dialogId) {}

  ObjectId TypeId() const noexcept override { return kTypeId; }

  HWND ParentWindow() const noexcept { return parentWindow_; }
  std::uint32_t DialogId() const noexcept { return dialogId_; }

  virtual bool Confirm();
  virtual void InitControls();
  virtual void Close(INT_PTR result);

  // The dialog procedure handed to the dialog manager; lParam of
  // WM_INITDIALOG is the object.  A fault or exception inside a handler ends
  // that message with 0 instead of unwinding through the dialog manager.
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  // IDOK: Confirm, and Close(wParam) when it answers true; IDCANCEL:
  // Close(wParam); both answer 0.  Any other control answers 1.
  virtual std::uint32_t OnCommand(WPARAM wParam, LPARAM lParam);
  // Detaches the object from the window; answers 0.
  virtual std::uint32_t OnDestroy(WPARAM wParam, LPARAM lParam);
  // Focus to OK (control 1), InitControls, the dialog to the foreground;
  // answers 0 (the focus is set).
  virtual std::uint32_t OnInitDialog(WPARAM wParam, LPARAM lParam);

  // Runs the dialog; the value given to Close, or -1 when the dialog could
  // not be created (then no handler runs).
  virtual INT_PTR Show() = 0;

  std::uint32_t HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  HWND Item(int control) const noexcept { return ::GetDlgItem(Handle(), control); }

 private:
  HWND parentWindow_ = nullptr;
  std::uint32_t dialogId_ = 0;
};

// The module whose resources hold the dialog templates: the one this code
// is linked into.
HINSTANCE ResourceModule() noexcept;

}  // namespace morvane::ui
