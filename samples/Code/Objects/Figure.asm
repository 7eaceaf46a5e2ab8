; Figure: shared behaviour of the drawable objects.

Method Figure.Init, uses esi, pOwner:POINTER
    SetObject esi
    ACall esi.Init, pOwner
    mov [esi].dColor, 0
MethodEnd

Method Figure.Done, uses esi
    SetObject esi
    ACall esi.Done
MethodEnd

Method Figure.Area
    xor eax, eax                ; an abstract figure has no area
MethodEnd

Method Figure.SetColor, uses esi, dColor:DWORD
    SetObject esi
    mov eax, dColor
    mov [esi].dColor, eax
MethodEnd
