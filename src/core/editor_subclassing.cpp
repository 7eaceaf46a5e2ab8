// FrameworkAddIn: the subclassing of the host's windows for code completion,
// and the two notifications that drive it: 0x0476 (an editor was activated
// or deactivated) and 0x0484 (another add-in removed its subclassing of a
// window).
//
// Several add-ins may subclass the same window; each keeps the procedure it
// replaced and passes on what it does not consume.  One that goes away
// announces (window, its procedure, the procedure it replaced) to all
// add-ins; an add-in whose record names the leaving procedure as its
// previous one takes over the leaving one's previous procedure, so the chain
// stays whole whichever add-in leaves first.
#include "core/framework_add_in.h"

namespace morvane::shell {
namespace {

WNDPROC WindowProcedureOf(HWND window) noexcept {
  return reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC));
}

}  // namespace

void FrameworkAddIn::CreateCompletion() {
  listBox_ = std::make_unique<HostCompletionListBox>(*this, completionListBox_);
  tip_ = std::make_unique<HostArgumentTip>(*this);
  completion_ = std::make_unique<completion::CompletionEngine>(information_, *listBox_, *tip_, IsIntelisence());
}

void FrameworkAddIn::InstallSubclass(SubclassRecord& record, HWND window) {
  if (window == nullptr || WindowProcedureOf(window) == record.replacement) return;
  if (record.window == window && !record.handedOver) return;  // below a later add-in's procedure
  const auto previous = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(record.replacement)));
  if (previous == nullptr) return;  // not a window of this process
  record.window = window;
  record.previous = previous;
  record.handedOver = false;
}

void FrameworkAddIn::SubclassEditor(HWND editorChild) {
  // An editor still subclassed (its deactivation never came) is given back
  // first, so that no window keeps a procedure nothing would remove.
  const HWND recorded = subclass_[kChildSlot].window;
  if (recorded != nullptr && recorded != editorChild) UnsubclassEditors();
  InstallSubclass(subclass_[kChildSlot], editorChild);
  const auto editor = reinterpret_cast<HWND>(::GetWindowLongPtrA(editorChild, GWLP_USERDATA));
  if (editor == nullptr) return;
  const HostRecord editorRecord(static_cast<std::uintptr_t>(::GetWindowLongPtrA(editor, 0)));
  InstallSubclass(subclass_[kFirstPaneSlot], editorRecord.Get(kEditorFirstPane));
  InstallSubclass(subclass_[kSecondPaneSlot], editorRecord.Get(kEditorSecondPane));
}

void FrameworkAddIn::RemoveSubclass(SubclassRecord& record) {
  const HWND window = record.window;
  if (window == nullptr) return;
  if (!::IsWindow(window)) {  // gone with its procedures
    record.window = nullptr;
    record.handedOver = false;
    return;
  }
  CallHost(procedure_record::kBroadcast, window, std::uint32_t{notification::kWindowProcReplaced},
           static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(record.replacement)),
           static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(record.previous)),
           procedure_record::kWindowProcReplacedAudience);
  if (WindowProcedureOf(window) != record.replacement) {  // another add-in sits above
    record.handedOver = true;
    return;
  }
  ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(record.previous));
  record.window = nullptr;
}

void FrameworkAddIn::UnsubclassEditors() {
  RemoveSubclass(subclass_[kChildSlot]);
  RemoveSubclass(subclass_[kFirstPaneSlot]);
  RemoveSubclass(subclass_[kSecondPaneSlot]);
}

void FrameworkAddIn::SubclassFrame() { InstallSubclass(subclass_[kFrameSlot], HostWindow()); }

void FrameworkAddIn::UnsubclassFrame() { RemoveSubclass(subclass_[kFrameSlot]); }

std::uint32_t FrameworkAddIn::OnEditorActivation(HWND window, WPARAM wParam, LPARAM) {
  if (!IsSourceEditorChild(window)) return 0;
  if (reinterpret_cast<HWND>(wParam) == window) {
    // The editor is deactivated: the completion cannot follow it any more.
    if (subclass_[kChildSlot].window == nullptr) return 0;
    UnsubclassEditors();
    if (completion_) completion_->OnEditorActivated();
  } else if (IsIntelisence()) {
    SubclassEditor(window);
    if (completion_) completion_->OnEditorActivated();
  }
  return 0;
}

std::uint32_t FrameworkAddIn::OnWindowProcReplaced(HWND window, WPARAM wParam, LPARAM lParam) {
  const auto removed = reinterpret_cast<WNDPROC>(wParam);
  const auto replaced = reinterpret_cast<WNDPROC>(lParam);
  for (const SubclassSlot slot : {kChildSlot, kFirstPaneSlot, kSecondPaneSlot, kFrameSlot}) {
    SubclassRecord& record = subclass_[slot];
    if (window == nullptr || record.window != window || record.previous != removed) continue;
    record.previous = replaced;
    return 1;
  }
  return 0;
}

}  // namespace morvane::shell
