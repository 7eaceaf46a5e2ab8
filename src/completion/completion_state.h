// CompletionState: which completion, if any, is active in the editor.
//
// The numbers are the add-in's own; only their identity matters.  Each list
// state names what was recognised before the caret and which handler fills
// the list (see context_classification.h and completion_engine.h):
//
//   state                 recognised before the caret                 handler
//   None                  no completion                               -
//   NewObject             "New "                                      CompleteObjectName
//   NewObjectParen        "New("                                      CompleteObjectName
//   DestroyType           "Destroy " pointer "::"                     CompleteObjectName
//   DestroyMember         as DestroyType, then a name and "."         CompleteObjectMember
//   AncestorDeclaration   an Object line after its second comma       CompleteObjectName
//   CallType              call keyword (letter not I), pointer, "::"  CompleteObjectName
//   CallMember            O/T/D call keyword, pointer, "::", name "." CompleteObjectMember
//   CallMemberImplicit    O/T/D call keyword, pointer or register "." CompleteImplicitMember
//   CallMemberSelf        set from CallMemberImplicit                 CompleteImplicitMember
//   AncestorCallMember    A call keyword, pointer, "::", name, "."    CompleteAncestorMember
//   AncestorCallImplicit  A call keyword, pointer or register, "."    CompleteImplicitMember
//   AncestorCallSelf      set from AncestorCallImplicit               CompleteImplicitMember
//   MethodTip             accepted object method with arguments       argument tip
//   InterfaceMethodTip    accepted interface method with arguments    argument tip
//   VariableMember        "]" before a typed "."                      CompleteVariableMember
//   InterfaceType         I call keyword, pointer, "::"               CompleteInterfaceName
//   InterfaceMember       I call keyword, pointer, "::", name, "."    CompleteInterfaceMember
//   MakeObjectsList       a line beginning "MakeObjects "             CompleteObjectName
//   LoadObjectsList       a line beginning "LoadObjects "             CompleteObjectName
#pragma once

#include <cstdint>
#include <string_view>

namespace morvane::completion {

enum class CompletionState : std::uint32_t {
  None = 0,
  NewObject = 1,
  NewObjectParen = 2,
  DestroyType = 5,
  DestroyMember = 6,
  AncestorDeclaration = 7,
  CallType = 10,
  CallMember = 11,
  CallMemberImplicit = 15,
  CallMemberSelf = 16,
  AncestorCallMember = 21,
  AncestorCallImplicit = 25,
  AncestorCallSelf = 26,
  MethodTip = 30,
  InterfaceMethodTip = 35,
  VariableMember = 40,
  InterfaceType = 50,
  InterfaceMember = 51,
  MakeObjectsList = 60,
  LoadObjectsList = 61,
};

// Every state, in numeric order.
inline constexpr CompletionState kAllCompletionStates[] = {
    CompletionState::None,
    CompletionState::NewObject,
    CompletionState::NewObjectParen,
    CompletionState::DestroyType,
    CompletionState::DestroyMember,
    CompletionState::AncestorDeclaration,
    CompletionState::CallType,
    CompletionState::CallMember,
    CompletionState::CallMemberImplicit,
    CompletionState::CallMemberSelf,
    CompletionState::AncestorCallMember,
    CompletionState::AncestorCallImplicit,
    CompletionState::AncestorCallSelf,
    CompletionState::MethodTip,
    CompletionState::InterfaceMethodTip,
    CompletionState::VariableMember,
    CompletionState::InterfaceType,
    CompletionState::InterfaceMember,
    CompletionState::MakeObjectsList,
    CompletionState::LoadObjectsList,
};

// The state's name as written above ("CallMember"); "?" for a value that is
// no state.
std::string_view CompletionStateName(CompletionState state) noexcept;

// True for the value of one of the states above.
bool IsCompletionState(std::uint32_t value) noexcept;

// The argument-tip states, entered on acceptance of a method with arguments.
constexpr bool IsTipState(CompletionState state) noexcept {
  return state == CompletionState::MethodTip || state == CompletionState::InterfaceMethodTip;
}

// The states in which the list is (or may be) shown: any but None and the
// tip states.
constexpr bool IsListState(CompletionState state) noexcept {
  return state != CompletionState::None && !IsTipState(state);
}

}  // namespace morvane::completion
