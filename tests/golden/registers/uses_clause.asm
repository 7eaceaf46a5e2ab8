; What the uses clause holds, and in which order warnings name it.

Method List.Order, uses esi edi ebx
    mov edi, 1
MethodEnd

Method List.Reversed, uses ebx edi esi
    mov edi, 1
MethodEnd

Method List.StopsAtComma, uses esi edi, dX:DWORD, pEbx:POINTER
    mov esi, dX
MethodEnd

Method List.LetterCase, USES EBX Edi esi
    mov ebx, 1
    mov ESI, 2
    mov EDI, 3
MethodEnd

Method List.UpperBody
    mov EBX, 1
    xchg Esi, Edi
MethodEnd

Method List.ShortKeyword, us esi
    mov esi, 1
MethodEnd

Method List.NoClause, pArg:DWORD
    mov eax, pArg
MethodEnd
