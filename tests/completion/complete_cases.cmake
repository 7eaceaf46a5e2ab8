# The cases of the completion simulator, `morvane-db complete`: typing on
# line LINE of tests/golden/complete/scene.asm against the fixture database
# tests/golden/complete/RuzIvir.stm (tests/completion/fixture_framework.h),
# and the exact report expected.  Included by CMakeLists.txt (natively, one
# ctest entry per case) and by run_complete_cases.cmake (which runs them).
#   morvane_complete_case(NAME LINE n KEYS keys OUTPUT report)
#   morvane_complete_case(NAME ARGS arguments... STATUS s STDERR regex)

# every state: after "New " all objects
morvane_complete_case(new_object LINE 6 KEYS "    mov esi, New " OUTPUT [=[
line:     mov esi, New 
state: NewObject
anchor: 17
list: shown
  Primer ICON_OBJECT
  Figure ICON_OBJECT
  Point ICON_OBJECT
  Polygon ICON_OBJECT
  Ring ICON_OBJECT
  Loop ICON_OBJECT
  Orphan ICON_OBJECT
tip: hidden
]=])
# "New(" inside an expression, with a prefix
morvane_complete_case(new_object_paren LINE 6 KEYS "    invoke Create, New(Po" OUTPUT [=[
line:     invoke Create, New(Po
state: NewObjectParen
anchor: 23
list: shown
  Point ICON_OBJECT
  Polygon ICON_OBJECT
tip: hidden
]=])
# "Destroy ", a pointer and "::"
morvane_complete_case(destroy_type LINE 6 KEYS "    Destroy esi::" OUTPUT [=[
line:     Destroy esi::
state: DestroyType
anchor: 17
list: shown
  Primer ICON_OBJECT
  Figure ICON_OBJECT
  Point ICON_OBJECT
  Polygon ICON_OBJECT
  Ring ICON_OBJECT
  Loop ICON_OBJECT
  Orphan ICON_OBJECT
tip: hidden
]=])
# an accepted type after Destroy: its members
morvane_complete_case(destroy_member LINE 6 KEYS "    Destroy esi::Poi{Down}{Tab}" OUTPUT [=[
line:     Destroy esi::Point.
state: DestroyMember
anchor: 23
list: shown
  Init ICON_RM
  Show ICON_SM
  draw ICON_RM
  Legacy ICON_SM
  Move ICON_DM_INHER
  Hide ICON_SM_INHER
  Done ICON_DM_INHER
  Copy ICON_IM_INHER
tip: hidden
]=])
# an Object line after its second comma; the blanks move the anchor
morvane_complete_case(ancestor_declaration LINE 6 KEYS "Object Square, 1234,  " OUTPUT [=[
line: Object Square, 1234,  
state: AncestorDeclaration
anchor: 22
list: shown
  Primer ICON_OBJECT
  Figure ICON_OBJECT
  Point ICON_OBJECT
  Polygon ICON_OBJECT
  Ring ICON_OBJECT
  Loop ICON_OBJECT
  Orphan ICON_OBJECT
tip: hidden
]=])
# a call keyword, a pointer and "::"
morvane_complete_case(call_type LINE 6 KEYS "    OCall esi::" OUTPUT [=[
line:     OCall esi::
state: CallType
anchor: 15
list: shown
  Primer ICON_OBJECT
  Figure ICON_OBJECT
  Point ICON_OBJECT
  Polygon ICON_OBJECT
  Ring ICON_OBJECT
  Loop ICON_OBJECT
  Orphan ICON_OBJECT
tip: hidden
]=])
# the object's own members first, then its ancestors' with inherited icons
morvane_complete_case(call_member LINE 6 KEYS "    OCall esi::Fig{Down}{Tab}" OUTPUT [=[
line:     OCall esi::Figure.
state: CallMember
anchor: 22
list: shown
  Init ICON_RM
  Draw ICON_DM
  Move ICON_DM
  Hide ICON_SM
  Done ICON_DM_INHER
  Copy ICON_IM_INHER
tip: hidden
]=])
# the register's SetObject above: esi is a Polygon
morvane_complete_case(call_member_implicit LINE 6 KEYS "    DCall esi." OUTPUT [=[
line:     DCall esi.
state: CallMemberImplicit
anchor: 14
list: shown
  AddVertex ICON_SM
  Init ICON_RM_INHER
  Draw ICON_DM_INHER
  Move ICON_DM_INHER
  Hide ICON_SM_INHER
  Done ICON_DM_INHER
  Copy ICON_IM_INHER
tip: hidden
]=])
# no register: the object of the Method header
morvane_complete_case(call_member_self LINE 6 KEYS "    OCall ." OUTPUT [=[
line:     OCall .
state: CallMemberSelf
anchor: 11
list: shown
  Init ICON_RM
  Show ICON_SM
  draw ICON_RM
  Legacy ICON_SM
  Move ICON_DM_INHER
  Hide ICON_SM_INHER
  Done ICON_DM_INHER
  Copy ICON_IM_INHER
tip: hidden
]=])
# an ancestor call lists the ancestor's members
morvane_complete_case(ancestor_call_member LINE 6 KEYS "    ACall esi::Poi{Down}{Tab}" OUTPUT [=[
line:     ACall esi::Point.
state: AncestorCallMember
anchor: 21
list: shown
  Init ICON_RM
  Draw ICON_DM
  Move ICON_DM
  Hide ICON_SM
  Done ICON_DM_INHER
  Copy ICON_IM_INHER
tip: hidden
]=])
# the ancestor of the register's object
morvane_complete_case(ancestor_call_implicit LINE 6 KEYS "    ACall esi." OUTPUT [=[
line:     ACall esi.
state: AncestorCallImplicit
anchor: 14
list: shown
  Init ICON_RM
  Draw ICON_DM
  Move ICON_DM
  Hide ICON_SM
  Done ICON_DM_INHER
  Copy ICON_IM_INHER
tip: hidden
]=])
# the ancestor of the method's object
morvane_complete_case(ancestor_call_self LINE 6 KEYS "    ACall ." OUTPUT [=[
line:     ACall .
state: AncestorCallSelf
anchor: 11
list: shown
  Init ICON_RM
  Draw ICON_DM
  Move ICON_DM
  Hide ICON_SM
  Done ICON_DM_INHER
  Copy ICON_IM_INHER
tip: hidden
]=])
# a dot after a bracketed register: the object's variables
morvane_complete_case(variable_member LINE 6 KEYS "    mov eax, [edi]." OUTPUT [=[
line:     mov eax, [edi].
state: VariableMember
anchor: 19
list: shown
  X ICON_VAR
  Y ICON_VAR
  dColor ICON_VAR_REDEF
  dFlags ICON_VAR_INHER
tip: hidden
]=])
# a prefix in another letter case
morvane_complete_case(variable_member_prefix LINE 6 KEYS "    mov eax, [esi] .DC" OUTPUT [=[
line:     mov eax, [esi] .DC
state: VariableMember
anchor: 20
list: shown
  dColor ICON_VAR_INHER
tip: hidden
]=])
# an interface call: the interfaces
morvane_complete_case(interface_type LINE 6 KEYS "    ICall pShape::" OUTPUT [=[
line:     ICall pShape::
state: InterfaceType
anchor: 18
list: shown
  IUnknown ICON_INTERFACE
  IShape ICON_INTERFACE
  ISelf ICON_INTERFACE
tip: hidden
]=])
# an accepted interface: its methods and its ancestor's
morvane_complete_case(interface_member LINE 6 KEYS "    ICall pShape::ISh{Down}{Tab}" OUTPUT [=[
line:     ICall pShape::IShape.
state: InterfaceMember
anchor: 25
list: shown
  Area ICON_IM
  QueryInterface ICON_IM_INHER
  AddRef ICON_IM_INHER
  Release ICON_IM_INHER
tip: hidden
]=])
# after "MakeObjects " and after each comma
morvane_complete_case(make_objects_list LINE 6 KEYS "    MakeObjects Poi{Down}{Tab}, " OUTPUT [=[
line:     MakeObjects Point, 
state: MakeObjectsList
anchor: 23
list: shown
  Primer ICON_OBJECT
  Figure ICON_OBJECT
  Point ICON_OBJECT
  Polygon ICON_OBJECT
  Ring ICON_OBJECT
  Loop ICON_OBJECT
  Orphan ICON_OBJECT
tip: hidden
]=])
# after "LoadObjects "
morvane_complete_case(load_objects_list LINE 6 KEYS "    LoadObjects " OUTPUT [=[
line:     LoadObjects 
state: LoadObjectsList
anchor: 16
list: shown
  Primer ICON_OBJECT
  Figure ICON_OBJECT
  Point ICON_OBJECT
  Polygon ICON_OBJECT
  Ring ICON_OBJECT
  Loop ICON_OBJECT
  Orphan ICON_OBJECT
tip: hidden
]=])
# "LoadObjects" and two spaces classify as no list (typed afresh after Escape)
morvane_complete_case(load_objects_two_spaces LINE 6 KEYS "    LoadObjects  {Esc}x{BS}" OUTPUT [=[
line:     LoadObjects  
state: None
anchor: -1
list: hidden
  Primer ICON_OBJECT
  Figure ICON_OBJECT
  Point ICON_OBJECT
  Polygon ICON_OBJECT
  Ring ICON_OBJECT
  Loop ICON_OBJECT
  Orphan ICON_OBJECT
tip: hidden
]=])
# "MakeObjects" tolerates any number of blanks
morvane_complete_case(make_objects_two_spaces LINE 6 KEYS "    MakeObjects  {Esc}x{BS}" OUTPUT [=[
line:     MakeObjects  
state: MakeObjectsList
anchor: 17
list: shown
  Primer ICON_OBJECT
  Figure ICON_OBJECT
  Point ICON_OBJECT
  Polygon ICON_OBJECT
  Ring ICON_OBJECT
  Loop ICON_OBJECT
  Orphan ICON_OBJECT
tip: hidden
]=])
# an ancestor chain that comes back ends the walk
morvane_complete_case(cycle LINE 6 KEYS "    OCall ebx." OUTPUT [=[
line:     OCall ebx.
state: CallMemberImplicit
anchor: 14
list: shown
  Spin ICON_SM
  Turn ICON_DM_INHER
  Odd -
tip: hidden
]=])
# an ancestor that is not defined ends the walk
morvane_complete_case(unknown_ancestor LINE 6 KEYS "    OCall esi::Orp{Down}{Tab}" OUTPUT [=[
line:     OCall esi::Orphan.
state: CallMember
anchor: 22
list: shown
  Lonely ICON_SM
tip: hidden
]=])
# a type is accepted with a dot, which starts its member list
morvane_complete_case(accept_type LINE 6 KEYS "    OCall esi::Po{Down}{Down}{Tab}" OUTPUT [=[
line:     OCall esi::Polygon.
state: CallMember
anchor: 23
list: shown
  AddVertex ICON_SM
  Init ICON_RM_INHER
  Draw ICON_DM_INHER
  Move ICON_DM_INHER
  Hide ICON_SM_INHER
  Done ICON_DM_INHER
  Copy ICON_IM_INHER
tip: hidden
]=])
# a method without arguments: only its name, the completion ends
morvane_complete_case(accept_method_without_arguments LINE 6 KEYS "    OCall esi::Fig{Down}{Tab}Hi{Down}{Tab}" OUTPUT [=[
line:     OCall esi::Figure.Hide
state: None
anchor: -1
list: hidden
> Hide ICON_SM
tip: hidden
]=])
# a method with arguments: its name and ", ", then the tip
morvane_complete_case(accept_method_with_arguments LINE 6 KEYS "    OCall esi::Fig{Down}{Tab}Mo{Down}{Enter}" OUTPUT [=[
line:     OCall esi::Figure.Move, 
state: MethodTip
anchor: 27
list: hidden
> Move ICON_DM
tip: [[SDWORD]], SDWORD
]=])
# the self form replaces the typed dot
morvane_complete_case(accept_self_replaces_the_dot LINE 6 KEYS "    OCall .Sh{Down}{Tab}" OUTPUT [=[
line:     OCall Show
state: None
anchor: -1
list: hidden
> Show ICON_SM
tip: hidden
]=])
# an interface method with arguments
morvane_complete_case(accept_interface_method LINE 6 KEYS "    ICall pShape::ISh{Down}{Tab}Q{Down}{Tab}" OUTPUT [=[
line:     ICall pShape::IShape.QueryInterface, 
state: InterfaceMethodTip
anchor: 40
list: hidden
> QueryInterface ICON_IM_INHER
tip: [[REFIID]], POINTER
]=])
# a variable: its name only
morvane_complete_case(accept_variable LINE 6 KEYS "    mov eax, [esi].dc{Down}{Tab}" OUTPUT [=[
line:     mov eax, [esi].dColor
state: None
anchor: -1
list: hidden
> dColor ICON_VAR_INHER
tip: hidden
]=])
# an object name: its name only
morvane_complete_case(accept_object_name LINE 6 KEYS "    MakeObjects Fi{Down}{Tab}" OUTPUT [=[
line:     MakeObjects Figure
state: None
anchor: -1
list: hidden
> Figure ICON_OBJECT
tip: hidden
]=])
# Page Down moves 8 entries from entry 0, stopping at the last; Up moves back one
morvane_complete_case(accept_after_page_down LINE 6 KEYS "    OCall esi::{PgDn}{Up}{Tab}" OUTPUT [=[
line:     OCall esi::Loop.
state: CallMember
anchor: 20
list: shown
  Turn ICON_DM
  Odd -
  Spin ICON_SM_INHER
tip: hidden
]=])
# one comma typed: the second argument, from the space after the comma
morvane_complete_case(tip_second_argument LINE 6 KEYS "    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}10," OUTPUT [=[
line:     OCall esi::Figure.Move, 10,
state: MethodTip
anchor: 27
list: hidden
> Move ICON_DM
tip: SDWORD,[[ SDWORD]]
]=])
# more commas than arguments: nothing highlighted
morvane_complete_case(tip_too_many_commas LINE 6 KEYS "    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}10, 20," OUTPUT [=[
line:     OCall esi::Figure.Move, 10, 20,
state: MethodTip
anchor: 27
list: hidden
> Move ICON_DM
tip: SDWORD, SDWORD
]=])
# a comma deleted again: the first argument once more
morvane_complete_case(tip_comma_taken_back LINE 6 KEYS "    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}10,{BS}" OUTPUT [=[
line:     OCall esi::Figure.Move, 10
state: MethodTip
anchor: 27
list: hidden
> Move ICON_DM
tip: [[SDWORD]], SDWORD
]=])
# the caret before the anchor ends the tip
morvane_complete_case(tip_caret_before_anchor LINE 6 KEYS "    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}{BS}{BS}" OUTPUT [=[
line:     OCall esi::Figure.Move
state: None
anchor: -1
list: hidden
> Move ICON_DM
tip: hidden
]=])
# Escape hides the list and ends the completion
morvane_complete_case(escape_in_a_list LINE 6 KEYS "    OCall esi::Po{Esc}" OUTPUT [=[
line:     OCall esi::Po
state: None
anchor: -1
list: hidden
  Point ICON_OBJECT
  Polygon ICON_OBJECT
tip: hidden
]=])
# Escape hides the tip and ends the completion
morvane_complete_case(escape_in_a_tip LINE 6 KEYS "    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}{Esc}" OUTPUT [=[
line:     OCall esi::Figure.Move, 
state: None
anchor: -1
list: hidden
> Move ICON_DM
tip: hidden
]=])
# Delete ends a list state
morvane_complete_case(delete_in_a_list LINE 6 KEYS "    OCall esi::Po{Left}{Del}" OUTPUT [=[
line:     OCall esi::P
state: None
anchor: -1
list: hidden
  Point ICON_OBJECT
  Polygon ICON_OBJECT
tip: hidden
]=])
# Delete hides the tip; the state stays (the deletion leaves the caret where it was)
morvane_complete_case(delete_in_a_tip LINE 6 KEYS "    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}12{Left}3{Del}" OUTPUT [=[
line:     OCall esi::Figure.Move, 13
state: MethodTip
anchor: 27
list: hidden
> Move ICON_DM
tip: hidden
]=])
# the next text change shows the tip again
morvane_complete_case(delete_in_a_tip_then_typing LINE 6 KEYS "    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}12{Left}3{Del}," OUTPUT [=[
line:     OCall esi::Figure.Move, 13,
state: MethodTip
anchor: 27
list: hidden
> Move ICON_DM
tip: SDWORD,[[ SDWORD]]
]=])
# Ctrl+Space ends the completion and hides the list
morvane_complete_case(control_space_in_a_list LINE 6 KEYS "    OCall esi::Po{C-Space}" OUTPUT [=[
line:     OCall esi::Po 
state: None
anchor: -1
list: hidden
  Point ICON_OBJECT
  Polygon ICON_OBJECT
tip: hidden
]=])
# Ctrl+Space ends the completion and hides the tip
morvane_complete_case(control_space_in_a_tip LINE 6 KEYS "    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}{C-Space}" OUTPUT [=[
line:     OCall esi::Figure.Move,  
state: None
anchor: -1
list: hidden
> Move ICON_DM
tip: hidden
]=])
# typing before the anchor ends the completion
morvane_complete_case(caret_before_anchor LINE 6 KEYS "    OCall esi::Po{Left}{Left}{Left}{Left}x" OUTPUT [=[
line:     OCall esix::Po
state: None
anchor: -1
list: hidden
  Point ICON_OBJECT
  Polygon ICON_OBJECT
tip: hidden
]=])
# moving the caret changes nothing; typing at the anchor is judged against it
morvane_complete_case(caret_moved_no_change LINE 6 KEYS "    OCall esi::Po{Left}{Left}{Right}" OUTPUT [=[
line:     OCall esi::Po
state: CallType
anchor: 15
list: shown
  Point ICON_OBJECT
  Polygon ICON_OBJECT
tip: hidden
]=])
# MakeObjects: a comma before the caret moves the anchor there
morvane_complete_case(make_objects_reanchor LINE 6 KEYS "    MakeObjects Poi{Down}{Tab}, Fig{BS}{BS}{BS}{BS}" OUTPUT [=[
line:     MakeObjects Point,
state: MakeObjectsList
anchor: 22
list: shown
  Primer ICON_OBJECT
  Figure ICON_OBJECT
  Point ICON_OBJECT
  Polygon ICON_OBJECT
  Ring ICON_OBJECT
  Loop ICON_OBJECT
  Orphan ICON_OBJECT
tip: hidden
]=])
# LoadObjects: a space before the caret moves the anchor there
morvane_complete_case(load_objects_reanchor LINE 6 KEYS "    LoadObjects   Ri{BS}{BS}{BS}" OUTPUT [=[
line:     LoadObjects  
state: LoadObjectsList
anchor: 17
list: shown
  Primer ICON_OBJECT
  Figure ICON_OBJECT
  Point ICON_OBJECT
  Polygon ICON_OBJECT
  Ring ICON_OBJECT
  Loop ICON_OBJECT
  Orphan ICON_OBJECT
tip: hidden
]=])
# MakeObjects: another character before the caret ends it
morvane_complete_case(make_objects_no_reanchor LINE 6 KEYS "    MakeObjects Poi{Down}{Tab},{BS}" OUTPUT [=[
line:     MakeObjects Point
state: None
anchor: -1
list: hidden
  Primer ICON_OBJECT
  Figure ICON_OBJECT
  Point ICON_OBJECT
  Polygon ICON_OBJECT
  Ring ICON_OBJECT
  Loop ICON_OBJECT
  Orphan ICON_OBJECT
tip: hidden
]=])
# Enter with no entry selected hides the list, ends the completion, breaks no line
morvane_complete_case(enter_without_selection LINE 6 KEYS "    OCall esi::Po{Enter}" OUTPUT [=[
line:     OCall esi::Po
state: None
anchor: -1
list: hidden
  Point ICON_OBJECT
  Polygon ICON_OBJECT
tip: hidden
]=])
# Enter in a tip state is a line break; the tip stays and counts the new line's commas
morvane_complete_case(enter_in_a_tip LINE 6 KEYS "    OCall esi::Fig{Down}{Tab}Mo{Down}{Tab}1{Enter}2," OUTPUT [=[
line: 2,
state: MethodTip
anchor: -4
list: hidden
> Move ICON_DM
tip: SDWORD,[[ SDWORD]]
]=])
# with the list hidden Down moves the caret
morvane_complete_case(down_without_list LINE 6 KEYS "{Down}" OUTPUT [=[
line: MethodEnd
state: None
anchor: -1
list: hidden
tip: hidden
]=])
# Up and Page Up move the caret, stopping at the first line
morvane_complete_case(up_page_up_without_list LINE 6 KEYS "{Up}{PgUp}" OUTPUT [=[
line: Method Point.Move, uses esi edi, dX:SDWORD
state: None
anchor: -1
list: hidden
tip: hidden
]=])
# {{} types a brace
morvane_complete_case(brace LINE 6 KEYS "    db {{}}" OUTPUT [=[
line:     db {}
state: None
anchor: -1
list: hidden
tip: hidden
]=])
# a register without SetObject: no list, the completion ends
morvane_complete_case(no_set_object LINE 6 KEYS "    OCall edx." OUTPUT [=[
line:     OCall edx.
state: None
anchor: -1
list: hidden
tip: hidden
]=])
# a member prefix without match keeps the state until it matches again
morvane_complete_case(failed_fill_keeps_the_state LINE 6 KEYS "    OCall esi::Poi{Down}{Tab}Shx" OUTPUT [=[
line:     OCall esi::Point.Shx
state: CallMember
anchor: 21
list: hidden
tip: hidden
]=])
# after a backspace the list shows again
morvane_complete_case(failed_fill_matches_again LINE 6 KEYS "    OCall esi::Poi{Down}{Tab}Shx{BS}" OUTPUT [=[
line:     OCall esi::Point.Sh
state: CallMember
anchor: 21
list: shown
  Show ICON_SM
tip: hidden
]=])
# typing on the first line: no Method header above
morvane_complete_case(first_line LINE 1 KEYS "    OCall ." OUTPUT [=[
line:     OCall .
state: None
anchor: -1
list: hidden
tip: hidden
]=])

# Another line: four_lines.asm, typed on its first line.  A list state
# whose prefix lists nothing, the caret two lines down and a letter typed
# there: judged afresh, the letter starts nothing
morvane_complete_case(typing_on_another_line ARGS complete --db tests/golden/complete/RuzIvir.stm
                      tests/golden/complete/four_lines.asm 1 "    New Qq{Down}{Down}C" OUTPUT [=[
line: C
state: None
anchor: -1
list: hidden
tip: hidden
]=])
# a letter that would list objects as the prefix: Down then moves the caret
# and Tab types a tab, and the first line is as it was typed
morvane_complete_case(typing_on_another_line_keeps_the_first ARGS complete --db tests/golden/complete/RuzIvir.stm
                      tests/golden/complete/four_lines.asm 1 "    New Qq{Down}{Down}P{Down}{Tab}{Up}{Up}{Up}" OUTPUT [=[
line:     New Qq
state: None
anchor: -1
list: hidden
tip: hidden
]=])
# an entry selected and the caret moved to the next line: Tab inserts nothing
morvane_complete_case(accepting_on_another_line ARGS complete --db tests/golden/complete/RuzIvir.stm
                      tests/golden/complete/four_lines.asm 1 "    New P{Down}{Right}{Tab}" OUTPUT [=[
line:     mov eax, 1
state: None
anchor: -1
list: hidden
> Primer ICON_OBJECT
  Point ICON_OBJECT
  Polygon ICON_OBJECT
tip: hidden
]=])
morvane_complete_case(accepting_on_another_line_keeps_the_first ARGS complete --db tests/golden/complete/RuzIvir.stm
                      tests/golden/complete/four_lines.asm 1 "    New P{Down}{Right}{Tab}{Left}" OUTPUT [=[
line:     New P
state: None
anchor: -1
list: hidden
> Primer ICON_OBJECT
  Point ICON_OBJECT
  Polygon ICON_OBJECT
tip: hidden
]=])
# A handler that lists nothing after a fill with a selected entry:
# root_method.asm, a method of Primer (no ancestor; Init has arguments),
# typed on line 3.  Tab finds the list empty, closes it and inserts nothing.
morvane_complete_case(nothing_listed_register_form ARGS complete --db tests/golden/complete/RuzIvir.stm
                      tests/golden/complete/root_method.asm 3 "    OCall esi.In{Down}{Tab}x{Esc}{Enter}    ACall esi.{Tab}"
                      OUTPUT [=[
line:     ACall esi.
state: None
anchor: -1
list: hidden
tip: hidden
]=])
morvane_complete_case(nothing_listed_self_form ARGS complete --db tests/golden/complete/RuzIvir.stm
                      tests/golden/complete/root_method.asm 3 "    OCall esi.In{Down}{Tab}x{Esc}{Enter}    ACall .{Tab}"
                      OUTPUT [=[
line:     ACall .
state: None
anchor: -1
list: hidden
tip: hidden
]=])
morvane_complete_case(nothing_listed_after_a_type ARGS complete --db tests/golden/complete/RuzIvir.stm
                      tests/golden/complete/root_method.asm 3 "    ACall esi::Pri{Down}{Tab}{Tab}" OUTPUT [=[
line:     ACall esi::Primer.
state: None
anchor: -1
list: hidden
tip: hidden
]=])
# A tab after the call keyword or Destroy counts as the space (the reports
# are quoted: their lines hold tabs)
morvane_complete_case(tab_after_call_keyword LINE 6 KEYS "\tOCall\tesi::Fig{Down}{Tab}H"
                      OUTPUT "line: \tOCall\tesi::Figure.H\nstate: CallMember\nanchor: 19\nlist: shown\n  Hide ICON_SM\ntip: hidden\n")
morvane_complete_case(tab_after_ancestor_call_keyword LINE 6 KEYS "\tACall\tesi.Mo"
                      OUTPUT "line: \tACall\tesi.Mo\nstate: AncestorCallImplicit\nanchor: 11\nlist: shown\n  Move ICON_DM\ntip: hidden\n")
morvane_complete_case(tab_after_destroy LINE 6 KEYS "\tDestroy\tptr::R"
                      OUTPUT "line: \tDestroy\tptr::R\nstate: DestroyType\nanchor: 14\nlist: shown\n  Ring ICON_OBJECT\ntip: hidden\n")
# but not after MakeObjects
morvane_complete_case(tab_after_make_objects LINE 6 KEYS "\tMakeObjects\t"
                      OUTPUT "line: \tMakeObjects\t\nstate: None\nanchor: -1\nlist: hidden\ntip: hidden\n")

# Errors: exit status 2 and a message.
morvane_complete_case(unknown_key LINE 6 KEYS "OCall{Foo}" STATUS 2 STDERR "unknown key '{Foo}'")
morvane_complete_case(unclosed_brace LINE 6 KEYS "ab{Tab" STATUS 2 STDERR "unclosed '{' at 3")
morvane_complete_case(line_zero LINE 0 KEYS "x" STATUS 2 STDERR "LINE 0 is not a line of")
morvane_complete_case(line_beyond_the_source LINE 9 KEYS "x" STATUS 2 STDERR "LINE 9 is not a line of .*it has 8")
morvane_complete_case(line_not_a_number LINE 6x KEYS "x" STATUS 2 STDERR "LINE '6x' is no line number")
morvane_complete_case(unreadable_source ARGS complete --db tests/golden/complete/RuzIvir.stm tests/golden/complete/missing.asm 1 x
                      STATUS 2 STDERR "cannot read 'tests/golden/complete/missing.asm'")
morvane_complete_case(source_is_a_directory ARGS complete --db tests/golden/complete/RuzIvir.stm tests/golden/complete 1 x
                      STATUS 2 STDERR "cannot read 'tests/golden/complete'")
morvane_complete_case(damaged_database ARGS complete --db tests/golden/complete/damaged.stm tests/golden/complete/scene.asm 6 x
                      STATUS 2 STDERR "tests/golden/complete/damaged.stm: damaged at byte [0-9]+: ")
morvane_complete_case(not_a_database ARGS complete --db tests/golden/complete/scene.asm tests/golden/complete/scene.asm 6 x
                      STATUS 2 STDERR "scene.asm: format version [0-9]+, not 104")
morvane_complete_case(missing_database ARGS complete --db tests/golden/complete/missing.stm tests/golden/complete/scene.asm 6 x
                      STATUS 2 STDERR "no database 'tests/golden/complete/missing.stm'")
morvane_complete_case(usage ARGS complete --db tests/golden/complete/RuzIvir.stm STATUS 2 STDERR "expected --db FILE SOURCE LINE KEYS.*usage: morvane-db")
