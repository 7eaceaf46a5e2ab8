Method Guard.Check, uses esi
    LOCAL dFlags:DWORD
    .if dFlags == 0
        mov esi, 1
    .endif
    mov ebx, 2
MethodEnd
