#include "completion/completion_engine.h"

#include <algorithm>
#include <array>

#include "completion/context_classification.h"
#include "completion/line_of_position.h"

namespace morvane::completion {

namespace {

using State = CompletionState;

template <class Record, class List>
const Record* FindRecord(const List* list, const void* address) noexcept {
  if (list == nullptr || address == nullptr) return nullptr;
  for (const auto& record : list->Items()) {
    if (record.get() == address) return record.get();
  }
  return nullptr;
}

// The states whose entries are looked up among the Methods records. VariableMember is left out, so
// an accepted variable gets no arguments.
bool IsObjectMethodState(State state) noexcept {
  switch (state) {
    case State::CallMember:
    case State::AncestorCallMember:
    case State::DestroyMember:
    case State::CallMemberSelf:
    case State::CallMemberImplicit:
    case State::AncestorCallSelf:
    case State::AncestorCallImplicit: return true;
    default: return false;
  }
}

bool IsTypeState(State state) noexcept {
  return state == State::CallType || state == State::InterfaceType || state == State::DestroyType;
}

}  // namespace

CompletionEngine::CompletionEngine(objinfo::InformationLists& lists, CompletionListBox& listBox, ArgumentTip& tip,
                                   bool intelisence) noexcept
    : lists_(lists), listBox_(listBox), tip_(tip), intelisence_(intelisence), fills_(lists, listBox_) {}

void CompletionEngine::OnSelectionChange(const SelectionChange& change, CompletionEditor& editor) {
  if (!ActsOn(change)) return;
  const std::uint32_t caret = change.selectionEnd;

  lastLine_ = change.line;
  lineCopy_.Assign(change.lineText);
  lastCaretPos_ = caret;
  const CaretLine line{lineCopy_.View(), change.lineStart, caret, change.line};

  // A list does not follow the caret to another line: what is typed there is
  // judged afresh (and accepting could otherwise replace the line ends
  // between the anchor and the caret).  Nor does it last when the text
  // before its line changed: lines pasted (or undone) above can bring the
  // caret to the anchor's line number on another line, where the anchor's
  // position no longer stands after the text it was set behind.
  if (IsListState(state_) &&
      (change.line != anchorLine_ || change.lineStart != anchorLineStart_ || anchor_ < change.lineStart)) {
    End();
  }

  if (state_ == State::None) {
    anchor_ = caret;
    anchorLine_ = change.line;
    anchorLineStart_ = change.lineStart;
    const std::size_t column = line.Cut(line.CaretColumn());
    state_ = ClassifyCompletionContext(line.text, static_cast<std::uint32_t>(column), intelisence_);
  } else if (caret < anchor_) {
    if (state_ == State::MakeObjectsList || state_ == State::LoadObjectsList) {
      const std::size_t column = line.Cut(line.CaretColumn());
      const char before = column > 0 ? line.text[column - 1] : '\0';
      if (caret > change.lineStart && (before == ' ' || before == ',')) {
        anchor_ = caret;
      } else {
        listBox_.Hide();
        state_ = State::None;
      }
    } else {
      tip_.Hide();
      listBox_.Hide();
      state_ = State::None;
    }
  }
  Dispatch(line, editor);
}

void CompletionEngine::Dispatch(const CaretLine& line, CompletionEditor& editor) {
  ++dispatches_;
  // The list of the last change is hidden only where this one shows none:
  // hiding a list that is shown again at once costs the host a repaint.
  if (!IsListState(state_)) {
    listBox_.Hide();
    if (IsTipState(state_)) ShowArgumentTip(line);
    return;
  }
  // Every handler run starts from an empty list, also one that ends before
  // it fills: the list box then only ever holds this run's entries, and Tab
  // or Enter can only accept one of them.
  listBox_.Reset();
  ++refills_;
  std::uint32_t added = 0;
  switch (state_) {
    case State::None:
    case State::MethodTip:
    case State::InterfaceMethodTip: return;
    case State::NewObject:
    case State::NewObjectParen:
    case State::DestroyType:
    case State::AncestorDeclaration:
    case State::CallType:
    case State::MakeObjectsList:
    case State::LoadObjectsList: added = CompleteObjectName(line); break;
    case State::DestroyMember:
    case State::CallMember: added = CompleteObjectMember(line); break;
    case State::AncestorCallMember: added = CompleteAncestorMember(line); break;
    case State::CallMemberImplicit:
    case State::CallMemberSelf:
    case State::AncestorCallImplicit:
    case State::AncestorCallSelf: added = CompleteImplicitMember(line, editor); break;
    case State::VariableMember: added = CompleteVariableMember(line, editor); break;
    case State::InterfaceType: added = CompleteInterfaceName(line); break;
    case State::InterfaceMember: added = CompleteInterfaceMember(line); break;
  }
  // The common end of every handler; either call also ends the list box's
  // refill (its adapter draws again).
  if (added != 0) {
    listBox_.ShowAtCaret();
  } else {
    listBox_.Hide();
  }
  tip_.Hide();
}

void CompletionEngine::ShowArgumentTip(const CaretLine& line) {
  // The commas typed after the anchor, on the caret line's copy only.
  const std::string_view typed = line.Slice(line.Column(anchor_), line.Column(lastCaretPos_));
  const auto commas = static_cast<std::uint32_t>(std::count(typed.begin(), typed.end(), ','));
  tip_.Show(MakeArgumentTipText(tipArguments_, commas));
}

bool CompletionEngine::OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyData) {
  switch (keys::ScanCodeOf(keyData)) {
    case keys::kExtendedDown:
    case keys::kExtendedUp:
    case keys::kExtendedPageDown:
    case keys::kExtendedPageUp:
      if (!listBox_.IsVisible()) return false;
      listBox_.PostKeyDown(virtualKey, keyData);
      return true;
    default: break;
  }
  // Returning false lets the editor do the deletion. A tip state survives, so the text change that
  // follows can show the tip again.
  if (virtualKey == keys::kVirtualDelete) {
    tip_.Hide();
    if (IsListState(state_)) {
      listBox_.Hide();
      state_ = State::None;
    }
  }
  return false;
}

