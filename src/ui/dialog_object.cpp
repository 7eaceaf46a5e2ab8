/*
 * Connects a Win32 dialog with the DialogObject that serves it. WM_INITDIALOG brings the object's
 * address in lParam; DialogProc stores it in the window's DWLP_USER slot and finds it there for
 * later messages. HandleMessage then picks the handler from the message map, and WM_DESTROY
 * empties the slot, which detaches the object.
 */
#include "ui/dialog_object.h"

#include <array>
#include <span>

#include "runtime/guarded_section.h"
#include "runtime/message_map.h"

namespace morvane::ui {
namespace {

using Entry = MessageEntry<DialogObject, WPARAM, LPARAM>;

template <auto Handler>
constexpr Entry::Target Method = &MethodTarget<Handler, DialogObject, WPARAM, LPARAM>;

constexpr std::array<Entry, 4> kMessageMap{{
    {0x7FFF, Method<&DialogObject::DefaultHandler>},
    {WM_COMMAND, Method<&DialogObject::OnCommand>},
    {WM_DESTROY, Method<&DialogObject::OnDestroy>},
    {WM_INITDIALOG, Method<&DialogObject::OnInitDialog>},
}};

DialogObject* AttachedObject(HWND dialog) noexcept {
  return reinterpret_cast<DialogObject*>(::GetWindowLongPtrA(dialog, DWLP_USER));
}

}  // namespace

bool DialogObject::Confirm() { return true; }

void DialogObject::InitControls() {}

void DialogObject::Close(INT_PTR) {}

INT_PTR CALLBACK DialogObject::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogObject* object = nullptr;
  if (message == WM_INITDIALOG) {
    object = reinterpret_cast<DialogObject*>(lParam);
    if (object == nullptr) return 0;
    // Comes before the dispatch because OnInitDialog already works through Handle().
    object->SetHandle(dialog);
    ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  } else {
    object = AttachedObject(dialog);
    // Windows sends some messages, such as WM_SETFONT, before WM_INITDIALOG, and WM_NCDESTROY
    // after WM_DESTROY. The slot is zero then, and 0 leaves them to the default processing.
    if (object == nullptr) return 0;
  }
  return static_cast<INT_PTR>(
      RunGuarded(std::uint32_t{0}, [&] { return object->HandleMessage(message, wParam, lParam); }));
}

std::uint32_t DialogObject::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDOK:
      // A false answer from Confirm skips Close, so the dialog stays open.
      if (Confirm()) Close(static_cast<INT_PTR>(wParam));
      return 0;
    case IDCANCEL:
      Close(static_cast<INT_PTR>(wParam));
      return 0;
    default:
      return 1;
  }
}

std::uint32_t DialogObject::OnDestroy(WPARAM, LPARAM) {
  ::SetWindowLongPtrA(Handle(), DWLP_USER, 0);
  return 0;
}

std::uint32_t DialogObject::OnInitDialog(WPARAM, LPARAM) {
  ::SetFocus(Item(IDOK));
  // Runs after the focus is set, so a focus chosen in here stays.
  InitControls();
  ::SetForegroundWindow(Handle());
  // Zero tells Windows to keep the focus set above; a nonzero answer would move it to the default
  // control.
  return 0;
}

std::uint32_t DialogObject::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(std::span<const Entry>(kMessageMap), *this, std::uint32_t{message}, wParam, lParam);
}

HINSTANCE ResourceModule() noexcept {
  HMODULE module = nullptr;
  ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ResourceModule), &module);
  return module;
}

}  // namespace morvane::ui
