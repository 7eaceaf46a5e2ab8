; A LOCAL line continued on a line that starts with a name such as c:DWORD
; opens no COMMENT block: the rest of the method is still checked.

Method Shape.Area, uses esi
    LOCAL a:DWORD, \
c:DWORD
    mov ebx, 1
    mov esi, a
MethodEnd

Method Shape.Done
    mov edi, 1
MethodEnd
