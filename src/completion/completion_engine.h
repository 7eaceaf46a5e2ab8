// CompletionEngine: code completion in the host's source editor, without a
// window.  The Win32 window procedures translate messages into these calls
// (inside their guarded sections) and the answers back; the simulator of
// morvane-db drives the same calls from typed keys.
//
//   EditorChildProc, WM_NOTIFY            OnSelectionChange
//   EditorPaneProc, WM_KEYDOWN            OnKeyDown  (true: consumed, answer 0)
//   EditorPaneProc, WM_CHAR               OnChar     (true: consumed, answer 0)
//   notification 0x0476, another editor   OnEditorActivated
//   EditorChildProc's recovery point      OnFault
//   FrameWindowProc, WM_DRAWITEM          draws only while IsActive()
//
// The list box given is spoken to through a RefillFilter (refill_filter.h),
// which passes on only the refills that change its entries.
//
// The state: CompletionState, CompletionAnchor (the document position where
// the completed text starts), LastCaretPos and LastLine (of the last
// handled notification; both start at 0) and the argument text of the
// accepted method while a tip state lasts.
//
// A text change (OnSelectionChange with an empty character selection and
// the changed flag, at another caret or line than the last one) copies the
// caret line (its first 1023 characters), and then:
// - in a list state whose anchor is not on the caret's line (the caret's
//   line number or that line's start is not the one the anchor was set on:
//   text pasted or undone above moves the anchor's text to another line;
//   or the anchor lies before the line's start): the completion ends (list
//   and tip hidden) and the change is judged as below, as if none had been
//   active;
// - without a completion: the anchor is the caret and the state is the
//   classification of the text before it (context_classification.h);
// - with the caret before the anchor: the completion ends, list and tip
//   hidden, except that in MakeObjectsList and LoadObjectsList a space or a
//   comma before the caret moves the anchor there;
// and the state's handler runs: it empties the list, works out the owner
// and the typed prefix, fills the list (list_fills.h) and shows it when it
// holds anything (else hides it), and always hides the tip; so the list box
// holds only the entries of the last handler run.  In a tip state the list
// is hidden and the tip shown again with the argument being typed
// highlighted (also on a later line: only the commas of the caret's line
// count); in None the list is hidden.  (A list shown again stays up
// meanwhile, where hiding it first would cost the host's list box a
// repaint; the outcome is the same.)  Handlers that cannot resolve their
// context end the completion (state None):
//   CompleteAncestorMember  the object before "." is not in the database
//   CompleteImplicitMember  nothing but blanks and "(" before the dot; no
//                           Method header above (self form: an "OCall ."
//                           call); no call keyword before the register, no
//                           SetObject of it below the method's header, or a
//                           fill that added nothing (register form); the
//                           method's object is not in the database for an
//                           ancestor call (self form)
//   CompleteVariableMember  no "[" before the dot, no SetObject of the
//                           register, or a fill that added nothing
//
// Keys: the extended Down, Up, Page Down and Page Up keys go to a visible
// list (posted) instead of the editor; Delete hides the tip and ends a list
// state; Tab and Enter in a list state accept the selected entry (the key is
// consumed); Escape ends any completion, hiding the tip in a tip state and
// the list in the others; Ctrl+Space ends any completion and hides the list
// and the tip, so the next keys type plainly.  A fault ends the completion
// and hides both as well.
//
// Accepting: when the anchor and the caret are on different lines (the
// caret moved there without a text change), or nothing is selected, the
// list is hidden, the completion ends and nothing is inserted.  Otherwise
// the entry's name replaces the text from the anchor to the caret (in
// CallMemberSelf and AncestorCallSelf the typed dot too), with
// "." after a type (CallType, InterfaceType, DestroyType) and ", " after a
// method with arguments, which then starts the tip state (MethodTip,
// InterfaceMethodTip) with the anchor at the last inserted character.  An
// entry whose record is not a current method record of the state's kind
// (the list box used by the host meanwhile, or a record removed by a
// database change) is accepted as a name without arguments.  The argument
// text is copied when accepted, so a database change meanwhile cannot leave
// the tip reading a removed record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "completion/argument_tip.h"
#include "completion/bounded_text.h"
#include "completion/caret_line.h"
#include "completion/completion_editor.h"
#include "completion/completion_list_box.h"
#include "completion/completion_state.h"
#include "completion/list_fills.h"
#include "completion/refill_filter.h"
#include "completion/selection_change.h"
#include "objinfo/information_lists.h"

