/*
 * Gives completion states their printed names and tells whether a raw number is a state at all.
 */
#include "completion/completion_state.h"

namespace morvane::completion {

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// newly added state. A number without an enumerator, such as 3, falls through to "?".
std::string_view CompletionStateName(CompletionState state) noexcept {
  switch (state) {
    case CompletionState::None: return "None";
    case CompletionState::NewObject: return "NewObject";
    case CompletionState::NewObjectParen: return "NewObjectParen";
    case CompletionState::DestroyType: return "DestroyType";
    case CompletionState::DestroyMember: return "DestroyMember";
    case CompletionState::AncestorDeclaration: return "AncestorDeclaration";
    case CompletionState::CallType: return "CallType";
    case CompletionState::CallMember: return "CallMember";
    case CompletionState::CallMemberImplicit: return "CallMemberImplicit";
    case CompletionState::CallMemberSelf: return "CallMemberSelf";
    case CompletionState::AncestorCallMember: return "AncestorCallMember";
    case CompletionState::AncestorCallImplicit: return "AncestorCallImplicit";
    case CompletionState::AncestorCallSelf: return "AncestorCallSelf";
    case CompletionState::MethodTip: return "MethodTip";
    case CompletionState::InterfaceMethodTip: return "InterfaceMethodTip";
    case CompletionState::VariableMember: return "VariableMember";
    case CompletionState::InterfaceType: return "InterfaceType";
    case CompletionState::InterfaceMember: return "InterfaceMember";
    case CompletionState::MakeObjectsList: return "MakeObjectsList";
    case CompletionState::LoadObjectsList: return "LoadObjectsList";
  }
  return "?";
}

// Searches the table instead of testing a range, because the numbers have gaps: 2 and 5 are
// states, 3 and 4 are not. A new state is recognised only once it is also in kAllCompletionStates.
bool IsCompletionState(std::uint32_t value) noexcept {
  for (const CompletionState state : kAllCompletionStates) {
    if (static_cast<std::uint32_t>(state) == value) return true;
  }
  return false;
}

}  // namespace morvane::completion
