// The add-in's replacement window procedures for code completion.  They
// reach the one add-in object, translate the messages into calls on its
// completion engine inside guarded sections, and pass on everything they do
// not consume to the procedure recorded for the window:
//
//   FrameWindowProc  WM_DRAWITEM of the completion list box while a
//                    completion is active: the entry is drawn with its icon
//                    and the message ends in DefFrameProcA, unseen by the
//                    host's own frame procedure
//   EditorChildProc  WM_NOTIFY, the editor's selection change: the engine's
//                    OnSelectionChange with the notification's record and
//                    the caret line from the host's line record.  A fault,
//                    or a notification to act on without a line record,
//                    ends the completion (list and tip hidden) and the
//                    message is not passed on.
//   EditorPaneProc   WM_KEYDOWN and WM_CHAR: the engine's OnKeyDown and
//                    OnChar (with the Control key's state when the message
//                    was sent); a consumed key answers 0.  A fault ends the
//                    completion (list and tip hidden) and the key goes on to
//                    the editor.
//
// A window that none of the records names (left in another add-in's chain)
// gets nothing from the engine and its class's own procedure.
#include <windows.h>

#include <optional>

#include "core/editor_control_completion.h"
#include "core/framework_add_in.h"
#include "runtime/guarded_section.h"

namespace morvane::shell {
namespace {

LRESULT PassOn(const SubclassRecord* record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = record != nullptr ? record->previous : nullptr;
  if (previous == nullptr) previous = reinterpret_cast<WNDPROC>(::GetClassLongPtrA(window, GCLP_WNDPROC));
  if (previous == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
  return ::CallWindowProcA(previous, window, message, wParam, lParam);
}

// The notification record as the engine reads it.  The caret line is read
// from the host's line record only for a notification the engine acts on
// (CompletionEngine::ActsOn).  Nothing when such a notification names no
// line record.
std::optional<completion::SelectionChange> ReadSelectionChange(const HostRecord& record,
                                                               const completion::CompletionEngine& engine) {
  completion::SelectionChange change;
  change.selectionStart = record.Get(selection_change::kSelectionStart);
  change.selectionEnd = record.Get(selection_change::kSelectionEnd);
  change.selectionType = record.Get(selection_change::kSelectionType);
  change.line = record.Get(selection_change::kLine);
  change.lineStart = record.Get(selection_change::kLineStart);
  change.changed = record.Get(selection_change::kChanged);
  if (engine.ActsOn(change)) {
    const HostRecord line(record.Get(selection_change::kLineRecord));
    if (!line.IsPresent()) return std::nullopt;
    change.lineText = std::string_view(line.BytesAt(line_record::kTextOffset), line.Get(line_record::kLength));
  }
  return change;
}

// The recovery of a fault: the completion ends and its windows are hidden,
// itself guarded, since the fault may lie in the host's records that the
// hiding reads too.
void EndAfterFault(completion::CompletionEngine& engine) noexcept {
  RunGuarded(false, [&] {
    engine.OnFault();
    return true;
  });
}

}  // namespace

const SubclassRecord* FrameworkAddIn::RecordOf(HWND window, std::initializer_list<SubclassSlot> slots) const noexcept {
  for (const SubclassSlot slot : slots) {
    if (window != nullptr && subclass_[slot].window == window) return &subclass_[slot];
  }
  return nullptr;
}

bool FrameworkAddIn::DrawCompletionEntry(LPARAM drawItem) {
  if (completion_ == nullptr || !completion_->IsActive() || drawItem == 0) return false;
  return RunGuarded(false, [&] {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(drawItem);
    return item.CtlType == ODT_LISTBOX && item.hwndItem == completionListBox_ && DrawCompletionItem(item);
  });
}

bool FrameworkAddIn::OnEditorNotification(LPARAM selectionChange) {
  const std::optional<completion::SelectionChange> change =
      ReadSelectionChange(HostRecord(static_cast<std::uintptr_t>(selectionChange)), *completion_);
  if (!change) return false;
  EditorControlCompletion editor(HostHandles().Get(handle_record::kActiveEditor));
  completion_->OnSelectionChange(*change, editor);
  return true;
}

LRESULT CALLBACK FrameworkAddIn::FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  FrameworkAddIn& addIn = Instance();
  if (message == WM_DRAWITEM && addIn.DrawCompletionEntry(lParam)) {
    return ::DefFrameProcA(window, addIn.HostHandles().Get(handle_record::kMdiClient), message, wParam, lParam);
  }
  return PassOn(addIn.RecordOf(window, {kFrameSlot}), window, message, wParam, lParam);
}

LRESULT CALLBACK FrameworkAddIn::EditorChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  FrameworkAddIn& addIn = Instance();
  const SubclassRecord* record = addIn.RecordOf(window, {kChildSlot});
  if (message == WM_NOTIFY && record != nullptr && addIn.completion_ != nullptr && lParam != 0) {
    if (!RunGuarded(false, [&] { return addIn.OnEditorNotification(lParam); })) {
      EndAfterFault(*addIn.completion_);
      return 0;
    }
  }
  return PassOn(record, window, message, wParam, lParam);
}

LRESULT CALLBACK FrameworkAddIn::EditorPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  FrameworkAddIn& addIn = Instance();
  const SubclassRecord* record = addIn.RecordOf(window, {kFirstPaneSlot, kSecondPaneSlot});
  if ((message == WM_KEYDOWN || message == WM_CHAR) && record != nullptr && addIn.completion_ != nullptr) {
    completion::CompletionEngine& engine = *addIn.completion_;
    const auto key = static_cast<std::uint32_t>(wParam);
    const auto keyData = static_cast<std::uint32_t>(lParam);
    const bool consumed = RunGuarded(
        false,
        [&] {
          if (message == WM_KEYDOWN) return engine.OnKeyDown(key, keyData);
          const bool controlHeld = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
          EditorControlCompletion editor(::GetParent(window));
          return engine.OnChar(key, controlHeld, editor);
        },
        [&] { EndAfterFault(engine); });
    if (consumed) return 0;
  }
  return PassOn(record, window, message, wParam, lParam);
}

}  // namespace morvane::shell