bool CompletionEngine::OnChar(std::uint32_t character, bool controlHeld, CompletionEditor& editor) {
  switch (character) {
    case keys::kTab:
    case keys::kEnter:
      if (!IsListState(state_)) return false;
      AcceptCompletion(editor);
      return true;
    case keys::kEscape:
      if (state_ == State::None) return false;
      if (IsTipState(state_)) {
        tip_.Hide();
      } else {
        listBox_.Hide();
      }
      state_ = State::None;
      return false;
    case keys::kSpace:
      if (controlHeld && state_ != State::None) End();
      return false;
    default: return false;
  }
}

void CompletionEngine::End() {
  tip_.Hide();
  listBox_.Hide();
  state_ = State::None;
}

void CompletionEngine::OnEditorActivated() { End(); }

void CompletionEngine::OnFault() {
  // The state first: the hiding may fault as well.
  state_ = State::None;
  End();
}

void CompletionEngine::OnDatabaseChanged() {
  listBox_.Reset();
  listBox_.Hide();
  if (IsListState(state_)) state_ = State::None;
}

const char* CompletionEngine::AcceptedArguments(const void* record) const noexcept {
  const char* arguments = nullptr;
  if (IsObjectMethodState(state_)) {
    if (const auto* method = FindRecord<objinfo::MethodInfo>(lists_.Methods.get(), record)) {
      arguments = method->Arguments.CStr();
    }
  } else if (state_ == State::InterfaceMember) {
    if (const auto* method = FindRecord<objinfo::InterfaceMethodInfo>(lists_.InterfaceMethods.get(), record)) {
      arguments = method->Arguments.CStr();
    }
  }
  return arguments;
}

void CompletionEngine::AcceptCompletion(CompletionEditor& editor) {
  // An entry replaces text from the anchor to the caret: never across a
  // line end (the caret may have been moved elsewhere without a text change).
  const EditorSelection current = editor.GetSelection();
  if (LineOfPosition(editor, anchor_) != LineOfPosition(editor, current.end)) {
    End();
    return;
  }
  const std::int32_t selected = listBox_.Selection();
  if (selected < 0) {
    listBox_.Hide();
    state_ = State::None;
    return;
  }
  const std::int32_t length = listBox_.TextLength(selected);
  if (length < 0 || static_cast<std::uint32_t>(length) > kAcceptedTextLimit) return;
  std::array<char, kAcceptedTextLimit + 1> text{};
  const std::int32_t copied = listBox_.GetText(selected, text);
  if (copied < 0) return;
  std::uint32_t textLength = std::min<std::uint32_t>(static_cast<std::uint32_t>(copied), kAcceptedTextLimit);

  editor.SetSelection(anchor_, std::max(current.end, anchor_));

  const char* arguments = AcceptedArguments(listBox_.ItemData(selected));
  std::string_view suffix;
  if (IsTypeState(state_)) {
    suffix = ".";
  } else if (arguments != nullptr) {
    suffix = ", ";
  }
  for (const char c : suffix) {
    if (textLength < kAcceptedTextLimit) text[textLength++] = c;
  }

  EditorSelection selection = editor.GetSelection();
  if ((state_ == State::CallMemberSelf || state_ == State::AncestorCallSelf) && selection.start > 0 &&
      LineOfPosition(editor, selection.start - 1) == LineOfPosition(editor, selection.start)) {
    --selection.start;  // the typed dot goes too
    editor.SetSelection(selection.start, selection.end);
  }

  if (arguments != nullptr) {
    tipArguments_.assign(arguments);
    anchor_ = selection.start + textLength - 1;
    anchorLine_ = lastLine_;
    state_ = state_ == State::InterfaceMember ? State::InterfaceMethodTip : State::MethodTip;
  } else {
    state_ = State::None;
  }
  // The list goes with the text change the replacement notifies (or shows
  // the members of an accepted type); an editor that notified nothing
  // leaves no list of the accepted kind behind.
  const std::uint32_t dispatches = dispatches_;
  editor.ReplaceSelection(std::string_view(text.data(), textLength));
  if (dispatches_ == dispatches) {
    listBox_.Reset();
    listBox_.Hide();
  }
}

}  // namespace morvane::completion
