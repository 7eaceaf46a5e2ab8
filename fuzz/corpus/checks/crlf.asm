Method A.B, uses esi edi
    LOCAL a:DWORD, \
c:DWORD
    mov ebx, a
COMMENT ~
 mov esi, 1
~
MethodEnd
