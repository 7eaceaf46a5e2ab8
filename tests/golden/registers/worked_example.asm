; Point: a position on the canvas.

Method Point.Init, uses esi, pOwner:POINTER
    SetObject esi
    ACall esi.Init, pOwner
MethodEnd

Method Point.Move, uses esi, dX:DWORD
    SetObject esi
    mov ebx, dX
    add esi, ebx
MethodEnd

Method Point.Done, uses esi
    SetObject esi
    ACall esi.Done
MethodEnd

; The same body with edi preserved for nothing.
Method Point.Shift, uses esi edi, dX:DWORD
    SetObject esi
    mov ebx, dX
    add esi, ebx
MethodEnd