namespace morvane::completion {

// Virtual keys and key-data codes the engine acts on.
namespace keys {
inline constexpr std::uint32_t kVirtualDelete = 0x2E;  // VK_DELETE
inline constexpr std::uint32_t kTab = 9;
inline constexpr std::uint32_t kEnter = 13;
inline constexpr std::uint32_t kEscape = 27;
inline constexpr std::uint32_t kSpace = 32;
// Bits 16 to 25 of WM_KEYDOWN's key data: the scan code and the extended
// flag.  The keypad's arrows (not extended) are never routed to the list.
inline constexpr std::uint32_t kExtendedDown = 0x150;
inline constexpr std::uint32_t kExtendedUp = 0x148;
inline constexpr std::uint32_t kExtendedPageDown = 0x151;
inline constexpr std::uint32_t kExtendedPageUp = 0x149;
constexpr std::uint32_t ScanCodeOf(std::uint32_t keyData) noexcept { return (keyData >> 16) & 0x3FF; }
}  // namespace keys

// The longest entry text that can be accepted: LB_GETTEXT reads into 256
// bytes, and a suffix is appended only while the text stays within it.
inline constexpr std::uint32_t kAcceptedTextLimit = 255;

class CompletionEngine {
 public:
  // The engine reads the lists at every fill (a list field the database
  // replaced, or left empty, is seen as it is then); listBox and tip outlive
  // it.  intelisence: the add-in's "&Intelisence" option.
  CompletionEngine(objinfo::InformationLists& lists, CompletionListBox& listBox, ArgumentTip& tip,
                   bool intelisence) noexcept;

  // Whether OnSelectionChange acts on change (an empty character selection
  // elsewhere than the last one handled, after a text change); the others
  // it ignores, and their caret line need not be read.
  bool ActsOn(const SelectionChange& change) const noexcept {
    return change.selectionType == kCharacterSelection && change.selectionStart == change.selectionEnd &&
           (change.line != lastLine_ || change.selectionEnd != lastCaretPos_) && change.changed != 0;
  }
  void OnSelectionChange(const SelectionChange& change, CompletionEditor& editor);
  bool OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyData);
  // controlHeld: the Control key's state when the message was sent
  // (GetKeyState(VK_CONTROL)).
  bool OnChar(std::uint32_t character, bool controlHeld, CompletionEditor& editor);
  // Another editor became active (or this one was deactivated): list and
  // tip are hidden and the completion ends.
  void OnEditorActivated();
  // A fault ended the handling of a notification or a key: the completion
  // ends, list and tip hidden.
  void OnFault();
  // The database removed or replaced records (a file parsed again): the
  // list box's entries may name records that are gone, so it is emptied and
  // hidden, and a list state ends.  A tip keeps its (copied) text.
  void OnDatabaseChanged();

  CompletionState State() const noexcept { return state_; }
  bool IsActive() const noexcept { return state_ != CompletionState::None; }
  std::uint32_t Anchor() const noexcept { return anchor_; }
  std::uint32_t LastCaretPos() const noexcept { return lastCaretPos_; }
  std::uint32_t LastLine() const noexcept { return lastLine_; }
  // The argument text the tip shows in a tip state.
  std::string_view TipArguments() const noexcept { return tipArguments_; }
  // How many handler runs refilled the list (each starts from an empty one).
  std::uint32_t Refills() const noexcept { return refills_; }

 private:
  void Dispatch(const CaretLine& line, CompletionEditor& editor);
  // Hides the tip and the list; state None.
  void End();
  // The seven handlers: each answers how many entries its fill added (0
  // when no fill ran).
  std::uint32_t CompleteInterfaceName(const CaretLine& line);
  std::uint32_t CompleteInterfaceMember(const CaretLine& line);
  std::uint32_t CompleteObjectName(const CaretLine& line);
  std::uint32_t CompleteAncestorMember(const CaretLine& line);
  std::uint32_t CompleteObjectMember(const CaretLine& line);
  std::uint32_t CompleteImplicitMember(const CaretLine& line, CompletionEditor& editor);
  std::uint32_t CompleteVariableMember(const CaretLine& line, CompletionEditor& editor);
  void ShowArgumentTip(const CaretLine& line);
  void AcceptCompletion(CompletionEditor& editor);

  // The column where the name before the typed dot starts.
  std::int64_t MemberNameStart(const CaretLine& line) const noexcept;
  // FillObjectMethodList of ancestor + text(from..caret), or 0 without an
  // ancestor.
  std::uint32_t FillAncestorMethods(const objinfo::ObjectInfo& object, const CaretLine& line, std::int64_t from);
  // The arguments of the accepted entry's record when it is a current method
  // record of the state's kind and has any; null otherwise.
  const char* AcceptedArguments(const void* record) const noexcept;

  objinfo::InformationLists& lists_;
  RefillFilter listBox_;  // in front of the list box given
  ArgumentTip& tip_;
  const bool intelisence_;
  ListFills fills_;

  CompletionState state_ = CompletionState::None;
  std::uint32_t anchor_ = 0;
  std::uint32_t anchorLine_ = 0;       // the caret's line when the anchor was set
  std::uint32_t anchorLineStart_ = 0;  // and that line's start
  std::uint32_t lastCaretPos_ = 0;
  std::uint32_t lastLine_ = 0;
  std::string tipArguments_;
  std::uint32_t dispatches_ = 0;  // notifications handled to their state's end
  std::uint32_t refills_ = 0;

  BoundedText lineCopy_;
  BoundedText composed_;  // name "." prefix, or a name found in the source
  BoundedText objectName_;
};

}  // namespace morvane::completion
